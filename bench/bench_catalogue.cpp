// The catalogue load, which runs at start-up and at every dashboard refresh, on classroom PCs
// that are often old: a class file of tens of MB read, decrypted and decoded, and the whole
// catalogue (class file, search file and the small files) loaded as the dashboard loads it.
// Reference: the openssl tool decrypting the same files in the same run.

#include "BenchSupport.h"

#include "config/ConfigReader.h"
#include "config/Environment.h"
#include "models/User.h"
#include "services/api/LocalApiService.h"
#include "services/database/Database.h"
#include "services/decryption/ContentCipher.h"
#include "services/decryption/DecryptionService.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/PathMgr.h"
#include "services/manager/SearchIndex.h"
#include "services/manager/UserMgr.h"
#include "util/BlockingWait.h"
#include "util/Json.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>

#include <boost/json.hpp>

#include <memory>

namespace {

const QString kPass = QStringLiteral("bench-pass-phrase");
const QString kIv = QStringLiteral("0123456789abcdef");

// A content item as class and search files hold them, with Hindi and English texts.
boost::json::object topic(const std::string &subject, const std::string &id, int chapter)
{
    return {{"id", id},
            {"name", "अध्याय " + std::to_string(chapter + 1) + ": भिन्न और दशमलव – Fractions " + id},
            {"description", "इस पाठ में हम भिन्न, दशमलव और उनके उपयोग के बारे में सीखेंगे।"},
            {"offlineLink", subject + "/" + id + ".mp4"},
            {"onlineLink", "https://video.example.org/" + id},
            {"subject_id", subject},
            {"topic_id", id},
            {"levels", "3"},
            {"shortlisted", "false"}};
}

// A class file: board → language → class → subjects → categories → chapters → topics, about
// `bytes` of JSON.
QByteArray classFile(qsizetype bytes)
{
    boost::json::object subjects;
    qsizetype size = 0;
    for (int s = 0; size < bytes; ++s) {
        const std::string subject = "subject" + std::to_string(s);
        boost::json::object categories;
        for (const char *category : {"video_lessons", "books_notes", "practice", "worksheets"}) {
            boost::json::array chapters;
            for (int c = 0; c < 12 && size < bytes; ++c) {
                boost::json::array topics;
                for (int t = 0; t < 20; ++t) {
                    topics.push_back(topic(subject, std::to_string(s) + "_" + std::to_string(c) + "_" + std::to_string(t), c));
                    size += 420;
                }
                chapters.push_back(boost::json::object{{"name", "Chapter " + std::to_string(c + 1)}, {"topics", std::move(topics)}});
            }
            categories[category] = std::move(chapters);
        }
        subjects[subject] = std::move(categories);
    }
    boost::json::object cls{{"subjects", std::move(subjects)}};
    boost::json::object language{{"6", std::move(cls)}};
    boost::json::object board{{"english", std::move(language)}};
    boost::json::object file{{"cbse", std::move(board)}};
    return QByteArray::fromStdString(boost::json::serialize(file));
}

// A search file: board → language → list of parts, each entry text → category → items.
QByteArray searchFile(qsizetype bytes)
{
    boost::json::array parts;
    qsizetype size = 0;
    for (int p = 0; size < bytes; ++p) {
        boost::json::object part;
        for (int e = 0; e < 200 && size < bytes; ++e) {
            const std::string id = std::to_string(p) + "_" + std::to_string(e);
            boost::json::array items;
            for (int i = 0; i < 3; ++i)
                items.push_back(topic("subject" + std::to_string(e % 7), id + "_" + std::to_string(i), e % 12));
            part["fractions and decimals " + id] = boost::json::object{{"video_lessons", std::move(items)}};
            size += 1300;
        }
        parts.push_back(std::move(part));
    }
    boost::json::object board{{"english", std::move(parts)}};
    boost::json::object file{{"cbse", std::move(board)}};
    return QByteArray::fromStdString(boost::json::serialize(file));
}

struct Fixture {
    QTemporaryDir dir;
    QString classPath;
    QString searchPath;
    qint64 classBytes = 0;

    Fixture()
    {
        // The program's own store, in a folder of the run: choosing the content folder stores it.
        Environment::setLocalDataDirectoryForTesting(dir.filePath(QStringLiteral("localdata")));
        Database::loadAdapters();
        Config config;
        config.decpass = kPass;
        config.initvector = kIv;
        config.isEncrypted = true;
        ConfigReader::setConfigForTesting(config);
        blockingWait(DecryptionService::loadService());

        // A drive as the program finds it: the class of the issue's measurement, 43 MB of cipher
        // text, and a search file of half that; the small catalogue files.
        const qsizetype mb = 1024 * 1024;
        const QString tab = dir.filePath(QStringLiteral("drive/.Tarsel_content/offlinetab"));
        QDir().mkpath(tab);
        write(tab + QStringLiteral("/Tarsel.txt"), "marker", false);
        classPath = tab + QStringLiteral("/Class6english.txt");
        searchPath = tab + QStringLiteral("/Class6_search.txt");
        classBytes = write(classPath, classFile(Bench::smoke() ? mb / 4 : 32 * mb), true);
        write(searchPath, searchFile(Bench::smoke() ? mb / 8 : 16 * mb), true);
        write(tab + QStringLiteral("/allsubjects.txt"),
              R"({"cbse": {"english": {"subjects": {"6": [{"id": "subject0", "name": "Maths", "short_name": "Maths", "icon": "", "color": "#166B3F"}]}}}})",
              true);
        write(tab + QStringLiteral("/BoardsDB.txt"), R"({"Boards": {"english": [{"id": "cbse", "name": "CBSE"}]}})", true);
        write(tab + QStringLiteral("/classes.txt"), R"({"cbse": {"english": [{"id": "6", "name": "Class 6"}]}})", true);
        write(tab + QStringLiteral("/LanguageDB.txt"), R"({"cbse": {"6": {"Name": ["english-English"]}}})", true);
        write(tab + QStringLiteral("/Streams.txt"), R"({"cbse": {}})", true);
        write(tab + QStringLiteral("/AppLanguage.txt"), R"({"Language": {"name": "english"}})", true);

        blockingWait(PathMgr::setOfflineContentPath(dir.filePath(QStringLiteral("drive"))));
        UserMgr::replaceUser(User{}.copyWith({.id = QStringLiteral("bench"),
                                              .boardID = QStringLiteral("cbse"),
                                              .classID = QStringLiteral("6"),
                                              .language = QStringLiteral("english")}));
    }

