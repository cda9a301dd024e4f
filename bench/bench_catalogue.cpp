// The catalogue load of a large class file: read, decrypt and decode, as the dashboard does at
// every load, beside the openssl tool decrypting the same file as a reference.

#include "config/ConfigReader.h"
#include "services/api/LocalApiService.h"
#include "services/decryption/ContentCipher.h"
#include "services/decryption/DecryptionService.h"
#include "services/manager/PathMgr.h"
#include "util/Json.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

namespace {

const QString kPass = QStringLiteral("bench-pass-phrase");
const QString kIv = QStringLiteral("0123456789abcdef");

// A class file shaped like a real one: subjects → categories → chapters → topics, with Hindi
// and English texts, about `megabytes` MB of JSON.
QByteArray classFile(int megabytes)
{
    boost::json::object subjects;
    const qsizetype target = qsizetype(megabytes) * 1024 * 1024;
    qsizetype size = 0;
    for (int s = 0; size < target; ++s) {
        boost::json::object categories;
        for (const char *category : {"video_lessons", "books_notes", "practice", "worksheets"}) {
            boost::json::array chapters;
            for (int c = 0; c < 12; ++c) {
                boost::json::array topics;
                for (int t = 0; t < 20; ++t) {
                    const std::string id = std::to_string(s) + "_" + std::to_string(c) + "_" + std::to_string(t);
                    topics.push_back(boost::json::object{
                        {"id", id},
                        {"name", "अध्याय " + std::to_string(c + 1) + ": भिन्न और दशमलव – Fractions " + id},
                        {"description", "इस पाठ में हम भिन्न, दशमलव और उनके उपयोग के बारे में सीखेंगे।"},
                        {"offlineLink", "subject" + std::to_string(s) + "/" + id + ".mp4"},
                        {"onlineLink", "https://video.example.org/" + id},
                        {"subject_id", "subject" + std::to_string(s)},
                        {"topic_id", id},
                        {"levels", "3"},
                        {"shortlisted", "false"}});
                    size += 420;
                }
                chapters.push_back(boost::json::object{{"name", "Chapter " + std::to_string(c + 1)}, {"topics", std::move(topics)}});
            }
            categories[category] = std::move(chapters);
        }
        subjects["subject" + std::to_string(s)] = std::move(categories);
    }
    boost::json::object file{{"cbse", boost::json::object{{"hindi", boost::json::object{{"6", boost::json::object{{"subjects", std::move(subjects)}}}}}}}};
    return QByteArray::fromStdString(boost::json::serialize(file));
}

struct Fixture {
    QTemporaryDir dir;
    QString path;
    qint64 plainBytes = 0;
    qint64 fileBytes = 0;

    Fixture()
    {
        const QByteArray json = classFile(30);
        plainBytes = json.size();
        const QByteArray encrypted = ContentCipher::encrypt(json, ContentCipher::deriveKey(kPass), ContentCipher::deriveIv(kIv));
        fileBytes = encrypted.size();
        // A drive holding the class file, as the program finds it.
        const QString tab = dir.filePath(QStringLiteral(".Tarsel_content/offlinetab"));
        QDir().mkpath(tab);
        QFile marker(tab + QStringLiteral("/Tarsel.txt"));
        marker.open(QIODevice::WriteOnly);
        path = tab + QStringLiteral("/Class6hindi.txt");
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(encrypted);
        out.close();
        QCoro::waitFor(PathMgr::setOfflineContentPath(dir.path()));

        Config config;
        config.decpass = kPass;
        config.initvector = kIv;
        config.isEncrypted = true;
        ConfigReader::setConfigForTesting(config);
        QCoro::waitFor(DecryptionService::loadService());
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void report(benchmark::State &state)
{
    state.SetBytesProcessed(state.iterations() * fixture().fileBytes);
    state.counters["file_MB"] = double(fixture().fileBytes) / (1024 * 1024);
    state.counters["json_MB"] = double(fixture().plainBytes) / (1024 * 1024);
}

// What the catalogue load does per class file: the worker reads, decrypts and decodes it.
void BM_CatalogueLoad(benchmark::State &state)
{
    const QString path = fixture().path;
    for (auto _ : state) {
        auto object = QCoro::waitFor(LocalApiService::getDataJSON(path));
        benchmark::DoNotOptimize(object);
    }
    report(state);
}

// Only the cipher (Base64 and AES-256-CBC), on the file already in memory.
void BM_DecryptOnly(benchmark::State &state)
{
    QFile file(fixture().path);
    file.open(QIODevice::ReadOnly);
    const QByteArray text = file.readAll();
    const QByteArray key = ContentCipher::deriveKey(kPass);
    const QByteArray iv = ContentCipher::deriveIv(kIv);
    for (auto _ : state) {
        auto plain = ContentCipher::decrypt(text, key, iv);
        benchmark::DoNotOptimize(plain);
    }
    report(state);
}

// Reference: the openssl tool decrypting the same file (process start included).
void BM_OpensslReference(benchmark::State &state)
{
    const QStringList args{"enc", "-d", "-aes-256-cbc", "-base64", "-A",
                           "-K", QString::fromLatin1(ContentCipher::deriveKey(kPass).toHex()),
                           "-iv", QString::fromLatin1(ContentCipher::deriveIv(kIv).toHex()),
                           "-in", fixture().path, "-out", "/dev/null"};
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), args);
        if (!openssl.waitForFinished(-1) || openssl.exitCode() != 0) {
            state.SkipWithError("openssl failed");
            break;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    report(state);
}

} // namespace

BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecryptOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpensslReference)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
