// velmora-media serving a large encrypted video on loopback: one sequential read of the whole
// file and 200 random 1 MB ranges (what a player seeking around asks), beside the openssl tool
// decrypting the same cipher text (AES-256-CTR, same key and counter) to /dev/null in the same
// run. Rates are MB of plain video per second; the files are made at run time.
#include "BenchSupport.h"
#include "ServerBench.h"

#include "services/decryption/MediaCipher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// One pass phrase feeds both the key that encrypts the video and the decpass of the service's
// configuration; if the two differed, the service could not decrypt the file.
const QString kPass = QStringLiteral("bench-pass-phrase");

struct Setup {
    QTemporaryDir dir;
    qint64 plainSize = 0;
    QProcess service;
    int port = 0;
    QString body; // the cipher text alone, for openssl
    QByteArray counterHex;
    QByteArray keyHex;

    Setup()
    {
        // Both sizes must stay above the 1 MiB range length, because randomRanges draws its
        // offsets below plainSize - kRange.
        plainSize = Bench::smoke() ? (4 << 20) : (200LL << 20);
        const QString plain = dir.filePath(QStringLiteral("plain.mp4"));
        ServerBench::writeNoise(plain, plainSize, 5);
        const QByteArray key = MediaCipher::deriveKey(kPass);
        const QString encrypted = dir.filePath(QStringLiteral("root/videos/big.mp4"));
        QDir().mkpath(dir.filePath(QStringLiteral("root/videos")));
        MediaCipher::encryptFile(plain, encrypted, key);
        QFile::remove(plain);

        QFile in(encrypted);
        in.open(QIODevice::ReadOnly);
        // Reading the header does two jobs: bytes 5 to 20 give the 16-byte counter block for
        // openssl, and the file position moves to the first byte of cipher text, where the copy
        // below starts. openssl would otherwise decrypt the header as data.
        counterHex = in.read(MediaCipher::kHeaderSize).mid(5, 16).toHex();
        keyHex = key.toHex();
        body = dir.filePath(QStringLiteral("body.bin"));
        QFile out(body);
        out.open(QIODevice::WriteOnly);
        while (!in.atEnd())
            out.write(in.read(4 << 20));
        out.close();

        QFile config(dir.filePath(QStringLiteral("debug.json")));
        config.open(QIODevice::WriteOnly);
        config.write(QStringLiteral(R"({"type":"standalone","reports_base_url":"","backend_base_url":"","is_encrypted":true,"decpass":"%1","initvector":"0123456789abcdef","authorizationToken":"","otpWidgetId":"","otpAuthToken":"","personalAccessTokenVimeo":"","showBoardChip":false,"showSearch":false,"zelto_base_url":""})").arg(kPass).toUtf8());
        // Closed before the service starts, so that the buffered JSON is on disk when the service
        // reads it.
        config.close();
        // The port passed is 0, so the clients must use the one returned here. A result of 0 makes
        // both service benchmarks skip with an error.
        port = ServerBench::startServer(service, QStringLiteral("velmora-media"),
                                         {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--config"), config.fileName()},
                                         dir.filePath(QStringLiteral("root")));
    }
    // The service stops before the members are destroyed, so it no longer serves from the folder
    // when dir removes it.
    ~Setup() { ServerBench::stopServer(service); }
};

Setup &setup()
{
    // Built on the first call. Each benchmark calls setup() before its timing loop, so making and
    // encrypting the files is not timed.
    static Setup instance;
    return instance;
}

void sequentialRead(benchmark::State &state)
{
    Bench::setGoal(state, 2.0);
    auto &s = setup();
    if (!s.port)
        return state.SkipWithError("velmora-media did not start");
    httplib::Client client("127.0.0.1", s.port);
    for (auto _ : state) {
        // The length is compared with the plain size, so an error or a truncated body ends the run
        // instead of counting as a fast read. The content itself is not compared.
        if (ServerBench::fetch(client, "/videos/big.mp4") != s.plainSize)
            return state.SkipWithError("short read");
    }
    state.SetBytesProcessed(state.iterations() * s.plainSize);
}

void randomRanges(benchmark::State &state)
{
    Bench::setGoal(state, 2.0);
    auto &s = setup();
    if (!s.port)
        return state.SkipWithError("velmora-media did not start");
    // In a full run 200 ranges of 1 MiB add up to 209,715,200 bytes, exactly plainSize, which
    // makes the time comparable with one openssl pass. Change the two together. A smoke run asks 5
    // MiB of a 4 MiB file.
    const int ranges = Bench::smoke() ? 5 : 200;
    constexpr qint64 kRange = 1 << 20;
    httplib::Client client("127.0.0.1", s.port);
    client.set_keep_alive(true);
    // The fixed seed gives the same offsets on every run; later iterations continue the sequence.
    QRandomGenerator random(9);
    for (auto _ : state) {
        for (int i = 0; i < ranges; ++i) {
            // bounded() excludes its limit. With the smoke size, first is at most 3,145,727 and
            // the inclusive end 4,194,302, still inside the 4,194,304 bytes, so no range is cut
            // short.
            const qint64 first = random.bounded(s.plainSize - kRange);
            const std::string range = "bytes=" + std::to_string(first) + '-' + std::to_string(first + kRange - 1);
            if (ServerBench::fetch(client, "/videos/big.mp4", range) != kRange)
                return state.SkipWithError("short range");
        }
    }
    state.SetBytesProcessed(state.iterations() * ranges * kRange);
}

// The reference: the openssl tool decrypting the same cipher text, start-up included.
void opensslDecrypt(benchmark::State &state)
{
    // The port is not checked, since this reference needs only the files and runs even when the
    // service did not start.
    auto &s = setup();
    for (auto _ : state) {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-256-ctr"),
                                                  QStringLiteral("-K"), QString::fromLatin1(s.keyHex), QStringLiteral("-iv"),
                                                  QString::fromLatin1(s.counterHex), QStringLiteral("-in"), s.body,
                                                  QStringLiteral("-out"), QStringLiteral("/dev/null")});
        if (!openssl.waitForFinished(120'000) || openssl.exitCode() != 0)
            return state.SkipWithError("openssl failed");
    }
    // Counter mode keeps the length, so the plain size is also the number of cipher bytes
    // decrypted.
    state.SetBytesProcessed(state.iterations() * s.plainSize);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return Bench::main(argc, argv, [] {
        const int iterations = Bench::smoke() ? 1 : 3;
        const auto add = [iterations](const std::string &name, auto run) {
            // Real time is measured because the decryption happens in another process, whose work
            // this process's CPU time would miss.
            benchmark::RegisterBenchmark(name.c_str(), run)->Iterations(iterations)->UseRealTime()->Unit(benchmark::kMillisecond);
        };
        // Both measures move the whole file's bytes through the service, so each compares with
        // the same openssl run.
        add(Bench::velmora("media.sequential_read"), sequentialRead);
        add(Bench::reference("media.sequential_read"), opensslDecrypt);
        add(Bench::velmora("media.random_1MB_ranges"), randomRanges);
        add(Bench::reference("media.random_1MB_ranges"), opensslDecrypt);
    });
}
