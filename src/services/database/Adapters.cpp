/*
 * Turns each stored record type into numbered fields and back. A constexpr table per type pairs
 * field numbers with member pointers; writeFields and readFields walk that table, and writeValue
 * and readValue pick the codec call from the member's C++ type at compile time. The macro at the
 * end binds each table to the write and read that Adapters.h declares. Adding a member to a table
 * is therefore enough to have it both stored and loaded, while a member left out of its table is
 * neither.
 */
#include "services/database/Adapters.h"

#include <tuple>
#include <type_traits>

namespace {

// One stored field: its number and the member it holds. Each record type lists its fields once,
// in ascending number order; writing and reading both follow that list, so a number can never
// mean one field on the way out and another on the way back.
template <class T, class M>
struct Field {
    int number;
    M T::*member;
};

// Deduces T and M from the member pointer, so a table row names only the number and the member.
// Being constexpr, it lets the tables below be compile-time constants.
template <class T, class M>
constexpr Field<T, M> field(int number, M T::*member)
{
    return {number, member};
}

// The member's type alone decides how the field is stored. Changing a member from bool to int,
// say, moves it from flag() to integer(), while boxes already on disk still hold what flag()
// wrote.
template <class M>
void writeValue(RecordWriter &out, int number, const M &value)
{
    // The bool test has to stay ahead of the integral one: std::is_integral_v<bool> is true, so in
    // the other order a bool would go out through integer().
    if constexpr (std::is_same_v<M, QString>)
        out.text(number, value);
    else if constexpr (std::is_same_v<M, bool>)
        out.flag(number, value);
    else if constexpr (std::is_floating_point_v<M>)
        out.real(number, value);
    else if constexpr (std::is_integral_v<M>)
        out.integer(number, value);
    else if constexpr (std::is_same_v<M, boost::json::object>)
        out.map(number, value);
    else
        out.records(number, value); // a list of nested records
}

// Mirrors writeValue branch for branch, and the two must change together: a type written with one
// call has to be read with its counterpart. M cannot be deduced from the arguments, so the caller
// names it. The last branch needs a list type, whose value_type is the nested record to read.
template <class M>
M readValue(const RecordReader &in, int number)
{
    if constexpr (std::is_same_v<M, QString>)
        return in.text(number);
    else if constexpr (std::is_same_v<M, bool>)
        return in.flag(number);
    else if constexpr (std::is_floating_point_v<M>)
        return in.real(number);
    else if constexpr (std::is_integral_v<M>)
        return static_cast<M>(in.integer(number));
    else if constexpr (std::is_same_v<M, boost::json::object>)
        return in.map(number);
    else
        return in.records<typename M::value_type>(number);
}

template <class T, class Fields>
void writeFields(RecordWriter &out, const T &value, const Fields &fields)
{
    // std::apply unpacks the tuple into f..., and the fold over the comma operator runs left to
    // right, so fields go out in table order. This is why the ascending order of a table is also
    // the order of writing.
    std::apply([&](const auto &...f) { (writeValue(out, f.number, value.*(f.member)), ...); }, fields);
}

template <class T, class Fields>
T readFields(const RecordReader &in, const Fields &fields)
{
    // Starts from a default-constructed record; a member that its table does not list keeps
    // whatever that construction gave it.
    T value;
    // The type of value.*(f.member) is a reference here. Without remove_cvref_t, readValue would
    // be asked for QString& instead of QString, and its is_same tests would not match.
    std::apply(
        [&](const auto &...f) {
            ((value.*(f.member) = readValue<std::remove_cvref_t<decltype(value.*(f.member))>>(in, f.number)), ...);
        },
        fields);
    return value;
}

// The field numbers are part of every stored box file: a number is never reused for another field.

constexpr auto kApplicationFields = std::tuple{
    field(1, &Application::appID),           field(3, &Application::reserved3),
    field(4, &Application::offlineContentPath), field(5, &Application::ngoID),
    field(6, &Application::language),        field(7, &Application::localServerIP),
    field(8, &Application::loggedInUserID),  field(10, &Application::appBoard),
    field(11, &Application::district),       field(16, &Application::ngoName),
    field(17, &Application::projectID),      field(18, &Application::schoolID),
    field(19, &Application::schoolName),     field(20, &Application::state),
    field(21, &Application::appBoardID),     field(24, &Application::version),
    field(26, &Application::appTypeName),
};

// The number identifies a field, not its position in the tuple, so the gaps (25 and 35 to 38) must
// stay when rows are moved or added. Closing one would shift later fields onto numbers that mean
// something else in stored files.
constexpr auto kUserFields = std::tuple{
    field(1, &User::id),              field(2, &User::fullName),       field(3, &User::age),
    field(4, &User::address),         field(5, &User::gender),         field(6, &User::boardID),
    field(7, &User::classID),         field(8, &User::city),           field(9, &User::email),
    field(10, &User::dateOfBirth),    field(11, &User::dateStarted),   field(12, &User::language),
    field(13, &User::mobile),         field(14, &User::studentRollNo), field(15, &User::school),
    field(16, &User::studentClass),   field(17, &User::state),         field(18, &User::district),
    field(19, &User::totalTime),      field(20, &User::userType),      field(21, &User::profilePhoto),
    field(22, &User::streamID),       field(23, &User::studentName),   field(24, &User::isVerified),
    field(26, &User::authToken),      field(27, &User::refreshToken),  field(28, &User::emailVerified),
    field(29, &User::mobileVerified), field(30, &User::parentMobile),  field(31, &User::appLanguage),
    field(32, &User::loginType),      field(33, &User::isDisabled),    field(34, &User::serverTime),
    field(39, &User::streamName),
};

// Numbers 1 to 20 run without a gap, so the next new field is 21, added at the end to keep the
// order ascending.
constexpr auto kLocalReportFields = std::tuple{
    field(1, &LocalReport::timestamp),     field(2, &LocalReport::board),        field(3, &LocalReport::language),
    field(4, &LocalReport::classID),       field(5, &LocalReport::categoryID),   field(6, &LocalReport::contentID),
    field(7, &LocalReport::contentName),   field(8, &LocalReport::time),         field(9, &LocalReport::userID),
    field(10, &LocalReport::platformType), field(11, &LocalReport::mastery),     field(12, &LocalReport::topicName),
    field(13, &LocalReport::topicID),      field(14, &LocalReport::username),    field(15, &LocalReport::contentType),
    field(16, &LocalReport::pagesRead),    field(17, &LocalReport::totalPages),  field(18, &LocalReport::subjectID),
    field(19, &LocalReport::subjectName),  field(20, &LocalReport::marks),
};

constexpr auto kCategoryLocalReportFields = std::tuple{
    field(1, &CategoryLocalReport::categoryID), field(2, &CategoryLocalReport::subjectReports),
    field(3, &CategoryLocalReport::userID),     field(4, &CategoryLocalReport::classID),
    field(5, &CategoryLocalReport::languageID), field(6, &CategoryLocalReport::boardID),
};

constexpr auto kSubjectLocalReportFields = std::tuple{
    field(1, &SubjectLocalReport::subject),    field(2, &SubjectLocalReport::reports),
    field(3, &SubjectLocalReport::subjectTimeSpent), field(4, &SubjectLocalReport::userID),
    field(5, &SubjectLocalReport::classID),    field(6, &SubjectLocalReport::languageID),
    field(7, &SubjectLocalReport::boardID),
};

constexpr auto kResumePositionFields = std::tuple{
    field(1, &ResumePosition::version),    field(2, &ResumePosition::userID),     field(3, &ResumePosition::itemKey),
    field(4, &ResumePosition::kind),       field(5, &ResumePosition::position),   field(6, &ResumePosition::length),
    field(7, &ResumePosition::updatedAt),  field(8, &ResumePosition::content),    field(9, &ResumePosition::subject),
    field(10, &ResumePosition::categoryID), field(11, &ResumePosition::boardID),  field(12, &ResumePosition::classID),
    field(13, &ResumePosition::language),
};

} // namespace

// Defines both directions from the same table argument, so a type cannot be written with one table
// and read with another. It is used outside the unnamed namespace because the RecordAdapter
// specialisations are declared at global scope.
#define VELMORA_RECORD_ADAPTER(Type, fields)                                                         \
    void RecordAdapter<Type>::write(RecordWriter &out, const Type &v) { writeFields(out, v, fields); } \
    Type RecordAdapter<Type>::read(const RecordReader &in) { return readFields<Type>(in, fields); }

// A further record type needs a specialisation in Adapters.h, a field table and a line here, and a
// registration in Database::loadAdapters; without the last, openBox refuses its boxes.
VELMORA_RECORD_ADAPTER(Application, kApplicationFields)
VELMORA_RECORD_ADAPTER(User, kUserFields)
VELMORA_RECORD_ADAPTER(LocalReport, kLocalReportFields)
VELMORA_RECORD_ADAPTER(CategoryLocalReport, kCategoryLocalReportFields)
VELMORA_RECORD_ADAPTER(SubjectLocalReport, kSubjectLocalReportFields)
VELMORA_RECORD_ADAPTER(ResumePosition, kResumePositionFields)
