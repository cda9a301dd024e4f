// Report synchronisation against the reports server stand-in over loopback: what each record's
// body holds, that a record leaves the store only when both routes answered 200, that every
// failure of a pass (status, time-out, dropped connection, one route failing) loses nothing and
// the next good pass sends everything once per route, and how passes started together share out.
#include "OnlineSandbox.h"
#include "UsageFixtures.h"

#include "models/LocalReport.h"
#include "config/ConfigReader.h"
#include "services/api/ApiService.h"
#include "services/api/ConnectivityMonitor.h"
#include "services/api/LocalApiService.h"
#include "services/api/RemoteApiService.h"
#include "services/api/ReportUpload.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "util/Json.h"

#include <QTest>

using namespace UsageFixtures;

namespace {

const QString kApp = QStringLiteral("APP7");
const QString kNgo = QStringLiteral("NGO3");
const QString kProject = QStringLiteral("PRJ1");

void setIdentifiers(const QString &app = kApp, const QString &ngo = kNgo)
{
    Database::updateAppData(Database::appData().copyWith({.appID = app, .ngoID = ngo, .projectID = kProject}));
}

Box<LocalReport> &records() { return Database::getBox<LocalReport>(Boxes::contentReport); }

// A stored record: "<timestamp> <category> <content type>", with mastery and pages.
LocalReport storeRecord(const QString &timestamp, const QString &category, const QString &type, double mastery = 0,
                        qint64 pagesRead = 0, qint64 totalPages = 0)
{
    LocalReport r;
    r.timestamp = timestamp;
    r.board = QStringLiteral("cbse");
    r.language = QStringLiteral("english");
    r.classID = QStringLiteral("6");
    r.categoryID = category;
    r.contentID = QStringLiteral("c") + timestamp;
    r.contentName = QStringLiteral("Item ") + timestamp;
    r.time = 61'500;
    r.userID = QStringLiteral("u1");
    r.platformType = QStringLiteral("windows");
    r.mastery = mastery;
    r.contentType = type;
    r.pagesRead = pagesRead;
    r.totalPages = totalPages;
    r.subjectID = QStringLiteral("maths");
    r.subjectName = QStringLiteral("Maths");
    records().put(timestamp, r);
    return r;
}

void storeRecords(int count)
{
    for (int i = 0; i < count; ++i)
        storeRecord(QString::number(1'700'000'000'000 + i), QStringLiteral("video_lessons"), QStringLiteral("video"));
}

QString rawRoute(const QString &t) { return ReportUpload::syncEndpointRawUsage(kNgo, kApp, t); }
QString unprocessedRoute(const QString &t) { return ReportUpload::syncEndpointUnprocessedRawUsage(kNgo, kApp, t); }

// How many posts each route received.
QMap<QString, int> postsPerRoute(Standins::ReportsServer &server)
{
    QMap<QString, int> posts;
    for (const auto &request : server.requestsTo(ReportUpload::syncApiPost))
        ++posts[request.queryValue(QStringLiteral("firebaseRoute"))];
    return posts;
}

// Every record of the keys once under each of its two routes, and nothing else.
void verifyStoredOncePerRoute(Standins::ReportsServer &server, const QStringList &timestamps)
{
    QStringList expected;
    for (const auto &t : timestamps)
        expected << rawRoute(t) << unprocessedRoute(t);
    expected.sort();
    const auto stored = server.stored();
    QCOMPARE(stored.keys(), expected);
    for (const auto &t : timestamps) {
        const boost::json::value raw = stored.value(rawRoute(t));
        const auto &body = raw.as_object();
        QCOMPARE(Json::toQString(body.at("timestamp").as_string()), t);
        QCOMPARE(stored.value(unprocessedRoute(t)), stored.value(rawRoute(t)));
    }
}

void syncPass() { TestSupport::wait(RemoteApiService::syncReports()); }

} // namespace

