// The classroom host as the report relay. Deliveries: 40 PCs at once, each posting its records
// to both routes over a keep-alive connection of its own, to velmora-host (every body committed
// and synced before its 200) beside the same deliveries to the reports stand-in, in the same run.
// Forwarding: the host sends a backlog on to the reports stand-in (rate limit set out of the
// way), beside one keep-alive client posting as many bodies there.
#include "BenchSupport.h"
#include "ServerBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string kToken = "bench-authorization";
const std::string kBody = R"({"timestamp":"1700000000000","board":"cbse","language":"hindi","class":"7","category_id":"video_lessons",)"
                          R"("content_id":"c1","content_name":"Chapter 1: Fractions","time":"61500","user_id":"N1_Asha_7",)"
                          R"("platform_type":"windows","topic_name":"Fractions","topicID":"t_fractions","username":"Asha Verma",)"
                          R"("content_type":"video","subject_id":"maths","subject_name":"Maths","app_id":"APP7","project_id":"PRJ1"})";

int pcs() { return Bench::smoke() ? 4 : 40; }
int recordsEach() { return Bench::smoke() ? 5 : 2'000; }

// Starts a program and reads its output until a line passes `wanted`; the line, or "".
QString startUntil(QProcess &process, const QString &program, const QStringList &arguments,
                   const std::function<bool(const QString &)> &wanted, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setProcessEnvironment(environment);
    process.start(QDir(ServerBench::programDir()).filePath(program), arguments);
    while (process.waitForReadyRead(10'000)) {
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (wanted(line))
                return line;
        }
    }
    return {};
}

struct Fixture {
    QTemporaryDir dir;
    QProcess standins;
    QProcess host;
    QProcess forwarder;
    QString reportsUrl;
    int reportsPort = 0;
    int hostPort = 0;

    void writeSettings(const QString &name, const QByteArray &extra)
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("VELMORA_RELAY_TOKEN=" + QByteArray::fromStdString(kToken) + "\n" + extra);
    }

    static int portOf(const QString &startLine) { return QUrl(startLine.section(u' ', -1)).port(); }

    Fixture()
    {
        QFile config(dir.filePath(QStringLiteral("debug.json")));
        config.open(QIODevice::WriteOnly);
        config.write("{\"authorizationToken\": \"" + QByteArray::fromStdString(kToken) + "\"}");
        config.close();
        QString reportsLine;
        startUntil(standins, QStringLiteral("velmora-standins"),
                   {QStringLiteral("--only"), QStringLiteral("reports"), QStringLiteral("--free-ports"), QStringLiteral("--config"),
                    config.fileName()},
                   [&](const QString &line) {
                       if (line.startsWith(QLatin1String("reports ")))
                           reportsLine = line;
                       return line == QLatin1String("ready");
                   });
        reportsUrl = reportsLine.section(u' ', 1);
        reportsPort = QUrl(reportsUrl).port();
        // Forty PCs of one classroom, all from this machine's address here.
        writeSettings(QStringLiteral("host"), {});
        hostPort = portOf(startUntil(host, QStringLiteral("velmora-host"),
                                     {QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("0"),
                                      QStringLiteral("--per-address"), QStringLiteral("0"), QStringLiteral("--state"),
                                      dir.filePath(QStringLiteral("state")), QStringLiteral("--settings"), dir.filePath(QStringLiteral("host"))},
                                     [](const QString &line) { return line.contains(QLatin1String(" on http://")); }));
    }
    ~Fixture()
    {
        for (QProcess *process : {&host, &forwarder, &standins}) {
            process->terminate();
            if (!process->waitForFinished(10'000))
                process->kill();
        }
    }
};

std::unique_ptr<Fixture> &fixture()
{
    static std::unique_ptr<Fixture> f;
    return f;
}

// Counts the runs: each run's records are new.
int &deliveryRound()
{
    static int round = 0;
    return round;
}

// pcs() clients at once, each posting recordsEach() records to both routes; false when a post
// was not answered 200. `round` keeps each run's records new.
bool deliver(int port, int round)
{
    std::atomic<bool> allTaken = true;
    std::vector<std::thread> clients;
    for (int pc = 0; pc < pcs(); ++pc) {
        clients.emplace_back([&, pc] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            const httplib::Headers headers{{"Authorization", kToken}};
            for (int r = 0; r < recordsEach() && allTaken; ++r) {
                const std::string record = "NGO3%2FPC" + std::to_string(pc) + "_75S" + std::to_string(1'700'000'000'000LL + round * 100'000LL + r);
                for (const char *kind : {"raw_usage", "raw_usage_unprocessed"}) {
                    const auto answer = client.Post("/firebase/call/post?firebaseRoute=%2Freports%2Fquorvel%2F" + std::string(kind) + "%2F" + record,
                                                    headers, kBody, "application/json");
                    if (!answer || answer->status != 200)
                        allTaken = false;
                }
            }
        });
    }
    for (auto &client : clients)
        client.join();
    return allTaken;
}

// CPU time a process has used so far (user and system), in milliseconds; where a server's time
// goes shows beside its rate.
double cpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the command's name, which is in parentheses and may hold spaces.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// pcs() deliver to port while the server's CPU time is counted: server_cpu_us per post.
void measureDeliveries(benchmark::State &state, int port, qint64 serverPid)
{
    const double cpuBefore = cpuMs(serverPid);
    for (auto _ : state) {
        if (!deliver(port, ++deliveryRound()))
            state.SkipWithError("a delivery was not answered 200");
    }
    const double posts = 2.0 * pcs() * recordsEach() * double(state.iterations());
    state.counters["posts_per_s"] = benchmark::Counter(posts, benchmark::Counter::kIsRate);
    state.counters["server_cpu_us"] = (cpuMs(serverPid) - cpuBefore) * 1000.0 / posts;
}

// Rows waiting in the relay's store; -1 when it cannot be read.
long long waitingRows(const QString &storeFile, const char *sql = "SELECT COUNT(*) FROM outbox")
{
    sqlite3 *db = nullptr;
    long long rows = -1;
    if (sqlite3_open_v2(storeFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt *query = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW)
            rows = sqlite3_column_int64(query, 0);
        sqlite3_finalize(query);
    }
    sqlite3_close_v2(db);
    return rows;
}

bool anyWaiting(const QString &storeFile) { return waitingRows(storeFile, "SELECT EXISTS (SELECT 1 FROM outbox)") != 0; }

void registerBenchmarks()
{
    const std::string deliveries = "report_relay.deliveries_40pcs";
    benchmark::RegisterBenchmark(Bench::velmora(deliveries).c_str(), [](benchmark::State &state) {
        if (fixture()->hostPort <= 0)
            return state.SkipWithError("velmora-host did not start");
        measureDeliveries(state, fixture()->hostPort, fixture()->host.processId());
        Bench::setGoal(state, 2.0);
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    benchmark::RegisterBenchmark(Bench::reference(deliveries).c_str(), [](benchmark::State &state) {
        if (fixture()->reportsPort <= 0)
            return state.SkipWithError("the reports stand-in did not start");
        measureDeliveries(state, fixture()->reportsPort, fixture()->standins.processId());
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

    // The backlog the deliveries left: a second host on the same store forwards it.
    const std::string forwarding = "report_relay.forwarding";
    benchmark::RegisterBenchmark(Bench::velmora(forwarding).c_str(), [](benchmark::State &state) {
        Fixture &f = *fixture();
        const QString store = f.dir.filePath(QStringLiteral("state/reports.sqlite"));
        const long long backlog = waitingRows(store);
        f.host.terminate();
        f.host.waitForFinished(10'000);
        if (backlog <= 0)
            return state.SkipWithError("no backlog to forward");
        f.writeSettings(QStringLiteral("forwarder"), "VELMORA_REPORTS_URL=" + f.reportsUrl.toUtf8() + "\nVELMORA_FORWARD_PER_SECOND=1000000\n");
        for (auto _ : state) {
            startUntil(f.forwarder, QStringLiteral("velmora-host"),
                       {QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("0"),
                        QStringLiteral("--state"), f.dir.filePath(QStringLiteral("state")), QStringLiteral("--settings"),
                        f.dir.filePath(QStringLiteral("forwarder"))},
                       [](const QString &line) { return line.contains(QLatin1String(" on http://")); });
            // Looked at now and then: each look reads the store the forwarder is working on.
            while (anyWaiting(store))
                QThread::msleep(100);
        }
        state.counters["posts"] = double(backlog);
        state.counters["posts_per_s"] = benchmark::Counter(double(backlog) * double(state.iterations()), benchmark::Counter::kIsRate);
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    benchmark::RegisterBenchmark(Bench::reference(forwarding).c_str(), [](benchmark::State &state) {
        httplib::Client client("127.0.0.1", fixture()->reportsPort);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        const httplib::Headers headers{{"Authorization", kToken}};
        const long long posts = 2LL * pcs() * recordsEach();
        for (auto _ : state) {
            for (long long i = 0; i < posts; ++i) {
                const auto answer = client.Post("/firebase/call/post?firebaseRoute=%2Freports%2Fquorvel%2Fraw_usage%2FNGO3%2FREF_75S" +
                                                    std::to_string(1'800'000'000'000LL + i),
                                                headers, kBody, "application/json");
                if (!answer || answer->status != 200)
                    return state.SkipWithError("a reference post failed");
            }
        }
        state.counters["posts_per_s"] = benchmark::Counter(double(posts) * double(state.iterations()), benchmark::Counter::kIsRate);
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int code = Bench::main(argc, argv, [] {
        fixture() = std::make_unique<Fixture>();
        registerBenchmarks();
    });
    fixture().reset();
    return code;
}
