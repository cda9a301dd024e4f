#include "support/AppDriver.h"
#include "support/Standins.h"
#include "support/StoreOf.h"

#include "services/database/Boxes.h"
#include "services/database/Database.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTest>

namespace {

// Stores a signed-in pupil in the program's store before it starts, as an earlier run that
// registered and onboarded the pupil would have left it.
void seedPupil(const AppDriver &app, const User &pupil)
{
    withStoreOf(app, [&] {
        Database::putDataToBox<User>(Boxes::user, pupil, pupil.id);
        Database::updateAppData(Database::appData().copyWith({.loggedInUserID = pupil.id}));
    });
}

User pupilOf(const QString &id, const QString &classID)
{
    return User{}.copyWith({.id = id,
                            .fullName = QStringLiteral("Asha Verma"),
                            .boardID = QStringLiteral("cbse"),
                            .classID = classID,
                            .language = QStringLiteral("english"),
                            .studentName = QStringLiteral("Asha Verma")});
}

// An account on the account service, with its board, language and class saved on the profile
// service, as an online sign-in and onboarding would leave them.
User onlinePupil(const Standins &standins, const QByteArray &authorization, const QString &classID)
{
    const QJsonObject account = callService("POST", standins.url(QStringLiteral("account")) + QStringLiteral("/auth/create-user"),
                                            authorization, {{"phoneNumber", "+919876543210"}});
    const QString token = account.value(QStringLiteral("token")).toString();
    callService("PUT", standins.url(QStringLiteral("profile")) + QStringLiteral("/ip/saveUserInfo"), "Bearer " + token.toUtf8(),
                {{"board", "cbse"}, {"language", "english"}, {"cls", classID}});
    return pupilOf(account.value(QStringLiteral("uid")).toString(), classID)
        .copyWith({.authToken = token, .refreshToken = account.value(QStringLiteral("refreshToken")).toString()});
}

QString textOf(AppDriver &app, const QString &objectName) { return app.property(objectName, QStringLiteral("text")).toString(); }
QString labelOf(AppDriver &app, const QString &objectName) { return app.property(objectName, QStringLiteral("label")).toString(); }

// Chooses an option in the open dialog of `kind` and confirms it.
bool choose(AppDriver &app, const QString &kind, const QString &option)
{
    return app.waitShown(QStringLiteral("option_") + option) && app.click(QStringLiteral("option_") + option)
        && app.click(kind + QStringLiteral("ModalConfirm"));
}

// Waits for the success dialog and then for it to close itself.
bool successShownAndGone(AppDriver &app, const QString &shot)
{
    if (!app.waitShown(QStringLiteral("successModal"), 10000))
        return false;
    QTest::qWait(700); // the dialog's growing animation
    app.screenshot(shot);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 && app.isShown(QStringLiteral("successModal")))
        QTest::qWait(200);
    return !app.isShown(QStringLiteral("successModal"));
}

} // namespace

