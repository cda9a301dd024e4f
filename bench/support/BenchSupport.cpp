#include "BenchSupport.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>
#include <vector>

namespace Bench {

namespace {
bool smokeRun = false;

// The console table, remembering whether a run failed (SkipWithError): the process then ends
// with a failure, so the smoke test of a benchmark that cannot measure fails.
class Reporter : public benchmark::ConsoleReporter {
public:
    // Colours only for a terminal: the table also lands in logs.
    Reporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            failed = failed || run.error_occurred;
        ConsoleReporter::ReportRuns(runs);
    }
    bool failed = false;
};
} // namespace

int main(int argc, char **argv, const std::function<void()> &setUp)
{
    std::vector<char *> arguments;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--smoke") == 0)
            smokeRun = true;
        else
            arguments.push_back(argv[i]);
    }
    // One iteration: the runner stops as soon as a run took longer than the minimum time, and
    // every run takes longer than a microsecond.
    static char minTime[] = "--benchmark_min_time=0.000001";
    static char repetitions[] = "--benchmark_repetitions=1";
    if (smokeRun) {
        arguments.push_back(minTime);
        arguments.push_back(repetitions);
    }
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    if (setUp)
        setUp();
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}

bool smoke() { return smokeRun; }

std::string velmora(std::string_view measure) { return std::string(measure) + "/velmora"; }
std::string reference(std::string_view measure) { return std::string(measure) + "/reference"; }

void setGoal(benchmark::State &state, double largestRatio) { state.counters["goal"] = largestRatio; }

void setFigure(benchmark::State &state, double value, const std::string &unit)
{
    state.counters["figure"] = value;
    state.SetLabel(unit);
}

} // namespace Bench
