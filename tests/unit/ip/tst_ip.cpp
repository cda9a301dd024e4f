#include "ContentDrive.h"
#include "config/ConfigReader.h"
#include "services/content/ContentImages.h"
#include "services/content/HostContent.h"
#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/PathMgr.h"
#include "services/manager/IpManager.h"
#include "services/media/MediaService.h"
#include "state/dashboard/DashboardCubit.h"
#include "state/dashboard/DashboardPictures.h"
#include "state/dashboard/PartnerLogos.h"
#include "state/dashboard/OfflineDashboard.h"
#include "state/ip/IPCubit.h"
#include "state/webview/WebViewSession.h"
#include "support/ServerProcess.h"
#include "support/StateLog.h"
#include "support/TestSupport.h"
#include "util/Clock.h"
#include "util/Failure.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <boost/json/parse.hpp>

using TestSupport::Sandbox;

namespace {

// A loopback address of this test's own, so the host probe can own the fixed port 5500 while
// other tests run.
QString freshLoopbackAddress()
{
    auto *random = QRandomGenerator::global();
    return QStringLiteral("127.%1.%2.%3").arg(random->bounded(1, 250)).arg(random->bounded(1, 250)).arg(random->bounded(2, 250));
}

// The host PC's file service, velmora-host, on port 5500 of a loopback address, serving a drive
// that answers the probe (marker present), or one that answers 404 (no marker), or one pulled
// out after the start (503).
struct Host {
    enum Drive { withMarker, withoutMarker, pulledOut };
    QTemporaryDir dir;
    ServerProcess server;
    QString address = freshLoopbackAddress();

    bool start(Drive drive = withMarker)
    {
        const QString root = dir.filePath(QStringLiteral(".Tarsel_content/offlinetab"));
        QDir().mkpath(root);
        if (drive != withoutMarker) {
            QFile marker(root + QStringLiteral("/Tarsel.txt"));
            marker.open(QIODevice::WriteOnly);
        }
        const bool started = server.start(QStringLiteral("velmora-host"),
                                          {QStringLiteral("--drive"), dir.path(), QStringLiteral("--listen"), address,
                                           QStringLiteral("--port"), QString::number(IpManager::kPort), QStringLiteral("--log-requests")});
        if (drive == pulledOut)
            QDir(dir.path()).rename(QStringLiteral(".Tarsel_content"), QStringLiteral("pulled"));
        return started;
    }
    // The requests it answered, from its request log: "<target> <status>".
    QStringList requests() { return server.lines(); }
    // Writes a file of the host's drive (relative to its content root), with its folders;
    // returns its path, empty when it could not be written.
    QString store(const QString &relative, const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral(".Tarsel_content/") + relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() ? path : QString();
    }
};

// This PC reads its content from a classroom host.
void onClassroomPc()
{
    Config config = ConfigReader::config();
    config.appType = AppType::serverclient;
    ConfigReader::setConfigForTesting(config);
}


} // namespace

