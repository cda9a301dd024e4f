#include "support/AppDriver.h"
#include "support/Standins.h"
#include "support/StoreOf.h"

#include "services/database/Database.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// A new pupil on the demo drive registers, confirms, passes the drive check and makes every
// onboarding choice; a later run picks that pupil from the pupils of this PC.
class TestE2EOnboarding : public QObject {
    Q_OBJECT

    AppDriver m_app;
    // The program the helpers below talk to.
    AppDriver *m_driver = &m_app;
    const QString m_pupilKey = QStringLiteral("N1_Asha Devi_12");

    static AppDriver::Options options()
    {
        AppDriver::Options o;
        // The selection screens load their options on every report of a connection.
        o.extraEnvironment.insert(QStringLiteral("VELMORA_CONNECTIVITY"), QStringLiteral("online"));
        return o;
    }

    // Resizes the window and waits until the screens have taken the new size.
    bool resize(int width, int height)
    {
        if (!m_driver->resize(width, height))
            return false;
        for (int i = 0; i < 100; ++i) {
            if (m_driver->property(QStringLiteral("routeStack"), QStringLiteral("width")).toInt() == width)
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    // Saves the window at both sizes a classroom PC has, then goes back to the first.
    void shoot(const QString &name)
    {
        const QString small = m_driver->screenshot(name + QStringLiteral("-1366x768"));
        QVERIFY2(!small.isEmpty(), qPrintable(name));
        QCOMPARE(QImage(small).size(), QSize(1366, 768));
        QVERIFY(resize(1920, 1080));
        QVERIFY(!m_driver->screenshot(name + QStringLiteral("-1920x1080")).isEmpty());
        QVERIFY(resize(1366, 768));
    }


    bool key(const QString &name)
    {
        return m_driver->send({{"cmd", "key"}, {"key", name}}).value(QStringLiteral("ok")).toBool();
    }

    void choose(const QString &option)
    {
        QVERIFY2(m_driver->waitShown(option), qPrintable(option));
        QVERIFY(m_driver->click(option));
    }

    // What the dashboard's sign-out leaves: the pupil's record stays, the installation names
    // nobody. Done on the store of the stopped program, with the program's own store code.
    void signOutBetweenRuns()
    {
        QString signedIn;
        withStoreOf(m_app, [&] {
            Database::getApplicationData();
            signedIn = Database::appData().loggedInUserID;
            Database::updateAppData(Database::appData().copyWith({.loggedInUserID = QString()}));
        });
        QCOMPARE(signedIn, m_pupilKey);
    }

private Q_SLOTS:
    void registersAndOnboards()
    {
        QVERIFY2(m_app.start(options()), qPrintable(m_app.log()));
        QVERIFY2(m_driver->arrive(QStringLiteral("/userdetail"), 30000), qPrintable(m_app.log()));
        QVERIFY(m_app.waitShown(QStringLiteral("userDetailForm")));
        shoot(QStringLiteral("onboarding-01-registration"));

        // Sign Up with nothing typed: the checks speak under their inputs, no dialog opens.
        QVERIFY(m_app.click(QStringLiteral("signUpButton")));
        QCOMPARE(m_app.property(QStringLiteral("nameField"), QStringLiteral("errorText")).toString(),
                 QStringLiteral("Please Enter Your Name First"));
        QCOMPARE(m_app.property(QStringLiteral("rollNumberField"), QStringLiteral("errorText")).toString(),
                 QStringLiteral("Please Enter Your Roll Number"));
        QVERIFY(!m_app.isShown(QStringLiteral("verifyDetailsModal")));
        shoot(QStringLiteral("onboarding-02-registration-checks"));

        QVERIFY(m_app.setText(QStringLiteral("nameField"), QStringLiteral("Asha Devi ")));
        QVERIFY(m_app.setText(QStringLiteral("rollNumberField"), QStringLiteral("12")));
        QVERIFY(m_app.click(QStringLiteral("stateChoiceBox")));
        choose(QStringLiteral("stateChoiceItem_Gujarat"));
        // A list still closing lies over the form and would take the next click.
        QTRY_VERIFY(!m_app.isShown(QStringLiteral("stateChoiceItem_Gujarat")));
        QVERIFY(m_app.click(QStringLiteral("districtChoiceBox")));
        choose(QStringLiteral("districtChoiceItem_Surat"));
        QTRY_VERIFY(!m_app.isShown(QStringLiteral("districtChoiceItem_Surat")));
        QVERIFY(m_app.click(QStringLiteral("signUpButton")));
        QVERIFY(m_app.waitShown(QStringLiteral("verifyProceed")));
        QCOMPARE(m_app.property(QStringLiteral("verifyValue_name"), QStringLiteral("text")).toString(), QStringLiteral("Asha Devi"));
        QCOMPARE(m_app.property(QStringLiteral("verifyValue_mobile_number"), QStringLiteral("text")).toString(), QStringLiteral("-"));
        QCOMPARE(m_app.property(QStringLiteral("verifyValue_district"), QStringLiteral("text")).toString(), QStringLiteral("Surat"));
        shoot(QStringLiteral("onboarding-03-confirm-details"));
        // Escape closes the confirmation and leaves the form as it was; Enter proceeds.
        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!m_app.isShown(QStringLiteral("verifyProceed")));
        QVERIFY(m_app.click(QStringLiteral("signUpButton")));
        QVERIFY(m_app.waitShown(QStringLiteral("verifyProceed")));
        QCOMPARE(m_app.property(QStringLiteral("verifyValue_name"), QStringLiteral("text")).toString(), QStringLiteral("Asha Devi"));
        QVERIFY(key(QStringLiteral("Return")));

        // The pupil has the installation's board, so the class comes first; Back leads to the
        // board, which is chosen again.
        QVERIFY2(m_driver->arrive(QStringLiteral("/class")), qPrintable(m_app.log()));
        QVERIFY(m_app.waitShown(QStringLiteral("classOption_11")));
        QVERIFY(m_app.click(QStringLiteral("onboardBack")));
        QVERIFY(m_driver->arrive(QStringLiteral("/board")));
        choose(QStringLiteral("boardOption_cbse"));
        shoot(QStringLiteral("onboarding-04-board"));
        QVERIFY(key(QStringLiteral("Return"))); // Enter is Next

        QVERIFY(m_driver->arrive(QStringLiteral("/class")));
        choose(QStringLiteral("classOption_11"));
        shoot(QStringLiteral("onboarding-05-class"));
        QVERIFY(m_app.click(QStringLiteral("onboardNext")));

        QVERIFY(m_driver->arrive(QStringLiteral("/stream")));
        // Next with nothing chosen says so and stays.
        QVERIFY(m_app.waitShown(QStringLiteral("streamOption_science")));
        QVERIFY(m_app.click(QStringLiteral("onboardNext")));
        QVERIFY(m_app.waitShown(QStringLiteral("messageBar")));
        QCOMPARE(m_app.property(QStringLiteral("messageBarText"), QStringLiteral("text")).toString(), QStringLiteral("select stream"));
        choose(QStringLiteral("streamOption_science"));
        shoot(QStringLiteral("onboarding-06-stream"));
        QVERIFY(m_app.click(QStringLiteral("onboardNext")));

        QVERIFY(m_driver->arrive(QStringLiteral("/language")));
        choose(QStringLiteral("languageOption_english"));
        shoot(QStringLiteral("onboarding-07-language"));
        QVERIFY(m_app.click(QStringLiteral("onboardNext")));
        QVERIFY2(m_app.waitRoute(QStringLiteral("/dashboard")), qPrintable(m_app.log()));
        QCOMPARE(m_app.send({{"cmd", "route"}}).value(QStringLiteral("depth")).toInt(), 1);
        // The dashboard is the one of the choices made: the board, class 11 and its stream.
        QVERIFY(m_app.waitShown(QStringLiteral("classChip")));
        QCOMPARE(m_app.property(QStringLiteral("classChip"), QStringLiteral("label")).toString(), QStringLiteral("Class 11"));
        QCOMPARE(m_app.property(QStringLiteral("boardChip"), QStringLiteral("label")).toString(), QStringLiteral("CBSE"));
        QVERIFY(m_app.isShown(QStringLiteral("streamChip")));
        m_app.stop();
        QVERIFY2(!m_app.log().contains(QStringLiteral("Error in updateUserDetails")), qPrintable(m_app.log()));
    }

    void picksTheExistingPupil()
    {
        signOutBetweenRuns();
        QVERIFY2(m_app.start(options()), qPrintable(m_app.log()));
        QVERIFY2(m_driver->arrive(QStringLiteral("/userdetail"), 30000), qPrintable(m_app.log()));
        QVERIFY(m_app.waitShown(QStringLiteral("alreadyHaveAccount")));
        QVERIFY(m_app.click(QStringLiteral("alreadyHaveAccount")));
        const QString row = QStringLiteral("existingUser_") + m_pupilKey;
        QVERIFY(m_app.waitShown(row));
        QVERIFY(m_app.setText(QStringLiteral("existingUserSearch"), QStringLiteral("zz")));
        QVERIFY(m_app.waitShown(QStringLiteral("existingUsersMessage")));
        QCOMPARE(m_app.property(QStringLiteral("existingUsersMessage"), QStringLiteral("text")).toString(),
                 QStringLiteral("No matching users found"));
        QVERIFY(m_app.setText(QStringLiteral("existingUserSearch"), QStringLiteral("DEV")));
        QVERIFY(m_app.waitShown(row));
        shoot(QStringLiteral("onboarding-08-existing-pupils"));
        QVERIFY(m_app.click(row));
        QVERIFY2(m_app.waitRoute(QStringLiteral("/dashboard")), qPrintable(m_app.log()));
        m_app.stop();
    }

    // Online: a pupil signed in on the service walks board, language, class 11 and stream, and
    // reaches the pupil's details, the progress bar following each step.
    void onlineSteps()
    {
        Standins standins;
        QVERIFY(standins.start(QStringLiteral("profile,account")));
        const QByteArray installation = "velmora-demo-authorization";
        const QJsonObject account = callService("POST", standins.url("account") + "/auth/create-user", installation,
                                         {{"phoneNumber", "+919812345670"}, {"regPlatform", "web"}});
        const QString uid = account.value("uid").toString();
        const QString token = account.value("token").toString();
        QVERIFY(!token.isEmpty());
        // The service answers the catalogue for the board and language of the pupil's profile.
        callService("PUT", standins.url("profile") + "/ip/saveUserInfo", "Bearer " + token.toUtf8(),
             {{"board", "cbse"}, {"language", "english"}});

        AppDriver app;
        withStoreOf(app, [&] {
            User pupil;
            pupil.id = uid;
            pupil.authToken = token;
            pupil.refreshToken = account.value("refreshToken").toString();
            Database::updateAppData(Database::appData().copyWith({.loggedInUserID = uid}));
            Database::putDataToBox<User>(Boxes::user, pupil, uid);
        });
        // The shipped configuration, turned online and pointed at the stand-ins.
        const QJsonObject config = onlineConfigFor(standins);
        QVERIFY(!config.isEmpty());
        AppDriver::Options online = options();
        online.config = QJsonDocument(config).toJson();
        QVERIFY2(app.start(online), qPrintable(app.log()));
        m_driver = &app;
        auto restore = qScopeGuard([this] { m_driver = &m_app; });

        QVERIFY2(m_driver->arrive(QStringLiteral("/board")), qPrintable(app.route()));
        choose(QStringLiteral("boardTile_cbse"));
        QVERIFY(m_driver->arrive(QStringLiteral("/language")));
        QVERIFY(app.waitShown(QStringLiteral("languageTile_english")));
        QVERIFY(app.isShown(QStringLiteral("onboardBackArrow")));
        shoot(QStringLiteral("onboarding-09-online-language"));
        choose(QStringLiteral("languageTile_english"));
        QVERIFY(m_driver->arrive(QStringLiteral("/class")));
        QVERIFY(app.waitShown(QStringLiteral("classTile_11")));
        shoot(QStringLiteral("onboarding-10-online-class"));
        choose(QStringLiteral("classTile_11"));
        QVERIFY(m_driver->arrive(QStringLiteral("/stream")));
        QVERIFY(app.waitShown(QStringLiteral("streamTile_science")));
        QVERIFY(app.property(QStringLiteral("onboardStep3"), QStringLiteral("highlighted")).toBool());
        QVERIFY(!app.property(QStringLiteral("onboardStep4"), QStringLiteral("highlighted")).toBool());
        shoot(QStringLiteral("onboarding-11-online-stream"));
        choose(QStringLiteral("streamTile_science"));
        QVERIFY2(app.waitRoute(QStringLiteral("/userdetailsonline")), qPrintable(app.log()));
        app.stop();
    }
};

QTEST_GUILESS_MAIN(TestE2EOnboarding)
#include "tst_e2e_onboarding.moc"
