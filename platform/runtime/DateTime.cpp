#include "platform/runtime/DateTime.h"

#include <cmath>

#include "platform/runtime/Exception.h"

namespace {

// Days from 1 January of year 1 (day 1) to 30 December 1899 (day 0 of a date-time value).
constexpr long long DateDelta = 693594;
// The last day we know: 31 December 9999.
constexpr long long MaxDay = 2958465;
constexpr long long MinDay = 1 - DateDelta;
constexpr long long MSecsPerDayInt = 86400000;

constexpr int DaysBeforeMonth[2][13] = {
    {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};

// The day number of a value (its date part truncated toward zero), or false when it lies outside
// the calendar we know.
bool DayOf(TDateTime value, long long& day) {
    if (!std::isfinite(value))
        return false;
    const double t = std::trunc(value);
    if (t < MinDay || t > MaxDay)
        return false;
    day = static_cast<long long>(t);
    return true;
}

bool DecodeDay(long long day, int& year, int& month, int& dayOfMonth) {
    if (day < MinDay || day > MaxDay)
        return false;
    long long n = day + DateDelta - 1; // days since 1 January of year 1, from 0
    long long y = 1;
    y += 400 * (n / 146097);
    n %= 146097;
    long long centuries = n / 36524;
    if (centuries == 4) // the last day of a 400-year cycle belongs to its fourth century
        centuries = 3;
    y += 100 * centuries;
    n -= centuries * 36524;
    y += 4 * (n / 1461);
    n %= 1461;
    long long years = n / 365;
    if (years == 4) // 31 December of a leap year
        years = 3;
    y += years;
    n -= years * 365;
    year = static_cast<int>(y);
    const int* before = DaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    month = 12;
    while (before[month] > n)
        --month;
    dayOfMonth = static_cast<int>(n - before[month]) + 1;
    return true;
}

} // namespace

double frac(double x) {
    return x - std::trunc(x);
}

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        return 0;
    static constexpr int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    const long long y = year - 1;
    const long long n =
        y * 365 + y / 4 - y / 100 + y / 400 + DaysBeforeMonth[IsLeapYear(year) ? 1 : 0][month] + day;
    result = static_cast<double>(n - DateDelta);
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return false;
    const long long ms = ((hour * 60LL + min) * 60 + sec) * 1000 + msec;
    result = static_cast<double>(ms) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime result;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError("Invalid argument to date encode");
    return result;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime result;
    if (!TryEncodeTime(hour, min, sec, msec, result))
        throw EConvertError("Invalid argument to time encode");
    return result;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    long long n;
    if (!DayOf(value, n) || !DecodeDay(n, year, month, day))
        year = month = day = 0;
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
    long long ms = 0;
    if (std::isfinite(value)) {
        ms = std::llround(std::fabs(frac(value)) * MSecsPerDay);
        // A time that rounds up to midnight is midnight: the hours stay within 0..23.
        if (ms >= MSecsPerDayInt)
            ms -= MSecsPerDayInt;
    }
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    sec = static_cast<int>(ms % 60);
    ms /= 60;
    min = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

int DayOfWeek(TDateTime value) {
    long long n = 0;
    if (!DayOf(value, n))
        n = 0;
    // Day 0, 30 December 1899, was a Saturday.
    return static_cast<int>(((n % 7) + 13) % 7) + 1;
}
