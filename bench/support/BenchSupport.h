#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <string_view>

// What every benchmark of bench/ shares (the convention is written up in bench/README.md):
//
// - Names: a measure is a pair of runs, "<measure>/velmora" and "<measure>/reference", the
//   reference measured in the same run of the same program. scripts/bench prints one row per
//   measure with both figures and their ratio.
// - Figures: a run's figure is its time, unless it sets the counter "figure" (memory, sizes);
//   its label then names the unit.
// - Goals: the velmora run of a measure may set the counter "goal", the largest acceptable
//   ratio velmora / reference.
// - Smoke: started with --smoke, a benchmark builds tiny inputs and runs one iteration of each
//   run; the test suite runs every benchmark that way, so one that hangs or crashes fails there.
namespace Bench {

// The body of a benchmark's main(): takes --smoke out of the arguments (then each run stops after
// one iteration), hands the rest to Google Benchmark, runs setUp (which builds the inputs; it
// may ask smoke()) and then the registered benchmarks, shown as the console table (a JSON report
// goes to --benchmark_out). Returns the exit code: 1 when a run failed (SkipWithError). A Qt
// application object, where one is needed, is made by the caller before.
int main(int argc, char **argv, const std::function<void()> &setUp = {});
// Whether this is a smoke run: inputs as small as still exercise every path.
bool smoke();

std::string velmora(std::string_view measure);
std::string reference(std::string_view measure);

// Sets the goal on the velmora run of a measure.
void setGoal(benchmark::State &state, double largestRatio);
// Reports a figure that is not a time (its unit in the label, e.g. "MB").
void setFigure(benchmark::State &state, double value, const std::string &unit);

} // namespace Bench
