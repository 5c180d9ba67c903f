#pragma once
// A Google Benchmark reporter that prints as usual and keeps each benchmark's CPU time per iteration,
// in nanoseconds, for a summary of ratios. With repetitions the median stands for the benchmark.
// InitializeBenchmarks sets the repetitions up.

#include <benchmark/benchmark.h>
#include <map>
#include <set>
#include <string>
#include <vector>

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
                Times[name] =
                    run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (median)
                FromMedian.insert(name);
        }
    }

    std::map<std::string, double> Times;

private:
    std::set<std::string> FromMedian;
};

// Google Benchmark with five repetitions of at least 0.2 s each and only their aggregates shown, so a
// busy machine favours no benchmark: the median counts. Flags given on the command line (args, the
// program's name first) come later and win. False on a flag it does not know.
inline bool InitializeBenchmarks(std::vector<char*> args) {
    char repetitions[] = "--benchmark_repetitions=5";
    char minTime[] = "--benchmark_min_time=0.2";
    char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, minTime, aggregatesOnly});
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}
