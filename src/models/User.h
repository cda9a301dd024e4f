#pragma once

#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// A pupil who has used this installation: box "user", keyed by `id`. Immutable; changes are
// copies (copyWith). The comments give the stored field number and the backend's JSON key.
struct User {
    QString id;            // 1  "uid"
    QString fullName;      // 2  "name"
    QString age;           // 3  "age" (any JSON value, kept as its text form)
    QString address;       // 4  "address"
    QString gender;        // 5  "gender"
    QString boardID;       // 6  "board"
    QString classID;       // 7  "cls"
    QString city;          // 8  "city"
    QString email;         // 9  "email"
    QString dateOfBirth;   // 10 "dob"
    QString dateStarted;   // 11
    QString language;      // 12 "language"
    QString mobile;        // 13 "mobile"
    QString studentRollNo; // 14
    QString school;        // 15 "school"
    QString studentClass;  // 16 "cls"
    QString state;         // 17 "state"
    QString district;      // 18
    qint64 totalTime = 0;  // 19
    QString userType;      // 20 "user_type"
    QString profilePhoto;  // 21 "upic"
    QString streamID;      // 22 "stream"
    QString studentName;   // 23 "name"
    bool isVerified = false;     // 24
    QString authToken;           // 26
    QString refreshToken;        // 27
    bool emailVerified = false;  // 28 "email_verified"
    bool mobileVerified = false; // 29 "mobile_verified"
    QString parentMobile;        // 30 "pmobile"
    QString appLanguage;         // 31 "app_language"
    QString loginType;           // 32 "login_type"
    bool isDisabled = false;     // 33 "is_disabled"
    QString serverTime;          // 34 "server_time"
    QString streamName;          // 39

    struct Changes {
        std::optional<QString> id, fullName, age, address, gender, boardID, classID, city, email, dateOfBirth,
            dateStarted, language, mobile, studentRollNo, school, studentClass, state, district;
        std::optional<qint64> totalTime;
        std::optional<QString> userType, profilePhoto, streamID, studentName, authToken, refreshToken, streamName;
    };
    // The record with the given fields replaced; every other field is carried over.
    User copyWith(const Changes &changes) const;

    // Builds a pupil from the backend's user object. Text keys may be absent or null (""),
    // otherwise must hold texts; "age" may hold any value (its text form); flag keys may be absent
    // or null (false), otherwise must be booleans. Any other type fails the whole conversion.
    static User fromJson(const boost::json::object &map);

    bool operator==(const User &) const = default;

    static constexpr int kTypeId = 2;
};
