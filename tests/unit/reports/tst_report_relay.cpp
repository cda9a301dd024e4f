// The classroom host as the report relay: the real velmora-host over loopback between a PC's
// upload pass and the reports server stand-in. The PC deletes a record only after the host's
// 200, the host keeps what it took through kills, a full disk and a damaged store, and the
// reports server ends with every record once per route.
#include "OnlineSandbox.h"
#include "UsageFixtures.h"
#include "support/ServerProcess.h"

#include "config/ConfigReader.h"
#include "config/InstallationSettings.h"
#include "services/api/ApiService.h"
#include "services/api/ConnectivityMonitor.h"
#include "services/api/LocalApiService.h"
#include "services/api/RemoteApiService.h"
#include "services/api/ReportHost.h"
#include "services/api/ReportUpload.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "util/Json.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <thread>

using namespace UsageFixtures;

namespace {

const QString kApp = QStringLiteral("APP7");
const QString kNgo = QStringLiteral("NGO3");
const QString kProject = QStringLiteral("PRJ1");

// Must run before a pass: while the app or NGO id is empty, syncReports() sends nothing and the
// records stay.
void setIdentifiers()
{
    Database::updateAppData(Database::appData().copyWith({.appID = kApp, .ngoID = kNgo, .projectID = kProject}));
}

Box<LocalReport> &records() { return Database::getBox<LocalReport>(Boxes::contentReport); }

// Keys are consecutive milliseconds from first, so a second call with the same arguments writes
// the same keys again instead of adding records. Even indexes are books, odd ones practice: 12
// records give six of each, and the checks on halves need an even count.
QStringList storeRecords(int count, qint64 first = 1'700'000'000'000)
{
    QStringList stamps;
    for (int i = 0; i < count; ++i) {
        LocalReport r;
        r.timestamp = QString::number(first + i);
        r.board = QStringLiteral("cbse");
        r.language = QStringLiteral("english");
        r.classID = QStringLiteral("6");
        r.categoryID = i % 2 ? QStringLiteral("practice") : QStringLiteral("books");
        r.contentType = i % 2 ? QStringLiteral("assessment") : QStringLiteral("pdf");
        r.contentID = QStringLiteral("c%1").arg(i);
        r.contentName = QStringLiteral("Item %1").arg(i);
        r.time = 1000 + i;
        r.userID = QStringLiteral("u1");
        r.username = QStringLiteral("Asha Rao");
        r.platformType = QStringLiteral("windows");
        // Mastery and pages are set on every record whatever its type, so that the usage checks
        // can show the type deciding which of them is kept.
        r.mastery = 0.46;
        r.pagesRead = 3;
        r.totalPages = 12;
        r.subjectID = QStringLiteral("maths");
        r.subjectName = QStringLiteral("Maths");
        records().put(r.timestamp, r);
        stamps << r.timestamp;
    }
    return stamps;
}

QString rawRoute(const QString &t) { return ReportUpload::syncEndpointRawUsage(kNgo, kApp, t); }
QString unprocessedRoute(const QString &t) { return ReportUpload::syncEndpointUnprocessedRawUsage(kNgo, kApp, t); }

void syncPass() { TestSupport::wait(RemoteApiService::syncReports()); }

// velmora-host as the relay, its state and settings in a folder of the test.
class Relay {
public:
    // Only writes the settings; start() runs the host. The file is closed when the constructor
    // ends, so the host finds it complete. Forwarding every second and at up to 2000 a second
    // keeps the waits of the tests short.
    explicit Relay(const QString &reportsUrl, const QByteArray &extraSettings = {})
    {
        QFile settings(m_dir.filePath(QStringLiteral("settings")));
        settings.open(QIODevice::WriteOnly);
        settings.write("# the relay of the test\nVELMORA_RELAY_TOKEN=\"" + OnlineSandbox::kAuthorization.toUtf8() +
                       "\"\nVELMORA_REPORTS_URL=" + reportsUrl.toUtf8() +
                       "\nVELMORA_FORWARD_EVERY_SECONDS=1\nVELMORA_FORWARD_PER_SECOND=2000\n" + extraSettings);
    }
    QString state() const { return m_dir.filePath(QStringLiteral("state")); }
    QString storeFile() const { return state() + QStringLiteral("/reports.sqlite"); }
    // Changes count only when made before start(), which copies the environment into the new
    // process.
    QProcessEnvironment &environment() { return m_environment; }

