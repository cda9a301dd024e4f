#include "app/CompositionRoot.h"
#include "app/Registry.h"
#include "app/Startup.h"
#include "services/media/MediaService.h"
#include "state/player/PlayerController.h"
#include "state/shell/Theme.h"
#include "util/BlockingWait.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "util/ServiceLocator.h"
#ifdef VELMORA_AUTOMATION
#include "app/AutomationServer.h"
#endif

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>
#include <utility>

Q_IMPORT_QML_PLUGIN(Velmora_CorePlugin)
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
// How long the rest of start-up waits for the window's first frame before it goes on anyway.
constexpr int kRestAtLatestMs = 1000;
} // namespace

int main(int argc, char *argv[])
{
    DeveloperLog::install();
    // The web engine prints its whole set-up at info level; the developer log keeps to ours.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));

    // 1. The UI binding. The web engine is loaded when the first web view opens (a plugin, see
    // WebviewMgr); to start that late it needs the windows' graphics contexts shared, which must
    // be said before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("velmora"));
    QGuiApplication::setOrganizationName(QStringLiteral("velmora"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    // The controls' style, said so that their library is not loaded before the window's first
    // frame (QQuickStyle would load it): the shell loads it behind that frame.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    qCInfo(lcStartup) << "Stage: UI binding";

    // 2. The registry. The preferences store is obtained first; without it nothing can start.
    std::unique_ptr<Preferences> preferences;
    try {
        preferences = std::make_unique<Preferences>();
    } catch (const std::exception &e) {
        qCCritical(lcStartup).noquote() << failureText(e);
        return 1;
    }
    registerServices(sl(), std::move(preferences));
    CompositionRoot::connectLayers();
    qCInfo(lcStartup) << "Stage: service registry";

    // The window comes next, with the splash screen's look drawn by itself: its first frame is
    // out before the rest of start-up, which the pupil would otherwise wait for on an empty
    // screen. The rest follows that frame (or kRestAtLatestMs, should the window draw none, as
    // when it starts minimised): the stages, then the shell's controls and its texts' fonts.
    int code = 0;
    {
        QQmlApplicationEngine engine;
        QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                         [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.load(QUrl(QStringLiteral("qrc:/Velmora/Main.qml")));
        if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0))) {
            const auto startTheRest = [window, begun = std::make_shared<bool>(false)] {
                if (std::exchange(*begun, true))
                    return;
                // 3. to 5. Environment, services, state observer. runStartupStages guards every
                // stage; anything that still escapes is logged and the shell starts anyway, as
                // after any other failed stage.
                try {
                    blockingWait(runStartupStages());
                } catch (const std::exception &e) {
                    qCCritical(lcStartup).noquote() << failureText(e);
                }
                // 6. The application shell.
                Theme::installFonts();
                window->setProperty("shellWanted", true);
                qCInfo(lcStartup) << "Stage: application shell";
            };
            // The end of start-up as the pupil sees it (bench/bench_startup times it by this line).
            QObject::connect(
                window, &QQuickWindow::frameSwapped, window,
                [window, startTheRest] {
                    qCInfo(lcStartup) << "First frame";
                    QTimer::singleShot(0, window, startTheRest);
                },
                Qt::SingleShotConnection);
            QTimer::singleShot(kRestAtLatestMs, window, startTheRest);
        }
#ifdef VELMORA_AUTOMATION
        AutomationServer automation(engine);
        automation.listenIfRequested();
#endif
        code = QGuiApplication::exec();
    }
    // A lesson still playing when the window closes counts, and the media service the program
    // started stops with it (else it would hold its port for another drive).
    blockingWait(sl().get<PlayerController>().closeOnExit());
    MediaService::abortDecryptionService();
    // The singletons go after the screens that use them.
    sl().reset();
    return code;
}
