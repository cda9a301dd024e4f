/*
 * Drives the document reader from opening to leaving, against a sandboxed drive and an HTTP server
 * on loopback. A document comes from the drive if its file is there, otherwise from its online
 * link through the download cache, and the cubit then reports a status, a message and a page
 * count. The page shown lives apart in the globals, which a viewer normally feeds; here the tests
 * feed them by hand. Leaving ties both halves together: it writes the time and pages to a record,
 * resets the globals and stops a running download. Cubit and globals are shared objects from the
 * service locator, so tests that open a document also leave it.
 */
#include "PlayerFixtures.h"

#include "services/api/HttpClient.h"
#include "services/media/DocumentCache.h"
#include "state/document/DocumentCubit.h"
#include "state/document/DocumentGlobals.h"
#include "texts/Bilingual.h"
#include "util/Clock.h"
#include "util/ServiceLocator.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using TestSupport::Sandbox;
using namespace PlayerFixtures;

namespace {

// Must differ from -1, which already means the body's own size. Both are negative, so the length
// is worked out alike for both and only the header line tells them apart.
constexpr qint64 kNoLength = -2;

// One document on loopback: answers every request with `status`, a Content-Length of
// `announced` (the body's own size when -1, none for kNoLength) and `body`, then closes. A body
// shorter than the announced length is a download cut off half-way. A server that `holds` never
// answers; it counts the connections the reader closed.
class DocumentServer : public QTcpServer {
public:
    // The fields are read when a request arrives, so a test sets them after construction and
    // before it starts the download.
    QByteArray body;
    int status = 200;
    qint64 announced = -1;
    // Counts requests whose headers have arrived, held ones included. The tests use it to prove
    // that a second read came from the cache.
    int requests = 0;
    bool holds = false;
    // Goes up for each socket that disconnects, also after the server's own close. It speaks for
    // the reader only while holds is set, because then the server never closes first.
    int closedByReader = 0;

    // Listens on a port the system picks, so parallel runs do not collide; url() reads the port
    // back. The sockets live in the test's own thread, so requests are answered only while an
    // event loop runs there.
    DocumentServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::disconnected, this, [this] { ++closedByReader; });
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Each chunk is checked by itself and then dropped, so the blank line that ends
                // the headers has to come within one chunk, as it does for a short GET.
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                // Counted before the hold, so that a test can wait for the request to arrive even
                // though no answer will follow.
                ++requests;
                if (holds)
                    return;
                // With -1 and a body of 2000 bytes this gives 2000. For kNoLength it gives the
                // same number, but the header that would carry it is left out below.
                const qint64 length = announced < 0 ? body.size() : announced;
                // Without a Content-Length the closing of the connection marks the end of the
                // body, which is why the answer announces the close.
                socket->write(QStringLiteral("HTTP/1.1 %1 X\r\nContent-Type: application/pdf\r\n%2Connection: close\r\n\r\n")
                                  .arg(status)
                                  .arg(announced == kNoLength ? QString() : QStringLiteral("Content-Length: %1\r\n").arg(length))
                                  .toLatin1());
                socket->write(body);
                // Closes only after the pending bytes are written, so the body goes out as far as
                // the test supplied it.
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
    }
    // The name does not change the answer. It only makes addresses differ, so that the cache holds
    // several documents from one server.
    QString url(const QString &name = QStringLiteral("book.pdf")) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(name);
    }
};

DocumentCubit &cubit() { return sl().get<DocumentCubit>(); }
DocumentGlobals &globals() { return sl().get<DocumentGlobals>(); }

// Everything in the cache folder, a download's unfinished file included.
QStringList cachedFiles() { return QDir(DocumentCache::folder()).entryList(QDir::Files | QDir::Hidden); }

