#pragma once
// What the paint benchmarks share. Each names its cases once and runs them two ways:
//   <program>                  Google Benchmark, CPU time, five repetitions, the median counting;
//   <program> --callgrind[=N]  each case N times (100 by default) between callgrind client requests,
//                              for instruction counts that repeat exactly (run it under valgrind, as
//                              the *_callgrind.sh scripts do; each dump is named after its case).
// Qt runs on its offscreen platform with the classic system colours, so no display is needed.

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "bench/KeepingReporter.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Color.h"

namespace paintbench {

struct Case {
    std::string Name; // the callgrind dump's name and the key of its time
    std::function<void()> Run;
};

// CPU time per run in nanoseconds, by case name.
using Times = std::map<std::string, double>;

inline int RunUnderCallgrind(const std::vector<Case>& cases, int runs) {
    for (const Case& c : cases) {
        CALLGRIND_ZERO_STATS;
        for (int i = 0; i < runs; ++i)
            c.Run();
        CALLGRIND_DUMP_STATS_AT(c.Name.c_str());
    }
    std::printf("%d runs per case\n", runs);
    return 0;
}

// Runs the cases one of the two ways; summary prints the ratios from the kept times.
inline int Run(std::vector<char*> args, int runs, const std::vector<Case>& cases,
               const std::function<void(const Times&)>& summary) {
    if (runs > 0)
        return RunUnderCallgrind(cases, runs);
    for (const Case& c : cases)
        benchmark::RegisterBenchmark(c.Name.c_str(), [run = c.Run](benchmark::State& state) {
            for (auto _ : state)
                run();
        });
    if (!InitializeBenchmarks(args))
        return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU time per run (the median when repeated):\n");
    summary(reporter.Times);
    benchmark::Shutdown();
    return 0;
}

// The program: Subjects is made once the application exists and goes before it; it gives Cases()
// and prints Summary(times).
template <class Subjects> int Main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir runtimeDir;
    setenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit().constData(), 1);

    int runs = 0;
    std::vector<char*> args(argv, argv + argc);
    for (auto it = args.begin() + 1; it != args.end();)
        if (std::strncmp(*it, "--callgrind", 11) == 0) {
            runs = (*it)[11] == '=' ? std::atoi(*it + 12) : 100;
            it = args.erase(it);
        } else {
            ++it;
        }

    TApplication application(argc, argv);
    UseClassicSystemColors();
    Subjects subjects;
    return Run(args, runs, subjects.Cases(), [&](const Times& times) { subjects.Summary(times); });
}

// The subjects of one kind at pixel ratio 1 and 2: each made from its ratio, their cases and summaries
// one after the other.
template <class AtRatio> struct AtRatios {
    std::vector<Case> Cases() {
        std::vector<Case> cases;
        one.AddCases(cases);
        two.AddCases(cases);
        return cases;
    }
    void Summary(const Times& times) {
        one.Summary(times);
        two.Summary(times);
    }

    AtRatio one{1}, two{2};
};

// The time of a case, 0 when it did not run.
inline double At(const Times& times, const std::string& name) {
    auto it = times.find(name);
    return it == times.end() ? 0.0 : it->second;
}

} // namespace paintbench
