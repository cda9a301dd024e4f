// velmora-host under a classroom's load on loopback: 50 clients at once, each on its own kept-alive
// connection, reading whole data files and random 1 MB ranges of a large media file, beside
// nginx (Debian's nginx-light, started here on a free loopback port with a generated
// configuration) serving the same files to the same load in the same run. Counters: requests
// per second and MB per second. The files are made at run time.
#include "BenchSupport.h"
#include "ServerBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <unistd.h>
#include <thread>
#include <vector>

namespace {

constexpr int kClients = 50;
constexpr int kDataFiles = 20;
constexpr qint64 kRange = 1 << 20;

struct Setup {
    QTemporaryDir dir;
    qint64 mediaSize = 0;
    QProcess host;
    QProcess nginx;
    int hostPort = 0;
    int nginxPort = 0;
    QString nginxError;

    QString root() const { return dir.filePath(QStringLiteral("drive/.Tarsel_content")); }

    Setup()
    {
        mediaSize = Bench::smoke() ? (8 << 20) : (200LL << 20);
        ServerBench::writeNoise(root() + QStringLiteral("/multimediaE/big.mp4"), mediaSize, 1);
        for (int i = 0; i < kDataFiles; ++i)
            ServerBench::writeNoise(root() + QStringLiteral("/offlinetab/Class%1english.txt").arg(i), 64 * 1024 * (1 + i % 8), quint32(100 + i));
        ServerBench::writeNoise(root() + QStringLiteral("/offlinetab/Tarsel.txt"), 0, 0);
        hostPort = ServerBench::startServer(host, QStringLiteral("velmora-host"),
                                             {QStringLiteral("--drive"), dir.filePath(QStringLiteral("drive")),
                                              QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("0"),
                                              // Every client is on this machine, as nginx takes them.
                                              QStringLiteral("--per-address"), QStringLiteral("0")});
        startNginx();
    }
    ~Setup()
    {
        ServerBench::stopServer(host);
        ServerBench::stopServer(nginx);
    }

    void startNginx()
    {
        const QString binary = QStandardPaths::findExecutable(QStringLiteral("nginx"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        if (binary.isEmpty()) {
            nginxError = QStringLiteral("nginx is not installed (nginx-light)");
            return;
        }
        nginxPort = ServerBench::freePort();
        const QString prefix = dir.filePath(QStringLiteral("nginx"));
        QDir().mkpath(prefix + QStringLiteral("/logs"));
        // The same kind of set-up as velmora-host: files as they are, kept-alive connections,
        // no request log; two workers for the machine's cores.
        const QString config = QStringLiteral(R"(
daemon off;
master_process on;
worker_processes 2;
%1
pid %2/nginx.pid;
error_log %2/logs/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  keepalive_requests 1000;
  default_type application/octet-stream;
  client_body_temp_path %2/body;
  proxy_temp_path %2/proxy;
  fastcgi_temp_path %2/fastcgi;
  uwsgi_temp_path %2/uwsgi;
  scgi_temp_path %2/scgi;
  server {
    listen 127.0.0.1:%3;
    root %4;
  }
}
)").arg(geteuid() == 0 ? QStringLiteral("user root;") : QString(), prefix).arg(nginxPort).arg(root());
        QFile file(prefix + QStringLiteral("/nginx.conf"));
        file.open(QIODevice::WriteOnly);
        file.write(config.toUtf8());
        file.close();
        nginx.setProcessChannelMode(QProcess::ForwardedChannels);
        nginx.start(binary, {QStringLiteral("-p"), prefix, QStringLiteral("-c"), file.fileName()});
        for (int i = 0; i < 100; ++i) {
            httplib::Client probe("127.0.0.1", nginxPort);
            if (ServerBench::fetch(probe, "/offlinetab/Class0english.txt") > 0)
                return;
            QThread::msleep(50);
        }
        nginxError = QStringLiteral("nginx did not answer");
    }
};

Setup &setup()
{
    static Setup instance;
    return instance;
}

// kClients threads, each its own kept-alive client doing `perClient` requests: every other one a
// whole data file, the others a random 1 MB range of the media file.
void classroomLoad(benchmark::State &state, int port, const std::function<std::string(const QString &)> &target)
{
    auto &s = setup();
    const int perClient = Bench::smoke() ? 2 : 40;
    std::atomic<qint64> bytes = 0;
    std::atomic<int> failures = 0;
    for (auto _ : state) {
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                QRandomGenerator random(quint32(c + 1));
                for (int r = 0; r < perClient; ++r) {
                    qint64 got = 0;
                    if (r % 2 == 0) {
                        got = ServerBench::fetch(client, target(QStringLiteral("offlinetab/Class%1english.txt").arg(random.bounded(kDataFiles))));
                    } else {
                        const qint64 first = random.bounded(s.mediaSize - kRange);
                        got = ServerBench::fetch(client, target(QStringLiteral("multimediaE/big.mp4")),
                                                  "bytes=" + std::to_string(first) + '-' + std::to_string(first + kRange - 1));
                    }
                    if (got < 0)
                        ++failures;
                    else
                        bytes += got;
                }
            });
        }
        for (auto &client : clients)
            client.join();
    }
    if (failures)
        return state.SkipWithError("some requests failed");
    const double requests = double(state.iterations()) * kClients * perClient;
    state.counters["requests_per_s"] = benchmark::Counter(requests, benchmark::Counter::kIsRate);
    state.counters["MB_per_s"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsRate);
}

void velmoraHost(benchmark::State &state)
{
    Bench::setGoal(state, 1.5);
    if (!setup().hostPort)
        return state.SkipWithError("velmora-host did not start");
    classroomLoad(state, setup().hostPort, [](const QString &name) {
        return "/auth/generic/offline/file?file_name=" + QUrl::toPercentEncoding(name).toStdString();
    });
}

void nginxReference(benchmark::State &state)
{
    if (!setup().nginxError.isEmpty())
        return state.SkipWithError(qPrintable(setup().nginxError));
    classroomLoad(state, setup().nginxPort, [](const QString &name) { return '/' + name.toStdString(); });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return Bench::main(argc, argv, [] {
        const int iterations = Bench::smoke() ? 1 : 3;
        benchmark::RegisterBenchmark(Bench::velmora("host.50_clients").c_str(), velmoraHost)->Iterations(iterations)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Bench::reference("host.50_clients").c_str(), nginxReference)->Iterations(iterations)->UseRealTime()->Unit(benchmark::kMillisecond);
    });
}
