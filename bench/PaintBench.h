#pragma once
// What the paint benchmarks share: Qt without a display, Google Benchmark with the medians kept for a
// summary, and a callgrind mode that runs each case a fixed number of times between client requests,
// for instruction counts that repeat exactly (the *_callgrind.sh scripts run it under valgrind).
//
//   bench_x                 Google Benchmark, CPU time, then the summary.
//   bench_x --callgrind[=N] each case N times (100 by default), its counts dumped under its name.

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "platform/forms/Forms.h"
#include "platform/graphics/Color.h"

namespace paintbench {

// Prints as usual and keeps each benchmark's CPU time per iteration, in nanoseconds; with repetitions
// the median stands for the benchmark.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            if (median || !FromMedian.contains(name))
                Times[name] = run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (median)
                FromMedian.insert(name);
        }
    }
    std::map<std::string, double> Times;

private:
    std::set<std::string> FromMedian;
};

// A named piece of work, for callgrind.
using Case = std::pair<const char*, std::function<void()>>;

// Sets up the subjects once the application exists (they stay alive until the run ends), returns the
// callgrind cases, and prints the summary from the kept times.
struct Bench {
    std::function<std::shared_ptr<void>()> Setup;
    std::function<std::vector<Case>()> Cases;
    std::function<void(const std::map<std::string, double>&)> Summary;
};

inline int Main(int argc, char** argv, const Bench& bench) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir runtimeDir;
    setenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit().constData(), 1);

    int paints = 0;
    std::vector<char*> args(argv, argv + argc);
    for (auto it = args.begin() + 1; it != args.end();)
        if (std::strncmp(*it, "--callgrind", 11) == 0) {
            paints = (*it)[11] == '=' ? std::atoi(*it + 12) : 100;
            it = args.erase(it);
        } else {
            ++it;
        }

    TApplication application(argc, argv);
    UseClassicSystemColors();
    const std::shared_ptr<void> subjects = bench.Setup();
    if (paints > 0) {
        for (const auto& [name, paint] : bench.Cases()) {
            CALLGRIND_ZERO_STATS;
            for (int i = 0; i < paints; ++i)
                paint();
            CALLGRIND_DUMP_STATS_AT(name);
        }
        std::printf("%d paints per case\n", paints);
        return 0;
    }

    char repetitions[] = "--benchmark_repetitions=5";
    char minTime[] = "--benchmark_min_time=0.2";
    char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, minTime, aggregatesOnly});
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench.Summary(reporter.Times);
    benchmark::Shutdown();
    return 0;
}

// A kept time, 0 when the benchmark did not run (filtered out).
inline double At(const std::map<std::string, double>& times, const char* name) {
    auto it = times.find(name);
    return it == times.end() ? 0.0 : it->second;
}

} // namespace paintbench
