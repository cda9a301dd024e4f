/*
 * Checks how the stored records convert: a User read from JSON, the copyWith() of User and
 * Application, and a LocalReport written to JSON and parsed back. The JSON cases are table-driven,
 * each row giving the input with either the expected user or the expected error text. For that,
 * User is registered as a metatype, which lets it be a column type, and gets a toString() that
 * makes failed comparisons readable. The remaining tests build records with designated
 * initializers, so fields not named keep their defaults.
 */
#include "models/Application.h"
#include "models/LocalReport.h"
#include "models/User.h"
#include "util/Failure.h"
#include "util/Json.h"

#include <QTest>

// QtTest carries the values of a data column through the metatype system, so addColumn<User>() and
// QFETCH(User, ...) need this declaration.
Q_DECLARE_METATYPE(User)

namespace QTest {
// Field by field, so a failed comparison shows which field differs.
template <>
char *toString(const User &u)
{
    // A User field left out of this list could make a comparison fail with two identical texts, so
    // extend it along with the struct. Flags print as 0 or 1.
    const QStringList fields{
        u.id, u.fullName, u.age, u.address, u.gender, u.boardID, u.classID, u.city, u.email, u.dateOfBirth,
        u.dateStarted, u.language, u.mobile, u.studentRollNo, u.school, u.studentClass, u.state, u.district,
        QString::number(u.totalTime), u.userType, u.profilePhoto, u.streamID, u.studentName,
        QString::number(u.isVerified), u.authToken, u.refreshToken, QString::number(u.emailVerified),
        QString::number(u.mobileVerified), u.parentMobile, u.appLanguage, u.loginType,
        QString::number(u.isDisabled), u.serverTime, u.streamName};
    // QtTest frees the returned text with delete[], so it has to be a heap copy made by qstrdup,
    // not a pointer into the temporary string.
    return qstrdup(qPrintable(fields.join(QStringLiteral(" | "))));
}
} // namespace QTest

class TestStoredRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty error means the conversion succeeds with the expected user.
    void userFromJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<User>("expected");
        QTest::addColumn<QString>("error");
        // Two keys fill two fields each: "name" sets fullName and studentName, "cls" sets classID
        // and studentClass. The key "unknown" is ignored, even though it holds a list.
        QTest::newRow("every key") << "{\"uid\": \"u1\", \"name\": \"Asha Rao\", \"age\": \"12\", \"address\": \"a\", "
                                      "\"gender\": \"f\", \"board\": \"cbse\", \"cls\": \"7\", \"city\": \"Pune\", "
                                      "\"email\": \"e@x\", \"dob\": \"2012-01-02\", \"language\": \"hi\", "
                                      "\"mobile\": \"9876\", \"school\": \"s\", \"state\": \"MH\", "
                                      "\"user_type\": \"student\", \"upic\": \"p.png\", \"stream\": \"sci\", "
                                      "\"email_verified\": true, \"mobile_verified\": true, \"pmobile\": \"1234\", "
                                      "\"app_language\": \"en\", \"login_type\": \"otp\", \"is_disabled\": true, "
                                      "\"server_time\": \"t\", \"unknown\": [1]}"
                                   << User{.id = "u1", .fullName = "Asha Rao", .age = "12", .address = "a",
                                           .gender = "f", .boardID = "cbse", .classID = "7", .city = "Pune",
                                           .email = "e@x", .dateOfBirth = "2012-01-02", .language = "hi",
                                           .mobile = "9876", .school = "s", .studentClass = "7", .state = "MH",
                                           .userType = "student", .profilePhoto = "p.png", .streamID = "sci",
                                           .studentName = "Asha Rao", .emailVerified = true, .mobileVerified = true,
                                           .parentMobile = "1234", .appLanguage = "en", .loginType = "otp",
                                           .isDisabled = true, .serverTime = "t"}
                                   << QString();
        QTest::newRow("empty object") << "{}" << User{} << QString();
        // A null counts as a missing key, for texts and flags alike, and leaves the default.
        QTest::newRow("null texts and flags") << "{\"uid\": null, \"name\": null, \"email_verified\": null}" << User{}
                                              << QString();
        // Age is the lenient field: a number, a boolean or even an object is kept as its JSON
        // text, so 12 gives "12" and the object below loses its space. Only null leaves it empty.
        QTest::newRow("age number") << "{\"age\": 12}" << User{.age = "12"} << QString();
        QTest::newRow("age real") << "{\"age\": 12.5}" << User{.age = "12.5"} << QString();
        QTest::newRow("age boolean") << "{\"age\": false}" << User{.age = "false"} << QString();
        QTest::newRow("age object") << "{\"age\": {\"y\": 12}}" << User{.age = "{\"y\":12}"} << QString();
        QTest::newRow("age null") << "{\"age\": null}" << User{} << QString();
        // The other fields tested are strict: a value of the wrong kind fails the whole
        // conversion, and the message names the key, the kind found and the kind expected.
        QTest::newRow("mobile number") << "{\"mobile\": 9876}" << User{} << "User: \"mobile\" holds a number, expected a text";
        QTest::newRow("flag as text") << "{\"is_disabled\": \"yes\"}" << User{}
                                      << "User: \"is_disabled\" holds a text, expected a boolean";
        QTest::newRow("name as list") << "{\"name\": []}" << User{} << "User: \"name\" holds a list, expected a text";
    }
    void userFromJson()
    {
        QFETCH(QString, json);
        QFETCH(User, expected);
        QFETCH(QString, error);
        try {
            const User user = User::fromJson(Json::parseObject(json));
            // Reached only when nothing was thrown, so a row that expects an error fails here.
            QVERIFY2(error.isEmpty(), "the conversion should have failed");
            QCOMPARE(user, expected);
        } catch (const Failure &failure) {
            // This also catches an unexpected failure: in a row meant to succeed, error is empty
            // and the failure's text shows up as the difference.
            QCOMPARE(failure.text(), error);
        }
    }

    void userCopyWithKeepsAccountFields()
    {
        const User user{.id = "u1", .emailVerified = true, .parentMobile = "1234", .serverTime = "t"};
        // Only the three named fields change. The id, the verified flag, the parent's mobile and
        // the server time are not named and must survive the copy.
        const User changed = user.copyWith({.classID = "8", .totalTime = 5, .streamName = "Science"});
        QCOMPARE(changed, (User{.id = "u1", .classID = "8", .totalTime = 5, .emailVerified = true,
                                .parentMobile = "1234", .serverTime = "t", .streamName = "Science"}));
    }

    void applicationCopyWithChangesOnlyTheGivenField()
    {
        Application app{.appID = "a", .reserved3 = "stale", .offlineContentPath = "/drive", .ngoID = "n",
                        .language = "hi", .localServerIP = "10.0.0.2", .loggedInUserID = "u1", .appBoard = "b",
                        .district = "d", .ngoName = "nn", .projectID = "p", .schoolID = "s", .schoolName = "sn",
                        .state = "st", .appBoardID = "bid", .version = "1.2", .appTypeName = "standalone"};
        Application expected = app;
        // A given empty text is a real value: it clears the field instead of being taken as "not
        // given".
        expected.loggedInUserID = QString();
        // copyWith() does not carry reserved3 over: "stale" comes back empty although the call
        // never names it.
        expected.reserved3 = QString();
        QCOMPARE(app.copyWith({.loggedInUserID = QString()}), expected);
    }

    void localReportJsonKeepsTableOrder()
    {
        const LocalReport report{.timestamp = "1700000000000", .classID = "7", .time = 4200, .mastery = 0.75,
                                 .pagesRead = 3, .totalPages = 10};
        QStringList keys;
        // Members are visited in the order they were inserted, which is what this test pins down.
        // Each key is a view with its own length, so the size is passed along.
        for (const auto &member : report.toMap())
            keys.append(QString::fromUtf8(member.key().data(), qsizetype(member.key().size())));
        QCOMPARE(keys, QStringList({"timestamp", "board", "language", "class", "category_id", "content_id",
                                    "content_name", "time", "user_id", "platform_type", "mastery", "topic_name",
                                    "topicID", "username", "content_type", "pages_read", "total_pages", "subject_id",
                                    "subject_name", "marks"}));
        // From here on the report goes through text and back, so the number kinds checked are
        // those the parser sees.
        const auto back = Json::parseObject(report.toJson());
        QCOMPARE(back.at("class").as_string(), "7");
        QCOMPARE(back.at("time").as_int64(), 4200);
        QCOMPARE(back.at("mastery").as_double(), 0.75);
        QCOMPARE(back.at("total_pages").as_int64(), 10);
        // The report sets no marks, yet they must be written as a real number: a plain integer
        // such as 0 would be read back as an int64.
        QVERIFY(back.at("marks").is_double());
    }
};

QTEST_GUILESS_MAIN(TestStoredRecords)
#include "tst_stored_records.moc"
