#pragma once
// Timers run on a scheduler: the event loop's timers in the program, virtual time in tests.

#include <functional>

class TimerScheduler {
public:
    virtual ~TimerScheduler() = default;
    // Calls tick every intervalMs from now on, until Stop. A late tick is not made up.
    virtual int Start(unsigned intervalMs, std::function<void()> tick) = 0;
    virtual void Stop(int id) = 0;
};

TimerScheduler& CurrentScheduler();
// nullptr puts the event loop's timers back.
TimerScheduler* InstallScheduler(TimerScheduler* scheduler); // returns the one installed before
