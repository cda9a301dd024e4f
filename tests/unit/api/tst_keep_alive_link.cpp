// The upload pass's kept-alive connection against a real server over loopback: which answers it
// takes (also ones that end unusually), which it refuses and how, what it sends, and https with
// the system's certificate check.
#include "HttpCore.h"
#include "services/api/KeepAliveLink.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers 200 to whatever no fault overrides, so a different outcome comes from the planted fault
// or from the link itself.
class AcceptAll final : public Standins::Service {
public:
    AcceptAll() : Service(QStringLiteral("accept")) {}

protected:
    Standins::Response handle(const Standins::Request &) override
    {
        return Standins::Response::json(200, boost::json::object{{"ok", true}});
    }
};

// The deadline of 1,500 ms lies below the other time-outs of 5,000 ms, so a stalled or trickling
// answer meets the deadline first. A test that wants the receive time-out to strike has to set it
// below 1,500 ms.
HttpClientOptions optionsFor(const QString &baseUrl)
{
    HttpClientOptions options;
    options.baseUrl = baseUrl;
    options.headers = {{"Authorization", "installation-token"}};
    options.connectTimeoutMs = 5'000;
    options.sendTimeoutMs = 5'000;
    options.receiveTimeoutMs = 5'000;
    options.deadlineMs = 1'500;
    options.maxBodyBytes = 1024 * 1024;
    return options;
}

// Turns a kind into a word, so a row can hold the outcomes of two posts in one text. Kinds that no
// row expects all become "other", which matches no expectation and so makes the comparison fail.
QString kindName(RequestFailure::Kind kind)
{
    using Kind = RequestFailure::Kind;
    switch (kind) {
    case Kind::connection:
        return QStringLiteral("connection");
    case Kind::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case Kind::deadline:
        return QStringLiteral("deadline");
    case Kind::tooLarge:
        return QStringLiteral("tooLarge");
    default:
        return QStringLiteral("other");
    }
}

// What one post came to: its status, or the kind of its failure.
QString outcomeOf(KeepAliveLink &link, const QString &path)
{
    // A post yields only the status number. Any status counts as an outcome, 500 included; the
    // catch is reached only when no complete answer was taken.
    try {
        return QString::number(TestSupport::wait(link.post(path, {{QStringLiteral("firebaseRoute"), QStringLiteral("/r/1")}}, "{\"a\":\"1\"}")));
    } catch (const RequestFailure &failure) {
        return kindName(failure.kind());
    }
}

// A TLS server that answers every request 200 with a chunked body, keeping the connection.
class TlsAnswerer : public QObject {
public:
    // The certificate and key go into the server's configuration here, before listen(), so they
    // are in place for the first handshake.
    TlsAnswerer(const QSslCertificate &certificate, const QSslKey &key)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate);
        configuration.setPrivateKey(key);
        m_server.setSslConfiguration(configuration);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (auto *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QIODevice::readyRead, socket, [this, socket] {
                    // Bytes are collected because a request may arrive in pieces. The buffer is
                    // shared by all connections, which works as long as requests come one after
                    // another, as they do in the test.
                    m_buffer += socket->readAll();
                    // Each turn handles one complete request from the front of the buffer. The
                    // blank line marks the end of its headers.
                    for (qsizetype end; (end = m_buffer.indexOf("\r\n\r\n")) >= 0;) {
                        const qsizetype at = m_buffer.indexOf("Content-Length: ");
                        // The header name with its colon and space is 16 characters long, so the
                        // number starts at + 16 and runs to the end of that line. This relies on
                        // the client sending the header in exactly this spelling.
                        const qsizetype length = m_buffer.mid(at + 16, m_buffer.indexOf("\r\n", at) - at - 16).toLongLong();
                        // The body is not all here yet. The buffer stays as it is and the next
                        // readyRead starts over. For the test's 9-byte body, a request is whole at
                        // end + 4 + 9 bytes.
                        if (m_buffer.size() < end + 4 + length)
                            return;
                        m_requests.append(m_buffer.left(end + 4 + length));
                        // Removes just the request that was handled, so the next one starts at
                        // index 0.
                        m_buffer.remove(0, end + 4 + length);
                        // The chunk sizes must match their data: 5 bytes, then 6, then the 0 that
                        // ends the body, which together read {"ok":true}. Without a "Connection:
                        // close" header, HTTP/1.1 keeps the connection open for the next post.
                        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
                                      "5\r\n{\"ok\"\r\n6\r\n:true}\r\n0\r\n\r\n");
                    }
                });
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    // The port is chosen by the system in listen(), so the address is valid only after that call.
    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort()); }
    const QList<QByteArray> &requests() const { return m_requests; }

