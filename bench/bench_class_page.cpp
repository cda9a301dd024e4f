// The teacher's class page on a full term of a class: 40 pupils × 5,000 usage records in the
// host's report store (200,000 rows, six subjects, a quarter of them practice). Measured: the
// class view's answer as the teacher's browser waits for it, from the real velmora-host over
// loopback (signed in; the store read, the pupils and their topics folded, the JSON written).
// Reference: one plain SQLite pass over the same store (SELECT COUNT(*), SUM(time_ms)), the
// least any class total costs. Detail rows: one pupil's view (5,000 records, charts and
// tables), and the class view built in-process without HTTP.
#include "BenchSupport.h"
#include "ServerBench.h"

#include "ClassReports.h"
#include "StoreReader.h"
#include "UsageStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>

namespace {

const QByteArray kPassword = "bench teacher password";

struct Fixture {
    QTemporaryDir dir;
    QProcess host;
    int port = 0;
    int pupils = 0;
    int perPupil = 0;
    std::string cookie;

    QString state() const { return dir.filePath(QStringLiteral("state")); }
    QString store() const { return QDir(state()).filePath(QStringLiteral("reports.sqlite")); }

    Fixture()
    {
        pupils = Bench::smoke() ? 3 : 40;
        perPupil = Bench::smoke() ? 50 : 5'000;
        QDir().mkpath(dir.filePath(QStringLiteral("drive/.Tarsel_content")));
        QDir().mkpath(state());
        const char *subjects[] = {"maths", "science", "english", "hindi", "social", "evs"};
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        std::vector<UsageRecord> records;
        records.reserve(size_t(pupils * perPupil));
        for (int p = 0; p < pupils; ++p) {
            for (int r = 0; r < perPupil; ++r) {
                const QString subject = QLatin1String(subjects[(p + r) % 6]);
                const bool practice = r % 4 == 0;
                const int topic = (r / 4) % 30;
                records.push_back({QStringLiteral("PC-%1").arg(p, 2, 10, QLatin1Char('0')), QStringLiteral("u%1").arg(p),
                                   QStringLiteral("Pupil %1").arg(p), QString::number(6 + p % 2), subject, subject.toUpper(),
                                   practice ? QStringLiteral("practice") : QStringLiteral("video"),
                                   practice ? QStringLiteral("assessment") : QStringLiteral("video"),
                                   QStringLiteral("%1-%2").arg(subject).arg(practice ? topic : r % 200),
                                   QStringLiteral("Item %1").arg(r % 200), practice ? QStringLiteral("Topic %1").arg(topic) : QString(),
                                   60'000 + (r * 7919) % 600'000,
                                   practice ? std::optional<qint64>((r * 37) % 101) : std::nullopt, {}, {},
                                   // Over the last 180 days, each pupil's records a minute apart at least.
                                   now - qint64(r) * 3'100'000 - p});
            }
        }
        writeUsage(store(), records);
        QProcess set;
        set.start(QDir(ServerBench::programDir()).filePath(QStringLiteral("velmora-host")),
                  {QStringLiteral("--set-teacher-password"), QStringLiteral("--state"), state()});
        set.write(kPassword + '\n');
        set.closeWriteChannel();
        set.waitForFinished(60'000);
        port = ServerBench::startServer(host, QStringLiteral("velmora-host"),
                                        {QStringLiteral("--drive"), dir.filePath(QStringLiteral("drive")), QStringLiteral("--listen"),
                                         QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("0"),
                                         QStringLiteral("--state"), state()});
        httplib::Client client("127.0.0.1", port);
        const auto answer = client.Post("/class/api/signin", "{\"password\": \"" + kPassword.toStdString() + "\"}", "application/json");
        if (answer && answer->status == 204) {
            const std::string setCookie = answer->get_header_value("Set-Cookie");
            cookie = setCookie.substr(0, setCookie.find(';'));
        }
    }
    ~Fixture() { ServerBench::stopServer(host); }
};

std::unique_ptr<Fixture> &fixture()
{
    static std::unique_ptr<Fixture> instance;
    return instance;
}

void answerTime(benchmark::State &state, const std::string &target)
{
    httplib::Client client("127.0.0.1", fixture()->port);
    client.set_keep_alive(true);
    client.set_read_timeout(60, 0);
    const httplib::Headers headers{{"Cookie", fixture()->cookie}};
    size_t bytes = 0;
    for (auto _ : state) {
        const auto answer = client.Get(target, headers);
        if (!answer || answer->status != 200) {
            state.SkipWithError("the class page did not answer 200");
            break;
        }
        bytes = answer->body.size();
    }
    state.counters["answer_kB"] = double(bytes) / 1024.0;
    state.counters["records"] = double(fixture()->pupils) * fixture()->perPupil;
}

void registerBenchmarks()
{
    benchmark::RegisterBenchmark(Bench::velmora("class_page.class_view").c_str(), [](benchmark::State &state) {
        answerTime(state, "/class/api/class");
        // The teacher waits for it: well under a second on a weak host, which is about twenty
        // plain passes over the store.
        Bench::setGoal(state, 20.0);
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(Bench::reference("class_page.class_view").c_str(), [](benchmark::State &state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(fixture()->store().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        qint64 total = 0;
        for (auto _ : state) {
            sqlite3_stmt *query = nullptr;
            sqlite3_prepare_v2(db, "SELECT COUNT(*), SUM(time_ms) FROM usage", -1, &query, nullptr);
            if (sqlite3_step(query) == SQLITE_ROW)
                total = sqlite3_column_int64(query, 1);
            sqlite3_finalize(query);
            benchmark::DoNotOptimize(total);
        }
        sqlite3_close(db);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(Bench::velmora("class_page.pupil_view").c_str(), [](benchmark::State &state) {
        answerTime(state, "/class/api/pupil?pc=PC-00&user=u0");
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(Bench::velmora("class_page.class_view_in_process").c_str(), [](benchmark::State &state) {
        for (auto _ : state) {
            const ClassPage::StoreReader store(fixture()->store());
            const auto view = ClassPage::buildView(store, QStringLiteral("class"), [](const char *) { return QString(); },
                                                   QDateTime::currentMSecsSinceEpoch());
            benchmark::DoNotOptimize(QJsonDocument(ClassPage::toJson(*view)).toJson(QJsonDocument::Compact));
        }
    })->Unit(benchmark::kMillisecond);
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
