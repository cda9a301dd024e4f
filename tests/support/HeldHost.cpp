/*
 * Plays a small HTTP file server on a loopback address whose answers a test can hold back. A new
 * connection is either aborted or given a readyRead handler that gathers the request, notes it
 * unless it is the probe, and then passes it to answer() or parks it in m_held. release() later
 * sends the parked requests through the same answer(), so late and prompt answers are built alike.
 * Connections and requests are handled in slots, so an event loop must run for anything to be
 * served.
 */
#include "support/HeldHost.h"

#include "config/ConfigReader.h"
#include "services/manager/IpManager.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

HeldHost::HeldHost(QString drive) : m_drive(std::move(drive))
{
    auto *random = QRandomGenerator::global();
    m_address = QStringLiteral("127.%1.%2.%3").arg(random->bounded(1, 250)).arg(random->bounded(1, 250)).arg(random->bounded(2, 250));
    m_server.listen(QHostAddress(m_address), quint16(IpManager::kPort));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            if (silent) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // A request may arrive in pieces, so the bytes so far stay in a property of the
                // socket until the blank line that ends the headers is there.
                const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
                socket->setProperty("request", request);
                if (!request.contains("\r\n\r\n"))
                    return;
                const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
                const QByteArray method = line.value(0);
                const QByteArray target = line.value(1);
                const QString decoded = QUrl::fromPercentEncoding(target);
                if (!decoded.endsWith(QLatin1String("file_name=Tarsel")))
                    m_requests << QString::fromLatin1(method) + u' ' + decoded;
                if (holds && holds(decoded))
                    m_held.append({socket, method, target});
                else
                    answer(socket, method, target);
            });
        }
    });
}

int HeldHost::held() const { return int(m_held.size()); }

void HeldHost::release()
{
    // The list is emptied before the first answer goes out, so held() is already 0 and a request
    // held meanwhile joins a fresh list.
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held &request : held) {
        // The pointer is null when the client gave up waiting and its socket was deleted after
        // disconnecting.
        if (request.socket)
            answer(request.socket, request.method, request.target);
    }
}

bool HeldHost::useOnThisPc()
{
    Config config = ConfigReader::config();
    config.appType = AppType::serverclient;
    ConfigReader::setConfigForTesting(config);
    // wait() runs the coroutine on the current event loop, which lets m_server take connections in
    // the same thread meanwhile.
    return listening() && TestSupport::wait(IpManager::validateIpAddress(m_address));
}

void HeldHost::answer(QTcpSocket *socket, const QByteArray &method, const QByteArray &target)
{
    const QUrl url = QUrl::fromEncoded("http://host" + target);
    const QUrlQuery query(url);
    const QString root = m_drive + QStringLiteral("/.Tarsel_content/");
    int status = 404;
    QByteArray body;
    QByteArray type = "application/octet-stream";
    if (url.path() == QLatin1String("/auth/generic/offline/file")) {
        const QString name = query.queryItemValue(QStringLiteral("file_name"), QUrl::FullyDecoded);
        QFile file(root + name);
        // The probe gets 200 with an empty body, without a look at the drive.
        if (name == QLatin1String("Tarsel")) {
            status = 200;
        } else if (!name.contains(QLatin1String("..")) && file.open(QIODevice::ReadOnly)) {
            status = 200;
            body = file.readAll();
        }
    } else if (url.path() == QLatin1String("/auth/generic/offline/list")) {
        const QDir folder(root + query.queryItemValue(QStringLiteral("folder"), QUrl::FullyDecoded));
        if (folder.exists()) {
            status = 200;
            body = QJsonDocument(QJsonArray::fromStringList(folder.entryList(QDir::Files))).toJson(QJsonDocument::Compact);
            type = "application/json";
        }
    }
    socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + type
                  + "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n");
    // A HEAD answer still announces the length the body would have.
    if (method != "HEAD")
        socket->write(body);
    socket->disconnectFromHost();
}
