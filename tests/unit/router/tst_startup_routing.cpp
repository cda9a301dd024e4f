/*
 * Tests the decision that takes the app from its splash screen to the first real screen, once for
 * the offline modes and once for the online one. A table row describes the state found at
 * start-up; the test body builds it inside a sandbox, runs the decision and compares the router's
 * path and the shared OnboardStep with the row. The state must be complete before the decision
 * starts: mode, installation record, content, then the signed-in pupil. The offline decision waits
 * on the clock, so its tests drive a manual one, while the online decision is simply awaited.
 */
#include "ContentDrive.h"

#include "config/ConfigReader.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/IpManager.h"
#include "services/manager/PathMgr.h"
#include "services/manager/UserMgr.h"
#include "support/TestSupport.h"
#include "util/Clock.h"
#include "state/router/AppRouter.h"
#include "state/router/OnboardStep.h"
#include "state/router/StartupRouting.h"

#include <QTest>

using TestSupport::Sandbox;

// Lets a User be a table column and be read back by QFETCH. It has to stand at global scope,
// before the first use of the type in a column.
Q_DECLARE_METATYPE(User)

namespace {

// Drives a decision to its end, moving the manual clock on in small steps.
void runWithClock(ManualClock &clock, QCoro::Task<> task)
{
    // At most 200 steps of 50 ms, so 10 seconds of manual time; the bound keeps a decision that
    // never ends from hanging the test.
    for (int step = 0; step < 200 && !task.isReady(); ++step) {
        clock.advance(50);
        // Moving the clock on may only queue the continuation; the event loop has to run before
        // the next step for the decision to get further.
        QCoreApplication::processEvents();
    }
    QVERIFY2(task.isReady(), "the decision did not finish");
}

// An empty string stands for a question the pupil has not answered yet, which is what the
// onboarding rows vary. The name is filled by default, so only rows about the name have to pass
// one.
User pupil(const QString &board, const QString &cls, const QString &stream, const QString &language,
           const QString &name = QStringLiteral("Asha"))
{
    User user;
    user.id = QStringLiteral("N1_Asha_12");
    user.fullName = name;
    user.studentName = name;
    user.boardID = board;
    user.classID = cls;
    user.streamID = stream;
    user.language = language;
    return user;
}

// Signs the pupil in the way start-up finds it: stored, named by the installation record.
void signIn(const User &user)
{
    Database::putDataToBox(Boxes::user, user, user.id);
    // Only the named field changes, so the app id and board a test wrote into the record earlier
    // stay in force.
    Database::updateAppData(Database::appData().copyWith({.loggedInUserID = user.id}));
    UserMgr::fetchLoggedInUser();
}

void useMode(AppType mode)
{
    Config config = ConfigReader::config();
    config.appType = mode;
    ConfigReader::setConfigForTesting(config);
}

} // namespace

class TestStartupRouting : public QObject {
    Q_OBJECT

    AppRouter &router() { return sl().get<AppRouter>(); }

private Q_SLOTS:
    // Qt Test calls this before every table row, not just once per test function. The managers
    // keep their state outside the sandbox, which is a local of each test, so a pupil or host of
    // one row would otherwise reach the next.
    void init()
    {
        resetContentState();
        UserMgr::reset();
        IpManager::resetForTesting();
    }

    // A step of -1 means that the decision leaves the onboarding step alone, and an empty argument
    // means that the route's arguments are not compared.
    void offlineDecision_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("appBoard");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<User>("user");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("argument");

