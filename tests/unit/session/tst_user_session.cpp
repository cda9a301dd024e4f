#include "OnlineSandbox.h"

#include "config/ConfigReader.h"
#include "services/api/RemoteApiService.h"
#include "services/database/Database.h"
#include "services/manager/OTPMgr.h"
#include "services/manager/UserMgr.h"
#include "util/Log.h"

#include <QFile>
#include <QTest>
#include <boost/json.hpp>

namespace {

// Ten digits without a country code, the form loginOnline takes. Accounts are looked up as "+91"
// plus this and one-time passwords as "91" plus this, so literals such as "+919812345670" further
// down have to change with it.
const QString kPhone = QStringLiteral("9812345670");

// Lays the named fields over the current installation record, so a test can set loggedInUserID
// without repeating the school or board it set before.
void setInstallation(const Application::Changes &changes)
{
    Database::updateAppData(Database::appData().copyWith(changes));
}

// Reads the store directly, past UserMgr, so that comparing it with UserMgr::user() shows whether
// memory and disk agree. The result is empty when no record has this id.
std::optional<User> storedUser(const QString &id) { return Database::getDataFromBox<User>(Boxes::user, id); }

// A pupil signed in on the backend (account and tokens made on the stand-ins directly).
User signedInOnline(OnlineSandbox &online)
{
    auto &users = online.standins().users();
    const QString uid = users.accountForPhone(QStringLiteral("+91") + kPhone);
    const auto tokens = users.issueTokens(uid);
    User pupil;
    pupil.id = uid;
    pupil.authToken = tokens.token;
    pupil.refreshToken = tokens.refreshToken;
    setInstallation({.loggedInUserID = uid});
    Database::putDataToBox<User>(Boxes::user, pupil, uid);
    // Needs the id and the record written just above; it makes the pupil the session's user. The
    // returned copy is what callers later compare the session and the store with.
    UserMgr::fetchLoggedInUser();
    return pupil;
}

// Keeps the members in the order they have in the object, so comparing the list checks the order
// of the keys as well as their presence. A value that is not an object makes as_object throw.
QStringList keysOf(const boost::json::value &value)
{
    QStringList keys;
    for (const auto &member : value.as_object())
        keys << QString::fromStdString(std::string(member.key()));
    return keys;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. The sandbox is a local of the test function, so it is torn down after
// each row, even when a failed QCOMPARE returns early.
class TestUserSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Having nobody signed in is a normal start and logs nothing. An id that leads to no usable
    // record counts as a failure, and the session then stays signed out.
    void restore_data()
    {
        QTest::addColumn<QString>("loggedInUserID");
        QTest::addColumn<QString>("storedId");   // id of the record stored under loggedInUserID; "-" for none
        QTest::addColumn<bool>("complete");      // whether the record has every onboarding choice
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("onboarded");
        QTest::addColumn<bool>("fails");

        QTest::newRow("nobody signed in") << "" << "-" << false << false << false << false;
        QTest::newRow("signed in, onboarding unfinished") << "N1_Asha_12" << "N1_Asha_12" << false << true << false << false;
        QTest::newRow("signed in and onboarded") << "N1_Asha_12" << "N1_Asha_12" << true << true << true << false;
        QTest::newRow("stored id without a record") << "N1_Ghost_1" << "-" << true << false << false << true;
        // The record is found under "N1_Asha_12", but its own id is empty. Finding a record is
        // therefore not enough: this row expects the same errors as a missing one.
        QTest::newRow("record with an empty id") << "N1_Asha_12" << "" << true << false << false << true;
    }
    void restore()
    {
        QFETCH(QString, loggedInUserID);
        QFETCH(QString, storedId);
        QFETCH(bool, complete);
        QFETCH(bool, loggedIn);
        QFETCH(bool, onboarded);
        QFETCH(bool, fails);
        OnlineSandbox online;
        setInstallation({.loggedInUserID = loggedInUserID});
        // "-" marks the absent record because the empty string is itself a case here, the record
        // with an empty id.
        if (storedId != QLatin1String("-")) {
            User pupil;
            pupil.id = storedId;
            pupil.fullName = pupil.studentName = QStringLiteral("Asha");
            pupil.boardID = QStringLiteral("cbse");
            pupil.classID = QStringLiteral("6");
            // Name, board and class are set in either case, so a missing language alone has to
            // keep the pupil from counting as onboarded.
            if (complete)
                pupil.language = QStringLiteral("english");
            // The key is loggedInUserID and not storedId, which is how a record can disagree with
            // the key it is stored under.
            Database::putDataToBox<User>(Boxes::user, pupil, loggedInUserID);
        }
        LogCapture log;
        // The failing rows pass through here too, so init has to log its error and finish
        // normally; an exception would end the test at this line.
        TestSupport::wait(UserMgr::init());
        QCOMPARE(UserMgr::isLoggedIn(), loggedIn);
        QCOMPARE(UserMgr::isOnboarded(), onboarded);
        QCOMPARE(UserMgr::user().id, loggedIn ? loggedInUserID : QString());
        const QString error = QStringLiteral("Error while fetching user from database");
        // One failed start is logged twice with the same cause, first by the fetch and then by
        // init, each under its own prefix. The other rows must show neither line.
        QCOMPARE(log.count(QStringLiteral("Error fetching logged-in user: ") + error), fails ? 1 : 0);
        QCOMPARE(log.count(QStringLiteral("UserMgr init error: ") + error), fails ? 1 : 0);
    }

    void offlineSignIn()
    {
        OnlineSandbox online;
        // Set after the sandbox is built, so that this is the configuration in force when
        // loginOffline runs.
        ConfigReader::setConfigForTesting(Config{}); // standalone
        // The ngoID becomes the first part of the pupil's id: "N1", "Asha" and roll number "12"
        // give "N1_Asha_12". Board and school are not in the registration below, so the values
        // checked later can come from here alone.
        setInstallation({.ngoID = QStringLiteral("N1"), .schoolName = QStringLiteral("Demo School"),
                         .appBoardID = QStringLiteral("cbse")});
        User registration;
        registration.fullName = registration.studentName = QStringLiteral("Asha");
        registration.studentRollNo = QStringLiteral("12");
        UserMgr::loginOffline(registration);

        QCOMPARE(Database::appData().loggedInUserID, QStringLiteral("N1_Asha_12"));
        QVERIFY(UserMgr::isLoggedIn());
        QVERIFY(!UserMgr::isOnboarded());
        QCOMPARE(UserMgr::user().id, QStringLiteral("N1_Asha_12"));
        QCOMPARE(UserMgr::user().boardID, QStringLiteral("cbse"));
        QCOMPARE(UserMgr::user().school, QStringLiteral("Demo School"));
        const auto stored = storedUser(QStringLiteral("N1_Asha_12"));
        QVERIFY(stored);
        QCOMPARE(*stored, registration.copyWith({.id = QStringLiteral("N1_Asha_12")}));

        // Sign-out leaves the pupil's record in box "user".
        QVERIFY(UserMgr::logout());
        // Signing out clears the id in the installation as well as the pupil in memory. If the id
        // stayed, the next start would restore the pupil who had just left.
        QVERIFY(Database::appData().loggedInUserID.isEmpty());
        QVERIFY(!UserMgr::isLoggedIn());
        QCOMPARE(UserMgr::user(), User{});
        QVERIFY(storedUser(QStringLiteral("N1_Asha_12")));
    }

    // The column cls is what the service should receive for a classID: "11_science" goes out as
    // "11", while "nursery" has no digits and goes out whole. The column withStream follows the
    // class and not the pupil's streamID, which the test sets to "science" in every row.
    void profileSave_data()
    {
        QTest::addColumn<QString>("classID");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("withStream");

        QTest::newRow("class 11 with a stream") << "11_science" << "a@b.in" << "+919812345670" << true << "11" << true;
        QTest::newRow("class 10") << "10" << "a@b.in" << "+919812345670" << true << "10" << false;
        QTest::newRow("class without digits") << "nursery" << "a@b.in" << "+919812345670" << true << "nursery" << false;
        QTest::newRow("empty e-mail is sent") << "6" << "" << "+919812345670" << true << "6" << false;
        QTest::newRow("empty mobile is not sent") << "6" << "a@b.in" << "" << false << "6" << false;
    }
    void profileSave()
    {
        QFETCH(QString, classID);
        QFETCH(QString, email);
        QFETCH(QString, mobile);
        QFETCH(bool, sent);
        QFETCH(QString, cls);
        QFETCH(bool, withStream);
        OnlineSandbox online;
        const User pupil = signedInOnline(online);
        // The token "ignored" is there to show that a caller cannot replace the session's tokens
        // through a profile save: both the request header and the stored pupil must still carry
        // the old one.
        User changed = pupil.copyWith({.fullName = QStringLiteral("Asha Rao"), .boardID = QStringLiteral("cbse"),
                                       .classID = classID, .email = email, .language = QStringLiteral("english"),
                                       .mobile = mobile, .streamID = QStringLiteral("science"),
                                       .studentName = QStringLiteral("Asha"), .authToken = QStringLiteral("ignored")});
        TestSupport::wait(UserMgr::updateUserDetails(changed));

        const auto saves = online.standins().profile().requestsTo(QStringLiteral("/ip/saveUserInfo"));
        // The count is read without polling because the online save waits for the service before
        // its task ends. The offline test below has to poll instead.
        QCOMPARE(saves.size(), sent ? 1 : 0);
        if (sent) {
            const auto body = saves.first().json();
            // The order matters, since keysOf returns the keys as sent. "email" is expected even
            // in the row where the address is empty, and the two stream keys come last when the
            // class has them.
            QStringList expected{"name", "mobile", "email", "board", "cls", "language", "reg_platform",
                                 "current_platform", "p_board", "p_cls", "p_lang"};
            if (withStream)
                expected << "stream" << "p_stream";
            QCOMPARE(keysOf(body), expected);
            QCOMPARE(body.at("cls").as_string(), cls.toStdString());
            QCOMPARE(body.at("p_cls").as_string(), cls.toStdString());
            QCOMPARE(saves.first().header("Authorization"), bearer(pupil.authToken));
        }
        // Stored either way, with the tokens it had; onboarding is recomputed.
        QCOMPARE(UserMgr::user().authToken, pupil.authToken);
        // The full classID is kept locally: for "11_science" the service got "11", but the pupil
        // still has "11_science".
        QCOMPARE(UserMgr::user().classID, classID);
        QCOMPARE(storedUser(pupil.id), std::optional<User>(UserMgr::user()));
        // Holds for the row without a mobile number too, so onboarding does not depend on the
        // service having been told.
        QVERIFY(UserMgr::isOnboarded());
    }

    // Offline the pupil's record is this PC's: stored first and always. The service hears of a
    // complete profile only while the pupil holds a sign-in token, in the background; a failed
    // send is only logged.
    void offlineProfileSave_data()
    {
        QTest::addColumn<bool>("token");
        QTest::addColumn<bool>("serviceUp");
        QTest::addColumn<int>("sends");
        QTest::newRow("no token: nothing is sent") << false << true << 0;
        QTest::newRow("token, service down: stored all the same") << true << false << 1;
        QTest::newRow("token, service up: sent in the background") << true << true << 1;
    }
    void offlineProfileSave()
    {
        QFETCH(bool, token);
        QFETCH(bool, serviceUp);
        QFETCH(int, sends);
        OnlineSandbox online;
        Config offline = online.config();
        offline.appType = AppType::standalone;
        ConfigReader::setConfigForTesting(offline);
        const QString id = QStringLiteral("N1_Asha_12");
        User pupil;
        pupil.id = id;
        pupil.fullName = pupil.studentName = QStringLiteral("Asha");
        pupil.mobile = QStringLiteral("9812345670"); // typed at registration: the profile is complete
        if (token) {
            auto &users = online.standins().users();
            pupil.authToken = users.issueTokens(users.accountForPhone(QStringLiteral("+91") + kPhone)).token;
        }
        setInstallation({.loggedInUserID = id});
        Database::putDataToBox<User>(Boxes::user, pupil, id);
        UserMgr::fetchLoggedInUser();
        auto &profile = online.standins().profile();
        if (!serviceUp) {
            Standins::Fault down;
            down.path = QStringLiteral("/ip/saveUserInfo");
            down.status = 503;
            down.body = "{}";
            profile.addFault(down);
        }
        LogCapture log;
        // Must finish without a Failure even when the service answers 503, since the save is
        // complete once the record is stored.
        TestSupport::wait(UserMgr::updateUserDetails(pupil.copyWith(
            {.boardID = QStringLiteral("cbse"), .classID = QStringLiteral("6"), .language = QStringLiteral("english")})));
        QCOMPARE(UserMgr::user().language, QStringLiteral("english"));
        QVERIFY(UserMgr::isOnboarded());
        QCOMPARE(storedUser(id), std::optional<User>(UserMgr::user()));
        // The send runs in the background, so its request may arrive after the save has finished.
        // With zero sends expected this passes at once and proves little, which is why the count
        // is taken again after 100 ms; that also catches an unwanted second send.
        QTRY_COMPARE(profile.requestsTo(QStringLiteral("/ip/saveUserInfo")).size(), sends);
        QTest::qWait(100);
        QCOMPARE(profile.requestsTo(QStringLiteral("/ip/saveUserInfo")).size(), sends);
        if (!serviceUp)
            QTRY_VERIFY(log.contains(QStringLiteral("stays on this PC only")));
        // This is the prefix a failed save logs, as profileOfAnotherPupil shows. A failed
        // background send must not be reported as one.
        QVERIFY(!log.contains(QStringLiteral("Error in updateUserDetails")));
    }

    // The session follows the store: a change the store refuses leaves the pupil in memory as
    // the disk has it, for a profile save and a registration alike.
    void refusedStoreChangesNothing()
    {
        OnlineSandbox online;
        ConfigReader::setConfigForTesting(Config{}); // standalone
        const QString id = QStringLiteral("N1_Asha_12");
        User pupil;
        pupil.id = id;
        pupil.fullName = pupil.studentName = QStringLiteral("Asha");
        setInstallation({.ngoID = QStringLiteral("N1"), .loggedInUserID = id});
        Database::putDataToBox<User>(Boxes::user, pupil, id);
        UserMgr::fetchLoggedInUser();
        // Box "user" has already been used for User records above, so the database is reset and
        // the box is opened as Application before UserMgr touches it again. UserMgr itself is not
        // reset and still holds the pupil in memory.
        Database::resetForTesting();
        Database::loadAdapters();
        Database::getApplicationData();
        Database::getBox<Application>(Boxes::user); // box "user" now refuses pupils' records

        // The app is standalone here, so the Failure comes from the store and not from a service.
        QVERIFY_THROWS_EXCEPTION(Failure, TestSupport::wait(UserMgr::updateUserDetails(
                                              pupil.copyWith({.classID = QStringLiteral("6")}))));
        QCOMPARE(UserMgr::user(), pupil);

        // Unlike the profile save, a refused registration must return without an exception. Ravi
        // would have become "N1_Ravi_3"; instead both the session and loggedInUserID must still
        // name Asha.
        User registration;
        registration.fullName = registration.studentName = QStringLiteral("Ravi");
        registration.studentRollNo = QStringLiteral("3");
        UserMgr::loginOffline(registration);
        QCOMPARE(UserMgr::user(), pupil);
        QCOMPARE(Database::appData().loggedInUserID, id);
    }

    // A profile save that waits for the service stores the pupil it was called for, and nothing
    // when that pupil is no longer signed in when the answer comes.
    void profileSaveAfterTheSessionChanged_data()
    {
        QTest::addColumn<bool>("anotherSignsIn");
        QTest::newRow("pupil signed out meanwhile") << false;
        QTest::newRow("another pupil signed in meanwhile") << true;
    }
    void profileSaveAfterTheSessionChanged()
    {
        QFETCH(bool, anotherSignsIn);
        OnlineSandbox online;
        const User pupil = signedInOnline(online);
        auto &profile = online.standins().profile();
        Standins::Fault slow;
        slow.path = QStringLiteral("/ip/saveUserInfo");
        // The delay holds the answer back long enough for the session to change between the
        // arrival of the request and the reply.
        slow.delayMs = 300;
        profile.addFault(slow);
        // The task is kept and not waited for, so the save is still under way while the lines
        // below change the session.
        auto task = UserMgr::updateUserDetails(pupil.copyWith(
            {.fullName = QStringLiteral("Asha"), .boardID = QStringLiteral("cbse"), .classID = QStringLiteral("6"),
             .email = QStringLiteral("a@b.in"), .language = QStringLiteral("english"), .mobile = QStringLiteral("+919812345670"),
             .studentName = QStringLiteral("Asha")}));
        // Polling runs the event loop until the request has arrived. Changing the session earlier
        // would test a save that had not yet reached the service.
        QTRY_COMPARE(profile.requestsTo(QStringLiteral("/ip/saveUserInfo")).size(), 1);
        QStringList keys{pupil.id};
        if (anotherSignsIn) {
            User other;
            other.id = QStringLiteral("other-uid");
            other.fullName = other.studentName = QStringLiteral("Ravi");
            Database::putDataToBox<User>(Boxes::user, other, other.id);
            // The second pupil takes over without a sign-out, so the first one's record keeps its
            // tokens. After logout they are gone, hence the two forms of the record expected at
            // the end.
            setInstallation({.loggedInUserID = other.id});
            UserMgr::fetchLoggedInUser();
            keys << other.id;
        } else {
            UserMgr::logout();
        }
        // Taken after the change and before the late answer, so the comparison below shows that
        // the answer left the new session alone.
        const User session = UserMgr::user();
        // A QCoro task cannot be copied, so it is moved into the wait.
        QVERIFY_THROWS_EXCEPTION(Failure, TestSupport::wait(std::move(task)));
        QCOMPARE(UserMgr::user(), session);
        // The record stays as it was, but for the tokens a sign-out takes out of it.
        const User kept = anotherSignsIn ? pupil : pupil.copyWith({.authToken = QString(), .refreshToken = QString()});
        // The fixture's pupil has no name, so a save written too late would show up here as
        // "Asha".
        QCOMPARE(storedUser(pupil.id), std::optional<User>(kept));
        QCOMPARE(Database::getBox<User>(Boxes::user).keys(), keys);
    }

    // The account's uid names the record and is the pupil's id, whatever the profile says.
    void onlineSignInKeysTheRecordByTheAccount_data()
    {
        QTest::addColumn<QByteArray>("profileAnswer");
        QTest::newRow("profile without a uid") << QByteArray("{\"data\": {\"name\": \"Asha\"}}");
        QTest::newRow("profile naming another uid") << QByteArray("{\"data\": {\"uid\": \"someone-else\", \"name\": \"Asha\"}}");
    }
    void onlineSignInKeysTheRecordByTheAccount()
    {
        QFETCH(QByteArray, profileAnswer);
        OnlineSandbox online;
        Standins::Fault answer;
        answer.path = QStringLiteral("/ip/saveUserInfo");
        answer.status = 200;
        answer.body = profileAnswer;
        online.standins().profile().addFault(answer);
        TestSupport::wait(UserMgr::loginOnline(kPhone));
        const QString uid = Database::appData().loggedInUserID;
        QVERIFY(!uid.isEmpty());
        QCOMPARE(uid, online.standins().users().accountForPhone(QStringLiteral("+91") + kPhone));
        QCOMPARE(UserMgr::user().id, uid);
        // A single key proves that "someone-else" from the profile answer did not create or rename
        // a record.
        QCOMPARE(Database::getBox<User>(Boxes::user).keys(), QStringList{uid});
        QCOMPARE(storedUser(uid)->id, uid);
        // The next start finds the pupil the installation names.
        UserMgr::reset();
        UserMgr::fetchLoggedInUser();
        QVERIFY(UserMgr::isLoggedIn());
        // The name can come only from the store, since reset emptied the session. It got there
        // from "name" in the profile answer.
        QCOMPARE(UserMgr::user().fullName, QStringLiteral("Asha"));
    }

    // A save for a different id is turned down before anything is sent or stored, so session,
    // record and request list all stay as they were.
    void profileOfAnotherPupil()
    {
        OnlineSandbox online;
        const User pupil = signedInOnline(online);
        LogCapture log;
        QVERIFY_THROWS_EXCEPTION(Failure, TestSupport::wait(UserMgr::updateUserDetails(
                                              pupil.copyWith({.id = QStringLiteral("someone-else"), .fullName = QStringLiteral("X")}))));
        QVERIFY(log.contains(QStringLiteral("Error in updateUserDetails: User ID mismatch for updateUserDetails")));
        QCOMPARE(UserMgr::user(), pupil);
        QCOMPARE(storedUser(pupil.id), std::optional<User>(pupil));
        QVERIFY(!storedUser(QStringLiteral("someone-else")));
        QVERIFY(online.standins().profile().requests().isEmpty());
    }

    // From the one-time password to a signed-in, onboarded pupil, through the stand-ins, with a
    // token renewal on the way; then the developer log holds none of the secrets it met.
    void onlineSignIn()
    {
        OnlineSandbox online;
        DeveloperLog::install();
        // The log is opened before the first request, so that every secret used from here on would
        // have had the chance to reach it.
        QVERIFY(DeveloperLog::openFile(online.sandbox().dir()));
        TestSupport::wait(OTPMgr::init());
        auto &standins = online.standins();

        const auto reqId = TestSupport::wait(RemoteApiService::sendOTP(QStringLiteral("91") + kPhone));
        QVERIFY(reqId);
        const QString otp = standins.otp().lastOtp(QStringLiteral("91") + kPhone);
        QVERIFY(TestSupport::wait(RemoteApiService::verifyOTP(otp, *reqId)));
        TestSupport::wait(UserMgr::loginOnline(kPhone));

        QVERIFY(UserMgr::isLoggedIn());
        // This copy keeps the first pair of tokens, needed later to show that the access token was
        // renewed and to search the log for the old pair.
        const User signedIn = UserMgr::user();
        QCOMPARE(Database::appData().loggedInUserID, signedIn.id);
        QCOMPARE(signedIn.mobile, QStringLiteral("+91") + kPhone);
        // The record is the pupil's without the tokens: they live in the token vault.
        QCOMPARE(storedUser(signedIn.id), std::optional<User>(signedIn.copyWith({.authToken = QString(), .refreshToken = QString()})));
        // No pupil token exists yet when the account is created, so the request carries the
        // sandbox's own authorization. The body is compared byte for byte, so key order and
        // spacing count.
        const auto created = standins.account().requests().last();
        QCOMPARE(created.header("Authorization"), OnlineSandbox::kAuthorization.toUtf8());
        QCOMPARE(created.body, QByteArray("{\"phoneNumber\":\"+919812345670\",\"regPlatform\":\"web\"}"));
        QCOMPARE(standins.profile().requestsTo(QStringLiteral("/onBoard")).size(), 1);

        // Onboarding choices go to the backend; an expired token on the way is renewed.
        RemoteApiService::initializeDebugging();
        // Makes the pupil's access token useless before the save, so the save can succeed only by
        // getting a new one along the way.
        standins.users().expireAllTokens();
        TestSupport::wait(UserMgr::updateUserDetails(signedIn.copyWith(
            {.fullName = QStringLiteral("Asha"), .boardID = QStringLiteral("cbse"), .classID = QStringLiteral("6"),
             .language = QStringLiteral("english"), .studentName = QStringLiteral("Asha")})));
        QVERIFY(UserMgr::isOnboarded());
        // The argument of the save still carried the expired token, so the session must have taken
        // the renewed one and not the caller's.
        QVERIFY(UserMgr::user().authToken != signedIn.authToken);
        const auto profile = standins.users().profile(signedIn.id);
        QCOMPARE(profile.at("board").as_string(), "cbse");
        QCOMPARE(profile.at("cls").as_string(), "6");

        QFile file(DeveloperLog::filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(file.readAll());
        // Guards the checks below: an empty log would contain no secrets either, and they would
        // pass without proving anything.
        QVERIFY(log.contains(QStringLiteral("Access token renewed")));
        // Covers the tokens from before and after the renewal, as either pair could have been
        // logged while one replaced the other.
        const QStringList secrets{signedIn.authToken, signedIn.refreshToken, UserMgr::user().authToken,
                                  UserMgr::user().refreshToken, otp, OnlineSandbox::kOtpToken, OnlineSandbox::kAuthorization};
        for (const auto &secret : secrets)
            QVERIFY2(!log.contains(secret), qPrintable(secret));
    }

    // The first two rows fail while the account is being made. The last two fail later, when the
    // account exists and the profile answer cannot be used: one has no "data", the other gives
    // "mobile" as a number.
    void onlineSignInFailures_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("account service down") << "account" << "/auth/create-user" << 503 << "{}";
        QTest::newRow("account answer without a token") << "account" << "/auth/create-user" << 200 << "{\"uid\": \"u1\"}";
        QTest::newRow("profile answer without data") << "profile" << "/ip/saveUserInfo" << 200 << "{\"status\": \"ok\"}";
        QTest::newRow("user object of the wrong type")
            << "profile" << "/ip/saveUserInfo" << 200 << "{\"data\": {\"uid\": \"u1\", \"mobile\": 9876}}";
    }
    void onlineSignInFailures()
    {
        QFETCH(QString, service);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, body);
        OnlineSandbox online;
        Standins::Fault fault;
        fault.path = path;
        fault.status = status;
        fault.body = body.toUtf8();
        // The service column must hold a name that kindFromName knows, since its result is
        // dereferenced directly.
        online.standins().service(*Standins::StandinSet::kindFromName(service)).addFault(fault);
        QVERIFY_THROWS_EXCEPTION(Failure, TestSupport::wait(UserMgr::loginOnline(kPhone)));
        QVERIFY(!UserMgr::isLoggedIn());
        // A sign-in that fails halfway must leave no record behind, even in the rows where the
        // account had already been created.
        QVERIFY(Database::getBox<User>(Boxes::user).isEmpty());
    }
};

// Runs the tests under a QCoreApplication, which provides the event loop the coroutines and timers
// need but no display. The moc file is included below because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_GUILESS_MAIN(TestUserSession)
#include "tst_user_session.moc"
