// Report synchronisation after a long time offline: one pass uploading 10,000 waiting usage
// records (each read from the store, trimmed, posted to both routes, then deleted) against the
// reports-server stand-in running as its own process. Reference: a minimal keep-alive client
// (cpp-httplib) posting the same number of bodies to the same stand-in in the same run, i.e. the
// rate the server and the loopback allow without any of the program's work.

#include "BenchSupport.h"
#include "ServerBench.h"

#include "config/ConfigReader.h"
#include "config/Environment.h"
#include "models/LocalReport.h"
#include "services/api/RemoteApiService.h"
#include "services/api/ReportUpload.h"
#include "services/database/Database.h"
#include "util/BlockingWait.h"
#include "util/Json.h"

#include <boost/json/serialize.hpp>
#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>

#include <httplib.h>

#include <memory>

namespace {

const QString kAuthorization = QStringLiteral("bench-authorization");

struct Fixture {
    QTemporaryDir dir;
    QProcess standins;
    QString baseUrl;
    int port = 0;
    int records = 0;

    Fixture()
    {
        records = Bench::smoke() ? 20 : 10'000;
        const QString configPath = dir.filePath(QStringLiteral("debug.json"));
        QFile config(configPath);
        config.open(QIODevice::WriteOnly);
        config.write(QStringLiteral("{\"authorizationToken\": \"%1\"}").arg(kAuthorization).toUtf8());
        config.close();
        const QString program = QDir(ServerBench::programDir()).filePath(QStringLiteral("velmora-standins"));
        standins.setProcessChannelMode(QProcess::SeparateChannels);
        standins.start(program, {QStringLiteral("--only"), QStringLiteral("reports"), QStringLiteral("--free-ports"),
                                 QStringLiteral("--config"), configPath});
        // The 10 s limit applies to each wait for output, not to the whole start. If the process
        // ends or stays silent, the loop stops with whatever address was read so far.
        while (standins.waitForReadyRead(10'000)) {
            bool ready = false;
            while (standins.canReadLine()) {
                const QString line = QString::fromUtf8(standins.readLine()).trimmed();
                if (line.startsWith(QLatin1String("reports ")))
                    baseUrl = line.section(u' ', 1);
                ready = ready || line == QLatin1String("ready");
            }
            if (ready)
                break;
        }
        // QUrl gives -1 when the address is empty or names no port, which is why both benchmarks
        // test for port <= 0 before sending.
        port = QUrl(baseUrl).port();

        // Set ahead of the database calls below, so that they work in the temporary folder.
        Environment::setLocalDataDirectoryForTesting(dir.filePath(QStringLiteral("localdata")));
        Database::loadAdapters();
        Config settings;
        settings.reportsBaseUrl = baseUrl;
        settings.authorizationToken = kAuthorization;
        ConfigReader::setConfigForTesting(settings);
        Database::updateAppData(Database::appData().copyWith(
            {.appID = QStringLiteral("APP7"), .ngoID = QStringLiteral("NGO3"), .projectID = QStringLiteral("PRJ1")}));
    }
    ~Fixture()
    {
        // kill() does not wait for the end, so the process is waited for before its QProcess and
        // the folder with its configuration are destroyed.
        standins.kill();
        standins.waitForFinished();
    }
};

std::unique_ptr<Fixture> &fixture()
{
    static std::unique_ptr<Fixture> f;
    return f;
}

// Every third record is a practice assessment with a mastery: i = 3 gets 0.46, while i = 4 is a
// video with 0.0. Chapter numbers repeat after 40 records, but timestamps and content ids stay
// distinct.
LocalReport record(int i)
{
    LocalReport r;
    r.timestamp = QString::number(1'700'000'000'000LL + i);
    r.board = QStringLiteral("cbse");
    r.language = QStringLiteral("hindi");
    r.classID = QStringLiteral("7");
    r.categoryID = i % 3 == 0 ? QStringLiteral("practice") : QStringLiteral("video_lessons");
    r.contentType = i % 3 == 0 ? QStringLiteral("assessment") : QStringLiteral("video");
    r.contentID = QStringLiteral("c%1").arg(i);
    r.contentName = QStringLiteral("अध्याय %1: भिन्न और दशमलव").arg(i % 40);
    r.time = 61'500 + i;
    r.userID = QStringLiteral("N1_Asha_7");
    r.platformType = QStringLiteral("windows");
    r.mastery = i % 3 == 0 ? 0.46 : 0.0;
    r.topicName = QStringLiteral("भिन्न");
    r.topicID = QStringLiteral("t_fractions");
    r.username = QStringLiteral("Asha Verma");
    r.subjectID = QStringLiteral("maths");
    r.subjectName = QStringLiteral("गणित");
    return r;
}

// Clearing first means a pass starts with exactly `count` records even if an earlier one left
// some. Each key equals its record's timestamp.
void fillStore(int count)
{
    auto &box = Database::getBox<LocalReport>(Boxes::contentReport);
    box.clear();
    for (int i = 0; i < count; ++i)
        box.put(QString::number(1'700'000'000'000LL + i), record(i));
}

void registerBenchmarks()
{
    const std::string measure = "report_sync.pass";
    benchmark::RegisterBenchmark(Bench::velmora(measure).c_str(), [](benchmark::State &state) {
        if (fixture()->port <= 0) {
            state.SkipWithError("the reports stand-in did not start");
            return;
        }
        auto &box = Database::getBox<LocalReport>(Boxes::contentReport);
        for (auto _ : state) {
            state.PauseTiming();
            fillStore(fixture()->records);
            state.ResumeTiming();
            blockingWait(RemoteApiService::syncReports());
            // The rate below assumes that every record was posted, so leftovers would make it too
            // high.
            if (!box.isEmpty())
                state.SkipWithError("records left after the pass");
        }
        state.counters["records"] = fixture()->records;
        // Two routes per record: 10,000 records over two passes count as 40,000 posts, divided by
        // the elapsed time.
        state.counters["posts_per_s"] =
            benchmark::Counter(2.0 * fixture()->records * double(state.iterations()), benchmark::Counter::kIsRate);
        Bench::setGoal(state, 2.0);
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Bench::smoke() ? 1 : 2);

    benchmark::RegisterBenchmark(Bench::reference(measure).c_str(), [](benchmark::State &state) {
        if (fixture()->port <= 0) {
            state.SkipWithError("the reports stand-in did not start");
            return;
        }
        httplib::Client client("127.0.0.1", fixture()->port);
        client.set_keep_alive(true);
        // The client writes a request's head and body apart; with Nagle's rule on, each body
        // waits for the server's delayed acknowledgement (about 40 ms a post).
        client.set_tcp_nodelay(true);
        const httplib::Headers headers{{"Authorization", kAuthorization.toStdString()}};
        // Serialised once, outside the timed loop, so that the reference pays only for sending.
        const std::string body = boost::json::serialize(*ReportUpload::body(record(1), QStringLiteral("APP7"), QStringLiteral("PRJ1")));
        for (auto _ : state) {
            for (int i = 0; i < fixture()->records; ++i) {
                for (const char *kind : {"raw_usage", "raw_usage_unprocessed"}) {
                    // The %2F escapes keep the route a single query value; for i = 0 the first
                    // decodes to /reports/quorvel/raw_usage/NGO3/APP7_75S1700000000000.
                    const std::string target = std::string("/firebase/call/post?firebaseRoute=%2Freports%2Fquorvel%2F") + kind
                        + "%2FNGO3%2FAPP7_75S" + std::to_string(1'700'000'000'000LL + i);
                    const auto answer = client.Post(target, headers, body, "application/json");
                    // An empty result means that no response arrived, so it is tested before the
                    // status is read.
                    if (!answer || answer->status != 200) {
                        state.SkipWithError("a reference post failed");
                        return;
                    }
                }
            }
        }
        state.counters["records"] = fixture()->records;
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Bench::smoke() ? 1 : 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.*=false"));
    const int code = Bench::main(argc, argv, [] {
        fixture() = std::make_unique<Fixture>();
        registerBenchmarks();
    });
    RemoteApiService::resetForTesting();
    Database::resetForTesting();
    fixture().reset();
    return code;
}