// A download through a client of its own, as the reader makes one.
QString download(const QString &url, const DocumentCache::Limits &limits = {})
{
    // Kept in a local so that the client lives until the wait is over; fetch is given the object,
    // not the pointer that owns it.
    const auto client = DocumentCache::clientFor(QUrl(url), limits);
    return TestSupport::wait(DocumentCache::fetch(QUrl(url), *client, {}, limits));
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot with the same name. The Sandbox is made
// inside the test body, so each row gets a new one.
class TestDocumentReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The strip's text and where the page buttons go, at the bounds.
    void pageStrip_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("next");
        // Numbers are padded to two digits, and the buttons stop at the ends: on page 1 of 7
        // previous stays 1, on page 7 next stays 7.
        QTest::newRow("first of seven") << 7 << 1 << "Page 01 of 07" << 1 << 2;
        QTest::newRow("last of seven") << 7 << 7 << "Page 07 of 07" << 6 << 7;
        QTest::newRow("three of twelve") << 12 << 3 << "Page 03 of 12" << 2 << 4;
        QTest::newRow("three digits") << 120 << 100 << "Page 100 of 120" << 99 << 101;
        QTest::newRow("one page") << 1 << 1 << "Page 01 of 01" << 1 << 1;
        // Page 0 is the state before the viewer has shown anything. Previous then stays at 0
        // instead of being lifted to 1, while next leads to the first page.
        QTest::newRow("viewer shows no page yet") << 5 << 0 << "Page 00 of 05" << 0 << 1;
    }
    void pageStrip()
    {
        QFETCH(int, pages);
        QFETCH(int, current);
        QFETCH(QString, text);
        QFETCH(int, previous);
        QFETCH(int, next);
        Sandbox sandbox;
        globals().init();
        QCOMPARE(globals().nextPage(), 0); // no viewer: the buttons go nowhere
        QCOMPARE(globals().previousPage(), 0);
        globals().viewerIsReady(pages);
        globals().setCurrentPage(current);
        QCOMPARE(globals().pageText(), text);
        QCOMPARE(globals().previousPage(), previous);
        QCOMPARE(globals().nextPage(), next);
        // After the reset the count and the page are both 0 again, so the strip shows no numbers
        // left from the last document.
        globals().reset();
        QCOMPARE(globals().pageText(), QStringLiteral("Page 00 of 00"));
        QVERIFY(!globals().viewerReady());
    }

    // Which file the reader opens, or which message it gives.
    void load_data()
    {
        QTest::addColumn<QByteArray>("driveFile"); // below books/, as "book.pdf"; empty: none
        QTest::addColumn<QString>("onlineLink");
        QTest::addColumn<QString>("message");      // empty: loaded
        QTest::addColumn<int>("pages");
        QTest::newRow("drive file") << pdf(7) << "" << "" << 7;
        // The two sources cannot be confused: three pages can only come from the file, as names
        // under .example do not resolve.
        QTest::newRow("drive file before a valid online link") << pdf(3) << "https://books.example/b.pdf" << "" << 3;
        QTest::newRow("no file, no link") << QByteArray() << "" << Bilingual::invalidUrl() << 0;
        QTest::newRow("link of another scheme") << QByteArray() << "ftp://books.example/b.pdf" << Bilingual::invalidUrl() << 0;
        // The scheme decides. A search for "http" anywhere in the link would wrongly accept this
        // one.
        QTest::newRow("http only in the path") << QByteArray() << "file:///srv/http/b.pdf" << Bilingual::invalidUrl() << 0;
        QTest::newRow("broken file") << QByteArray("%PDF-1.4 this is no document") << "" << DocumentCubit::kUnreadable << 0;
        // The beginning is still that of a real PDF, but the second half is gone, and a PDF keeps
        // its cross-reference table at the end. Checking the first bytes alone would not catch it.
        QTest::newRow("truncated file") << pdf(4).left(pdf(4).size() / 2) << "" << DocumentCubit::kUnreadable << 0;
    }
    void load()
    {
        QFETCH(QByteArray, driveFile);
        QFETCH(QString, onlineLink);
        QFETCH(QString, message);
        QFETCH(int, pages);
        Sandbox sandbox;
        useDrive(sandbox);
        // Without bytes no file is written although the item still names book.pdf, so the reader
        // has to turn to the online link.
        if (!driveFile.isEmpty())
            sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/books/book.pdf"), driveFile);
        TestSupport::wait(cubit().loadDocument(item(QStringLiteral("book.pdf"), onlineLink)));
        QCOMPARE(cubit().message(), message);
        QCOMPARE(cubit().pageCount(), pages);
        if (message.isEmpty()) {
            QCOMPARE(cubit().status(), DocumentCubit::Loaded);
            QCOMPARE(cubit().source().toLocalFile(), sandbox.path(QStringLiteral("drive/.Tarsel_content/books/book.pdf")));
        } else {
            QCOMPARE(cubit().status(), DocumentCubit::Failed);
            // The unreadable flag belongs to the one message about a broken document. A link that
            // is no use fails too, but leaves the flag false.
            QCOMPARE(cubit().unreadable(), message == DocumentCubit::kUnreadable);
        }
    }

    // A link that leads out of the drive is no drive file, even when the file it names exists.
    void linkLeavingTheDrive()
    {
        Sandbox sandbox;
        useDrive(sandbox);
        // From .Tarsel_content/books two steps up end in the drive folder, exactly at this file.
        // It exists, so the failure comes from where it lies and not from a missing file.
        sandbox.writeFile(QStringLiteral("drive/secret.pdf"), pdf(1));
        TestSupport::wait(cubit().loadDocument(item(QStringLiteral("../../secret.pdf"))));
        QCOMPARE(cubit().status(), DocumentCubit::Failed);
        QCOMPARE(cubit().message(), Bilingual::invalidUrl());
    }

    // An online document downloads once with its progress, is kept, and opens from the cache.
    void onlineDocument()
    {
        Sandbox sandbox;
        useDrive(sandbox);
        DocumentServer server;
        server.body = pdf(5);
        QList<double> progress;
        connect(&cubit(), &DocumentCubit::stateChanged, this, [&] {
            if (cubit().status() == DocumentCubit::Loading)
                progress << cubit().progress();
        });
        // No missing.pdf is written to the drive, which sends the reader to the server.
        TestSupport::wait(cubit().loadDocument(item(QStringLiteral("missing.pdf"), server.url())));
        QCOMPARE(cubit().status(), DocumentCubit::Loaded);
        QCOMPARE(cubit().pageCount(), 5);
        QVERIFY(cubit().source().toLocalFile().startsWith(DocumentCache::folder()));
        QVERIFY(!progress.isEmpty());
        // Progress is collected only while the status is Loading, so the full value has to be
        // announced before the change to Loaded.
        QCOMPARE(progress.last(), 1.0);
        // Hidden files are counted as well, so a leftover unfinished download would make this two.
        QCOMPARE(cachedFiles().size(), 1);

        TestSupport::wait(cubit().loadDocument(item(QStringLiteral("missing.pdf"), server.url())));
        QCOMPARE(cubit().status(), DocumentCubit::Loaded);
        // Still one after two loads, so the second one was served from the cache.
        QCOMPARE(server.requests, 1);
    }

    // A download cut off, refused, beyond the size cap or no document leaves nothing in the
    // cache and shows the viewer's banner.
    void failedDownload_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("announced");
        const QByteArray full = pdf(5);
        // The header promises the whole size but half of it arrives before the close. The status
        // is 200, so only comparing the lengths or reading the document reveals the loss.
        QTest::newRow("cut off half-way") << 200 << full.left(full.size() / 2) << qint64(full.size());
        QTest::newRow("not found") << 404 << QByteArray("no such book") << qint64(-1);
        // One byte over the default cap is announced while the body stays small, so the row needs
        // no huge transfer.
        QTest::newRow("beyond the size cap") << 200 << full << DocumentCache::Limits{}.documentBytes + 1;
        // Status and Content-Type both claim a PDF here, so the content itself has to be checked
        // before it is kept.
        QTest::newRow("no document") << 200 << QByteArray("<html>login first</html>") << qint64(-1);
    }
    void failedDownload()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(qint64, announced);
        Sandbox sandbox;
        useDrive(sandbox);
        DocumentServer server;
        server.status = status;
        server.body = body;
        server.announced = announced;
        TestSupport::wait(cubit().loadDocument(item(QString(), server.url())));
        QCOMPARE(cubit().status(), DocumentCubit::Failed);
        QCOMPARE(cubit().message(), DocumentCubit::kUnreadable);
        QVERIFY(cubit().unreadable());
        QCOMPARE(cachedFiles(), QStringList());
    }

    // A download stops at the size cap (announced or not) and at its deadline, and leaves
    // nothing behind.
    void downloadLimits_data()
    {
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<bool>("holds");
        QTest::addColumn<qint64>("documentBytes");
        QTest::addColumn<int>("deadlineMs");
        // With -1 the true size is announced, which is above the cap of 1000 bytes.
        QTest::newRow("announced larger than the cap") << qint64(-1) << false << qint64(1000) << 60'000;
        // No header warns of the size, so the cap has to be applied to the bytes as they come in.
        QTest::newRow("sent without a length, larger than the cap") << kNoLength << false << qint64(1000) << 60'000;
        // The cap of 1 MiB plays no part here; the silent server leaves the deadline of 300 ms as
        // the only way to end.
        QTest::newRow("no answer before the deadline") << qint64(-1) << true << qint64(1 << 20) << 300;
    }
    void downloadLimits()
    {
        QFETCH(qint64, announced);
        QFETCH(bool, holds);
        QFETCH(qint64, documentBytes);
        QFETCH(int, deadlineMs);
        Sandbox sandbox;
        useDrive(sandbox);
        DocumentServer server;
        server.body = pdf(5);
        server.announced = announced;
        server.holds = holds;
        DocumentCache::Limits limits;
        limits.documentBytes = documentBytes;
        limits.deadlineMs = deadlineMs;
        // Guards the rows themselves: if the sample document shrank to 1000 bytes or less, the cap
        // would not be reached. The holding row sends no body and is exempt.
        QVERIFY(server.body.size() > documentBytes || holds);
        // Goes to the cache directly because the limits are passed there. A failure shows as an
        // exception here, whereas the cubit turns it into its Failed status.
        QVERIFY_THROWS_EXCEPTION(std::exception, download(server.url(), limits));
        QCOMPARE(cachedFiles(), QStringList());
    }

    // The reader closed while its document downloads stops the download.
    void leavingStopsTheDownload()
    {
        Sandbox sandbox;
        useDrive(sandbox);
        DocumentServer server;
        server.holds = true;
        // Uses open, which returns while the download runs. Waiting for loadDocument would block
        // on a server that never answers.
        cubit().open({{QStringLiteral("content"), contentArg(item(QString(), server.url()))},
                      {QStringLiteral("subject"), subjectArg()},
                      {QStringLiteral("category"), categoryArg(QStringLiteral("books"))}});
        // The request must have reached the server before leaving, otherwise there might be no
        // connection to close and the count below would stay 0.
        QTRY_COMPARE(server.requests, 1);
        TestSupport::wait(cubit().leave());
        QTRY_COMPARE(server.closedByReader, 1);
        QCOMPARE(cubit().status(), DocumentCubit::Initial);
        QCOMPARE(cachedFiles(), QStringList());
    }

    // The cache keeps at most its limit: the documents read longest ago go first.
    void cacheKeepsTheDocumentsReadLast()
    {
        Sandbox sandbox;
        useDrive(sandbox);
        DocumentServer server;
        server.body = pdf(5);
        DocumentCache::Limits limits;
        // Two and a half bodies: with 1000 bytes each the limit is 2500, so two (2000) fit and a
        // third (3000) pushes one out.
        limits.cacheBytes = server.body.size() * 5 / 2; // two documents
        const QString a = download(server.url(QStringLiteral("a.pdf")), limits);
        const QString b = download(server.url(QStringLiteral("b.pdf")), limits);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The modification time serves as the time of last reading. Setting it by hand, a two
        // hours and b one hour back, fixes the order without pauses between the downloads.
        for (const auto &[path, hoursAgo] : {std::pair{a, 2}, std::pair{b, 1}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(now.addSecs(-3600 * hoursAgo), QFileDevice::FileModificationTime));
        }
        // Without the renewed time a would still be the oldest and would be removed in place of b.
        QCOMPARE(download(server.url(QStringLiteral("a.pdf")), limits), a); // read again: now the latest
        const QString c = download(server.url(QStringLiteral("c.pdf")), limits);
        // One request each for a, b and c; the second reading of a made none.
        QCOMPARE(server.requests, 3);
        QVERIFY(QFileInfo::exists(a));
        QVERIFY(!QFileInfo::exists(b));
        QVERIFY(QFileInfo::exists(c));
        QCOMPARE(cachedFiles().size(), 2);
    }

    // Leaving records the time with the page count and the page shown; a reader left before its
    // document was ready records 0 and 0.
    void recordOnLeaving_data()
    {
        QTest::addColumn<bool>("viewerReady");
        QTest::addColumn<qint64>("pagesRead");
        QTest::addColumn<qint64>("totalPages");
        QTest::newRow("read to page 4 of 7") << true << qint64(4) << qint64(7);
        QTest::newRow("left before loading") << false << qint64(0) << qint64(0);
    }
    void recordOnLeaving()
    {
        QFETCH(bool, viewerReady);
        QFETCH(qint64, pagesRead);
        QFETCH(qint64, totalPages);
        Sandbox sandbox;
        // The manual clock is in place before the document opens, so start and end are taken from
        // the same clock and the recorded time is exact.
        auto &clock = sandbox.manualClock();
        useDrive(sandbox);
        sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/books/book.pdf"), pdf(7));
        cubit().open({{QStringLiteral("content"), contentArg(item(QStringLiteral("book.pdf")))},
                      {QStringLiteral("subject"), subjectArg()},
                      {QStringLiteral("category"), categoryArg(QStringLiteral("books"))}});
        // Page numbers in the record come from the globals. The file on the drive has 7 pages in
        // both rows, yet without a viewer's report 0 and 0 are stored.
        if (viewerReady) {
            globals().viewerIsReady(7);
            globals().setCurrentPage(4);
        }
        clock.advance(42'000);
        TestSupport::wait(cubit().leave());
        QCOMPARE(globals().documentPages(), 0); // reset on leaving
        const auto saved = records();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved[0].time, 42'000);
        QCOMPARE(saved[0].pagesRead, pagesRead);
        QCOMPARE(saved[0].totalPages, totalPages);
        QCOMPARE(saved[0].categoryID, QStringLiteral("books"));
        QCOMPARE(saved[0].contentType, QStringLiteral("pdf"));
        QCOMPARE(saved[0].subjectID, QStringLiteral("science"));
        QCOMPARE(saved[0].contentName, QStringLiteral("Rain and Rivers"));
    }

    // A book opened again opens at the page the pupil left it on; a book whose file now has
    // another page count (another edition) opens at its first page.
    void reopensWhereLeft_data()
    {
        QTest::addColumn<int>("pagesNow");
        QTest::addColumn<int>("startPage");
        QTest::newRow("the same book") << 7 << 5;
        // Page 5 exists in a book of 9 pages too, so the return to page 1 is owed to the changed
        // count and not to a page out of range.
        QTest::newRow("another edition") << 9 << 1;
    }
    void reopensWhereLeft()
    {
        QFETCH(int, pagesNow);
        QFETCH(int, startPage);
        Sandbox sandbox;
        useDrive(sandbox);
        sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/books/book.pdf"), pdf(7));
        const QVariantMap arguments{{QStringLiteral("content"), contentArg(item(QStringLiteral("book.pdf")))},
                                    {QStringLiteral("subject"), subjectArg()},
                                    {QStringLiteral("category"), categoryArg(QStringLiteral("books"))}};
        cubit().open(arguments);
        QTRY_COMPARE(cubit().status(), DocumentCubit::Loaded);
        QCOMPARE(cubit().startPage(), 1);
        globals().viewerIsReady(7);
        globals().setCurrentPage(5);
        // Leaving is the step that stores the page; the next opening depends on it having
        // finished.
        TestSupport::wait(cubit().leave());

        // Written to the same path, so the book keeps its identity and only its page count may
        // change.
        sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/books/book.pdf"), pdf(pagesNow));
        cubit().open(arguments);
        QTRY_COMPARE(cubit().status(), DocumentCubit::Loaded);
        QCOMPARE(cubit().startPage(), startPage);
        TestSupport::wait(cubit().leave());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc code has to be included after
// it.
QTEST_MAIN(TestDocumentReader)
#include "tst_document_reader.moc"