        const int standalone = int(AppType::standalone);
        const int serverclient = int(AppType::serverclient);
        const User none;
        QTest::newRow("no content folder") << standalone << false << "cbse" << false << none << "/pathnotfound" << -1 << "";
        QTest::newRow("drive of another board") << standalone << true << "mh_board" << false << none << "/error404" << -1
                                                << "Offline Content is not valid";
        QTest::newRow("nobody signed in") << standalone << true << "cbse" << false << none << "/userdetail" << -1 << "";
        QTest::newRow("onboarded pupil") << standalone << true << "cbse" << true
                                         << pupil("cbse", "9", "", "english") << "/dashboard" << -1 << "";
        // Everything is missing here, and the earliest gap decides: the board is asked first.
        QTest::newRow("no board") << standalone << true << "cbse" << true << pupil("", "", "", "") << "/board" << 0 << "";
        QTest::newRow("no class") << standalone << true << "cbse" << true << pupil("cbse", "", "", "english") << "/class" << 1 << "";
        // The language is missing too, yet the stream is asked first. The class number travels
        // along as the route's argument.
        QTest::newRow("class 12 without stream") << standalone << true << "cbse" << true
                                                 << pupil("cbse", "12", "", "") << "/stream" << 2 << "12";
        QTest::newRow("class 9 without language") << standalone << true << "cbse" << true
                                                  << pupil("cbse", "9", "", "") << "/language" << 3 << "";
        QTest::newRow("class without digits never asks a stream")
            << standalone << true << "cbse" << true << pupil("cbse", "nursery", "", "") << "/language" << 3 << "";
        // The class id has text after its digits; with the stream already chosen, only the
        // language is left to ask.
        QTest::newRow("stream chosen") << standalone << true << "cbse" << true
                                       << pupil("cbse", "11_science", "science", "") << "/language" << 3 << "";
        // The pupil is fully onboarded, so the missing host alone must lead away from the
        // dashboard.
        QTest::newRow("host did not answer") << serverclient << false << "cbse" << true
                                             << pupil("cbse", "9", "", "english") << "/ipinput" << -1 << "";
    }

    void offlineDecision()
    {
        QFETCH(int, mode);
        QFETCH(bool, folder);
        QFETCH(QString, appBoard);
        QFETCH(bool, signedIn);
        QFETCH(User, user);
        QFETCH(QString, route);
        QFETCH(int, step);
        QFETCH(QString, argument);

        Sandbox sandbox;
        sl().get<OnboardStep>().set(-1);
        auto &clock = sandbox.manualClock();
        ContentDrive drive(sandbox);
        // The drive lists cbse as its only board, which is why the row with the app board mh_board
        // ends in the error route.
        drive.add(QStringLiteral("offlinetab/BoardsDB.txt"),
                  "{\"Boards\": {\"english\": [{\"id\": \"cbse\", \"name\": \"cbse\"}]}}");
        drive.add(QStringLiteral("offlinetab/AppLanguage.txt"), "{\"Language\": {\"name\": \"english\"}}");
        const QString folderPath = drive.publish();
        ContentDrive::installCipher();
        useMode(AppType(mode));
        Database::updateAppData(Database::appData().copyWith({.appID = QStringLiteral("A1"), .appBoardID = appBoard}));
        // The path is set first because the content is then loaded from it. Without a folder
        // neither call runs, although the files have been published.
        if (folder) {
            TestSupport::wait(PathMgr::setOfflineContentPath(folderPath));
            TestSupport::wait(ContentMgr::initContent());
        }
        if (signedIn)
            signIn(user);

        // The key identifies this very splash entry, so the decision can tell whether it is still
        // the current screen when its wait is over.
        const int splash = router().currentKey();
        runWithClock(clock, SplashFunctions::replaceOfflineRoute(splash));

        QCOMPARE(router().currentPath(), route);
        // One entry means that the splash was replaced; a pushed route would leave it underneath,
        // within reach of going back.
        QCOMPARE(router().depth(), 1);
        QCOMPARE(sl().get<OnboardStep>().value(), step);
        const QVariantMap arguments = router().stack().last().arguments;
        // The stream route carries its text as classNum, the error route as message; the key that
        // is present picks which one is compared.
        if (!argument.isEmpty())
            QCOMPARE(arguments.value(arguments.contains(QStringLiteral("classNum")) ? QStringLiteral("classNum")
                                                                                    : QStringLiteral("message"))
                         .toString(),
                     argument);
    }

    void offlineDecisionLeavesAScreenThatReplacedTheSplash()
    {
        Sandbox sandbox;
        sl().get<OnboardStep>().set(-1);
        auto &clock = sandbox.manualClock();
        const int splash = router().currentKey();
        // The task starts running at this call and stops at its first wait, so the push below
        // falls in the middle of the decision.
        auto decision = SplashFunctions::replaceOfflineRoute(splash);
        // While the decision waits, the pupil has moved on (here: a route pushed on top).
        router().push(Route::Error404, {{QStringLiteral("message"), QStringLiteral("elsewhere")}});
        runWithClock(clock, std::move(decision));
        QCOMPARE(router().currentPath(), QStringLiteral("/error404"));
        // The path alone would not prove much, as the decision has an error404 route of its own.
        // Two entries with the splash still at the bottom show that nothing was replaced or added.
        QCOMPARE(router().depth(), 2);
        QCOMPARE(router().stack().first().route, Route::Splash);
    }

    // The online order differs from the offline one: board 0, language 1, class 2, stream 3, name
    // 4. Offline, class is 1, stream 2 and language 3, so a step number has meaning only together
    // with its mode.
    void onlineDecision_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<User>("user");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("step");

        QTest::newRow("nobody signed in") << false << User{} << "/auth" << -1;
        QTest::newRow("onboarded") << true << pupil("cbse", "9", "", "english") << "/dashboard" << -1;
        QTest::newRow("no board") << true << pupil("", "", "", "") << "/board" << 0;
        QTest::newRow("board and language, no class") << true << pupil("cbse", "", "", "hindi") << "/class" << 2;
        QTest::newRow("board, no language") << true << pupil("cbse", "9", "", "") << "/language" << 1;
        // Stream and name are both missing, and the stream comes first.
        QTest::newRow("class 11 without stream, no name yet")
            << true << pupil("cbse", "11", "", "english", QString()) << "/stream" << 3;
        QTest::newRow("no name yet") << true << pupil("cbse", "9", "", "english", QString()) << "/userdetailsonline" << 4;
    }

    void onlineDecision()
    {
        QFETCH(bool, signedIn);
        QFETCH(User, user);
        QFETCH(QString, route);
        QFETCH(int, step);
        Sandbox sandbox;
        // Starts from -1, so a row expecting -1 checks that the decision set no step.
        sl().get<OnboardStep>().set(-1);
        useMode(AppType::online);
        if (signedIn)
            signIn(user);
        TestSupport::wait(SplashFunctions::replaceRoute());
        QCOMPARE(router().currentPath(), route);
        QCOMPARE(sl().get<OnboardStep>().value(), step);
    }
};

QTEST_GUILESS_MAIN(TestStartupRouting)
#include "tst_startup_routing.moc"
