// What the main window's once-a-second tick costs, against the floor: the same clock readings and the
// same texts, formatted into plain strings with no window involved. Whatever the tick costs beyond the
// floor is the window's own work (mask fields, gauge, tray tip).
//
// Runs on Qt's offscreen platform with virtual time, so it needs no display and never waits.

#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/Options.h"
#include "bench/KeepingReporter.h"
#include "platform/graphics/Color.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateTimeText.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/FormatSettings.h"
#include "testing/FakeClock.h"
#include "testing/Fakes.h"

namespace {

FakeClock* Clock = nullptr;

// The clock walks through the working day one second per iteration, from 09:00 to 16:00 and round
// again, so the texts change as they do in use and the day never runs out (which would beep and show
// windows).
constexpr int FirstSecond = 9 * 60 * 60;
constexpr int SecondsWalked = 7 * 60 * 60;

void SetSecond(int& second) {
    Clock->Set(EncodeDate(2026, 12, 15) + (FirstSecond + second) / SecsPerDay);
    second = (second + 1) % SecondsWalked;
}

void BM_Tick(benchmark::State& state) {
    int second = 0;
    for (auto _ : state) {
        SetSecond(second);
        MainForm->TheTimerTimer(MainForm->TheTimer);
    }
}
BENCHMARK(BM_Tick);

// The tick followed by the paint it causes, as the event loop would run it next. Shown for
// information: the offscreen platform paints into memory, so this is the drawing without the display.
void BM_TickPainted(benchmark::State& state) {
    int second = 0;
    for (auto _ : state) {
        SetSecond(second);
        MainForm->TheTimerTimer(MainForm->TheTimer);
        Application->ProcessMessages();
    }
}
BENCHMARK(BM_TickPainted);

// The texts of one tick and nothing else: two clock readings, two amounts, two times, the seconds
// line and the tray tip.
void BM_Floor(benchmark::State& state) {
    const double end = MainForm->EndDateTime->Time();
    int second = 0;
    for (auto _ : state) {
        SetSecond(second);
        const double elapsed = static_cast<double>(static_cast<long double>(Time()) - frac(StartTime));
        std::string earned = Format("%02.02f", PayPerHour * (elapsed * 24));
        std::string total = Format("%02.02f", PayPerHour * TotalHours);
        std::string elapsedText = FormatDateTime("hh:mm:ss", elapsed);
        const double remaining = static_cast<double>(static_cast<long double>(frac(end)) - Time());
        std::string seconds =
            Format("%02.0f / %02.0f", (TotalHours - elapsed * 24) * 60 * 60, TotalHours * 60 * 60);
        std::string remainingText = FormatDateTime("hh:mm:ss", remaining);
        int percent = 0;
        countdown::PercentDone(elapsed, remaining, percent);
        std::string hint =
            "Remaining Time: " + TimeToStr(remaining) + " | Precent Done: " + std::to_string(percent) + "%";
        benchmark::DoNotOptimize(earned);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(elapsedText);
        benchmark::DoNotOptimize(seconds);
        benchmark::DoNotOptimize(remainingText);
        benchmark::DoNotOptimize(hint);
    }
}
BENCHMARK(BM_Floor);

void PrintSummary(const std::map<std::string, double>& times) {
    auto line = [&](const char* name, const char* what) {
        if (auto it = times.find(name); it != times.end())
            std::printf("%-15s %10.0f ns  %s\n", name + 3, it->second, what);
    };
    std::printf("\nCPU time per iteration (the median when repeated):\n");
    line("BM_Floor", "clock readings and texts alone");
    line("BM_Tick", "MainForm->TheTimerTimer");
    line("BM_TickPainted", "the tick and its paint (offscreen, for information)");
    auto floor = times.find("BM_Floor");
    if (floor == times.end() || floor->second <= 0)
        return;
    if (auto tick = times.find("BM_Tick"); tick != times.end())
        std::printf("tick / floor = %.1f (target: within 3)\n", tick->second / floor->second);
    if (auto painted = times.find("BM_TickPainted"); painted != times.end())
        std::printf("tick+paint / floor = %.1f (for information)\n", painted->second / floor->second);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir runtimeDir;
    setenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit().constData(), 1);
    QStandardPaths::setTestModeEnabled(true);

    // The tick and the floor run one after the other, so a busy machine can favour either: by default
    // each runs five times and its median counts. Flags given on the command line come later and win.
    if (!InitializeBenchmarks({argv, argv + argc}))
        return 1;

    TApplication application(argc, argv);
    application.SetTitle("Varnel");
    UseClassicSystemColors();
    FormatSettings = TFormatSettings{};

    FakeSound sound;
    FakeMessageBoxes boxes;
    FakeClock clock;
    TestDirectory directory;
    Clock = &clock;
    int second = 0;
    SetSecond(second);
    Application->CreateForm(MainForm);
    Application->CreateForm(OptionsForm);
    // A pay rate, so the earned amount changes every second as it does for a user who set one.
    PayPerHour = 12.5;

    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter.Times);

    if (sound.Beeps() != 0 || boxes.Count() != 0)
        std::fprintf(stderr, "warning: the day ran out during the run (%d beeps, %d boxes)\n", sound.Beeps(),
                     boxes.Count());

    delete OptionsForm;
    delete MainForm;
    benchmark::Shutdown();
    return 0;
}
