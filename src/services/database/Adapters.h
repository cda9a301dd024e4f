/*
 * Tells the generic storage code how to handle each record type, through one RecordAdapter
 * specialisation apiece. AdapterRegistry::add<T> and Box<T> take the type id from here, and the
 * conversions are defined in Adapters.cpp. Code that uses Box<T> with one of these types needs
 * this header first, so that the specialisation is declared before it is used.
 */
#pragma once

#include "models/Application.h"
#include "models/CategoryLocalReport.h"
#include "models/LocalReport.h"
#include "models/ResumePosition.h"
#include "models/SubjectLocalReport.h"
#include "models/User.h"
#include "services/database/RecordCodec.h"

// The storage adapters of the six stored record types. The field tables live in Adapters.cpp
// and are part of every stored box file: a number is never reused for another field.

template <>
struct RecordAdapter<Application> {
    // The id comes from the model class, so model and adapter cannot disagree. It must differ
    // between record types, because the registry and openBox tell types apart by it.
    static constexpr int typeId = Application::kTypeId;
    // The registry compares this name when an id is registered again: the same name passes,
    // another one throws.
    static constexpr const char *typeName = "Application";
    static void write(RecordWriter &out, const Application &value);
    static Application read(const RecordReader &in);
};

template <>
struct RecordAdapter<User> {
    static constexpr int typeId = User::kTypeId;
    static constexpr const char *typeName = "User";
    static void write(RecordWriter &out, const User &value);
    static User read(const RecordReader &in);
};

template <>
struct RecordAdapter<LocalReport> {
    static constexpr int typeId = LocalReport::kTypeId;
    static constexpr const char *typeName = "LocalReport";
    static void write(RecordWriter &out, const LocalReport &value);
    static LocalReport read(const RecordReader &in);
};

template <>
struct RecordAdapter<CategoryLocalReport> {
    static constexpr int typeId = CategoryLocalReport::kTypeId;
    static constexpr const char *typeName = "CategoryLocalReport";
    static void write(RecordWriter &out, const CategoryLocalReport &value);
    static CategoryLocalReport read(const RecordReader &in);
};

template <>
struct RecordAdapter<SubjectLocalReport> {
    static constexpr int typeId = SubjectLocalReport::kTypeId;
    static constexpr const char *typeName = "SubjectLocalReport";
    static void write(RecordWriter &out, const SubjectLocalReport &value);
    static SubjectLocalReport read(const RecordReader &in);
};

template <>
struct RecordAdapter<ResumePosition> {
    static constexpr int typeId = ResumePosition::kTypeId;
    static constexpr const char *typeName = "ResumePosition";
    // write and read share one field table, so a record read back has its listed members filled
    // from the numbers they were written under.
    static void write(RecordWriter &out, const ResumePosition &value);
    static ResumePosition read(const RecordReader &in);
};