// The dashboard of the real program on the demo drive (and on the stand-ins in the online mode).
class TestE2EDashboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pupilSeesSubjectsAndExtraStrips()
    {
        AppDriver app;
        seedPupil(app, pupilOf(QStringLiteral("N1_Asha_7"), QStringLiteral("7")));
        QVERIFY2(app.start(), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY2(app.waitShown(QStringLiteral("subjectTile_maths")), qPrintable(app.log()));
        QVERIFY(app.isShown(QStringLiteral("subjectTile_science")));
        QVERIFY(app.isShown(QStringLiteral("extraShelf_0")));
        QVERIFY(app.isShown(QStringLiteral("extraTile_books_english")));
        QVERIFY(app.isShown(QStringLiteral("partnerLogo")));
        QCOMPARE(labelOf(app, QStringLiteral("classChip")), QStringLiteral("Class 7"));
        QVERIFY(!app.isShown(QStringLiteral("streamChip")));
        QCOMPARE(labelOf(app, QStringLiteral("boardChip")), QStringLiteral("CBSE"));
        QTest::qWait(1500); // pictures load
        QVERIFY(!app.screenshot(QStringLiteral("dashboard-1366x768")).isEmpty());
        QVERIFY(app.resize(1920, 1080));
        QTest::qWait(800);
        QVERIFY(!app.screenshot(QStringLiteral("dashboard-1920x1080")).isEmpty());

        // The drawer: the pupil's tile and the version line.
        QVERIFY(app.click(QStringLiteral("menuButton")));
        QVERIFY(app.waitShown(QStringLiteral("profileTile")));
        QCOMPARE(textOf(app, QStringLiteral("profileTileName")), QStringLiteral("Asha Verma"));
        QCOMPARE(textOf(app, QStringLiteral("profileTileLine")), QStringLiteral("Class 7 | CBSE Board"));
        QCOMPARE(textOf(app, QStringLiteral("versionLine")), QStringLiteral("v 1.0.0"));
        QTest::qWait(500);
        app.screenshot(QStringLiteral("dashboard-drawer"));
        // An entry closes the drawer and opens its page.
        QVERIFY(app.click(QStringLiteral("reportsEntry")));
        QVERIFY(app.waitRoute(QStringLiteral("/reports")));
        app.stop();
    }

    // Class 12 needs a stream: the class dialog opens the stream dialog; the stored choice reloads
    // the shelves and shows the success dialog. Then a language and a board change.
    void changingChoicesReloadsTheShelves()
    {
        AppDriver app;
        seedPupil(app, pupilOf(QStringLiteral("N1_Ravi_7"), QStringLiteral("7")));
        QVERIFY2(app.start(), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("subjectTile_maths")));
        // Let the choice check of the first refresh pass first.
        QTest::qWait(3500);

        QVERIFY(app.click(QStringLiteral("classChip")));
        QVERIFY(app.waitShown(QStringLiteral("option_12")));
        QTest::qWait(600);
        app.screenshot(QStringLiteral("dashboard-class-dialog"));
        QVERIFY(choose(app, QStringLiteral("class"), QStringLiteral("12")));
        QVERIFY(app.waitShown(QStringLiteral("streamModal")));
        QVERIFY(app.waitShown(QStringLiteral("option_science")));
        QTest::qWait(600);
        app.screenshot(QStringLiteral("dashboard-stream-dialog"));
        QVERIFY(choose(app, QStringLiteral("stream"), QStringLiteral("science")));
        QVERIFY(successShownAndGone(app, QStringLiteral("dashboard-class-updated")));
        QVERIFY(!app.isShown(QStringLiteral("classModal")));
        QVERIFY(app.waitShown(QStringLiteral("subjectTile_physics")));
        QVERIFY(!app.isShown(QStringLiteral("subjectTile_social_science")));
        QCOMPARE(labelOf(app, QStringLiteral("classChip")), QStringLiteral("Class 12"));
        QVERIFY(app.isShown(QStringLiteral("streamChip")));
        app.screenshot(QStringLiteral("dashboard-class-12-science"));

        QVERIFY(app.click(QStringLiteral("languageChip")));
        QVERIFY(choose(app, QStringLiteral("language"), QStringLiteral("hindi")));
        QVERIFY(successShownAndGone(app, QStringLiteral("dashboard-language-updated")));
        QVERIFY(app.waitShown(QStringLiteral("subjectTile_physics")));
        QVERIFY(textOf(app, QStringLiteral("subjectShelfTitle")) != QStringLiteral("Your Subjects"));
        app.screenshot(QStringLiteral("dashboard-hindi"));

        QVERIFY(app.click(QStringLiteral("boardChip")));
        QVERIFY(choose(app, QStringLiteral("board"), QStringLiteral("mh_board")));
        QVERIFY(successShownAndGone(app, QStringLiteral("dashboard-board-updated")));
        QCOMPARE(labelOf(app, QStringLiteral("boardChip")), QStringLiteral("MH_BOARD"));
        QCOMPARE(app.route(), QStringLiteral("/dashboard"));
        app.stop();
    }

    // Confirming the stored class closes the dialog with no reload and no success dialog; the
    // logout returns to the splash screen.
    void unchangedClassAndLogout()
    {
        AppDriver app;
        seedPupil(app, pupilOf(QStringLiteral("N1_Mira_7"), QStringLiteral("7")));
        QVERIFY2(app.start(), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("subjectTile_maths")));

        QVERIFY(app.click(QStringLiteral("classChip")));
        QVERIFY(app.waitShown(QStringLiteral("option_7")));
        QVERIFY(app.click(QStringLiteral("option_7")));
        QVERIFY(app.click(QStringLiteral("classModalConfirm")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.isShown(QStringLiteral("classModal")), 5000);
        QTest::qWait(500);
        QVERIFY(!app.isShown(QStringLiteral("successModal")));

        QVERIFY(app.click(QStringLiteral("menuButton")));
        QVERIFY(app.waitShown(QStringLiteral("logoutEntry")));
        QVERIFY(app.click(QStringLiteral("logoutEntry")));
        QVERIFY(app.waitShown(QStringLiteral("logoutYes")));
        QTest::qWait(600);
        app.screenshot(QStringLiteral("dashboard-logout"));
        QVERIFY(app.click(QStringLiteral("logoutYes")));
        QVERIFY(app.waitRoute(QStringLiteral("/splash")));
        app.stop();
        // Signed out from the dialog: the installation names no pupil, and the pupils' records
        // are gone with it (only an expired online sign-in keeps them).
        withStoreOf(app, [&] {
            Database::getApplicationData();
            QCOMPARE(Database::appData().loggedInUserID, QString());
            QVERIFY(!Database::getBox<User>(Boxes::user).get(QStringLiteral("N1_Mira_7")).has_value());
        });
    }

    void onlineDashboardFromTheStandins()
    {
        Standins standins;
        QVERIFY(standins.start(QStringLiteral("profile,account,reports")));
        const QJsonObject online = onlineConfigFor(standins);
        QVERIFY(!online.isEmpty());

        AppDriver app;
        seedPupil(app, onlinePupil(standins, online.value(QStringLiteral("authorizationToken")).toString().toUtf8(), QStringLiteral("7")));
        AppDriver::Options options;
        options.config = QJsonDocument(online).toJson();
        QVERIFY2(app.start(options), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        // The same curriculum as the drive: class 7's subjects and its shelves.
        QVERIFY2(app.waitShown(QStringLiteral("subjectTile_maths")), qPrintable(app.log()));
        QVERIFY(app.isShown(QStringLiteral("subjectTile_science")));
        QVERIFY(app.isShown(QStringLiteral("extraTile_books_english")));
        QTest::qWait(1500);
        QVERIFY(!app.screenshot(QStringLiteral("dashboard-online")).isEmpty());
        app.stop();
    }
};

QTEST_GUILESS_MAIN(TestE2EDashboard)
#include "tst_e2e_dashboard.moc"
