#pragma once
// The local clock. The program reads it through Now, Date and Time; tests replace it (FakeClock).

#include "platform/runtime/DateTime.h"

class ClockService {
public:
    virtual ~ClockService() = default;
    virtual TDateTime Now() = 0;
};

// The service in use; installing nullptr puts the system clock back.
ClockService& CurrentClock();
// Returns the service installed before, nullptr for the system clock.
ClockService* InstallClock(ClockService* clock);

TDateTime Now();
TDateTime Date(); // today, time of day 0
TDateTime Time(); // the time of day now, as a fraction of a day