    // With port 0 a free port is chosen and port() tells which. A restart passes the former port,
    // because the PCs keep the address they were given. State folder and settings stay the same,
    // so the new process goes on with the store its predecessor left.
    bool start(int port = 0)
    {
        m_host = std::make_unique<ServerProcess>();
        m_host->process().setProcessEnvironment(m_environment);
        return m_host->start(QStringLiteral("velmora-host"),
                             {QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(port),
                              QStringLiteral("--state"), state(), QStringLiteral("--settings"), m_dir.filePath(QStringLiteral("settings"))});
    }
    // The host gets no chance to finish or tidy up, so only what it had already written survives.
    // Waiting for its end frees the port and the store before a restart.
    void kill()
    {
        m_host->process().kill();
        m_host->process().waitForFinished(5000);
    }
    int port() const { return m_host->port(); }
    ServerProcess &process() { return *m_host; }

    // One number the store gives, read as another process would.
    qint64 count(const char *sql) const
    {
        // Stays -1 when the store cannot be opened or the query gives no row, for instance before
        // the host has made its tables. A check for 0 therefore passes only on a table that exists
        // and is empty, and the QTRY checks simply ask again.
        sqlite3 *db = nullptr;
        qint64 value = -1;
        if (sqlite3_open_v2(storeFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            // The host may be writing at this moment; the query waits up to five seconds for its
            // lock instead of failing at once.
            sqlite3_busy_timeout(db, 5000);
            sqlite3_stmt *statement = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
                value = sqlite3_column_int64(statement, 0);
            sqlite3_finalize(statement);
        }
        // SQLite wants the handle closed even after a failed open.
        sqlite3_close_v2(db);
        return value;
    }

    QString status() const
    {
        // A second, short-lived run of the program that reads the same state folder while the host
        // may be running. It gets the environment of the test, not m_environment, so a disk-full
        // preload does not reach it.
        QProcess status;
        status.start(QDir(programDir()).filePath(QStringLiteral("velmora-host")), {QStringLiteral("--status"), QStringLiteral("--state"), state()});
        status.waitForFinished(10'000);
        return QString::fromUtf8(status.readAllStandardOutput());
    }

private:
    // Declared before m_host and so destroyed after it: the process object is gone before its
    // folder is removed.
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    std::unique_ptr<ServerProcess> m_host;
};

// This PC's reports go to the relay on loopback.
void useRelay(OnlineSandbox &online, int port)
{
    online.sandbox().writeFile(QStringLiteral("assetroot/configuration/installation.json"),
                               QStringLiteral(R"({"report_host": "127.0.0.1:%1"})").arg(port).toUtf8());
    // Comes after the file is written, so that the next look at the settings finds the new
    // address.
    InstallationSettings::resetForTesting();
}

// No query is set, so the posts of both routes are dropped until the test calls clearFaults().
Standins::Fault reportsServerAway()
{
    Standins::Fault away;
    away.path = ReportUpload::syncApiPost;
    away.drop = true;
    return away;
}

} // namespace

// The host is a process of its own, so the tests watch it through its answers, its store file and
// its status output, and poll where it works on after answering. Its two tables count differently:
// outbox has a row for each record and route still to be forwarded, usage one row for each record.
// Twelve delivered records thus mean 24 rows in outbox and 12 in usage.
class TestReportRelay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Records reach the host with no reports server in reach; the PC forgets them only after the
    // host's 200; the host forwards them when the reports server appears, and the server ends
    // with each record once under each of its two routes, the body the PC sent.
    void deliveredOnceForwardedOnce_data()
    {
        // The test compares this text to choose its branches; a value that matches none of them
        // runs as the plain case.
        QTest::addColumn<QString>("trouble");
        QTest::newRow("none") << "none";
        QTest::newRow("same record delivered twice") << "twice";
        QTest::newRow("host killed mid-delivery") << "killed";
        QTest::newRow("reports server failing one route") << "one route";
        QTest::newRow("disk full") << "disk full";
        QTest::newRow("store damaged") << "damaged";
    }
    void deliveredOnceForwardedOnce()
    {
        QFETCH(QString, trouble);
        OnlineSandbox online;
        setIdentifiers();
        // The passes below still reach the relay: being offline does not hold back an upload to a
        // host on the local network.
        online.connectivity().setOnline(false);
        auto &server = online.standins().reports();
        // Set before the host starts; otherwise its forwarding, tried every second, could empty
        // the outbox before the checks on waiting records.
        server.addFault(reportsServerAway());

        Relay relay(server.baseUrl());
        const QString diskFullFlag = relay.state() + QStringLiteral("-disk-full");
        if (trouble == QLatin1String("disk full")) {
            // Has to be in the environment before the start. The trouble itself begins only when
            // the flag file appears, so the host can first create its store normally.
            preload(relay.environment(), qEnvironmentVariable("VELMORA_DISK_FULL"));
            relay.environment().insert(QStringLiteral("VELMORA_DISK_FULL_FLAG"), diskFullFlag);
        }
        if (trouble == QLatin1String("damaged")) {
            QDir().mkpath(relay.state());
            QFile::setPermissions(relay.state(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QFile damaged(relay.storeFile());
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            // The file starts like a SQLite database, but everything after the format's name is
            // 0x7f, so it cannot be read as one. The host meets it at its first opening of the
            // store.
            damaged.write(QByteArray("SQLite format 3") + QByteArray(8000, '\x7f'));
        }
        QVERIFY2(relay.start(), qPrintable(relay.process().output()));
        useRelay(online, relay.port());
        // 300 records keep the pass busy long enough for the kill to fall in the middle of it; 12
        // are enough elsewhere.
        const QStringList stamps = storeRecords(trouble == QLatin1String("killed") ? 300 : 12);

        if (trouble == QLatin1String("disk full")) {
            // Opening the file for writing creates it, and that is all the flag needs.
            QFile(diskFullFlag).open(QIODevice::WriteOnly);
            syncPass();
            QCOMPARE(records().size(), stamps.size()); // refused with 507: nothing forgotten
            QCOMPARE(relay.count("SELECT COUNT(*) FROM outbox"), 0);
            // With the flag gone the common pass below delivers the records that were kept.
            QFile::remove(diskFullFlag);
        }
        if (trouble == QLatin1String("killed")) {
            // Started without waiting. QTRY_VERIFY runs the event loop, so the pass goes on while
            // the store is watched, and the kill comes as soon as a first row is in it.
            auto pass = RemoteApiService::syncReports();
            QTRY_VERIFY(relay.count("SELECT COUNT(*) FROM outbox") > 0);
            relay.kill();
            TestSupport::wait(std::move(pass));
            // Shows that the kill really interrupted the delivery; with no record left the case
            // would test nothing.
            QVERIFY(records().size() > 0);
            const int port = relay.port();
            // The same port again, since useRelay() wrote the old one into the PC's settings.
            QVERIFY2(relay.start(port), qPrintable(relay.process().output()));
        }
        // Delivers everything in the plain case and the remainder after a kill. That remainder can
        // include records the host had stored without its 200 reaching the PC, so it may take some
        // a second time.
        syncPass();
        if (trouble == QLatin1String("twice")) {
            // Puts back the same keys with the same content, as if the PC had not learned of the
            // first delivery. The counts below must not grow.
            storeRecords(stamps.size());
            syncPass();
        }
        QCOMPARE(records().size(), 0);
        // The class's usage is counted a moment after the deliveries.
        QTRY_COMPARE(relay.count("SELECT COUNT(*) FROM usage"), stamps.size());
        // The unreadable store is set aside under a new name, once, and a fresh one takes its
        // place.
        if (trouble == QLatin1String("damaged"))
            QCOMPARE(QDir(relay.state()).entryList({QStringLiteral("reports.sqlite.damaged-*")}).size(), 1);
        QVERIFY(server.stored().isEmpty());
        // Each record waits for two routes: 12 records read as "waiting: 12 records (24 routes)".
        QVERIFY(relay.status().contains(QStringLiteral("waiting: %1 records (%2 routes)").arg(stamps.size()).arg(2 * stamps.size())));

        server.clearFaults();
        if (trouble == QLatin1String("one route")) {
            Standins::Fault failing;
            failing.path = ReportUpload::syncApiPost;
            // Only the longer route name is given; "raw_usage" alone occurs in both routes. The
            // raw posts get through, so 12 bodies are stored while the other 12 rows stay in the
            // outbox.
            failing.query = QStringLiteral("raw_usage_unprocessed");
            failing.status = 500;
            server.addFault(failing);
            QTRY_COMPARE_WITH_TIMEOUT(server.stored().size(), stamps.size(), 10'000);
            QTRY_VERIFY(relay.status().contains(QStringLiteral("answered 500")));
            QCOMPARE(relay.count("SELECT COUNT(*) FROM outbox"), stamps.size());
            server.clearFaults();
        }
        // A row leaves the outbox once its route is delivered, so zero means that nothing waits
        // any more.
        QTRY_COMPARE_WITH_TIMEOUT(relay.count("SELECT COUNT(*) FROM outbox"), 0, 60'000);
        QStringList expected;
        for (const auto &t : stamps)
            expected << rawRoute(t) << unprocessedRoute(t);
        // The stored keys come in ascending order. Comparing whole lists makes a missing route
        // fail as well as an unexpected one.
        expected.sort();
        const auto stored = server.stored();
        QCOMPARE(stored.keys(), expected);
        for (const auto &t : stamps) {
            const auto body = stored.value(rawRoute(t)).as_object();
            QCOMPARE(Json::toQString(body.at("timestamp").as_string()), t);
            QCOMPARE(Json::toQString(body.at("app_id").as_string()), kApp);
            QCOMPARE(stored.value(unprocessedRoute(t)), stored.value(rawRoute(t)));
        }
        // The class page's rows: practice with its per cent, documents with their pages.
        QCOMPARE(relay.count("SELECT COUNT(*) FROM usage"), stamps.size());
        // Practice records are the odd half: mastery 0.46 is kept as 46 and their pages are
        // dropped. For the documents of the next check it is the other way round.
        QCOMPARE(relay.count("SELECT COUNT(*) FROM usage WHERE mastery = 46 AND pages_read IS NULL"), stamps.size() / 2);
        QCOMPARE(relay.count("SELECT COUNT(*) FROM usage WHERE pages_read = 3 AND total_pages = 12 AND mastery IS NULL"),
                 stamps.size() / 2);
        QTRY_VERIFY(relay.status().contains(QStringLiteral("waiting: 0 records")));
    }

    // What the host refuses, before or after reading the body; nothing of it is stored.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // The last part of the route is the app id, "_75S" and the time stamp, which is also the
        // timestamp in the body. The other targets each break one piece of this.
        const QByteArray good = "/firebase/call/post?firebaseRoute=/reports/quorvel/raw_usage/NGO3/APP7_75S1700000000000";
        const QByteArray token = OnlineSandbox::kAuthorization.toUtf8();
        const QByteArray body = R"({"timestamp":"1700000000000","content_type":"video","time":"500"})";
        QTest::newRow("taken") << good << token << body << 200;
        // An empty value makes the test leave the Authorization header out altogether.
        QTest::newRow("no token") << good << QByteArray() << body << 401;
        QTest::newRow("another token") << good << token + "x" << body << 401;
        // Leading spaces are allowed in JSON, so the body is still valid and only its size, over
        // 9000 bytes, can be the reason for the refusal.
        QTest::newRow("body too large") << good << token << QByteArray(9000, ' ') + body << 413;
        QTest::newRow("another route")
            << QByteArray("/firebase/call/post?firebaseRoute=/reports/quorvel/other/NGO3/APP7_75S1700000000000") << token << body << 400;
        QTest::newRow("route without its time stamp")
            << QByteArray("/firebase/call/post?firebaseRoute=/reports/quorvel/raw_usage/NGO3/APP7") << token << body << 400;
        QTest::newRow("route climbing out")
            << QByteArray("/firebase/call/post?firebaseRoute=/reports/quorvel/raw_usage/NGO3/../x/APP7_75S1") << token << body << 400;
        QTest::newRow("no route") << QByteArray("/firebase/call/post") << token << body << 400;
        // Valid JSON but an array; the next row is JSON cut off in the middle.
        QTest::newRow("body no object") << good << token << QByteArray("[1, 2]") << 400;
        QTest::newRow("body no JSON") << good << token << QByteArray("{\"a\":") << 400;
    }
    void refusals()
    {
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, authorization);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        Relay relay{QString()};
        QVERIFY2(relay.start(), qPrintable(relay.process().output()));
        // The request is put together by hand, because the PC's own upload code would not produce
        // most of these.
        QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/json"},
                                                     {"Content-Length", QByteArray::number(body.size())}};
        if (!authorization.isEmpty())
            headers.append({"Authorization", authorization});
        QCOMPARE(rawRequest(QStringLiteral("127.0.0.1"), relay.port(), "POST", target, headers, body).status, status);
        // Checked without retrying: a 200 promises that the record is already stored. It is one
        // row, not two, because only one route was posted. Usage is counted after the answer,
        // hence the retry on the next check.
        QCOMPARE(relay.count("SELECT COUNT(*) FROM outbox"), status == 200 ? 1 : 0);
        QTRY_COMPARE(relay.count("SELECT COUNT(*) FROM usage"), status == 200 ? 1 : 0);
    }

    // Kills of the host at any moment while 20 PCs deliver: each PC forgets a record only after
    // both of its routes were answered 200; at the end the host holds every record once.
    void killLoopWithTwentyPCs()
    {
        Relay relay{QString()};
        QVERIFY2(relay.start(), qPrintable(relay.process().output()));
        // Kept for the whole test, since the PCs go on posting to it across all restarts.
        const int port = relay.port();
        constexpr int kPCs = 20;
        constexpr int kRecordsEach = 40;
        // Raised by the PC threads and read by the main thread: done counts finished PCs,
        // forgotten counts records answered on both routes.
        std::atomic<int> done = 0;
        std::atomic<int> forgotten = 0;
        std::vector<std::thread> pcs;
        for (int pc = 0; pc < kPCs; ++pc) {
            // pc is captured by value because the loop changes it while the threads run;
            // everything else is shared and outlives them through the join below.
            pcs.emplace_back([&, pc] {
                for (int r = 0; r < kRecordsEach; ++r) {
                    // All PCs use the same 40 time stamps, so only the PC part tells the records
                    // apart: PC0 and PC1 both send 1700000000000 as different records.
                    const QByteArray record = QStringLiteral("NGO3/PC%1_75S%2").arg(pc).arg(1'700'000'000'000 + r).toUtf8();
                    const QByteArray body = QStringLiteral(R"({"timestamp":"%1","user_id":"pupil%2","content_type":"video","time":"1000"})")
                                                .arg(1'700'000'000'000 + r).arg(pc).toUtf8();
                    const QList<QPair<QByteArray, QByteArray>> headers{{"Authorization", OnlineSandbox::kAuthorization.toUtf8()},
                                                                       {"Content-Length", QByteArray::number(body.size())}};
                    // Tries until both routes answer 200 in the same round. If only the second
                    // fails, the first is posted again too, so the host must recognise a record it
                    // already has.
                    for (;;) {
                        const int raw = rawRequest(QStringLiteral("127.0.0.1"), port, "POST",
                                                   "/firebase/call/post?firebaseRoute=/reports/quorvel/raw_usage/" + record, headers, body)
                                            .status;
                        const int unprocessed =
                            raw == 200 ? rawRequest(QStringLiteral("127.0.0.1"), port, "POST",
                                                    "/firebase/call/post?firebaseRoute=/reports/quorvel/raw_usage_unprocessed/" + record,
                                                    headers, body)
                                             .status
                                       : 0;
                        if (raw == 200 && unprocessed == 200)
                            break;
                        // While the host is down the requests fail quickly; the pause keeps the
                        // threads from spinning.
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                    ++forgotten;
                }
                ++done;
            });
        }
        // The fixed seed repeats the same series of pauses, each from 50 to 299 ms, although the
        // point of delivery that a kill hits still varies.
        QRandomGenerator random(32);
        int kills = 0;
        while (done < kPCs) {
            QTest::qWait(int(random.bounded(50, 300)));
            // The last PC may have finished during the pause, and a kill would then interrupt
            // nothing.
            if (done == kPCs)
                break;
            relay.kill();
            ++kills;
            // Each kill is followed by a start, so the host is up when the loop ends and the
            // remaining posts can succeed.
            QVERIFY2(relay.start(port), qPrintable(relay.process().output()));
        }
        for (auto &pc : pcs)
            pc.join();
        // If all PCs were done before the first kill, the run proved nothing and must fail.
        QVERIFY(kills > 0);
        // 20 PCs with 40 records each make 800 records. The store must then hold 800 usage rows,
        // 1600 outbox rows and 20 different pupils, however often a record was posted.
        QCOMPARE(forgotten.load(), kPCs * kRecordsEach);
        // Deliveries taken just before a kill are counted when the host starts again.
        QTRY_COMPARE(relay.count("SELECT COUNT(*) FROM usage"), kPCs * kRecordsEach);
        QCOMPARE(relay.count("SELECT COUNT(*) FROM outbox"), 2 * kPCs * kRecordsEach);
        QCOMPARE(relay.count("SELECT COUNT(DISTINCT user_id) FROM usage"), kPCs);
    }

    // Where a PC's reports go, by mode and setting; and the trigger after a save: with no
    // internet at all, a record goes to a host that answers.
    void reportAddress_data()
    {
        // The app type travels as an int and is cast back in the test.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("setting"); // "-": not in the file
        QTest::addColumn<QString>("expected"); // "reports": reports_base_url
        // The address is the local server IP the test stores, with port 5500 added because none is
        // named.
        QTest::newRow("classroom PC: the host by default") << int(AppType::serverclient) << "-" << "http://10.0.0.5:5500";
        QTest::newRow("classroom PC: direct upload") << int(AppType::serverclient) << "off" << "reports";
        QTest::newRow("classroom PC: named host") << int(AppType::serverclient) << "10.0.0.9" << "http://10.0.0.9:5500";
        QTest::newRow("standalone PC: direct by default") << int(AppType::standalone) << "-" << "reports";
        QTest::newRow("standalone PC: no classroom host") << int(AppType::standalone) << "classroom" << "reports";
        QTest::newRow("standalone PC: a report host") << int(AppType::standalone) << "192.168.1.4" << "http://192.168.1.4:5500";
        QTest::newRow("standalone PC: a host and port") << int(AppType::standalone) << "host.local:5600" << "http://host.local:5600";
        // A setting that is no plain host gives an empty address; it does not fall back to direct
        // upload.
        QTest::newRow("no host in a path") << int(AppType::standalone) << "10.0.0.9/x" << "";
    }
    void reportAddress()
    {
        QFETCH(int, mode);
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        OnlineSandbox online;
        Config config = online.config();
        config.appType = AppType(mode);
        ConfigReader::setConfigForTesting(config);
        // Stored for the standalone rows too, which shows that this mode does not use it.
        Database::updateAppData(Database::appData().copyWith({.localServerIP = QStringLiteral("10.0.0.5")}));
        // "-" still writes a file, but one without the key.
        online.sandbox().writeFile(QStringLiteral("assetroot/configuration/installation.json"),
                                   setting == QLatin1String("-") ? QByteArray("{}")
                                                                 : QStringLiteral(R"({"report_host": "%1"})").arg(setting).toUtf8());
        InstallationSettings::resetForTesting();
        QCOMPARE(ReportHost::baseUrl(), expected == QLatin1String("reports") ? config.reportsBaseUrl : expected);
    }

    void savedRecordGoesToAnsweringHost()
    {
        OnlineSandbox online;
        setIdentifiers();
        online.connectivity().setOnline(false);
        Relay relay{QString()};
        QVERIFY2(relay.start(), qPrintable(relay.process().output()));
        useRelay(online, relay.port());
        // Loaded before the save, because the upload has to be started by the save itself: this
        // test calls no pass of its own.
        TestSupport::wait(ApiService::loadService());
        QTest::qWait(0);
        // saveLocalReport() is given no user, so the pupil has to be in place beforehand.
        UserMgr::replaceUser(pupil());
        TestSupport::wait(LocalApiService::saveLocalReport(category(QStringLiteral("video_lessons")), item(QStringLiteral("v")),
                                                           subject(QStringLiteral("maths")), 5'000));
        QTRY_COMPARE(records().size(), 0);
        QTRY_VERIFY(RemoteApiService::syncIdle());
        // The record has left the PC by now, but the host counts usage a little later, so this is
        // retried. The 5'000 passed to the save arrive as 5000 milliseconds.
        QTRY_COMPARE(relay.count("SELECT COUNT(*) FROM usage WHERE subject_id = 'maths' AND time_ms = 5000"), 1);

        // A host that does not answer: the record stays.
        relay.kill();
        TestSupport::wait(LocalApiService::saveLocalReport(category(QStringLiteral("video_lessons")), item(QStringLiteral("w")),
                                                           subject(QStringLiteral("maths")), 6'000));
        // Gives the upload time to begin; before that syncIdle() could already be true and the
        // check below would pass without any attempt.
        QTest::qWait(300);
        QTRY_VERIFY(RemoteApiService::syncIdle());
        // Only the second record is left, as the first went to the host before the kill.
        QCOMPARE(records().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestReportRelay)
#include "tst_report_relay.moc"
