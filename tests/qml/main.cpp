#include "state/player/PlayerController.h"
#include "state/shell/Theme.h"
#include "support/TestSupport.h"
#include "util/ServiceLocator.h"

#include <QBuffer>
#include <QHttpServer>
#include <QImage>
#include <QHttpServerResponse>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Velmora_CorePlugin)
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {

const QByteArray kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
                        "<rect width='10' height='10' rx='2' fill='#0077FF'/></svg>";

QByteArray tinyPng()
{
    QImage image(12, 8, QImage::Format_ARGB32);
    image.fill(QColor(0xFF22C59B));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

// Pictures over loopback HTTP: SVG answers on addresses that mention svg, a PNG on "/pic.png";
// anything else is a 404.
class TestServer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString url READ url CONSTANT)
public:
    TestServer()
    {
        m_server.route(QStringLiteral("/pic.png"), [] { return QHttpServerResponse("image/png", tinyPng()); });
        for (const auto *path : {"/render", "/files/logo.svg", "/svgstore/logo"})
            m_server.route(QString::fromLatin1(path), [] { return QHttpServerResponse("image/svg+xml", kSvg); });
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
        if (m_port == 0)
            qFatal("Test HTTP server did not start");
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
};

// What the media player reports, fed to the program's player as its failure handler hears it
// (the not-available dialog's question then waits for an answer).
class PlayerFaults : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void failToOpen() { sl().get<PlayerController>().onError(PlayerController::FailedToOpen, QStringLiteral("the test item")); }
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        Theme::installFonts();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The previous sandbox goes first: its end empties the registry the new one fills.
        m_sandbox.reset();
        m_sandbox = std::make_unique<TestSupport::Sandbox>();
        if (!m_server)
            m_server = std::make_unique<TestServer>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        qmlRegisterSingletonInstance("VelmoraTest", 1, 0, "TestServer", m_server.get());
        qmlRegisterSingletonInstance("VelmoraTest", 1, 0, "PlayerFaults", &m_playerFaults);
    }

private:
    PlayerFaults m_playerFaults;
    // Both outlive every QML engine of the run: they go when the setup object does.
    std::unique_ptr<TestSupport::Sandbox> m_sandbox;
    std::unique_ptr<TestServer> m_server;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_elements, Setup)

#include "main.moc"
