// velmora-host, the classroom host's file service, as the program it is over loopback.
#include "support/ServerProcess.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// The seed is fixed, so equal sizes give equal bytes in each call and each run. A failure can be
// repeated, and two Drive objects hold the same media.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(11);
    for (auto &b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

// Creates the folders above the file as needed. QVERIFY returns from the function it stands in,
// which is why this returns nothing; the content reaches the disk when the QFile goes out of
// scope.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A drive with a marker, a data file, a media file and the traps: a file beside the drive and a
// symbolic link from inside the drive to it.
struct Drive {
    // Declared first because root() and the constructor build their paths from it. The whole tree
    // is deleted with this object.
    QTemporaryDir dir;
    // With 300,001 bytes the last one has index 300,000, which the range tests use as their edge.
    QByteArray media = randomBytes(300'001);
    // The content root. The host is started with the folder above it, "drive", as its --drive.
    QString root() const { return dir.filePath(QStringLiteral("drive/.Tarsel_content")); }
    Drive()
    {
        writeFile(root() + QStringLiteral("/offlinetab/Tarsel.txt"), "marker");
        writeFile(root() + QStringLiteral("/offlinetab/BoardsDB.txt"), "encrypted data");
        writeFile(root() + QStringLiteral("/multimediaE/m6/lesson one.mp4"), media);
        writeFile(dir.filePath(QStringLiteral("outside.txt")), "secret");
        QFile::link(dir.filePath(QStringLiteral("outside.txt")), root() + QStringLiteral("/multimediaE/escape.txt"));
        // A folder to list: pictures, a text, a folder inside it, a link out; and a link to a
        // folder outside the drive.
        writeFile(root() + QStringLiteral("/config/logo a.png"), "a");
        // The upper-case extension and the text file beside it show that a listing does not choose
        // by file type.
        writeFile(root() + QStringLiteral("/config/b.JPG"), "b");
        writeFile(root() + QStringLiteral("/config/notes.txt"), "notes");
        writeFile(root() + QStringLiteral("/config/inner/c.png"), "c");
        // It looks like a picture of this folder by its name; only its target tells that it must
        // stay out of the listing.
        QFile::link(dir.filePath(QStringLiteral("outside.txt")), root() + QStringLiteral("/config/escape.png"));
        // Following this link would list the temporary folder, with outside.txt in it. That is the
        // name listings() looks for in each answer.
        QFile::link(dir.path(), root() + QStringLiteral("/outside"));
    }
};

// The name goes in as given, already encoded where it needs to be, so a test can send spellings
// that an encoding helper would clean up.
QByteArray fileTarget(const QByteArray &encodedName)
{
    return "/auth/generic/offline/file?file_name=" + encodedName;
}

// The peak memory (kB) the process has held.
qint64 peakMemoryKb(qint64 pid)
{
    // Read from the Linux proc file system; where there is none, the result is -1.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The line reads like "VmHWM:    51234 kB": without its first six characters and the blanks
    // around it, the part before the next space is 51234. The system keeps this highest value
    // itself, so one reading afterwards is enough.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Another machine of the classroom network that tries to stall or fill the host: 127.0.0.2
// stands for it on loopback, so the host sees an address other than the pupil's.
class HostileMachine {
public:
    // Nothing is connected yet. flood() and drip() only set up sockets, signals and a timer; the
    // traffic flows while the test runs an event loop, for example in qWait().
    HostileMachine(const QString &address, int port) : m_address(address), m_port(port) {}

    // A connection that sends `head`, then `flood` bytes as fast as the host takes them.
    void flood(const QByteArray &head, qint64 flood)
    {
        QTcpSocket *socket = open();
        // Shared, because the lambda below is copied into two connections and both copies must
        // count down the same number.
        auto left = std::make_shared<qint64>(flood);
        const QByteArray chunk(1 << 20, 'h');
        const auto more = [socket, left, chunk] {
            // Queues more only while less than one chunk waits in the socket, so this side holds a
            // few MiB at most instead of the whole flood. It stops when the host closes the
            // connection, and bytesWritten calls it again as data leaves.
            while (*left > 0 && socket->bytesToWrite() < chunk.size() && socket->state() == QAbstractSocket::ConnectedState)
                *left -= socket->write(chunk.left(int(std::min<qint64>(*left, chunk.size()))));
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        // open() has already begun to connect, but the signal comes from the event loop, so
        // connecting to it here is not too late.
        QObject::connect(socket, &QTcpSocket::connected, socket, [socket, head, more] {
            socket->write(head);
            more();
        });
    }

    // `count` connections that send a request's head one byte at a time, every `everyMs`.
    void drip(int count, int everyMs)
    {
        for (int i = 0; i < count; ++i) {
            QTcpSocket *socket = open();
            // No blank line follows, so the head stays unfinished and the host has a request that
            // it can neither answer nor drop as idle.
            QObject::connect(socket, &QTcpSocket::connected, socket, [socket] { socket->write("GET /drive/offlinetab/Tarsel.txt HTTP/1.1\r\n"); });
            m_slow.push_back(socket);
        }
        // One timer serves all the slow connections: with 200 of them and 500 ms, the host gets
        // about 400 single bytes a second. Call drip() once per object, since a second call would
        // connect the timeout again.
        m_drip.setInterval(everyMs);
        QObject::connect(&m_drip, &QTimer::timeout, &m_drip, [this] {
            // Connections the host has cut by now are passed over; they are not opened again.
            for (QTcpSocket *socket : m_slow)
                if (socket->state() == QAbstractSocket::ConnectedState)
                    socket->write("X");
        });
        m_drip.start();
    }

private:
    QTcpSocket *open()
    {
        // The vector owns the sockets through pointers, so the address returned stays valid when
        // the vector grows.
        m_sockets.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket *socket = m_sockets.back().get();
        socket->bind(QHostAddress(QStringLiteral("127.0.0.2")));
        socket->connectToHost(m_address, quint16(m_port));
        return socket;
    }

    QString m_address;
    int m_port;
    std::vector<std::unique_ptr<QTcpSocket>> m_sockets;
    // Not owned: these point to sockets held by m_sockets.
    std::vector<QTcpSocket *> m_slow;
    // Declared last and so destroyed first; no tick can reach sockets that are already gone.
    QTimer m_drip;
};

} // namespace

// Tests that only read share m_host, which serves m_drive with request logging on. Those that stop
// the host, use up its connections, change its drive or need other options start one of their own,
// so the order of the tests does not matter to the shared one.
class TestVelmoraHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The clients here all come from this machine: no limit per address (the hostile test
        // has a host of its own with the usual one).
        QVERIFY2(m_host.start(QStringLiteral("velmora-host"), {"--drive", m_drive.dir.filePath(QStringLiteral("drive")), "--listen",
                                                               "127.0.0.1", "--port", "0", "--per-address", "0", "--log-requests"}),
                 qPrintable(m_host.output()));
        QVERIFY(m_host.output().contains(m_drive.dir.filePath(QStringLiteral("drive"))));
    }

    // The probe, names as paths below the content root, and every way out of the drive refused.
    void names_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");
        // An empty body means that it is not compared, either because the content is the random
        // media or because the request is refused.
        QTest::addColumn<QByteArray>("body");
        // There is no file called "Tarsel" in the content root: the host answers this one name
        // with offlinetab/Tarsel.txt. Other files are asked for by their path.
        QTest::newRow("probe") << fileTarget("Tarsel") << 200 << QByteArray("marker");
        QTest::newRow("data file by its path") << fileTarget("offlinetab/BoardsDB.txt") << 200 << QByteArray("encrypted data");
        QTest::newRow("encoded name") << fileTarget("multimediaE%2Fm6%2Flesson%20one.mp4") << 200 << QByteArray();
        QTest::newRow("missing file") << fileTarget("nothing.txt") << 404 << QByteArray();
        QTest::newRow("folder") << fileTarget("offlinetab") << 404 << QByteArray();
        QTest::newRow("no name") << QByteArray("/auth/generic/offline/file") << 404 << QByteArray();
        QTest::newRow("parent segments") << fileTarget("../outside.txt") << 404 << QByteArray();
        QTest::newRow("parent inside a path") << fileTarget("offlinetab/../../outside.txt") << 404 << QByteArray();
        QTest::newRow("percent-encoded parent") << fileTarget("%2e%2e%2foutside.txt") << 404 << QByteArray();
        QTest::newRow("absolute path") << fileTarget("/etc/passwd") << 404 << QByteArray();
        QTest::newRow("backslash parent") << fileTarget("..%5Coutside.txt") << 404 << QByteArray();
        QTest::newRow("symbolic link out of the drive") << fileTarget("multimediaE/escape.txt") << 404 << QByteArray();
        QTest::newRow("other path") << QByteArray("/etc/passwd") << 404 << QByteArray();
        // By path, for pages whose relative links lead beside them; the same rule.
        QTest::newRow("by path") << QByteArray("/drive/offlinetab/BoardsDB.txt") << 200 << QByteArray("encrypted data");
        QTest::newRow("by encoded path") << QByteArray("/drive/multimediaE/m6/lesson%20one.mp4") << 200 << QByteArray();
        QTest::newRow("by path, parent segments") << QByteArray("/drive/offlinetab/../../outside.txt") << 404 << QByteArray();
        QTest::newRow("by path, percent-encoded parent") << QByteArray("/drive/%2e%2e/outside.txt") << 404 << QByteArray();
        QTest::newRow("by path, encoded slashes") << QByteArray("/drive/..%2F..%2Foutside.txt") << 404 << QByteArray();
        QTest::newRow("by path, absolute") << QByteArray("/drive//etc/passwd") << 404 << QByteArray();
        QTest::newRow("by path, symbolic link out of the drive") << QByteArray("/drive/multimediaE/escape.txt") << 404 << QByteArray();
        QTest::newRow("by path, a folder") << QByteArray("/drive/offlinetab") << 404 << QByteArray();
    }
    void names()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const RawAnswer answer = rawRequest(m_host.address(), m_host.port(), "GET", target);
        QCOMPARE(answer.status, status);
        if (!body.isEmpty())
            QCOMPARE(answer.body, body);
        // Checked for each row, as a refusal must not carry the content of the outside file
        // either.
        QVERIFY(!answer.body.contains("secret"));
    }

    // A folder's listing: the names of the regular files directly in it, none that leads out;
    // every way out of the drive refused as for a file.
    void listings_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("names");
        const QByteArray list = "/auth/generic/offline/list?folder=";
        // In the order that the sorted answer will have. Missing on purpose are inner, which is a
        // folder, its c.png, and the link escape.png.
        const QStringList logos{QStringLiteral("b.JPG"), QStringLiteral("logo a.png"), QStringLiteral("notes.txt")};
        QTest::newRow("folder") << list + "config" << 200 << logos;
        QTest::newRow("folder inside a folder") << list + "multimediaE/m6" << 200 << QStringList{QStringLiteral("lesson one.mp4")};
        QTest::newRow("encoded name") << list + "multimediaE%2Fm6" << 200 << QStringList{QStringLiteral("lesson one.mp4")};
        // The same folder without the slash is listed. A name must be well formed as it stands; it
        // is not tidied up first.
        QTest::newRow("trailing slash") << list + "config/" << 404 << QStringList();
        QTest::newRow("missing folder") << list + "nothing" << 404 << QStringList();
        QTest::newRow("a file") << list + "offlinetab/Tarsel.txt" << 404 << QStringList();
        QTest::newRow("no folder named") << QByteArray("/auth/generic/offline/list") << 404 << QStringList();
        // Even the content root itself cannot be listed, only folders below it.
        QTest::newRow("the content root") << list + "." << 404 << QStringList();
        QTest::newRow("parent") << list + ".." << 404 << QStringList();
        QTest::newRow("parent inside a path") << list + "config/../.." << 404 << QStringList();
        QTest::newRow("percent-encoded parent") << list + "%2e%2e" << 404 << QStringList();
        QTest::newRow("absolute path") << list + "/etc" << 404 << QStringList();
        QTest::newRow("encoded absolute path") << list + "%2Fetc" << 404 << QStringList();
        QTest::newRow("backslash parent") << list + "config%5C..%5C.." << 404 << QStringList();
        QTest::newRow("symbolic link out of the drive") << list + "outside" << 404 << QStringList();
    }
    void listings()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        QFETCH(QStringList, names);
        const RawAnswer answer = rawRequest(m_host.address(), m_host.port(), "GET", target);
        QCOMPARE(answer.status, status);
        // Placed before the early return, so refusals are searched for the outside name too.
        QVERIFY(!answer.body.contains("outside.txt"));
        if (status != 200)
            return;
        QCOMPARE(answer.header("Content-Type"), QByteArray("application/json"));
        const QJsonDocument listing = QJsonDocument::fromJson(answer.body);
        // Text that is not valid JSON gives a null document, which is no array, so this fails and
        // shows the body received.
        QVERIFY2(listing.isArray(), answer.body.constData());
        QStringList listed;
        for (const QJsonValue &name : listing.array())
            listed << name.toString();
        // The order in which the host names the files is not part of what is tested, so the names
        // are sorted before comparing.
        listed.sort();
        QCOMPARE(listed, names);
    }

    // Files go out exactly as stored; byte ranges, HEAD, and conditional requests answered 304.
    void rangedAndConditionalReads_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("headerName");
        QTest::addColumn<QByteArray>("headerValue"); // "ETAG" / "DATE": the file's own validators
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first"); // the body is media[first, first + length)
        QTest::addColumn<qint64>("length");
        QTest::newRow("whole") << QByteArray("GET") << QByteArray() << QByteArray() << 200 << qint64(0) << qint64(300'001);
        QTest::newRow("range") << QByteArray("GET") << QByteArray("Range") << QByteArray("bytes=100-1099") << 206 << qint64(100) << qint64(1000);
        // Only the last byte is left: index 300,000 of 300,001.
        QTest::newRow("open range") << QByteArray("GET") << QByteArray("Range") << QByteArray("bytes=300000-") << 206 << qint64(300'000) << qint64(1);
        // The last ten bytes start at 300,001 - 10 = 299,991.
        QTest::newRow("suffix") << QByteArray("GET") << QByteArray("Range") << QByteArray("bytes=-10") << 206 << qint64(299'991) << qint64(10);
        // One further than the open range above: offset 300,001 equals the size, so not a single
        // byte is there and the answer is 416.
        QTest::newRow("past the end") << QByteArray("GET") << QByteArray("Range") << QByteArray("bytes=300001-") << 416 << qint64(0) << qint64(0);
        // The host does not build multipart answers; a list of ranges is treated as if no range
        // had been asked for, which HTTP allows.
        QTest::newRow("several ranges give the whole") << QByteArray("GET") << QByteArray("Range") << QByteArray("bytes=0-1,5-6") << 200 << qint64(0) << qint64(300'001);
        // A length of 0 makes the test expect an empty body, although the announced size is still
        // that of the whole file.
        QTest::newRow("head") << QByteArray("HEAD") << QByteArray() << QByteArray() << 200 << qint64(0) << qint64(0);
        QTest::newRow("same entity tag") << QByteArray("GET") << QByteArray("If-None-Match") << QByteArray("ETAG") << 304 << qint64(0) << qint64(0);
        QTest::newRow("other entity tag") << QByteArray("GET") << QByteArray("If-None-Match") << QByteArray("\"old\"") << 200 << qint64(0) << qint64(300'001);
        QTest::newRow("same date") << QByteArray("GET") << QByteArray("If-Modified-Since") << QByteArray("DATE") << 304 << qint64(0) << qint64(0);
        // The expected ten bytes come from the range 0-9, which the test adds to each If-Range
        // row.
        QTest::newRow("current If-Range keeps the range") << QByteArray("GET") << QByteArray("If-Range") << QByteArray("ETAG") << 206 << qint64(0) << qint64(10);
        QTest::newRow("current If-Range date keeps the range") << QByteArray("GET") << QByteArray("If-Range") << QByteArray("DATE") << 206 << qint64(0) << qint64(10);
        QTest::newRow("stale If-Range gives the whole") << QByteArray("GET") << QByteArray("If-Range") << QByteArray("\"old\"") << 200 << qint64(0) << qint64(300'001);
    }
    void rangedAndConditionalReads()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, headerName);
        QFETCH(QByteArray, headerValue);
        QFETCH(int, status);
        QFETCH(qint64, first);
        QFETCH(qint64, length);
        const QByteArray target = fileTarget("multimediaE/m6/lesson%20one.mp4");
        // Each row begins with a HEAD request. It checks the size and range support and supplies
        // the validators, which differ from run to run and so cannot stand in the table.
        const RawAnswer plain = rawRequest(m_host.address(), m_host.port(), "HEAD", target);
        QCOMPARE(plain.header("Content-Length"), QByteArray("300001"));
        QCOMPARE(plain.header("Accept-Ranges"), QByteArray("bytes"));
        QList<QPair<QByteArray, QByteArray>> headers;
        if (headerValue == "ETAG")
            headerValue = plain.header("ETag");
        if (headerValue == "DATE")
            headerValue = plain.header("Last-Modified");
        if (!headerName.isEmpty())
            headers.append({headerName, headerValue});
        // If-Range says nothing without a Range beside it: if the validator still fits, the part
        // is sent, otherwise the whole file.
        if (headerName == "If-Range")
            headers.append({QByteArray("Range"), QByteArray("bytes=0-9")});
        const RawAnswer answer = rawRequest(m_host.address(), m_host.port(), method, target, headers);
        QCOMPARE(answer.status, status);
        // For 304 and HEAD the length is 0 and mid() gives an empty array, so this one comparison
        // also proves that no body was sent.
        if (status != 416)
            QCOMPARE(answer.body, m_drive.media.mid(first, length));
        if (status == 206)
            QCOMPARE(answer.header("Content-Range"), QStringLiteral("bytes %1-%2/300001").arg(first).arg(first + length - 1).toUtf8());
        if (status == 416)
            QCOMPARE(answer.header("Content-Range"), QByteArray("bytes */300001"));
    }

    // Many clients at once, each on kept-alive connections: every answer whole and right.
    void manyClientsAtOnce()
    {
        QList<QNetworkAccessManager *> clients;
        QList<QNetworkReply *> replies;
        // Six clients with eight requests each make 48 answers in flight, more than one client
        // alone would open connections for.
        for (int c = 0; c < 6; ++c) {
            clients << new QNetworkAccessManager(this);
            for (int r = 0; r < 8; ++r) {
                QNetworkRequest request(QUrl(m_host.baseUrl() + QStringLiteral("/auth/generic/offline/file?file_name=multimediaE/m6/lesson%20one.mp4")));
                // Each range is 5000 bytes long and starts 1000 after the one before, so
                // neighbours overlap: request 0 covers 0-4999, request 7 covers 7000-11999. An
                // answer given to the wrong request would show in the bytes.
                request.setRawHeader("Range", QStringLiteral("bytes=%1-%2").arg(r * 1000).arg(r * 1000 + 4999).toUtf8());
                replies << clients.last()->get(request);
            }
        }
        for (int i = 0; i < replies.size(); ++i) {
            QNetworkReply *reply = replies[i];
            // A reply may have finished while an earlier one was awaited; its signal would not
            // come again, and a new spy would wait in vain.
            if (!reply->isFinished())
                QVERIFY(QSignalSpy(reply, &QNetworkReply::finished).wait(10'000));
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 206);
            QCOMPARE(reply->readAll(), m_drive.media.mid((i % 8) * 1000, 5000));
        }
        qDeleteAll(clients);
    }

    // What a request may be is decided from its head, before any body is read: every method
    // but GET and HEAD, a body on a GET, a body of unknown length, and heads too long are
    // refused at once (the host would otherwise wait for, and hold, a body of any size).
    void refusedBeforeTheBody_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("headerName");
        QTest::addColumn<QByteArray>("headerValue");
        QTest::addColumn<int>("status");
        // The gigabyte is only announced in the header and none of it is sent, so a host that
        // waited for the body would not answer.
        QTest::newRow("POST with a huge body") << QByteArray("POST") << fileTarget("Tarsel") << QByteArray("Content-Length") << QByteArray("1073741824") << 405;
        QTest::newRow("PUT") << QByteArray("PUT") << QByteArray("/drive/offlinetab/Tarsel.txt") << QByteArray("Content-Length") << QByteArray("5") << 405;
        QTest::newRow("DELETE") << QByteArray("DELETE") << fileTarget("Tarsel") << QByteArray() << QByteArray() << 405;
        QTest::newRow("GET with a body") << QByteArray("GET") << fileTarget("Tarsel") << QByteArray("Content-Length") << QByteArray("100000000") << 413;
        // A chunked body has no length to judge it by, hence 411 here and not the 413 of a length
        // that is known and too large.
        QTest::newRow("GET with a chunked body") << QByteArray("GET") << fileTarget("Tarsel") << QByteArray("Transfer-Encoding") << QByteArray("chunked") << 411;
        QTest::newRow("huge header line") << QByteArray("GET") << fileTarget("Tarsel") << QByteArray("X-Huge") << QByteArray(64 * 1024, 'h') << 431;
        // The value carries line breaks of its own, so it goes out as 4001 short X-Many lines. No
        // line is long; it is the head as a whole that passes the limit.
        QTest::newRow("many header lines") << QByteArray("GET") << fileTarget("Tarsel") << QByteArray("X-Many") << QByteArray(QByteArray("1\r\nX-Many: ").repeated(4000) + "1") << 431;
        QTest::newRow("huge request line") << QByteArray("GET") << fileTarget(QByteArray(20 * 1024, 'a')) << QByteArray() << QByteArray() << 414;
        // A Content-Length of 0 announces no body, so the request is served as usual.
        QTest::newRow("GET as ever") << QByteArray("GET") << fileTarget("Tarsel") << QByteArray("Content-Length") << QByteArray("0") << 200;
    }
    void refusedBeforeTheBody()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, headerName);
        QFETCH(QByteArray, headerValue);
        QFETCH(int, status);
        QList<QPair<QByteArray, QByteArray>> headers;
        if (!headerName.isEmpty())
            headers.append({headerName, headerValue});
        const RawAnswer answer = rawRequest(m_host.address(), m_host.port(), method, target, headers);
        QCOMPARE(answer.status, status);
        if (status == 405)
            QCOMPARE(answer.header("Allow"), QByteArray("GET, HEAD"));
        // The host closes after a refusal. On a connection kept open, body bytes still arriving
        // would be read as the start of the next request.
        if (status != 200)
            QCOMPARE(answer.header("Connection"), QByteArray("close"));
    }

    // A request that keeps sending, a byte at a time, is cut when its time is up.
    void slowRequestIsCutAtItsDeadline()
    {
        // A host of its own with a limit of two seconds, so the test need not sit through the
        // usual one.
        ServerProcess host;
        QVERIFY(host.start(QStringLiteral("velmora-host"), {"--drive", m_drive.dir.filePath(QStringLiteral("drive")), "--listen", "127.0.0.1",
                                                            "--port", "0", "--request-seconds", "2"}));
        QTcpSocket slow;
        QByteArray answer;
        connect(&slow, &QTcpSocket::readyRead, this, [&] { answer += slow.readAll(); });
        slow.connectToHost(host.address(), quint16(host.port()));
        QVERIFY(slow.waitForConnected(5000));
        // The head is never finished: the bytes that follow lengthen a header line that does not
        // end.
        slow.write("GET /drive/offlinetab/Tarsel.txt HTTP/1.1\r\n");
        QElapsedTimer sending;
        sending.start();
        // A read time-out of its own would never end it: a byte comes far more often.
        while (slow.state() == QAbstractSocket::ConnectedState && sending.elapsed() < 20'000) {
            slow.write("X");
            // Besides pacing the bytes, this wait does the socket's reading and writing, as no
            // event loop runs here. It also delivers readyRead, which fills answer.
            slow.waitForReadyRead(300);
        }
        QVERIFY2(answer.startsWith("HTTP/1.1 408"), answer.constData());
    }

    // Another machine holds 200 slow connections and floods the host with huge header lines and
    // a huge body; a pupil's range read still gets through, and the host's memory stays small.
    void hostileMachineDoesNotStallPupils()
    {
        Drive drive;
        ServerProcess host;
        // --per-address is left out, so the usual limit per address applies, unlike on m_host.
        QVERIFY(host.start(QStringLiteral("velmora-host"), {"--drive", drive.dir.filePath(QStringLiteral("drive")), "--listen", "127.0.0.1", "--port", "0"}));
        HostileMachine hostile(host.address(), host.port());
        // Four header lines of 64 MiB that do not end, and below them two bodies of 64 MiB each
        // out of an announced gigabyte: 384 MiB offered in all.
        for (int i = 0; i < 4; ++i)
            hostile.flood("GET /drive/offlinetab/Tarsel.txt HTTP/1.1\r\nX-Huge: ", 64 << 20);
        for (int i = 0; i < 2; ++i)
            hostile.flood("POST /drive/offlinetab/Tarsel.txt HTTP/1.1\r\nContent-Length: 1073741824\r\n\r\n", 64 << 20);
        hostile.drip(200, 500);
        // Runs the event loop, without which none of the hostile sockets would even connect, and
        // gives them a head start so that the pupil meets a host already under load.
        QTest::qWait(1500);

        QNetworkAccessManager pupil;
        QNetworkRequest request(QUrl(host.baseUrl() + QStringLiteral("/auth/generic/offline/file?file_name=multimediaE/m6/lesson%20one.mp4")));
        request.setRawHeader("Range", "bytes=100-1099");
        // Declared after the manager and so destroyed before it.
        std::unique_ptr<QNetworkReply> reply(pupil.get(request));
        // A generous bound: the pupil's read used to wait until it timed out.
        QVERIFY(QSignalSpy(reply.get(), &QNetworkReply::finished).wait(10'000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 206);
        QCOMPARE(reply->readAll(), drive.media.mid(100, 1000));
        // Lets the flood go on for another second, so the peak read next covers more than the
        // moment of the pupil's request.
        QTest::qWait(1000);
        // Far below what the flood would fill (hundreds of MB).
        const qint64 peakKb = peakMemoryKb(host.process().processId());
        // A peak of -1 means that it could not be read, and fails as well instead of passing as
        // small.
        QVERIFY2(peakKb > 0 && peakKb < 160 * 1024, qPrintable(QString::number(peakKb)));
    }

    // One line per request, refusals included; what arrives from the network is escaped, so a
    // request cannot write lines of its own into the log.
    void requestsAreLoggedOneLineEach_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("logged");
        QTest::newRow("plain") << QByteArray("GET") << fileTarget("Tarsel") << QStringLiteral("GET /auth/generic/offline/file?file_name=Tarsel 200");
        // The escape, delete and backspace bytes come out as %1B, %7F and %08, while the printable
        // "[2J" stays as it is. A terminal showing the log therefore gets no control sequence.
        QTest::newRow("control characters") << QByteArray("GET") << QByteArray("/drive/x\x1b[2J\x7f\x08y")
                                            << QStringLiteral("GET /drive/x%1B[2J%7F%08y 404");
        QTest::newRow("refused") << QByteArray("POST") << fileTarget("Tarsel") << QStringLiteral("POST /auth/generic/offline/file?file_name=Tarsel 405");
    }
    void requestsAreLoggedOneLineEach()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QString, logged);
        // Takes away the lines that earlier requests have left, so that the next call returns just
        // those of the request below.
        m_host.lines();
        rawRequest(m_host.address(), m_host.port(), method, target);
        const QStringList lines = m_host.lines();
        QCOMPARE(lines.size(), 1);
        // Only the end of the line is compared: method, target and status. What stands before them
        // is not checked here.
        QVERIFY2(lines.first().endsWith(logged), qPrintable(lines.first()));
    }

    void portHeldElsewhereIsRefused()
    {
        // A bare QProcess, since this start is meant to exit instead of listening. It asks for the
        // very port that m_host holds.
        QProcess second;
        second.start(QDir(programDir()).filePath(QStringLiteral("velmora-host")),
                     {"--drive", m_drive.dir.filePath(QStringLiteral("drive")), "--listen", "127.0.0.1", "--port", QString::number(m_host.port())});
        QVERIFY(second.waitForFinished(10'000));
        QCOMPARE(second.exitCode(), 1);
        QVERIFY(second.readAllStandardError().contains("cannot listen"));
    }

    // A host that goes away mid-answer: the client sees a cut connection, never a short answer
    // that looks whole.
    void hostStoppedMidRead()
    {
        Drive drive;
        // 48 MiB, far more than the 64 KiB that the client is willing to buffer, so the host
        // cannot have handed over the whole file when it is killed.
        writeFile(drive.root() + QStringLiteral("/videos/big.mp4"), QByteArray(48 << 20, 'v'));
        ServerProcess host;
        QVERIFY(host.start(QStringLiteral("velmora-host"), {"--drive", drive.dir.filePath(QStringLiteral("drive")), "--listen", "127.0.0.1", "--port", "0"}));
        QNetworkAccessManager client;
        QNetworkReply *reply = client.get(QNetworkRequest(QUrl(host.baseUrl() + QStringLiteral("/auth/generic/offline/file?file_name=videos/big.mp4"))));
        // Once this buffer is full the client stops taking data, and the answer stays open until
        // the limit is lifted after the kill.
        reply->setReadBufferSize(64 * 1024);
        QVERIFY(QSignalSpy(reply, &QNetworkReply::readyRead).wait(10'000));
        host.process().kill();
        host.process().waitForFinished();
        reply->setReadBufferSize(0);
        qint64 received = 0;
        while (!reply->isFinished()) {
            received += reply->readAll().size();
            // The result is ignored on purpose: the connection may end without new data, and then
            // the loop condition finishes the job after at most 200 ms.
            QSignalSpy(reply, &QNetworkReply::readyRead).wait(200);
        }
        received += reply->readAll().size();
        QVERIFY(received < (48 << 20));
        // Counting bytes is not enough; the client itself must notice. The announced length lets
        // it tell a cut connection from a complete answer.
        QVERIFY(reply->error() != QNetworkReply::NoError);
        delete reply;
    }

    // Only a stop signal ends the host with success: a listener that dies on its own (accept
    // fails) ends it with a failure, so systemd starts it again.
    void exitStatus_data()
    {
        QTest::addColumn<bool>("acceptFails");
        QTest::addColumn<int>("status");
        QTest::newRow("stop signal") << false << 0;
        QTest::newRow("listener dies") << true << 3;
    }
    void exitStatus()
    {
        QFETCH(bool, acceptFails);
        QFETCH(int, status);
        ServerProcess host;
        if (acceptFails)
            host.process().setProcessEnvironment(failingListenerEnvironment());
        QVERIFY(host.start(QStringLiteral("velmora-host"), {"--drive", m_drive.dir.filePath(QStringLiteral("drive")), "--listen", "127.0.0.1", "--port", "0"}));
        // In the failing case this connection is what makes the listener accept and die. In the
        // other it is an idle client, which must not keep the host from stopping.
        QTcpSocket knock;
        knock.connectToHost(host.address(), quint16(host.port()));
        QVERIFY(knock.waitForConnected(5000));
        // On Unix this sends SIGTERM, the signal that the host has to answer with a clean exit.
        if (!acceptFails)
            host.process().terminate();
        QVERIFY(host.process().waitForFinished(10'000));
        QCOMPARE(host.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.process().exitCode(), status);
    }

    void removedDriveIsUnavailable()
    {
        // Renaming the content root would spoil the shared drive for the other tests, so this one
        // has its own.
        Drive drive;
        ServerProcess host;
        QVERIFY(host.start(QStringLiteral("velmora-host"), {"--drive", drive.dir.filePath(QStringLiteral("drive")), "--listen", "127.0.0.1", "--port", "0"}));
        // Shows that the host was serving, so the 503 below comes from the rename and not from a
        // bad start.
        QCOMPARE(rawRequest(host.address(), host.port(), "GET", fileTarget("Tarsel")).status, 200);
        QVERIFY(QDir(drive.dir.filePath(QStringLiteral("drive"))).rename(QStringLiteral(".Tarsel_content"), QStringLiteral("gone")));
        // The probe answers 503 and not the 404 of a missing name, so a client can tell a drive
        // that is gone from a file that is not on it.
        QCOMPARE(rawRequest(host.address(), host.port(), "GET", fileTarget("Tarsel")).status, 503);
    }

private:
    // Declared before m_host and so destroyed after it: the files stay in place as long as the
    // host object exists.
    Drive m_drive;
    ServerProcess m_host;
};

// These tests need an event loop and sockets but no window system, so they also run on a machine
// without a display.
QTEST_GUILESS_MAIN(TestVelmoraHost)
#include "tst_velmora_host.moc"
