/*
 * Runs the program's start-up stages inside a temporary sandbox and reads the developer log they
 * write to learn which stages ran, in which order and in which mode. Other tests cover the parts
 * around start-up: the locale, a damaged store file, the state observer and the splash delay.
 * Objects are fetched through the service locator, which gives the same instance each time, so a
 * test reaches the object that the start-up code used.
 */
#include "app/GlobalStateObserver.h"
#include "util/ServiceLocator.h"
#include "app/Startup.h"
#include "config/ConfigReader.h"
#include "config/Preferences.h"
#include "app/WebviewMgr.h"
#include "state/dashboard/DashboardCubit.h"
#include "state/splash/SplashCubit.h"
#include "support/TestSupport.h"
#include "util/Clock.h"
#include "util/Log.h"
#include "state/router/AppRouter.h"
#include "state/shell/MessageBar.h"
#include "models/User.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using TestSupport::Sandbox;

namespace {

// The mode is pasted into the JSON as it stands. The credentials that must stay out of the log
// begin with "secret-", which gives the log check one prefix to search for.
QByteArray configOfMode(const char *mode)
{
    return QByteArray("{\"type\":\"") + mode
        + "\",\"reports_base_url\":\"\",\"backend_base_url\":\"\",\"is_encrypted\":true,"
          "\"decpass\":\"secret-pass-phrase\",\"initvector\":\"abcdefghijklmnop\","
          "\"authorizationToken\":\"secret-authorization\",\"otpWidgetId\":\"w\","
          "\"otpAuthToken\":\"secret-otp-token\",\"personalAccessTokenVimeo\":\"secret-video-token\","
          "\"showBoardChip\":false,\"showSearch\":false,\"zelto_base_url\":\"\"}";
}

// The developer log as written to its file by one start-up.
QStringList startupLog(Sandbox &sandbox, const QByteArray &config)
{
    // The order matters: the configuration and the installation path must be in place, and the log
    // installed, before the stages run, or the stages would miss their settings and the log would
    // miss their lines.
    sandbox.useAssetFolderWithConfig(config);
    sl().get<Preferences>().setString(Preferences::kInstallationPath, sandbox.dir());
    DeveloperLog::install();
    TestSupport::wait(runStartupStages());
    QFile file(DeveloperLog::filePath());
    // An unreadable log gives an empty list, so the comparison of stages fails instead of passing
    // by accident.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList stagesOf(const QStringList &log)
{
    QStringList stages;
    for (const auto &line : log) {
        // "Stage: " is 7 characters long, so a line ending in "Stage: local store" yields "local
        // store". Lines without the marker are skipped.
        const int at = line.indexOf(QLatin1String("Stage: "));
        if (at >= 0)
            stages << line.mid(at + 7);
    }
    return stages;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stagesFollowTheMode_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QStringList>("stages");
        // The modes share the first four and the last three stages; only the part between them
        // differs.
        const QStringList head{"environment", "services", "local store", "API services"};
        const QStringList tail{"signed-in pupil", "web view environment", "state observer installed"};
        QTest::newRow("standalone") << QByteArray("standalone")
                                    << head + QStringList{"content cipher", "media playback", "content folder"} + tail;
        QTest::newRow("serverclient") << QByteArray("serverclient")
                                      << head + QStringList{"content cipher", "media playback", "host address"} + tail;
        // Online: no content cipher, neither the content folder nor the host address.
        QTest::newRow("online") << QByteArray("online")
                                << head + QStringList{"media playback", "one-time-password client"} + tail;
    }

    void stagesFollowTheMode()
    {
        QFETCH(QByteArray, mode);
        QFETCH(QStringList, stages);
        Sandbox sandbox;
        const QStringList log = startupLog(sandbox, configOfMode(mode.constData()));
        // Compares the whole list, so a missing, extra or misplaced stage fails the row.
        QCOMPARE(stagesOf(log), stages);
        // The configuration's credentials never reach the log.
        for (const auto &line : log)
            QVERIFY2(!line.contains(QLatin1String("secret-")), qPrintable(line));
    }

    void missingConfigurationStartsStandaloneWithOneLogLine()
    {
        Sandbox sandbox;
        const QStringList log = startupLog(sandbox, QByteArray());
        QCOMPARE(ConfigReader::config().appType, AppType::standalone);
        QVERIFY(ConfigReader::config().isEncrypted);
        // In the mode table above this stage belongs to standalone alone, so it shows that the
        // stages followed the default too.
        QVERIFY(stagesOf(log).contains(QStringLiteral("content folder")));
        const auto configLines = log.filter(QStringLiteral("velmora.config warning"));
        QCOMPARE(configLines.size(), 1);
        QVERIFY(configLines.first().contains(QLatin1String("configuration/debug.json")));
    }

    // Whatever the machine's locale, the program runs in English (United States).
    void localeIsEnglishUnitedStates()
    {
        Sandbox sandbox;
        // Starts from a locale that would write the number below as "1.234,5", so the check cannot
        // pass merely because the machine is already set to English.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        startupLog(sandbox, configOfMode("standalone"));
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
        QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1,234.5"));
    }

    void webViewEnvironmentIsCreated()
    {
        Sandbox sandbox;
        startupLog(sandbox, configOfMode("standalone"));
        QVERIFY(WebviewMgr::webViewEnvironment() != nullptr);
    }

    // A store file that cannot be read is set aside when the store opens, which start-up does
    // before the window exists: the message waits for the first message bar, then shows.
    void damagedStoreFileIsSaidOnceABarListens()
    {
        Sandbox sandbox;
        // The damaged file has to exist before the first access to the box, since that is when the
        // store reads it.
        sandbox.writeFile(QStringLiteral("localdata/user.box"), "these bytes were never a box");
        // Has to be registered before the warning is printed; QTest also fails the test if the
        // warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("the file was moved to .*user\\.box\\.unreadable-")));
        // Called only to make the store open the box; the result does not matter.
        Database::getDataFromBox<User>(Boxes::user, QStringLiteral("u"));
        auto &bar = sl().get<MessageBar>();
        QTRY_VERIFY(bar.lastMessage().contains(QLatin1String("user.box.unreadable-")));

        // The spy is attached once the message is already known, so it counts only what
        // showUnseen() emits.
        QSignalSpy shown(&bar, &MessageBar::shown);
        bar.showUnseen();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().first().toString(), bar.lastMessage());
        bar.showUnseen(); // said once only
        QCOMPARE(shown.size(), 1);
    }

