// TAutoRepeat: the delay, the interval, and a tick that stops, restarts or destroys its own repeat.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateTime.h"
#include "testing/FakeClock.h"

namespace {

class AutoRepeatTest : public ::testing::Test {
protected:
    // The times of the ticks, in ms from the start.
    std::vector<int> Ticks(int ms) {
        // Steps one millisecond at a time, so that each tick reads the clock at its own moment.
        for (int t = 0; t < ms; ++t)
            clock.Advance(1);
        // Holds all ticks since the last clear, not just those of this call.
        return ticks;
    }
    FakeClock clock;
    std::vector<int> ticks;
    std::function<void()> onTick;
    std::unique_ptr<TAutoRepeat> repeat = std::make_unique<TAutoRepeat>([this] {
        // Times are fractions of a day, so the difference is scaled and rounded to whole
        // milliseconds. start is declared after repeat but read only in a tick, when both exist.
        ticks.push_back(int(std::lround((Now() - start) * MSecsPerDay)));
        if (onTick)
            onTick();
    });
    TDateTime start = Now();
};

TEST_F(AutoRepeatTest, TicksAfterTheDelayThenEveryIntervalUntilStopped) {
    EXPECT_FALSE(repeat->Running());
    repeat->Start(300, 50);
    EXPECT_TRUE(repeat->Running());
    EXPECT_EQ(Ticks(420), (std::vector<int>{300, 350, 400}));
    repeat->Stop();
    EXPECT_FALSE(repeat->Running());
    EXPECT_EQ(Ticks(1000).size(), 3u);
    EXPECT_EQ(clock.RunningTimers(), 0);
}

TEST_F(AutoRepeatTest, StartingAgainCountsTheDelayFromNow) {
    repeat->Start(300, 50);
    Ticks(200);
    repeat->Start(300, 50);
    // Restarted at 200, so the first tick is at 200 + 300; the one due at 300 never comes.
    EXPECT_EQ(Ticks(360), (std::vector<int>{500, 550}));
}

TEST_F(AutoRepeatTest, ADelayOrIntervalOfZeroGivesNoTick) {
    repeat->Start(0, 50);
    EXPECT_FALSE(repeat->Running());
    EXPECT_TRUE(Ticks(500).empty());
    repeat->Start(100, 0);
    // 500 ms have already passed, so the single tick falls at 500 + 100.
    EXPECT_EQ(Ticks(1000), (std::vector<int>{600}));
}

TEST_F(AutoRepeatTest, ASkippedTickKeepsTheSpacingBeforeIt) {
    repeat->Start(300, 50);
    onTick = [&] {
        if (ticks.size() == 1)
            repeat->Skip();
    };
    // The skip makes the 300 delay apply once more, 300 + 300 = 600, before the interval of 50
    // takes over.
    EXPECT_EQ(Ticks(690), (std::vector<int>{300, 600, 650}));
}

TEST_F(AutoRepeatTest, ATickMayStopRestartOrDestroyItsRepeat) {
    repeat->Start(100, 10);
    onTick = [&] {
        if (ticks.size() == 2)
            repeat->Stop();
    };
    EXPECT_EQ(Ticks(500), (std::vector<int>{100, 110}));

    ticks.clear();
    onTick = [&] {
        if (ticks.size() == 1)
            repeat->Start(100, 10);
    };
    repeat->Start(100, 10);
    // The clock stood at 500: the tick at 600 restarts the delay, giving 700, then 710.
    EXPECT_EQ(Ticks(215), (std::vector<int>{600, 700, 710}));

    ticks.clear();
    // The repeat goes while its own callback runs; onTick belongs to the fixture and outlives it.
    onTick = [&] { repeat.reset(); };
    EXPECT_EQ(Ticks(100).size(), 1u);
    EXPECT_EQ(repeat, nullptr);
    EXPECT_EQ(clock.RunningTimers(), 0);
}

} // namespace
