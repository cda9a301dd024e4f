// One search over the search index of a large class: 100,000 entries (titles of realistic
// length, English and Hindi), a query matching about one entry in fifty. velmora's figure is the
// search as the search screen runs it, less its fixed 200 ms pause: the matching and the items of
// the matches built on the worker, over the search map merged once per catalogue. Reference:
// `grep -F -c` counting the same query over the same entry texts (one per line, from a file in
// the page cache), process start included, in the same run.

#include "BenchSupport.h"

#include "LargeSearchIndex.h"

#include "models/User.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/SearchIndex.h"
#include "services/manager/UserMgr.h"
#include "state/search/SearchResultsParser.h"
#include "util/BlockingWait.h"
#include "util/Json.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {

struct Fixture {
    int entries = Bench::smoke() ? 2'000 : 100'000;
    QTemporaryDir dir;
    QString linesPath;
    // The pupil's merged search map, as the search screen keeps it between queries.
    std::shared_ptr<const boost::json::object> merged;

    Fixture()
    {
        User pupil;
        pupil.boardID = QStringLiteral("cbse");
        pupil.language = QStringLiteral("english");
        pupil.classID = QStringLiteral("7");
        UserMgr::replaceUser(pupil);
        ContentMgr::installSearchFileForTesting(Json::parseObject(LargeSearchIndex::searchFile(entries)));
        merged = blockingWait(SearchIndex::merged());
        linesPath = dir.filePath(QStringLiteral("entries.txt"));
        QFile lines(linesPath);
        if (lines.open(QIODevice::WriteOnly))
            lines.write(LargeSearchIndex::entryLines(entries));
    }
};

std::unique_ptr<Fixture> &fixture()
{
    static std::unique_ptr<Fixture> f;
    return f;
}

// grep's elapsed time, or a negative value when it failed; `count` receives its answer.
double grepSeconds(const QString &query, int &count)
{
    QElapsedTimer timer;
    timer.start();
    QProcess grep;
    grep.start(QStringLiteral("grep"), {QStringLiteral("-F"), QStringLiteral("-c"), QStringLiteral("--"), query, fixture()->linesPath});
    if (!grep.waitForFinished(-1) || grep.exitStatus() != QProcess::NormalExit || grep.exitCode() > 1)
        return -1;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    count = grep.readAllStandardOutput().trimmed().toInt();
    return seconds;
}

void registerQuery(const std::string &measure, const QString &query)
{
    benchmark::RegisterBenchmark(Bench::velmora(measure).c_str(), [query](benchmark::State &state) {
        qsizetype results = 0;
        for (auto _ : state) {
            // A query as the search screen runs it: on the merged map it keeps for the
            // catalogue (merging is the once-per-catalogue detail row "search.merge"), in the
            // worker as parseSearchResultsInBackground runs it, waited for on its future (a
            // blocking wait on the coroutine returned a broken result with this large a worker).
            auto worker = QtConcurrent::run([map = fixture()->merged, query] {
                return SearchResultsParser::decodeSearchJSONandParse(*map, query);
            });
            const SearchResult result = worker.result();
            results = result.results.size();
            benchmark::DoNotOptimize(results);
        }
        if (results == 0)
            state.SkipWithError("the query found nothing");
        state.counters["results"] = double(results);
        state.counters["entries"] = double(fixture()->entries);
        Bench::setGoal(state, 4.0);
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(Bench::reference(measure).c_str(), [query](benchmark::State &state) {
        int count = 0;
        for (auto _ : state) {
            const double seconds = grepSeconds(query, count);
            if (seconds < 0) {
                state.SkipWithError("grep failed");
                break;
            }
            state.SetIterationTime(seconds);
        }
        state.counters["matching_lines"] = count;
    })->Unit(benchmark::kMillisecond)->UseManualTime();
}

void registerBenchmarks()
{
    registerQuery("search.query_english", LargeSearchIndex::englishQuery());
    registerQuery("search.query_hindi", LargeSearchIndex::hindiQuery());

    // The first search after a catalogue load, started when a pupil could have reached the search
    // screen and typed a word (two seconds after the load): from the query to its result, the
    // search map awaited as the search screen awaits it. Reference: the same query on the map
    // ready, as every later search runs. The merge runs in the background from the load on, so
    // the first search should cost what any other does.
    const std::string first = "search.first_query";
    benchmark::RegisterBenchmark(Bench::velmora(first).c_str(), [](benchmark::State &state) {
        const QByteArray file = LargeSearchIndex::searchFile(fixture()->entries);
        for (auto _ : state) {
            state.PauseTiming();
            ContentMgr::installSearchFileForTesting(Json::parseObject(file));
            QThread::msleep(2000);
            state.ResumeTiming();
            auto map = blockingWait(SearchIndex::merged());
            auto worker = QtConcurrent::run([map, query = LargeSearchIndex::englishQuery()] {
                return SearchResultsParser::decodeSearchJSONandParse(*map, query);
            });
            benchmark::DoNotOptimize(worker.result().results.size());
        }
        Bench::setGoal(state, 1.5);
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Bench::smoke() ? 1 : 3);
    benchmark::RegisterBenchmark(Bench::reference(first).c_str(), [](benchmark::State &state) {
        for (auto _ : state) {
            auto worker = QtConcurrent::run([map = fixture()->merged, query = LargeSearchIndex::englishQuery()] {
                return SearchResultsParser::decodeSearchJSONandParse(*map, query);
            });
            benchmark::DoNotOptimize(worker.result().results.size());
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime();

    // Where the time goes: merging the index parts into the search map (on a worker, once per
    // catalogue and pupil's selection, right after the load), and the matching and building
    // alone, without the worker thread.
    benchmark::RegisterBenchmark(Bench::velmora("search.merge").c_str(), [](benchmark::State &state) {
        for (auto _ : state) {
            auto searchMap = ContentMgr::extractSearchContent(*ContentMgr::classSearchMap);
            benchmark::DoNotOptimize(searchMap);
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(Bench::velmora("search.match").c_str(), [](benchmark::State &state) {
        for (auto _ : state) {
            auto result = SearchResultsParser::decodeSearchJSONandParse(*fixture()->merged, LargeSearchIndex::englishQuery());
            benchmark::DoNotOptimize(result);
        }
    })->Unit(benchmark::kMillisecond);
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
    fixture().reset();
    return code;
}
