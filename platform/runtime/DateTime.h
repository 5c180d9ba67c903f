#pragma once
// Date-time values: a count of days since 30 December 1899 whose fractional part is the time of day.

#include <cstdint>

using TDateTime = double;

constexpr double HoursPerDay = 24;
constexpr double MinsPerDay = 24 * 60;
constexpr double SecsPerDay = 24 * 60 * 60;
constexpr double MSecsPerDay = SecsPerDay * 1000;

// x minus x truncated toward zero: the time-of-day part of a date-time value.
double frac(double x);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Raise EConvertError for a date or time that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);

void DecodeDate(TDateTime value, int& year, int& month, int& day);
// The time of day of the value's absolute, rounded to the nearest millisecond.
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);

// 1 (Sunday) to 7 (Saturday).
int DayOfWeek(TDateTime value);