class TestReportSync : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The body of each kind of record as the server receives it (every value a text; the keys of
    // the content type removed), and which records are not sent at all.
    void bodies_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("mastery");
        QTest::addColumn<int>("pagesRead");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<QString>("expected"); // "key=value …" of the trimmed keys; "unsent"
        QTest::newRow("video") << "video_lessons" << "video" << 0.0 << 0 << 0
                               << "mastery=- marks=- pages_read=- total_pages=- time=61500";
        QTest::newRow("audio") << "audio_books" << "audio" << 0.0 << 0 << 0 << "mastery=- marks=- pages_read=- total_pages=-";
        QTest::newRow("html") << "simulations" << "html" << 0.0 << 0 << 0 << "mastery=- marks=- pages_read=- total_pages=-";
        QTest::newRow("pdf keeps its pages") << "books" << "pdf" << 0.0 << 3 << 12
                                             << "mastery=- marks=- pages_read=3 total_pages=12";
        QTest::newRow("practice: whole percent") << "practice" << "assessment" << 0.46 << 0 << 0
                                                 << "mastery=46 marks=- pages_read=- total_pages=-";
        QTest::newRow("practice: no mastery") << "practice" << "assessment" << 0.0 << 0 << 0 << "mastery=0";
        QTest::newRow("practice: full marks") << "practice" << "assessment" << 1.0 << 0 << 0 << "mastery=100";
        QTest::newRow("other assessment") << "tests" << "assessment" << 0.8 << 0 << 0
                                          << "mastery=- marks=- pages_read=- total_pages=-";
        QTest::newRow("unset is never sent") << "misc" << "unset" << 0.0 << 0 << 0 << "unsent";
        QTest::newRow("unknown type is never sent") << "misc" << "" << 0.0 << 0 << 0 << "unsent";
    }
    void bodies()
    {
        QFETCH(QString, category);
        QFETCH(QString, type);
        QFETCH(double, mastery);
        QFETCH(int, pagesRead);
        QFETCH(int, totalPages);
        QFETCH(QString, expected);
        OnlineSandbox online;
        setIdentifiers();
        auto &server = online.standins().reports();
        const QString t = QStringLiteral("1700000000123");
        storeRecord(t, category, type, mastery, pagesRead, totalPages);
        syncPass();

        if (expected == QLatin1String("unsent")) {
            QVERIFY(server.requests().isEmpty());
            QCOMPARE(records().keys(), QStringList{t});
            return;
        }
        QCOMPARE(records().size(), 0);
        verifyStoredOncePerRoute(server, {t});
        const auto stored = server.stored();
        const boost::json::value raw = stored.value(rawRoute(t));
        const auto &body = raw.as_object();
        for (const auto &[key, value] : body)
            QVERIFY2(value.is_string(), key.data());
        QCOMPARE(Json::toQString(body.at("app_id").as_string()), kApp);
        QCOMPARE(Json::toQString(body.at("project_id").as_string()), kProject);
        QCOMPARE(Json::toQString(body.at("content_type").as_string()), type);
        for (const QString &pair : expected.split(u' ')) {
            const QString key = pair.section(u'=', 0, 0);
            const QString value = pair.section(u'=', 1);
            const auto *member = body.if_contains(key.toStdString());
            if (value == QLatin1String("-"))
                QVERIFY2(!member, qPrintable(key));
            else
                QCOMPARE(member ? Json::toQString(member->as_string()) : QStringLiteral("<absent>"), value);
        }
        const auto request = server.requestsTo(ReportUpload::syncApiPost).first();
        QCOMPARE(request.header("Authorization"), OnlineSandbox::kAuthorization.toUtf8());
    }

    // Real numbers keep their decimal point in the text form; other values as the server reads them.
    void textForms()
    {
        QCOMPARE(ReportUpload::textOf(boost::json::value(0.0)), QStringLiteral("0.0"));
        QCOMPARE(ReportUpload::textOf(boost::json::value(0.46)), QStringLiteral("0.46"));
        QCOMPARE(ReportUpload::textOf(boost::json::value(100.0)), QStringLiteral("100.0"));
        QCOMPARE(ReportUpload::textOf(boost::json::value(std::int64_t(61500))), QStringLiteral("61500"));
        QCOMPARE(ReportUpload::textOf(boost::json::value(nullptr)), QStringLiteral("null"));
    }

    // A pass that fails all through, or in part, keeps every record it could not deliver; once the
    // server is well again, the next pass sends every record to both routes and each route ends
    // with one body per record. Answers that only end unusually (with the connection, or with the
    // server hanging up a connection it said it would keep) deliver everything at once.
    void failedPassLosesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("keptAfterFirstPass");
        QTest::newRow("500 for the whole pass") << "status 500" << 3;
        QTest::newRow("401 for the whole pass") << "status 401" << 3;
        QTest::newRow("success other than 200") << "status 201" << 3;
        QTest::newRow("time-out for the whole pass") << "delay" << 3;
        QTest::newRow("dropped connections") << "drop" << 3;
        QTest::newRow("answer cut short") << "cut" << 3;
        QTest::newRow("server down") << "down" << 3;
        QTest::newRow("second route fails once") << "unprocessed 500 once" << 1;
        // A connection that ends before any of the answer: the post goes once more on a fresh one.
        QTest::newRow("one dropped connection") << "drop once" << 0;
        QTest::newRow("second route drops all pass") << "unprocessed drop" << 3;
        QTest::newRow("redirect for the whole pass") << "status 307" << 3;
        QTest::newRow("second route redirected") << "unprocessed 302" << 3;
        QTest::newRow("answers ended by closing") << "unannounced" << 0;
        QTest::newRow("server hangs up after each answer") << "hang up" << 0;
    }
    void failedPassLosesNothing()
    {
        QFETCH(QString, fault);
        QFETCH(int, keptAfterFirstPass);
        OnlineSandbox online;
        setIdentifiers();
        RemoteApiService::setReportTimeoutsForTesting({1'000, 1'000, 300});
        auto &server = online.standins().reports();
        storeRecords(3);
        const QStringList timestamps = records().keys();

        Standins::Fault f;
        f.path = ReportUpload::syncApiPost;
        if (fault.startsWith(QLatin1String("status ")))
            f.status = fault.section(u' ', 1).toInt();
        else if (fault == QLatin1String("delay"))
            f.delayMs = 800;
        else if (fault.startsWith(QLatin1String("drop"))) {
            f.drop = true;
            f.times = fault.endsWith(QLatin1String("once")) ? 1 : -1;
        }
        else if (fault == QLatin1String("cut"))
            f.cut = true;
        else if (fault == QLatin1String("unannounced"))
            f.unannounced = true;
        else if (fault == QLatin1String("hang up"))
            f.hangUp = true;
        if (fault.startsWith(QLatin1String("unprocessed"))) {
            f.query = QStringLiteral("raw_usage_unprocessed");
            f.times = fault.endsWith(QLatin1String("once")) ? 1 : -1;
            f.status = fault.section(u' ', 1, 1).toInt();
            f.drop = fault.contains(QLatin1String("drop"));
        }
        const QString base = online.config().reportsBaseUrl;
        const QString moved = QStringLiteral("/moved");
        if (f.status >= 300 && f.status <= 399)
            f.headers = {{"Location", (base + moved).toUtf8()}};
        if (fault == QLatin1String("down")) {
            // Nothing listens at the address.
            Config config = online.config();
            config.reportsBaseUrl = QStringLiteral("http://127.0.0.1:1");
            ConfigReader::setConfigForTesting(config);
            RemoteApiService::setReportTimeoutsForTesting({1'000, 1'000, 300});
        } else {
            server.addFault(f);
        }

        syncPass();
        QCOMPARE(records().size(), keptAfterFirstPass);
        QVERIFY(server.requestsTo(moved).isEmpty()); // a redirect is never followed
        const QStringList kept = records().keys();
        if (fault == QLatin1String("delay"))
            QTest::qWait(900); // the server stores the late bodies meanwhile: the resend must not duplicate them

        server.clearFaults();
        if (fault == QLatin1String("down")) {
            Config config = online.config();
            config.reportsBaseUrl = base;
            ConfigReader::setConfigForTesting(config);
            RemoteApiService::setReportTimeoutsForTesting({1'000, 1'000, 300});
        }
        syncPass();
        QCOMPARE(records().size(), 0);
        verifyStoredOncePerRoute(server, timestamps);
        // The records kept by the first pass were sent to both routes again.
        const auto posts = postsPerRoute(server);
        for (const auto &t : kept)
            QVERIFY2(posts.value(unprocessedRoute(t)) >= 1 && posts.value(rawRoute(t)) >= (fault == "down" ? 1 : 2),
                     qPrintable(t));
    }

    // A long time offline: records travel several at once and leave the store in batches. Every
    // record is posted once per route and removed, except the one the server refuses, which
    // stays whatever batch it fell in.
    void manyRecordsInOnePass()
    {
        OnlineSandbox online;
        setIdentifiers();
        auto &server = online.standins().reports();
        storeRecords(300);
        QStringList delivered = records().keys();
        const QString refused = delivered.takeAt(70);
        Standins::Fault f;
        f.path = ReportUpload::syncApiPost;
        f.query = refused;
        f.status = 500;
        server.addFault(f);

        syncPass();
        QCOMPARE(records().keys(), QStringList{refused});
        const auto posts = postsPerRoute(server);
        for (const auto &t : std::as_const(delivered))
            QVERIFY2(posts.value(rawRoute(t)) == 1 && posts.value(unprocessedRoute(t)) == 1, qPrintable(t));

        server.clearFaults();
        syncPass();
        QCOMPARE(records().size(), 0);
        verifyStoredOncePerRoute(server, delivered << refused);
    }

    // Without the installation's identifiers nothing is sent and the records stay.
    void noIdentifiersNoUpload_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("ngo");
        QTest::newRow("no app id") << "" << "NGO3";
        QTest::newRow("no ngo id") << "APP7" << "";
    }
    void noIdentifiersNoUpload()
    {
        QFETCH(QString, app);
        QFETCH(QString, ngo);
        OnlineSandbox online;
        setIdentifiers(app, ngo);
        storeRecords(2);
        syncPass();
        QVERIFY(online.standins().reports().requests().isEmpty());
        QCOMPARE(records().size(), 2);
    }

    // Passes asked for while one runs fold into one further pass: every record is posted once per
    // route, records saved during the pass go in the further pass, and nothing is deleted before
    // both of its routes answered.
    void passesStartedTogetherSendOnce()
    {
        OnlineSandbox online;
        setIdentifiers();
        auto &server = online.standins().reports();
        storeRecords(4);
        auto first = RemoteApiService::syncReports();
        QVERIFY(!RemoteApiService::syncIdle());
        TestSupport::wait(RemoteApiService::syncReports()); // folded: returns at once
        QVERIFY(!RemoteApiService::syncIdle());
        storeRecord(QStringLiteral("1700000000999"), QStringLiteral("books"), QStringLiteral("pdf"), 0, 1, 2);
        TestSupport::wait(RemoteApiService::syncReports());
        TestSupport::wait(std::move(first));
        QVERIFY(RemoteApiService::syncIdle());

        QCOMPARE(records().size(), 0);
        QStringList all;
        for (int i = 0; i < 4; ++i)
            all << QString::number(1'700'000'000'000 + i);
        all << QStringLiteral("1700000000999");
        verifyStoredOncePerRoute(server, all);
        const auto posts = postsPerRoute(server);
        for (auto it = posts.cbegin(); it != posts.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()));
    }

    // A record that took the key of one being sent (the clock went back) was not sent and stays.
    void recordReplacedDuringUploadStays()
    {
        OnlineSandbox online;
        setIdentifiers();
        auto &server = online.standins().reports();
        const QString t = QStringLiteral("1700000000500");
        storeRecord(t, QStringLiteral("video_lessons"), QStringLiteral("video"));
        bool replaced = false;
        connect(&server, &Standins::Service::requestReceived, this, [&] {
            if (!replaced)
                storeRecord(t, QStringLiteral("books"), QStringLiteral("pdf"), 0, 2, 9);
            replaced = true;
        });
        syncPass();
        QCOMPARE(records().keys(), QStringList{t});
        QCOMPARE(records().get(t)->contentType, QStringLiteral("pdf"));
    }

    // The two triggers: with the network off a saved record starts no upload; the network coming
    // back uploads everything waiting in one pass; a save while online is uploaded at once.
    void networkComingBackUploadsAll()
    {
        OnlineSandbox online;
        setIdentifiers();
        auto &server = online.standins().reports();
        online.connectivity().setOnline(false);
        TestSupport::wait(ApiService::loadService());
        QTest::qWait(0);
        UserMgr::replaceUser(pupil());
        for (const QString &s : {QStringLiteral("maths"), QStringLiteral("science"), QStringLiteral("maths")})
            TestSupport::wait(LocalApiService::saveLocalReport(category(QStringLiteral("video_lessons")), item(s), subject(s), 5'000));
        QTest::qWait(50);
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(records().size(), 3);

        online.connectivity().setOnline(true);
        QTRY_COMPARE(records().size(), 0);
        QTRY_VERIFY(RemoteApiService::syncIdle());
        QCOMPARE(server.stored().size(), 6);

        TestSupport::wait(LocalApiService::saveLocalReport(category(QStringLiteral("books")), item(QStringLiteral("b")),
                                                           subject(QStringLiteral("maths")), 9'000, 0, 4, 10));
        QTRY_COMPARE(records().size(), 0);
        QTRY_COMPARE(server.stored().size(), 8);
        QTRY_VERIFY(RemoteApiService::syncIdle());
    }
};

QTEST_GUILESS_MAIN(TestReportSync)
#include "tst_report_sync.moc"