class TestIp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { IpManager::resetForTesting(); }

    void probe_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<int>("drive");
        QTest::addColumn<bool>("answered");
        QTest::newRow("host answers 200") << true << int(Host::withMarker) << true;
        QTest::newRow("host answers 404") << true << int(Host::withoutMarker) << false;
        QTest::newRow("host answers 503") << true << int(Host::pulledOut) << false;
        QTest::newRow("nobody listens") << false << 0 << false;
    }

    void probe()
    {
        QFETCH(bool, listening);
        QFETCH(int, drive);
        QFETCH(bool, answered);
        Sandbox sandbox;
        Host host;
        if (listening)
            QVERIFY2(host.start(Host::Drive(drive)), qPrintable(host.server.output()));
        QCOMPARE(TestSupport::wait(IpManager::validateIpAddress(host.address)), answered);
        QCOMPARE(IpManager::hostAddress(), answered ? host.address : QString());
        if (listening) {
            const QStringList requests = host.requests();
            QCOMPARE(requests.size(), 1);
            QVERIFY2(requests.first().contains(QLatin1String(" GET /auth/generic/offline/file?file_name=Tarsel ")), qPrintable(requests.first()));
        }
    }

    // A host that sends the probe elsewhere is not a host of ours, even when the other address
    // would answer: the probe follows no redirect.
    void redirectIsNotFollowed()
    {
        Sandbox sandbox;
        const QString address = freshLoopbackAddress();
        QTcpServer redirecting;
        QVERIFY(redirecting.listen(QHostAddress(address), IpManager::kPort));
        int answered = 0;
        connect(&redirecting, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *socket = redirecting.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&, socket, address] {
                socket->readAll();
                ++answered;
                socket->write("HTTP/1.1 302 Found\r\nLocation: http://" + address.toLatin1()
                              + ":5500/auth/generic/offline/file?file_name=Tarsel\r\nContent-Length: 0\r\n\r\n");
            });
        });
        QVERIFY(!TestSupport::wait(IpManager::validateIpAddress(address)));
        QCOMPARE(answered, 1);
        QVERIFY(IpManager::hostAddress().isEmpty());
    }

    // A classroom PC reads the catalogue from the host: the host's files are copied into this
    // PC's local data and read from there as from a drive; an unchanged file costs one 304, a
    // changed one comes again, one the host dropped goes, and a host that went away leaves the
    // copy in use.
    void catalogueComesFromTheHost()
    {
        Sandbox sandbox;
        ContentDrive drive(sandbox);
        drive.add(QStringLiteral("offlinetab/BoardsDB.txt"), R"({"Boards": {"english": [{"id": "cbse"}]}})");
        drive.add(QStringLiteral("offlinetab/Streams.txt"), R"({"cbse": {}})");
        const QString served = drive.publish();
        ContentDrive::installCipher();
        onClassroomPc();

        const QString address = freshLoopbackAddress();
        ServerProcess host;
        QVERIFY2(host.start(QStringLiteral("velmora-host"),
                            {QStringLiteral("--drive"), served, QStringLiteral("--listen"), address, QStringLiteral("--port"),
                             QString::number(IpManager::kPort), QStringLiteral("--log-requests")}),
                 qPrintable(host.output()));
        QVERIFY(TestSupport::wait(IpManager::validateIpAddress(address)));
        QCOMPARE(PathMgr::offlineTabPath(), HostContent::mirrorTabPath(address));
        QVERIFY(PathMgr::offlineTabPath().startsWith(sandbox.dir()));

        const auto boardIds = [] {
            QStringList ids;
            if (const auto *english = ContentMgr::boardsDB.if_contains("Boards")) {
                for (const auto &board : english->as_object().at("english").as_array())
                    ids << QString::fromStdString(std::string(board.as_object().at("id").as_string()));
            }
            return ids;
        };
        const auto answersFor = [&](const char *file) {
            QStringList statuses;
            for (const QString &line : host.lines()) {
                if (line.contains(QLatin1String("file_name=offlinetab%2F") + QLatin1String(file))
                    || line.contains(QLatin1String("file_name=offlinetab/") + QLatin1String(file)))
                    statuses << line.section(u' ', -1);
            }
            return statuses;
        };

        TestSupport::wait(ContentMgr::initContent());
        QCOMPARE(boardIds(), QStringList{QStringLiteral("cbse")});
        QCOMPARE(answersFor("BoardsDB.txt"), QStringList{QStringLiteral("200")});

        TestSupport::wait(ContentMgr::initContent());
        QCOMPARE(boardIds(), QStringList{QStringLiteral("cbse")});
        QCOMPARE(answersFor("BoardsDB.txt"), QStringList{QStringLiteral("304")});

        // The publisher replaces the file on the host.
        drive.add(QStringLiteral("offlinetab/BoardsDB.txt"), R"({"Boards": {"english": [{"id": "cbse"}, {"id": "icse"}]}})");
        const QString replacement = drive.publish() + QStringLiteral("/.Tarsel_content/offlinetab/BoardsDB.txt");
        const QString onHost = served + QStringLiteral("/.Tarsel_content/offlinetab/BoardsDB.txt");
        QVERIFY(QFile::remove(onHost));
        QVERIFY(QFile::copy(replacement, onHost));
        TestSupport::wait(ContentMgr::initContent());
        QCOMPARE(boardIds(), (QStringList{QStringLiteral("cbse"), QStringLiteral("icse")}));

        // A file the host dropped is gone here too; the others stay.
        QVERIFY(QFile::remove(served + QStringLiteral("/.Tarsel_content/offlinetab/Streams.txt")));
        TestSupport::wait(ContentMgr::initContent());
        QVERIFY(ContentMgr::streams.empty());
        QVERIFY(!QFileInfo::exists(PathMgr::offlineTabPath() + QStringLiteral("/Streams.txt")));

        // The host goes away: the copy is read as it is.
        host.process().kill();
        host.process().waitForFinished();
        TestSupport::wait(ContentMgr::initContent());
        QCOMPARE(boardIds(), (QStringList{QStringLiteral("cbse"), QStringLiteral("icse")}));
    }

    // Whether the host holds a file is one HEAD request (the player's lesson look-up); a host
    // that has stopped holds nothing, and says so at once rather than after a time-out.
    void hostHasWhatItsDriveHolds()
    {
        Sandbox sandbox;
        onClassroomPc();
        Host host;
        QVERIFY(host.start());
        QVERIFY(TestSupport::wait(IpManager::validateIpAddress(host.address)));
        QVERIFY(HostContent::inUse());
        QCOMPARE(HostContent::fileServiceAddress(), host.address + QStringLiteral(":5500"));
        QVERIFY(TestSupport::wait(HostContent::hostHas(QStringLiteral("offlinetab/Tarsel.txt"))));
        QVERIFY(!TestSupport::wait(HostContent::hostHas(QStringLiteral("offlinetab/none.txt"))));
        QVERIFY(!TestSupport::wait(HostContent::hostHas(QStringLiteral("../Tarsel.txt"))));
        QCOMPARE(host.requests().size(), 4); // the probe and the three look-ups

        host.server.process().kill();
        host.server.process().waitForFinished();
        QElapsedTimer asked;
        asked.start();
        QVERIFY(!TestSupport::wait(HostContent::hostHas(QStringLiteral("offlinetab/Tarsel.txt"))));
        QVERIFY(asked.elapsed() < 2000);
    }

    // Books, audio books and pictures: a copy of the host's file in the local data, brought up
    // to date with a conditional request; a name that would leave the content root gives nothing
    // and is never asked for. Pages are addressed on the host by path, every segment encoded.
    void copiesAndAddressesOfTheHostsFiles()
    {
        Sandbox sandbox;
        onClassroomPc();
        Host host;
        const QString book = host.store(QStringLiteral("books/a book.pdf"), "%PDF-1.4 stored bytes");
        QVERIFY(!book.isEmpty());
        QVERIFY(host.start());
        QVERIFY(TestSupport::wait(IpManager::validateIpAddress(host.address)));
        host.requests(); // the probe

        const QString copy = TestSupport::wait(HostContent::localCopy(QStringLiteral("books/a book.pdf")));
        QVERIFY(copy.startsWith(HostContent::copyContentRoot() + u'/'));
        QVERIFY(copy.startsWith(sandbox.dir()));
        QFile copied(copy);
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("%PDF-1.4 stored bytes"));
        QCOMPARE(TestSupport::wait(HostContent::localCopy(QStringLiteral("books/a book.pdf"))), copy);
        QStringList asked = host.requests();
        QCOMPARE(asked.size(), 2);
        QVERIFY2(asked.last().endsWith(QLatin1String(" 304")), qPrintable(asked.last()));

        for (const QString &hostile : {QStringLiteral("../outside.pdf"), QStringLiteral("books/../../x"), QStringLiteral("/etc/passwd"),
                                       QStringLiteral("books\\..\\..\\x")}) {
            QCOMPARE(TestSupport::wait(HostContent::localCopy(hostile)), QString());
            QVERIFY(HostContent::driveAddress(hostile).isEmpty());
        }
        QVERIFY(host.requests().isEmpty());

        QVERIFY(QFile::remove(book));
        QCOMPARE(TestSupport::wait(HostContent::localCopy(QStringLiteral("books/a book.pdf"))), QString());
        QVERIFY(!QFileInfo::exists(copy));

        const QUrl page = HostContent::driveAddress(QStringLiteral("simulation/a b/index#1.html"));
        QCOMPARE(page.toString(QUrl::FullyEncoded),
                 QStringLiteral("http://%1:5500/drive/simulation/a%20b/index%231.html").arg(host.address));
        QVERIFY(HostContent::isDriveAddress(page));
        QVERIFY(!HostContent::isDriveAddress(QUrl(QStringLiteral("http://%1:5501/drive/simulation/x.html").arg(host.address))));
        QVERIFY(!HostContent::isDriveAddress(QUrl(QStringLiteral("http://%1:5500/auth/generic/offline/file").arg(host.address))));
    }

    // A book is written beside its copy as it arrives: a host that goes away in the middle leaves
    // nothing under the copy's name, nor a piece beside it, and once the host is back the next
    // copy comes whole.
    void copyCutOffMidwayLeavesNoFile()
    {
        Sandbox sandbox;
        onClassroomPc();
        Host host;
        QByteArray book(8 << 20, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(book.data()), book.size() / 4);
        QVERIFY(!host.store(QStringLiteral("books/large book.pdf"), book).isEmpty());
        QVERIFY2(host.start(), qPrintable(host.server.output()));
        QVERIFY(TestSupport::wait(IpManager::validateIpAddress(host.address)));
        const QString copy = HostContent::copyContentRoot() + QStringLiteral("/books/large book.pdf");
        const auto filesBeside = [&] { return QDir(QFileInfo(copy).path()).entryInfoList(QDir::Files | QDir::Hidden); };

        // The host goes away in the middle of the book. A real host sends a file this size faster
        // than a test can stop it, so what the pupil's PC sees is played on the host's address:
        // the whole book announced, half of it sent, the connection closed.
        host.server.process().kill();
        host.server.process().waitForFinished();
        QTcpServer cutOff;
        QVERIFY(cutOff.listen(QHostAddress(host.address), IpManager::kPort));
        int answered = 0;
        connect(&cutOff, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *socket = cutOff.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                    socket->readAll();
                    ++answered;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nETag: \"whole\"\r\nContent-Length: "
                                  + QByteArray::number(book.size()) + "\r\n\r\n");
                    socket->write(book.left(book.size() / 2));
                    socket->disconnectFromHost();
                });
            }
        });
        QCOMPARE(TestSupport::wait(HostContent::localCopy(QStringLiteral("books/large book.pdf"))), QString());
        QVERIFY(answered > 0);
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(filesBeside().isEmpty());
        cutOff.close();

        QVERIFY(host.start());
        QCOMPARE(TestSupport::wait(HostContent::localCopy(QStringLiteral("books/large book.pdf"))), copy);
        QFile copied(copy);
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.size(), book.size());
        QVERIFY(copied.readAll() == book);
        QCOMPARE(filesBeside().size(), 2); // the book and its entity tag
    }

    // The dashboard's pictures on a classroom PC: once the shelves are assembled, the pictures
    // they name (tiles, a subject's list thumbnails, the shared book thumbnails) are copied from
    // the host, so the paths the tiles were given open the host's files. A picture the host lacks
    // stays absent, a name that would leave the content root is never asked for, and a second
    // load costs only "unchanged" answers.
    void dashboardPicturesComeFromTheHost()
    {
        Sandbox sandbox;
        onClassroomPc();
        Host host;
        const QStringList onDrive{QStringLiteral("Subject_Icons/maths.png"), QStringLiteral("books_icon/story.png"),
                                  QStringLiteral("Subject_video_listing_icons/maths/maths3.png"),
                                  QStringLiteral("simulation_icons/maths.png"), QStringLiteral("books_icon/books_stories_2.png"),
                                  QStringLiteral("books_icon/audio_book6.png")};
        for (const QString &name : onDrive)
            QVERIFY(!host.store(name, name.toUtf8()).isEmpty());
        QVERIFY(host.start());
        QVERIFY(TestSupport::wait(IpManager::validateIpAddress(host.address)));
        host.requests(); // the probe

        // JSON written with single quotes (moc misreads raw strings here).
        const auto json = [](const char *text) { return boost::json::parse(QByteArray(text).replace('\'', '"').toStdString()).as_object(); };
        const auto allSubjects = json("{'cbse': {'english': {"
                                      "'subjects': {'6': [{'id': 'maths', 'name': 'Maths', 'color': '#ff0000', 'icon': ''},"
                                      "                   {'id': '../../escape', 'name': 'Escape', 'color': '#00ff00', 'icon': '../../x.png'},"
                                      "                   {'id': 'science', 'name': 'Science', 'color': '#0000ff', 'icon': ''}]},"
                                      "'books': {'6': [{'id': 'story', 'name': 'Story', 'color': '#000000', 'icon': ''}]}}}}");
        const auto classMap = json("{'cbse': {'english': {'6': {'extra_content': {'books': {'story': [{'topics': [{}]}]}}}}}}");
        const ContentMgr::Selection pupil{QStringLiteral("cbse"), QStringLiteral("english"), QStringLiteral("6")};
        const auto loaded = OfflineDashboard::assemble(classMap, allSubjects, pupil);
        TestSupport::wait(DashboardPictures::bringUpToDate(loaded));

        const QString root = HostContent::copyContentRoot() + u'/';
        QCOMPARE(contentRoot(), root);
        const auto copied = [&](const QString &path) {
            QFile file(path);
            return path.startsWith(root) && file.open(QIODevice::ReadOnly) && file.readAll() == path.mid(root.size()).toUtf8();
        };
        QCOMPARE(loaded.subjects.size(), 3);
        QCOMPARE(loaded.subjects[0].icon, getImageSource(boost::json::object{{"id", "maths"}}));
        QVERIFY(copied(loaded.subjects[0].icon));
        QVERIFY(copied(loaded.extraStrips.at(0).items.at(0).icon));
        QCOMPARE(loaded.extraStrips[0].items[0].icon, getImageSource(boost::json::object{{"id", "story"}}, QStringLiteral("books")));
        QVERIFY(copied(getListImageSource(2, CategoryMimeTypes::video, QStringLiteral("maths"))));
        QVERIFY(copied(getListImageSource(0, CategoryMimeTypes::html, QStringLiteral("maths"))));
        QVERIFY(copied(getListImageSource(1, CategoryMimeTypes::pdf, {})));
        QVERIFY(copied(getListImageSource(5, CategoryMimeTypes::audio, {})));
        // The host has no picture of science: the tile keeps its placeholder.
        QVERIFY(!QFileInfo::exists(getImageSource(boost::json::object{{"id", "science"}})));
        QVERIFY(loaded.subjects[1].icon.isEmpty());

        const QStringList asked = host.requests();
        QVERIFY(!asked.isEmpty());
        for (const QString &line : asked) {
            QVERIFY2(!line.contains(QLatin1String("..")) && !line.contains(QLatin1String("%2E%2E"), Qt::CaseInsensitive),
                     qPrintable(line));
        }
        QCOMPARE(asked.filter(QStringLiteral(" 200")).size(), onDrive.size());

        // Loaded again: every picture is asked for once more, and those the PC has are unchanged.
        TestSupport::wait(DashboardPictures::bringUpToDate(loaded));
        const QStringList again = host.requests();
        QCOMPARE(again.size(), asked.size());
        QCOMPARE(again.filter(QStringLiteral(" 304")).size(), onDrive.size());
        QVERIFY(again.filter(QStringLiteral(" 200")).isEmpty());
    }

    // A simulation the host lacks is missing here as on a drive: the viewer shows the program's
    // own words, never the host's "not found" page. One the host holds opens there by path, and
    // a host that went away holds none, as a pulled drive.
    void simulationMissingOnTheHost()
    {
        Sandbox sandbox;
        onClassroomPc();
        Host host;
        QVERIFY(!host.store(QStringLiteral("simulation/p/pendulum.html"), "<p>pendulum</p>").isEmpty());
        QVERIFY(host.start());
        QVERIFY(TestSupport::wait(IpManager::validateIpAddress(host.address)));

        const QString held = TestSupport::wait(MediaService::getHTMLFileSource(QStringLiteral("p/pendulum.html")));
        QCOMPARE(held, HostContent::driveAddress(QStringLiteral("simulation/p/pendulum.html")).toString(QUrl::FullyEncoded));
        const QString lacking = TestSupport::wait(MediaService::getHTMLFileSource(QStringLiteral("p/none.html")));
        QCOMPARE(lacking, QString());
        QCOMPARE(TestSupport::wait(MediaService::getHTMLFileSource(QStringLiteral("../p/pendulum.html"))), QString());

        WebViewSession viewer(nullptr);
        viewer.open({{QStringLiteral("path"), lacking}});
        QVERIFY(viewer.missing());
        QCOMPARE(viewer.missingText(), QStringLiteral("File Does not Exsist"));
        viewer.open({{QStringLiteral("path"), held}});
        QVERIFY(!viewer.missing());
        QCOMPARE(viewer.address(), QUrl(held));

        host.server.process().kill();
        host.server.process().waitForFinished();
        QCOMPARE(TestSupport::wait(MediaService::getHTMLFileSource(QStringLiteral("p/pendulum.html"))), QString());
    }

    // The partner logos on a classroom PC: the host lists its logo folder, the pictures in it are
    // copied, and the dashboard's strip shows the copies as a PC with the drive shows its own.
    // A logo the host dropped goes, a host without the folder leaves none,
    // and a host that went away leaves those it had.
    void partnerLogosComeFromTheHost()
    {
        Sandbox sandbox;
        onClassroomPc();
        Host host;
        const QString logos = host.dir.filePath(QStringLiteral(".Tarsel_content/config"));
        for (const QString &name : {QStringLiteral("school a.png"), QStringLiteral("trust.JPG"), QStringLiteral("notes.txt"),
                                    QStringLiteral("inner/nested.png")})
            QVERIFY(!host.store(QStringLiteral("config/") + name, name.toUtf8()).isEmpty());
        QTemporaryDir outside;
        QFile secret(outside.filePath(QStringLiteral("secret.png")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("secret");
        secret.close();
        QVERIFY(QFile::link(secret.fileName(), logos + QStringLiteral("/escape.png")));
        QVERIFY(host.start());
        QVERIFY(TestSupport::wait(IpManager::validateIpAddress(host.address)));

        DashboardCubit dashboard(nullptr);
        const auto shown = [&] {
            QSignalSpy changed(&dashboard, &DashboardCubit::partnerLogosChanged);
            dashboard.loadPartnerImages();
            if (changed.isEmpty() && !changed.wait(10'000))
                return QStringList{QStringLiteral("(no logos shown)")};
            QStringList names;
            for (const QUrl &logo : dashboard.partnerLogos()) {
                QFile file(logo.toLocalFile());
                if (!logo.toLocalFile().startsWith(HostContent::copyContentRoot() + QStringLiteral("/config/")) || !file.open(QIODevice::ReadOnly)
                    || file.readAll() != QFileInfo(file).fileName().toUtf8())
                    return QStringList{QStringLiteral("(not a copy of the host's logo: %1)").arg(logo.toLocalFile())};
                names << QFileInfo(file).fileName();
            }
            names.sort();
            return names;
        };
        QCOMPARE(shown(), (QStringList{QStringLiteral("school a.png"), QStringLiteral("trust.JPG")}));
        const QStringList asked = host.requests();
        QVERIFY2(asked.filter(QStringLiteral("notes.txt")).isEmpty(), qPrintable(asked.join(u'\n')));

        QVERIFY(QFile::remove(logos + QStringLiteral("/trust.JPG")));
        QCOMPARE(shown(), QStringList{QStringLiteral("school a.png")});
        QVERIFY(!QFileInfo::exists(HostContent::copyContentRoot() + QStringLiteral("/config/trust.JPG")));

        // Without the folder on the host: none, as with a drive that has none.
        QVERIFY(QDir(logos).rename(QStringLiteral("school a.png"), QStringLiteral("../school a.png")));
        QVERIFY(QDir(logos).removeRecursively());
        TestSupport::wait(PartnerLogos::bringUpToDate());
        QVERIFY(!QFileInfo::exists(HostContent::copyContentRoot() + QStringLiteral("/config")));
        QVERIFY(!PartnerLogos::list());
        QVERIFY(QDir().mkpath(logos));
        QVERIFY(QDir(logos).rename(QStringLiteral("../school a.png"), QStringLiteral("school a.png")));
        QCOMPARE(shown(), QStringList{QStringLiteral("school a.png")});

        // The host goes away: the logos it had are still shown.
        host.server.process().kill();
        host.server.process().waitForFinished();
        QCOMPARE(shown(), QStringList{QStringLiteral("school a.png")});
    }

    void addressesThatAreNotAHostAreRefusedUnsent_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("with a path") << "127.0.0.1/evil?";
        QTest::newRow("with a port") << "127.0.0.1:80";
        QTest::newRow("with credentials") << "user@127.0.0.1";
        QTest::newRow("empty") << "";
    }

    void addressesThatAreNotAHostAreRefusedUnsent()
    {
        QFETCH(QString, address);
        Sandbox sandbox;
        QVERIFY(!TestSupport::wait(IpManager::validateIpAddress(address)));
        QVERIFY(IpManager::hostAddress().isEmpty());
    }

    void acceptedAddressIsSavedAndTheStateHolderFollows()
    {
        Sandbox sandbox;
        auto &clock = sandbox.manualClock();
        Host host;
        QVERIFY(host.start());
        auto &cubit = sl().get<IPCubit>();
        const StateLog log(cubit);
        const QStringList &states = log.names;

        cubit.submit(host.address);
        QCOMPARE(states, QStringList{QStringLiteral("IPLoadingState")});
        // A second press while the first check runs (a double click, Enter and a click) is
        // ignored: one probe, one result.
        cubit.submit(host.address);
        QCOMPARE(states, QStringList{QStringLiteral("IPLoadingState")});
        clock.advance(IpManager::kSettleDelayMs);
        QTRY_COMPARE(states.size(), 2);
        QCOMPARE(states.last(), QStringLiteral("IPLoadedState"));
        QCOMPARE(host.requests().size(), 1);
        QCOMPARE(Database::appData().localServerIP, host.address);
        QCOMPARE(IpManager::hostAddress(), host.address);
    }

    void refusedAddressShowsTheMessageAndKeepsTheSavedOne()
    {
        Sandbox sandbox;
        auto &clock = sandbox.manualClock();
        Database::updateAppData(Database::appData().copyWith({.localServerIP = QStringLiteral("10.0.0.7")}));
        Host host;
        QVERIFY(host.start(Host::withoutMarker));
        auto &cubit = sl().get<IPCubit>();
        cubit.submit(host.address);
        clock.advance(IpManager::kSettleDelayMs);
        QTRY_VERIFY(cubit.is<IPErrorState>());
        QCOMPARE(cubit.as<IPErrorState>()->message, IpManager::kNoAnswer);
        QCOMPARE(Database::appData().localServerIP, QStringLiteral("10.0.0.7"));
    }

    void startUpCheckClearsTheHostButKeepsTheSavedAddress()
    {
        Sandbox sandbox;
        const QString silent = freshLoopbackAddress(); // nobody listens there
        Database::updateAppData(Database::appData().copyWith({.localServerIP = silent}));
        TestSupport::wait(IpManager::init());
        QVERIFY(IpManager::hostAddress().isEmpty());
        QCOMPARE(Database::appData().localServerIP, silent);
    }
};

QTEST_GUILESS_MAIN(TestIp)
#include "tst_ip.moc"
