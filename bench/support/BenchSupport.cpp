#include "BenchSupport.h"

#include <cstring>
#include <vector>

namespace Bench {

namespace {
bool smokeRun = false;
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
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
