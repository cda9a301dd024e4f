/*
 * Builds one filled-in record of each stored type as a plain value, so a test can store it, read
 * it back and compare it with a second build from the same tag. The builders nest: a category
 * report takes its subjects from the subject builder, which takes its reports from the local
 * report builder, and each level lengthens the tag it was given. They share no state, so equal
 * arguments give equal records.
 */
#pragma once

// Records with a distinct, non-default value in every field, shared by the store's tests.

#include "models/Application.h"
#include "models/CategoryLocalReport.h"
#include "models/LocalReport.h"
#include "models/SubjectLocalReport.h"
#include "models/User.h"
#include "util/Json.h"

#include <QString>

namespace StoredFixtures {

// Every text field holds "f" and its stored field number, so a test can check which field went
// under which number; `tag` tells records apart.
inline Application application(const QString &tag = {})
{
    return Application{
        .appID = "f1" + tag, .reserved3 = "f3", .offlineContentPath = "f4", .ngoID = "f5", .language = "f6",
        .localServerIP = "f7", .loggedInUserID = "f8", .appBoard = "f10", .district = "f11", .ngoName = "f16",
        .projectID = "f17", .schoolID = "f18", .schoolName = "f19", .state = "f20", .appBoardID = "f21",
        .version = "f24", .appTypeName = "f26",
    };
}

inline User user(const QString &tag = {})
{
    // A bool has no room for a field number, so the values are mixed instead: emailVerified and
    // mobileVerified differ, and swapping the two shows.
    return User{
        .id = "f1" + tag, .fullName = "f2", .age = "f3", .address = "f4", .gender = "f5", .boardID = "f6",
        .classID = "f7", .city = "f8", .email = "f9", .dateOfBirth = "f10", .dateStarted = "f11",
        .language = "f12", .mobile = "f13", .studentRollNo = "f14", .school = "f15", .studentClass = "f16",
        .state = "f17", .district = "f18", .totalTime = 19, .userType = "f20", .profilePhoto = "f21",
        .streamID = "f22", .studentName = "f23", .isVerified = true, .authToken = "f26", .refreshToken = "f27",
        .emailVerified = false, .mobileVerified = true, .parentMobile = "f30", .appLanguage = "f31",
        .loginType = "f32", .isDisabled = false, .serverTime = "f34", .streamName = "f39",
    };
}

inline LocalReport localReport(const QString &tag = {})
{
    // The Hindi text takes contentName beyond ASCII. 11.5 and 20.5 are exact in binary, so they
    // can be compared for equality after a round trip.
    return LocalReport{
        .timestamp = "f1" + tag, .board = "f2", .language = "f3", .classID = "f4", .categoryID = "f5",
        .contentID = "f6", .contentName = "f7 हिंदी", .time = 8, .userID = "f9", .platformType = "f10",
        .mastery = 11.5, .topicName = "f12", .topicID = "f13", .username = "f14", .contentType = "f15",
        .pagesRead = 16, .totalPages = 17, .subjectID = "f18", .subjectName = "f19", .marks = 20.5,
    };
}

inline SubjectLocalReport subjectReport(const QString &tag = {}, int reports = 2)
{
    // The colour 4278190335 is larger than a signed 32-bit integer can hold, so a number narrowed
    // on the way does not compare equal.
    SubjectLocalReport subject{
        .subject = Json::parseObject(QStringLiteral(
            "{\"icon\": \"maths.svg\", \"name\": \"Maths\", \"short_name\": \"M\", \"id\": \"%1\", \"color\": 4278190335}")
                                         .arg("s" + tag)),
        .subjectTimeSpent = 3,
        .userID = "f4",
        .classID = "f5",
        .languageID = "f6",
        .boardID = "f7",
    };
    for (int i = 0; i < reports; ++i)
        subject.reports.append(localReport(tag + "-" + QString::number(i)));
    return subject;
}

inline CategoryLocalReport categoryReport(const QString &tag = {}, int subjects = 2, int reportsEach = 2)
{
    CategoryLocalReport category{
        .categoryID = "f1" + tag, .userID = "f3", .classID = "f4", .languageID = "f5", .boardID = "f6",
    };
    // categoryReport("a", 8, 4) holds 8 * 4 = 32 local reports; the first has the tag "a/0-0" and
    // so the timestamp "f1a/0-0".
    for (int i = 0; i < subjects; ++i)
        category.subjectReports.append(subjectReport(tag + "/" + QString::number(i), reportsEach));
    return category;
}

} // namespace StoredFixtures