    void stateHoldersAreProcessWide()
    {
        Sandbox sandbox;
        // Only the address is kept, to be compared after a route has come and gone.
        auto *first = &sl().get<DashboardCubit>();
        sl().get<AppRouter>().push(Route::Splash);
        sl().get<AppRouter>().pop();
        QCOMPARE(&sl().get<DashboardCubit>(), first);
        QCOMPARE(&sl().get<SplashCubit>(), &sl().get<SplashCubit>());
    }

    void observerLogsChanges()
    {
        Sandbox sandbox;
        sandbox.useAssetFolderWithConfig(QByteArray());
        DeveloperLog::install();
        QVERIFY(DeveloperLog::openFile(sandbox.dir()));
        GlobalStateObserver observer;
        StateObserver::install(&observer);
        auto &splash = sl().get<SplashCubit>();
        splash.emitState(AppInitialized{});
        splash.addError(QStringLiteral("boom"), QStringLiteral("#0 somewhere"));
        // The observer lives on this function's stack, so it must be uninstalled before the
        // function returns, or later state changes would reach a dead object.
        StateObserver::install(nullptr);
        QFile file(DeveloperLog::filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(file.readAll());
        QVERIFY(log.contains(QLatin1String("observerChange { currentState: SplashInitial, nextState: AppInitialized }")));
        QVERIFY(log.contains(QLatin1String("SplashCubit boom #0 somewhere")));
    }

    void splashWaitsTwoSecondsThenInitializes()
    {
        Sandbox sandbox;
        // Time now moves only through advance(), so the two seconds pass without real waiting. The
        // clock is replaced before screenShown() starts the delay.
        auto &clock = sandbox.manualClock();
        auto &splash = sl().get<SplashCubit>();
        splash.screenShown();
        clock.advance(1999);
        // Gives a change that came too early the chance to be delivered; without it the check at
        // 1999 ms could miss one still in the queue.
        QCoreApplication::processEvents();
        QVERIFY(splash.is<SplashInitial>());
        // Completes 1999 + 1 = 2000 ms, the exact end of the delay.
        clock.advance(1);
        QTRY_VERIFY(splash.is<AppInitialized>());
    }
};

// Written out instead of using a QTest main macro, because the attribute must be set before the
// application object exists. qExec() returns nonzero when tests fail, and that becomes the exit
// code.
int main(int argc, char **argv)
{
    // As the program does: the web engine is loaded late, by the first web view.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