private:
    QSslServer m_server;
    QByteArray m_buffer;
    QList<QByteArray> m_requests;
};

} // namespace

class TestKeepAliveLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_service = std::make_unique<AcceptAll>();
        QVERIFY(m_service->listen());
    }
    void cleanup() { m_service.reset(); }

    // Two posts on one link under a fault of the server: what each came to, and over how many
    // connections. An answer is an answer whatever its status (a redirect is not followed); a
    // connection that ends before any of the answer is replaced and the post sent once more;
    // anything else fails.
    void answers_data()
    {
        QTest::addColumn<QString>("fault");
        // The outcomes of the first and second post, separated by a space.
        QTest::addColumn<QString>("outcomes");
        // Counts what the server accepted, which shows whether a connection was reused, replaced
        // or given up.
        QTest::addColumn<int>("connections");
        QTest::newRow("kept alive") << "" << "200 200" << 1;
        QTest::newRow("server error") << "status 500" << "500 500" << 1;
        QTest::newRow("redirect") << "status 302" << "302 302" << 1;
        // Without an announced length only the closing of the connection marks the end of the
        // body, so the first answer is valid but uses up its connection.
        QTest::newRow("body ended by closing") << "unannounced" << "200 200" << 2;
        QTest::newRow("server hangs up after each answer") << "hang up" << "200 200" << 2;
        // The first connection is dropped, the first post goes out again on the second, and the
        // second post reuses that one: two in all.
        QTest::newRow("one dropped connection") << "drop once" << "200 200" << 2;
        // Each post is tried on two connections and then given up, so two posts make four.
        QTest::newRow("every connection dropped") << "drop" << "connection connection" << 4;
        // Part of the answer had arrived, so the server may have acted on the post and it is not
        // sent again: one connection for each post.
        QTest::newRow("cut after the status line") << "cut" << "connection connection" << 2;
        // A time-out is not followed by a second try either, and the connection is given up, so
        // the next post opens its own.
        QTest::newRow("answer later than the receive time-out") << "delay" << "receiveTimeout receiveTimeout" << 2;
        QTest::newRow("trickled past the deadline") << "trickle" << "deadline deadline" << 2;
        QTest::newRow("answer over the size cap") << "large" << "tooLarge tooLarge" << 2;
        QTest::newRow("unannounced answer over the size cap") << "large unannounced" << "tooLarge tooLarge" << 2;
    }
    void answers()
    {
        QFETCH(QString, fault);
        QFETCH(QString, outcomes);
        QFETCH(int, connections);
        AcceptAll elsewhere;
        QVERIFY(elsewhere.listen());
        Standins::Fault f;
        // Takes the number behind the space, so "status 302" gives 302. The "Location" goes out
        // with the 500 as well, and no row may lead to a request there.
        if (fault.startsWith(QLatin1String("status "))) {
            f.status = fault.section(u' ', 1).toInt();
            f.body = "{}";
            f.headers = {{"Location", (elsewhere.baseUrl() + "/landed").toUtf8()}};
        }
        f.unannounced = fault.contains(QLatin1String("unannounced"));
        f.hangUp = fault == QLatin1String("hang up");
        f.drop = fault.startsWith(QLatin1String("drop"));
        // With -1 the fault stays in force for both posts and for a repeated one; the count of
        // four connections depends on it.
        f.times = fault == QLatin1String("drop once") ? 1 : -1;
        f.cut = fault == QLatin1String("cut");
        // The 1,000 ms lie above the lowered receive time-out of 300 ms and below the deadline of
        // 1,500 ms, so the outcome tells the two limits apart.
        f.delayMs = fault == QLatin1String("delay") ? 1'000 : 0;
        f.trickleMs = fault == QLatin1String("trickle") ? 40 : 0;
        f.bodyBytes = fault.startsWith(QLatin1String("large")) ? 3 * 1024 * 1024 : 0;
        // An empty name means no fault at all, the plain case of two posts over one connection.
        if (!fault.isEmpty())
            m_service->addFault(f);
        auto options = optionsFor(m_service->baseUrl());
        if (fault == QLatin1String("delay"))
            options.receiveTimeoutMs = 300;
        // One link serves both posts; with a link for each, reuse could not be seen.
        KeepAliveLink link(options);

        QStringList results;
        for (const QString &path : {QStringLiteral("/first"), QStringLiteral("/second")})
            results << outcomeOf(link, path);
        QCOMPARE(results.join(u' '), outcomes);
        QCOMPARE(m_service->connectionCount(), connections);
        QVERIFY(elsewhere.requests().isEmpty());
    }

    // The request as the server reads it: the path and query below the base address, the fixed
    // headers, the JSON content type and the body's bytes as given.
    void requestAsSent()
    {
        // The base address ends in a slash and the path begins with one. They have to be joined
        // with a single slash, as the recorded path shows.
        KeepAliveLink link(optionsFor(m_service->baseUrl() + QStringLiteral("/base/")));
        // Unsorted members and non-ASCII text would show any parsing or re-encoding of the body on
        // its way.
        const QByteArray body = "{\"zeta\":\"1\",\"alpha\":\"भिन्न\"}";
        QCOMPARE(TestSupport::wait(link.post(QStringLiteral("/firebase/call/post"),
                                             {{QStringLiteral("firebaseRoute"), QStringLiteral("/reports/a b/N_75S1")}}, body)),
                 200);
        const auto recorded = m_service->requests().last();
        QCOMPARE(recorded.method, QByteArray("POST"));
        QCOMPARE(recorded.path, QStringLiteral("/base/firebase/call/post"));
        QCOMPARE(recorded.queryValue(QStringLiteral("firebaseRoute")), QStringLiteral("/reports/a b/N_75S1"));
        QCOMPARE(recorded.header("Authorization"), QByteArray("installation-token"));
        QCOMPARE(recorded.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(recorded.body, body);
    }

    // https: a server whose certificate the system trusts gets the posts over one connection; one
    // it does not trust gets nothing, not even the "Authorization".
    void https_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("trusted certificate") << true;
        QTest::newRow("unknown certificate") << false;
    }
    void https()
    {
        QFETCH(bool, trusted);
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS here");
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty())
            QSKIP("no openssl to make a certificate");
        QTemporaryDir dir;
        QProcess make;
        // Makes a self-signed certificate and an unencrypted key, so the key can be loaded without
        // a passphrase. The address is also given as a subjectAltName, because the link connects
        // to an IP address and the certificate has to name it to pass the host check.
        make.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                             QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                             QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                             dir.filePath(QStringLiteral("cert.pem"))});
        QVERIFY(make.waitForFinished(30'000));
        QCOMPARE(make.exitCode(), 0);
        QFile certFile(dir.filePath(QStringLiteral("cert.pem")));
        QFile keyFile(dir.filePath(QStringLiteral("key.pem")));
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        const QSslCertificate certificate(certFile.readAll());
        const QSslKey key(keyFile.readAll(), QSsl::Rsa);
        QVERIFY(!certificate.isNull() && !key.isNull());

        // The default configuration belongs to the whole process. The guard puts it back even when
        // a failed check returns early, so the trust added for one row does not leak into the
        // next.
        const QSslConfiguration system = QSslConfiguration::defaultConfiguration();
        const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(system); });
        // Trust has to be added before the link is made and connects. In the other row the
        // certificate is the same kind but stays unknown to the system.
        if (trusted) {
            QSslConfiguration withOurs = system;
            withOurs.addCaCertificate(certificate);
            QSslConfiguration::setDefaultConfiguration(withOurs);
        }
        TlsAnswerer server(certificate, key);
        QVERIFY(server.listen());
        KeepAliveLink link(optionsFor(server.baseUrl()));
        const QString first = outcomeOf(link, QStringLiteral("/first"));
        const QString second = outcomeOf(link, QStringLiteral("/second"));
        QCOMPARE(first, trusted ? QStringLiteral("200") : QStringLiteral("connection"));
        // The second post must end like the first: a refused certificate is not accepted on a
        // later try.
        QCOMPARE(second, first);
        // The certificate is checked during the handshake, before any HTTP is written, so the
        // refused server never sees a request or its headers.
        QCOMPARE(server.requests().size(), trusted ? 2 : 0);
        if (trusted)
            QVERIFY(server.requests().first().contains("\r\nAuthorization: installation-token\r\n"));
    }

private:
    std::unique_ptr<AcceptAll> m_service;
};

QTEST_GUILESS_MAIN(TestKeepAliveLink)
#include "tst_keep_alive_link.moc"
