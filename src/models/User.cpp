/*
 * Builds User records from the backend's user object and makes changed copies of them. fromJson
 * takes its members through textAt, flagAt and textFormAt, which accept absent and null members.
 * textAt and flagAt hand any other wrong type to wrongType, which throws, so no half-filled User
 * is returned.
 */
#include "models/User.h"

#include "util/Failure.h"
#include "util/Json.h"

#include <QLocale>

namespace {

// Names the JSON type for the error message. The message carries this name and not the value, so
// the pupil's data stays out of it.
QString kindName(const boost::json::value &value)
{
    // There is no default label, so a compiler can warn about an enumerator without a case; the
    // return after the switch serves a value outside the enumeration.
    switch (value.kind()) {
    case boost::json::kind::null: return QStringLiteral("null");
    case boost::json::kind::bool_: return QStringLiteral("a boolean");
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_: return QStringLiteral("a number");
    case boost::json::kind::string: return QStringLiteral("a text");
    case boost::json::kind::array: return QStringLiteral("a list");
    case boost::json::kind::object: return QStringLiteral("an object");
    }
    return QStringLiteral("an unknown value");
}

// [[noreturn]] tells the compiler that control does not come back, so callers read the value after
// the call without an else branch. An "email" of 5 gives: User: "email" holds a number, expected a
// text.
[[noreturn]] void wrongType(std::string_view key, const boost::json::value &value, const char *expected)
{
    throw Failure(QStringLiteral("User: \"%1\" holds %2, expected %3")
                      .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), kindName(value),
                           QString::fromUtf8(expected)));
}

// Absent or null is "", a text is itself, anything else fails the conversion.
QString textAt(const boost::json::object &map, std::string_view key)
{
    const auto *value = map.if_contains(key);
    if (!value || value->is_null())
        return {};
    if (!value->is_string())
        wrongType(key, *value, "a text");
    return Json::toQString(value->get_string());
}

// Absent or null is false, a boolean is itself, anything else fails the conversion.
bool flagAt(const boost::json::object &map, std::string_view key)
{
    const auto *value = map.if_contains(key);
    if (!value || value->is_null())
        return false;
    // The text "true" fails here, unlike in JsonFields::flag, which reads texts and refuses
    // booleans.
    if (!value->is_bool())
        wrongType(key, *value, "a boolean");
    return value->get_bool();
}

// Any value, kept as its text form: a text as it is, a number in its shortest decimal form,
// a boolean as "true"/"false", a list or an object as its JSON text, absent or null as "".
QString textFormAt(const boost::json::object &map, std::string_view key)
{
    const auto *value = map.if_contains(key);
    if (!value)
        return {};
    // No kind is refused, so this reader does not fail a conversion over a type.
    switch (value->kind()) {
    case boost::json::kind::null: return {};
    case boost::json::kind::string: return Json::toQString(value->get_string());
    case boost::json::kind::bool_: return value->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::int64: return QString::number(value->get_int64());
    case boost::json::kind::uint64: return QString::number(value->get_uint64());
    // The shortest digits that read back as the same double: 12.5 gives "12.5" and 12.0 gives
    // "12".
    case boost::json::kind::double_: return QString::number(value->get_double(), 'g', QLocale::FloatingPointShortest);
    case boost::json::kind::array:
    case boost::json::kind::object: return Json::serialize(*value);
    }
    return {};
}

} // namespace

User User::fromJson(const boost::json::object &map)
{
    // Two members feed two fields each: "name" fills fullName and studentName, "cls" fills classID
    // and studentClass.
    const QString name = textAt(map, "name");
    const QString cls = textAt(map, "cls");
    // dateStarted, studentRollNo, district, totalTime, isVerified, authToken, refreshToken and
    // streamName are not read from the object and keep their defaults. A caller that replaces a
    // stored record with this one must carry those values over or they are lost.
    User user;
    user.id = textAt(map, "uid");
    user.fullName = name;
    user.age = textFormAt(map, "age");
    user.address = textAt(map, "address");
    user.gender = textAt(map, "gender");
    user.boardID = textAt(map, "board");
    user.classID = cls;
    user.city = textAt(map, "city");
    user.email = textAt(map, "email");
    user.dateOfBirth = textAt(map, "dob");
    user.language = textAt(map, "language");
    user.mobile = textAt(map, "mobile");
    user.school = textAt(map, "school");
    user.studentClass = cls;
    user.state = textAt(map, "state");
    user.userType = textAt(map, "user_type");
    user.profilePhoto = textAt(map, "upic");
    user.streamID = textAt(map, "stream");
    user.studentName = name;
    user.emailVerified = flagAt(map, "email_verified");
    user.mobileVerified = flagAt(map, "mobile_verified");
    user.parentMobile = textAt(map, "pmobile");
    user.appLanguage = textAt(map, "app_language");
    user.loginType = textAt(map, "login_type");
    user.isDisabled = flagAt(map, "is_disabled");
    user.serverTime = textAt(map, "server_time");
    return user;
}

// An engaged change wins even when it holds "" or 0, which is how a field is cleared. Paired
// fields are separate here: a new fullName leaves studentName as it was, and a new classID leaves
// studentClass.
User User::copyWith(const Changes &c) const
{
    // The full copy carries over the fields Changes has no member for: isVerified, emailVerified,
    // mobileVerified, parentMobile, appLanguage, loginType, isDisabled and serverTime.
    User next = *this;
    next.id = c.id.value_or(id);
    next.fullName = c.fullName.value_or(fullName);
    next.age = c.age.value_or(age);
    next.address = c.address.value_or(address);
    next.gender = c.gender.value_or(gender);
    next.boardID = c.boardID.value_or(boardID);
    next.classID = c.classID.value_or(classID);
    next.city = c.city.value_or(city);
    next.email = c.email.value_or(email);
    next.dateOfBirth = c.dateOfBirth.value_or(dateOfBirth);
    next.dateStarted = c.dateStarted.value_or(dateStarted);
    next.language = c.language.value_or(language);
    next.mobile = c.mobile.value_or(mobile);
    next.studentRollNo = c.studentRollNo.value_or(studentRollNo);
    next.school = c.school.value_or(school);
    next.studentClass = c.studentClass.value_or(studentClass);
    next.state = c.state.value_or(state);
    next.district = c.district.value_or(district);
    next.totalTime = c.totalTime.value_or(totalTime);
    next.userType = c.userType.value_or(userType);
    next.profilePhoto = c.profilePhoto.value_or(profilePhoto);
    next.streamID = c.streamID.value_or(streamID);
    next.studentName = c.studentName.value_or(studentName);
    next.authToken = c.authToken.value_or(authToken);
    next.refreshToken = c.refreshToken.value_or(refreshToken);
    next.streamName = c.streamName.value_or(streamName);
    return next;
}
