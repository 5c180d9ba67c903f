/*
 * Stands in for the clock and the timer scheduler, keeping time as whole milliseconds that move
 * only when a test says so. Advance hops from one due tick to the next, so a tick that reads Now
 * sees its own due time.
 */
#include "testing/FakeClock.h"

#include <cmath>

FakeClock::FakeClock()
    : FPreviousClock(InstallClock(this)), FPreviousScheduler(InstallScheduler(this)) {
    Set(EncodeDate(2000, 4, 24) + EncodeTime(8, 0, 0, 0));
}

FakeClock::~FakeClock() {
    InstallClock(FPreviousClock);
    InstallScheduler(FPreviousScheduler);
}

void FakeClock::Set(TDateTime value) { FNowMs = std::llround(value * MSecsPerDay); }

TDateTime FakeClock::Now() { return double(FNowMs) / MSecsPerDay; }

void FakeClock::Advance(std::int64_t ms) {
    const std::int64_t target = FNowMs + ms;
    for (;;) {
        auto next = FTimers.end();
        // The map is ordered by id and the comparison is strict, so the earliest started timer
        // wins a tie.
        for (auto it = FTimers.begin(); it != FTimers.end(); ++it)
            if (it->second.due <= target && (next == FTimers.end() || it->second.due < next->second.due))
                next = it;
        if (next == FTimers.end())
            break;
        FNowMs = next->second.due;
        // Rescheduled before the tick runs, since the tick may erase this entry. With an interval
        // of 400, advancing 1000 from the start ticks at 400 and 800 and leaves 1200 due.
        next->second.due += next->second.interval;
        auto tick = next->second.tick; // the tick may stop its own timer
        tick();
    }
    FNowMs = target;
}

int FakeClock::Start(unsigned intervalMs, std::function<void()> tick) {
    int id = ++FLastId;
    FTimers[id] = Timer{std::int64_t(intervalMs), FNowMs + std::int64_t(intervalMs), std::move(tick)};
    return id;
}

void FakeClock::Stop(int id) { FTimers.erase(id); }
