/*
 * Supplies the local time as days plus a fraction of a day, from the installed clock or, when none
 * is installed, the system clock.
 */
#include "platform/runtime/Clock.h"

#include <QDateTime>
#include <utility>

namespace {

class SystemClock : public ClockService {
public:
    TDateTime Now() override {
        // Date and time come from one reading, so midnight cannot fall between them.
        const QDateTime now = QDateTime::currentDateTime();
        const QDate date = now.date();
        return EncodeDate(date.year(), date.month(), date.day()) +
               now.time().msecsSinceStartOfDay() / MSecsPerDay;
    }
};

SystemClock systemClock;
ClockService* installed = nullptr;

} // namespace

ClockService& CurrentClock() {
    return installed ? *installed : systemClock;
}

ClockService* InstallClock(ClockService* clock) {
    return std::exchange(installed, clock);
}

TDateTime Now() {
    return CurrentClock().Now();
}

TDateTime Date() {
    const TDateTime now = Now();
    return now - frac(now);
}

TDateTime Time() {
    return frac(Now());
}
