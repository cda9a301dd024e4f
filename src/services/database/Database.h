#pragma once

#include "models/Application.h"
#include "models/User.h"
#include "services/database/Adapters.h"
#include "services/database/Box.h"
#include "services/database/Boxes.h"

#include <memory>
#include <optional>

// The local store of named boxes, one file per box in the local data directory. Everything runs
// on the UI thread; a write of one record is one short transaction.
class Database {
public:
    // Start-up: prepares the store directory, registers the record adapters, loads the
    // installation record and takes in the installation's provisioned identity. Any failure is
    // logged and start-up goes on with the fresh installation record.
    static void init();
    // Registers the adapters of the six stored record types; registering again is harmless.
    // Failures are logged here and do not stop the caller.
    static void loadAdapters();
    // Loads the installation record into appData(); fails with the "application_error" text when
    // none is stored, and with the reading failure when the stored one cannot be read.
    static void getApplicationData();

    // The installation record in memory (a fresh record until a stored one is loaded).
    static const Application &appData();
    // Every change of the installation record goes through here: the changed copy is stored in
    // box "application" under key "application", then it replaces appData(). A storing failure
    // reaches the caller and leaves appData() as the disk has it.
    static void updateAppData(const Application &changed);

    // The open box of that name, opened now for records of type T when it is not open yet. A box
    // stays open for the rest of the process. A box file that holds no readable store is moved
    // aside and the box starts empty (Quarantine.h). Fails when the type's adapter is not
    // registered, when the box is open for another type or when its file cannot be opened.
    template <class T>
    static Box<T> &getBox(const QString &name)
    {
        OpenBox &box = openBox(name, RecordAdapter<T>::typeId, RecordAdapter<T>::typeName,
                               [](const QString &directory, const QString &boxName) -> std::unique_ptr<OpenBox> {
                                   return std::make_unique<Box<T>>(directory, boxName);
                               });
        return static_cast<Box<T> &>(box);
    }
    template <class T>
    static void putDataToBox(const QString &box, const T &value, const QString &key)
    {
        getBox<T>(box).put(key, value);
    }
    template <class T>
    static std::optional<T> getDataFromBox(const QString &box, const QString &key)
    {
        return getBox<T>(box).get(key);
    }
    // Deletes every record of box "user" (sign-out).
    template <class T = User>
    static void removeDataFromBox()
    {
        getBox<T>(Boxes::user).clear();
    }

    // Closes every box and forgets the installation record (tests). Registered adapters stay.
    static void resetForTesting();

private:
    using BoxFactory = std::unique_ptr<OpenBox> (*)(const QString &directory, const QString &name);
    static OpenBox &openBox(const QString &name, int typeId, const char *typeName, BoxFactory create);
};