    static qint64 write(const QString &path, const QByteArray &plain, bool encrypt)
    {
        const QByteArray content =
            encrypt ? ContentCipher::encrypt(plain, ContentCipher::deriveKey(kPass), ContentCipher::deriveIv(kIv)) : plain;
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
            qFatal("Cannot write %s", qPrintable(path));
        return content.size();
    }
};

std::unique_ptr<Fixture> &fixture()
{
    static std::unique_ptr<Fixture> f;
    return f;
}

// The openssl tool decrypting the files one after the other, process start included; the
// elapsed time, or a negative value when it failed.
double opensslSeconds(const QStringList &files)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString &file : files) {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"enc", "-d", "-aes-256-cbc", "-base64", "-A", "-K",
                       QString::fromLatin1(ContentCipher::deriveKey(kPass).toHex()), "-iv",
                       QString::fromLatin1(ContentCipher::deriveIv(kIv).toHex()), "-in", file, "-out", "/dev/null"});
        if (!openssl.waitForFinished(-1) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
            return -1;
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

void reference(benchmark::State &state, const QStringList &files)
{
    for (auto _ : state) {
        const double seconds = opensslSeconds(files);
        if (seconds < 0) {
            state.SkipWithError("openssl failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void registerBenchmarks()
{
    const std::string classFileMeasure = "catalogue.class_file";
    // One class file as the catalogue load reads it: from the drive, on a worker.
    benchmark::RegisterBenchmark(Bench::velmora(classFileMeasure).c_str(), [](benchmark::State &state) {
        for (auto _ : state) {
            auto object = blockingWait(LocalApiService::getDataJSON(fixture()->classPath));
            benchmark::DoNotOptimize(object);
            // Freeing the tree is not part of reading it (the program frees replaced maps on a
            // worker, while the pupil goes on).
            state.PauseTiming();
            Json::replace(object, {});
            state.ResumeTiming();
        }
        state.counters["file_MB"] = double(fixture()->classBytes) / (1024 * 1024);
        Bench::setGoal(state, 2.0);
    })->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark(Bench::reference(classFileMeasure).c_str(), [](benchmark::State &state) {
        reference(state, {fixture()->classPath});
    })->Unit(benchmark::kMillisecond)->UseManualTime();

    // The whole catalogue as the dashboard loads it (the large files read side by side), against
    // openssl decrypting the two large files one after the other.
    const std::string loadMeasure = "catalogue.load";
    benchmark::RegisterBenchmark(Bench::velmora(loadMeasure).c_str(), [](benchmark::State &state) {
        for (auto _ : state) {
            const bool installed = blockingWait(ContentMgr::initContent());
            benchmark::DoNotOptimize(installed);
            // A load leaves work to other threads (the pupil's search map merged, search.merge in
            // bench_search; the replaced maps freed). It ends before the next load, untimed: a
            // pupil's load is not followed by another at once, and the next would share the cores.
            state.PauseTiming();
            try {
                (void)blockingWait(SearchIndex::merged());
            } catch (const std::exception &) {
                // No pupil's selection in this fixture's store is no fault of the load.
            }
            QThreadPool::globalInstance()->waitForDone();
            state.ResumeTiming();
        }
        Bench::setGoal(state, 2.0);
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(Bench::reference(loadMeasure).c_str(), [](benchmark::State &state) {
        reference(state, {fixture()->classPath, fixture()->searchPath});
    })->Unit(benchmark::kMillisecond)->UseManualTime();

    // Where the class file's time goes: the cipher alone (Base64 and AES, the file in memory).
    benchmark::RegisterBenchmark(Bench::velmora("catalogue.cipher_only").c_str(), [](benchmark::State &state) {
        QFile file(fixture()->classPath);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the class file");
            return;
        }
        const QByteArray text = file.readAll();
        const QByteArray key = ContentCipher::deriveKey(kPass);
        const QByteArray iv = ContentCipher::deriveIv(kIv);
        for (auto _ : state) {
            qsizetype plainBytes = 0;
            ContentCipher::Decryptor decryptor(key, iv, [&](const char *, std::size_t size) { plainBytes += qsizetype(size); });
            decryptor.write(text.constData(), std::size_t(text.size()));
            if (!decryptor.finish())
                state.SkipWithError("the class file does not decrypt");
            benchmark::DoNotOptimize(plainBytes);
        }
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program's developer log would only repeat what the benchmark does.
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.*=false"));
    const int code = Bench::main(argc, argv, [] {
        fixture() = std::make_unique<Fixture>();
        registerBenchmarks();
    });
    fixture().reset();
    return code;
}
