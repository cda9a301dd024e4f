/*
 * Loads the gallery QML with the page chosen on the command line and shows it in a window. Without
 * --grab it runs until the application quits; with it, a timer saves the window's picture and ends
 * the event loop. The exit code is 1 when the QML yields no root object, 2 when the picture can't
 * be saved and 0 when it is.
 */
#include "state/shell/Theme.h"
#include "support/TestSupport.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Velmora_CorePlugin)
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

// Shows the gallery; with --grab, saves the page as a PNG once its entry animations have run.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("page"), QStringLiteral("elements, dialogs or artwork"), QStringLiteral("name"), QStringLiteral("elements")});
    parser.addOption({QStringLiteral("grab"), QStringLiteral("save the page to this PNG and quit"), QStringLiteral("file")});
    parser.addOption({QStringLiteral("delay"), QStringLiteral("ms to wait before grabbing"), QStringLiteral("ms"), QStringLiteral("2500")});
    parser.process(app);

    Theme::installFonts();
    // Declared before the engine and so destroyed after it: the QML objects go while the registry
    // still stands.
    TestSupport::Sandbox sandbox; // the registry the elements reach (router, theme)

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("page"), parser.value(QStringLiteral("page"))}});
    engine.load(QUrl::fromLocalFile(QStringLiteral(GALLERY_QML)));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());

    if (parser.isSet(QStringLiteral("grab"))) {
        const QString file = parser.value(QStringLiteral("grab"));
        // With the window as context, the timer's call is dropped if the window is destroyed
        // first. A delay that isn't a number becomes 0.
        QTimer::singleShot(parser.value(QStringLiteral("delay")).toInt(), window, [window, file] {
            const bool saved = window->grabWindow().save(file);
            QCoreApplication::exit(saved ? 0 : 2);
        });
    }
    return QGuiApplication::exec();
}
