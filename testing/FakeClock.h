#pragma once
// Virtual time: the clock that Now, Date and Time read, and the scheduler every TTimer runs on.

#include <cstdint>
#include <functional>
#include <map>

#include "platform/forms/Scheduler.h"
#include "platform/runtime/Clock.h"

class FakeClock : public ClockService, public TimerScheduler {
public:
    // Starts at 24 April 2000 08:00:00.
    FakeClock();
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    // Sets the time without running any timer; the value is kept to the millisecond.
    void Set(TDateTime value);
    // Moves time on, running every timer tick that falls due on the way in time order (ties in the
    // order the timers were started), each at its own moment.
    void Advance(std::int64_t ms);

    TDateTime Now() override;
    int Start(unsigned intervalMs, std::function<void()> tick) override;
    void Stop(int id) override;

    int RunningTimers() const { return static_cast<int>(FTimers.size()); }

private:
    struct Timer {
        std::int64_t interval;
        std::int64_t due;
        std::function<void()> tick;
    };

    std::int64_t FNowMs = 0; // milliseconds since 30 December 1899
    int FLastId = 0;
    std::map<int, Timer> FTimers;
    ClockService* FPreviousClock;
    TimerScheduler* FPreviousScheduler;
};
