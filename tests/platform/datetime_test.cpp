/*
 * Checks dates, times and numbers, and their conversion to and from text. A date-time is a double:
 * whole days since 30 December 1899, with the time of day as the fraction. Most tests run a table
 * of cases through one function, and each failing conversion must return false and leave its
 * result as it was, or throw EConvertError in the throwing form. Regional settings are passed in
 * explicitly where possible. Tests that replace the global settings, the C locale or the installed
 * clock put the old one back, because later tests share them.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/DateTimeText.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/FormatSettings.h"

namespace {

// Shorthand for the tables. It throws on an impossible time, so it suits valid values alone.
TDateTime At(int h, int n, int s, int ms = 0) {
    return EncodeTime(h, n, s, ms);
}

// ---- Calendar ----------------------------------------------------------------------------------------

struct DateCase {
    int Year, Month, Day;
    double Serial;
    int Weekday; // 1 = Sunday
};

// Day 0 is a Saturday, 7. The year 1900 has no 29 February, so 28 February is 60 and 1 March is
// 61. The table also holds both ends of the range, years 1 and 9999, and dates before day 0.
const DateCase DateCases[] = {
    {1899, 12, 30, 0, 7},     {1899, 12, 31, 1, 1},    {1899, 12, 29, -1, 6},      {1900, 2, 28, 60, 4},
    {1900, 3, 1, 61, 5},      {2000, 2, 29, 36585, 3}, {2000, 4, 24, 36640, 2},    {2024, 2, 29, 45351, 5},
    {2024, 12, 31, 45657, 3}, {1, 1, 1, -693593, 2},   {9999, 12, 31, 2958465, 6}, {1600, 12, 31, -109206, 1},
};

TEST(Calendar, EncodesDecodesAndNamesTheWeekday) {
    for (const DateCase& c : DateCases) {
        SCOPED_TRACE(std::to_string(c.Year) + "-" + std::to_string(c.Month) + "-" + std::to_string(c.Day));
        EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Serial);
        // The time of day plays no part in the date, on either side of day 0.
        for (double time : {0.0, 0.25, 0.999}) {
            // Before day 0 the time is taken away from the day instead of added. Day -1 at 6:00 is
            // -1.25, while -1 + 0.25 = -0.75 would belong to day 0.
            const double value = c.Serial < 0 ? c.Serial - time : c.Serial + time;
            int y, m, d;
            DecodeDate(value, y, m, d);
            EXPECT_EQ(y, c.Year);
            EXPECT_EQ(m, c.Month);
            EXPECT_EQ(d, c.Day);
            EXPECT_EQ(DayOfWeek(value), c.Weekday);
        }
    }
}

TEST(Calendar, EveryDayOfFourCenturiesRoundTrips) {
    // Encoded once and then counted up by one per day, so a skipped or doubled day anywhere shows
    // at that date. The 400 years hold 146097 days and cross day 0, which covers both signs.
    double expected = EncodeDate(1800, 1, 1);
    for (int year = 1800; year < 2200; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                ASSERT_EQ(EncodeDate(year, month, day), expected) << year << "-" << month << "-" << day;
                int y, m, d;
                DecodeDate(expected, y, m, d);
                ASSERT_TRUE(y == year && m == month && d == day) << expected;
                expected += 1;
            }
}

TEST(Calendar, NegativeValuesTruncateTowardZero) {
    int y, m, d;
    DecodeDate(-0.75, y, m, d); // the time of day 18:00 on day 0
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(1899, 12, 30));
    DecodeDate(-1.25, y, m, d);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(1899, 12, 29));
}

TEST(Calendar, RejectsDatesThatDoNotExist) {
    // Has 29 February in two common years, day 31 in a short month, months and days outside their
    // range, and the years just before 1 and after 9999.
    const int invalid[][3] = {{2023, 2, 29}, {1900, 2, 29}, {2000, 4, 31}, {2000, 13, 1}, {2000, 0, 1},
                              {2000, 1, 0},  {0, 12, 31},   {10000, 1, 1}, {2000, 1, -1}};
    for (const auto& c : invalid) {
        SCOPED_TRACE(std::to_string(c[0]) + "-" + std::to_string(c[1]) + "-" + std::to_string(c[2]));
        // An arbitrary start value that shows whether a failed call has written to the result.
        TDateTime result = 12345;
        EXPECT_FALSE(TryEncodeDate(c[0], c[1], c[2], result));
        EXPECT_EQ(result, 12345); // untouched
        EXPECT_THROW(EncodeDate(c[0], c[1], c[2]), EConvertError);
    }
}

TEST(Calendar, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    // 2100 is divisible by 100 but not by 400, so like 1900 it has no leap day.
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 4), 30);
    EXPECT_EQ(DaysInMonth(2000, 12), 31);
}

// ---- Times of day ------------------------------------------------------------------------------------

TEST(TimeOfDay, EncodesFractionsOfADay) {
    // Halves and quarters are exact in binary and can be compared with EXPECT_EQ. A third is not,
    // so 8:00 allows for rounding.
    EXPECT_EQ(At(12, 0, 0), 0.5);
    EXPECT_EQ(At(6, 0, 0), 0.25);
    EXPECT_DOUBLE_EQ(At(8, 0, 0), 1.0 / 3);
    EXPECT_DOUBLE_EQ(At(23, 59, 59, 999), 86399999 / MSecsPerDay);

    // Each field is one past its limit in turn, so 24:00 is refused rather than read as the next
    // midnight. The last one is negative.
    const int invalid[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& c : invalid) {
        TDateTime result = 7;
        EXPECT_FALSE(TryEncodeTime(c[0], c[1], c[2], c[3], result));
        EXPECT_EQ(result, 7);
        EXPECT_THROW(EncodeTime(c[0], c[1], c[2], c[3]), EConvertError);
    }
}

TEST(TimeOfDay, FracKeepsTheSign) {
    EXPECT_EQ(frac(36640.25), 0.25);
    EXPECT_EQ(frac(-1.5), -0.5);
    EXPECT_EQ(frac(-0.0625), -0.0625);
    EXPECT_EQ(frac(3.0), 0.0);
}

TEST(TimeOfDay, DecodesTheRoundedTimeOfTheAbsoluteValue) {
    // One millisecond as a fraction of a day. MSecsPerDay must be floating point, as a
    // whole-number division would give 0 and the rounding cases would test nothing.
    const double ms = 1 / MSecsPerDay;
    // The value is rounded to whole milliseconds before it is split. 12:00 plus 999.6 ms becomes
    // 1000 ms, hence 12:00:01.000, and 0.4 ms becomes 0. For a negative value the sign is dropped:
    // -1.5 / 24 is 1:30.
    struct Case {
        const char* Name;
        TDateTime Value;
        int H, N, S, Ms;
    } cases[] = {
        {"noon", 0.5, 12, 0, 0, 0},
        {"with a date", 36640 + At(16, 36, 0), 16, 36, 0, 0},
        {"rounds up", At(12, 0, 0) + 0.9996 * 1000 * ms, 12, 0, 1, 0},
        {"rounds down", At(12, 0, 0) + 0.4 * ms, 12, 0, 0, 0},
        {"milliseconds", At(8, 0, 0, 7), 8, 0, 0, 7},
        {"negative", -1.5 / 24, 1, 30, 0, 0},
        {"negative with a date", -2 - At(6, 15, 30, 250), 6, 15, 30, 250},
        // 23:59:59.9996 rounds to midnight, which wraps to the start of the day.
        {"wraps at midnight", 36640 + At(23, 59, 59, 999) + 0.6 * ms, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        int h, n, s, z;
        DecodeTime(c.Value, h, n, s, z);
        EXPECT_EQ(std::make_tuple(h, n, s, z), std::make_tuple(c.H, c.N, c.S, c.Ms));
    }
}

// ---- Date-time text ----------------------------------------------------------------------------------

TFormatSettings DotSettings() {
    TFormatSettings s;
    s.DateSeparator = '.';
    s.TimeSeparator = '.';
    return s;
}

TEST(FormatDateTime, WritesFieldsOfTheRoundedValue) {
    const TDateTime day = EncodeDate(2000, 4, 24);
    const double ms = 1 / MSecsPerDay;
    const TFormatSettings plain;
    const TFormatSettings dots = DotSettings();
    TFormatSettings markers;
    markers.TimeAMString = "vorm.";
    markers.TimePMString = "nachm.";
    // Settings is a reference, so the objects it names have to outlive the table. Rounding comes
    // first and the fields second: 23:59:59.999 plus 0.6 ms on the 24th rounds to 24:00, so the
    // date reads the 25th. An hour before an mm makes it minutes, even with a ':' between them.
    struct Case {
        const char* Format;
        TDateTime Value;
        const TFormatSettings& Settings;
        const char* Expected;
    } cases[] = {
        {"hh:nn:ss", At(12, 0, 0) + 999.6 * ms, plain, "12:00:01"},
        {"hh:nn:ss", At(12, 0, 0) + 999.4 * ms, plain, "12:00:00"},
        {"hh:nn:ss", -1.5 / 24, plain, "01:30:00"},
        {"hh:nn:ss", -(4 + 36.0 / 60) / 24, plain, "04:36:00"},
        {"hh:mm:ss", day + At(16, 36, 5), plain, "16:36:05"},
        {"h:n:s", day + At(8, 5, 3), plain, "8:5:3"},
        {"hh:nn:ss.zzz z", day + At(8, 0, 0, 7), plain, "08:00:00.007 7"},
        {"dd/mm/yyyy", day + 0.75, plain, "24/04/2000"},
        {"d/m/yy", EncodeDate(2009, 3, 5), plain, "5/3/09"},
        {"DD/MM/YYYY HH:NN", day + At(9, 30, 0), plain, "24/04/2000 09:30"},
        // An m right after an hour is minutes, anywhere else the month.
        {"m/d h:m", day + At(8, 5, 0), plain, "4/24 8:5"},
        {"hh:nn mm", day + At(8, 5, 0), plain, "08:05 04"},
        // Rounding up to midnight carries into the next day.
        {"yyyy-mm-dd hh:nn:ss.zzz", day + At(23, 59, 59, 999) + 0.6 * ms, plain, "2000-04-25 00:00:00.000"},
        {"dd/mm/yyyy hh:nn", day + At(7, 45, 0), dots, "24.04.2000 07.45"},
        {"hh:nn:ss", 0, plain, "00:00:00"},
        {"hh:nn", day + 1 - 0.4 * ms, plain, "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Format);
        EXPECT_EQ(FormatDateTime(c.Format, c.Value, c.Settings), c.Expected);
    }
}

TEST(FormatDateTime, MarkersPutTheHoursOnATwelveHourClock) {
    TFormatSettings local;
    local.TimeAMString = "vorm.";
    local.TimePMString = "nachm.";
    // AM/PM, am/pm, A/P and a/p are copied in the case they are written in, while AMPM writes the
    // strings of the settings. Any of them puts the whole format on twelve hours, even if it
    // stands before the hour: 0:30 gives 12:30 AM and 13:05 gives 1:05 PM.
    struct Case {
        const char* Format;
        TDateTime Value;
        const char* Expected;
    } cases[] = {
        {"h:nn AM/PM", 0, "12:00 AM"},
        {"h:nn AM/PM", At(0, 30, 0), "12:30 AM"},
        {"h:nn AM/PM", At(11, 59, 0), "11:59 AM"},
        {"h:nn AM/PM", At(12, 0, 0), "12:00 PM"},
        {"h:nn AM/PM", At(13, 5, 0), "1:05 PM"},
        {"hh:nn am/pm", At(13, 5, 0), "01:05 pm"},
        {"h:nn a/p", At(21, 0, 0), "9:00 p"},
        {"h:nn A/P", At(9, 0, 0), "9:00 A"},
        {"h:mm:ss AMPM", At(15, 0, 0), "3:00:00 nachm."},
        {"AMPM h:mm", At(8, 0, 0), "vorm. 8:00"},
        // Markers inside quotes are text and leave the clock at 24 hours.
        {"hh 'AM/PM'", At(15, 0, 0), "15 AM/PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Format);
        EXPECT_EQ(FormatDateTime(c.Format, c.Value, local), c.Expected);
    }
}

TEST(FormatDateTime, CopiesQuotedAndOtherText) {
    const TDateTime value = EncodeDate(2000, 4, 24) + At(8, 7, 0);
    // Either kind of quote works, and letters inside are copied instead of read as fields. A quote
    // that is never closed runs to the end of the format.
    EXPECT_EQ(FormatDateTime("hh\"h\"nn", value), "08h07");
    EXPECT_EQ(FormatDateTime("'day' d, \"mm:\" m", value), "day 24, mm: 4");
    EXPECT_EQ(FormatDateTime("hh 'open ended", value), "08 open ended");
    EXPECT_EQ(FormatDateTime("[hh] -> nn!", value), "[08] -> 07!");
    EXPECT_EQ(FormatDateTime("", value), "");
}

TEST(FormatDateTime, TimeAndDateUseTheRegionalFormats) {
    const TDateTime value = EncodeDate(2024, 2, 29) + At(16, 36, 0);
    TFormatSettings us;
    us.DateSeparator = '/';
    us.ShortDateFormat = "m/d/yyyy";
    us.LongTimeFormat = "h:nn:ss AMPM";
    EXPECT_EQ(TimeToStr(value, us), "4:36:00 PM");
    EXPECT_EQ(DateToStr(value, us), "2/29/2024");

    // The calls without settings read the global ones, so these are swapped for two calls and then
    // put back. EXPECT_EQ does not leave the test on failure, so the restoring line is still
    // reached.
    const TFormatSettings saved = FormatSettings;
    FormatSettings = DotSettings();
    EXPECT_EQ(TimeToStr(value), "16.36.00");
    EXPECT_EQ(DateToStr(value), "29.02.2024");
    FormatSettings = saved;
}

// ---- Numbers -----------------------------------------------------------------------------------------

// A locale whose decimal point is not ".", installed for the test's duration, or none when the machine
// has no such locale.
class CommaLocale {
public:
    CommaLocale() {
        // Passing nullptr asks for the current name without changing it. The name is copied into a
        // string, because a later setlocale call may overwrite the returned text.
        FSaved = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                                 "ru_RU.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8", "de_DE", "fr_FR"}) {
            // Setting a locale by name does not prove that it has a comma, so a number is printed
            // and inspected before the name is accepted.
            if (std::setlocale(LC_NUMERIC, name)) {
                char text[16];
                std::snprintf(text, sizeof text, "%.1f", 1.5);
                if (std::string(text) == "1,5") {
                    FActive = true;
                    return;
                }
            }
        }
        // A locale may have been set and then rejected for its decimal point, so the old one is
        // put back when none fits.
        std::setlocale(LC_NUMERIC, FSaved.c_str());
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, FSaved.c_str()); }
    // When false, the numeric locale is the original one and the test has nothing to check.
    bool Active() const { return FActive; }

private:
    std::string FSaved;
    bool FActive = false;
};

// Called under the normal locale and again under one with a decimal comma; the texts must be the
// same. The width counts the sign: "%02.0f" pads 5 to "05" but leaves -3 as "-3".
void ExpectFormats() {
    EXPECT_EQ(Format("%02.02f", 8.6), "8.60");
    EXPECT_EQ(Format("%02.02f", 123.456), "123.46");
    EXPECT_EQ(Format("%02.02f", -5.0), "-5.00");
    EXPECT_EQ(Format("%02.02f", 0.0), "0.00");
    EXPECT_EQ(Format("%02.02f", 10.5), "10.50");
    EXPECT_EQ(Format("%02.0f / %02.0f", 16560.0, 30960.0), "16560 / 30960");
    EXPECT_EQ(Format("%02.0f", 5.0), "05");
    EXPECT_EQ(Format("%02.0f", -3.0), "-3");
    EXPECT_EQ(Format("%s", " 8.60"), " 8.60");
    EXPECT_EQ(Format("%d%%", 46), "46%");
}

TEST(Format, WritesPrintfStyleWithAPoint) {
    ExpectFormats();
    // Longer than any small buffer.
    const std::string wide = Format("%300.1f|", 2.5);
    // 300 columns for the number and one for the bar. From position 295 there are two blanks,
    // "2.5" at 297 to 299, and the bar at 300.
    ASSERT_EQ(wide.size(), 301u);
    EXPECT_EQ(wide.substr(295), "  2.5|");
}

struct StrToDCase {
    const char* Text;
    double Value;
    std::size_t Read;
};

// Read counts the characters used, leading blanks included, so " 8.60" gives 5. An exponent
// without digits is left out: "1e+" yields 1 with 1 character read. When no digit is found both
// values are 0, and "0x1A" stops after its zero.
const StrToDCase StrToDCases[] = {
    {"08.60", 8.6, 5}, {" 8.60", 8.6, 5}, {"-2.00", -2, 5}, {"+.5", 0.5, 3},  {"12.50abc", 12.5, 5},
    {"  .  ", 0, 0},   {"", 0, 0},        {"abc", 0, 0},    {"-", 0, 0},      {".", 0, 0},
    {"7.", 7, 2},      {"1e3x", 1000, 3}, {"1e", 1, 1},     {"2E-1", 0.2, 4}, {"1e+", 1, 1},
    {"0x1A", 0, 1},    {"inf", 0, 0},     {"nan", 0, 0},    {"1,5", 1, 1},    {"\t\n3", 3, 3},
};

void ExpectStrToD() {
    for (const StrToDCase& c : StrToDCases) {
        SCOPED_TRACE(std::string("\"") + c.Text + "\"");
        // Not a count that occurs in the table, so a call that forgets to report 0 is noticed.
        std::size_t read = 99;
        EXPECT_EQ(StrToD(c.Text, &read), c.Value);
        EXPECT_EQ(read, c.Read);
    }
    // The count is optional.
    EXPECT_EQ(StrToD("24.00"), 24);
}

TEST(StrToD, ReadsADecimalPrefix) {
    ExpectStrToD();
}

TEST(Format, IgnoresTheProcessLocalesDecimalComma) {
    CommaLocale comma;
    // Skipping returns from the test, and the destructor of comma still runs.
    if (!comma.Active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    ExpectFormats();
    ExpectStrToD();
}

// ---- Clock -------------------------------------------------------------------------------------------

class FixedClock : public ClockService {
public:
    explicit FixedClock(TDateTime now) : FNow(now), FPrevious(InstallClock(this)) {}
    ~FixedClock() override { InstallClock(FPrevious); }
    TDateTime Now() override { return FNow; }

private:
    // Declared before FPrevious so that the time is already set when InstallClock makes this
    // object the current clock.
    TDateTime FNow;
    ClockService* FPrevious;
};

TEST(Clock, DateAndTimeSplitTheInstalledClock) {
    const TDateTime now = EncodeDate(2000, 4, 24) + At(12, 34, 56, 789);
    {
        FixedClock clock(now);
        EXPECT_EQ(&CurrentClock(), &clock);
        EXPECT_EQ(Now(), now);
        EXPECT_EQ(Date(), EncodeDate(2000, 4, 24));
        // Exact equality is meant: Date() is the whole part and Time() the fraction of one value.
        EXPECT_EQ(Time(), frac(now));
    }
    // The scope has ended and the earlier clock is back, which no longer shows a moment in the
    // year 2000.
    EXPECT_NE(Now(), now);
}

TEST(Clock, SystemClockGivesTheLocalDateAndTime) {
    // Day 1 lies in 1899, so if this clock answered in place of the system's, the lower bound
    // below would fail.
    FixedClock fake(1);
    ClockService* previous = InstallClock(nullptr);
    const TDateTime now = Now();
    // Put back before the checks, so that the destructor of fake finds the order of installation
    // it expects.
    InstallClock(previous);
    EXPECT_GT(now, EncodeDate(2020, 1, 1));
    EXPECT_LT(now, EncodeDate(2200, 1, 1));
    EXPECT_GE(frac(now), 0);
}

// ---- Text to dates, times and numbers ------------------------------------------------------------------

TFormatSettings WithDates(char separator, const char* format) {
    TFormatSettings s;
    s.DateSeparator = separator;
    s.ShortDateFormat = format;
    return s;
}

TEST(StrToDate, ReadsTheNumbersInTheOrderOfTheShortDateFormat) {
    // Texts without a year take it from the clock. Since 2024 is a leap year, "2/29" is a valid
    // date; with the real clock the result would change from year to year.
    FixedClock today(EncodeDate(2024, 4, 16) + 0.5); // for texts without a year
    const TFormatSettings dmy = WithDates('.', "dd/mm/yyyy");
    const TFormatSettings mdy = WithDates('/', "m/d/yy");
    const TFormatSettings ymd = WithDates('-', "yyyy/mm/dd");
    const TFormatSettings hungarian = WithDates('.', "yyyy/ mm/ dd/");
    const TFormatSettings japanese = WithDates('/', "yyyy\"年\"mm\"月\"dd\"日\"");
    // The format gives the order of the numbers. Blanks around a separator and a separator at the
    // end are accepted. A year of two digits falls in 1969 to 2068, so 68 means 2068 and 69 means
    // 1969, but "0024" has four digits and stays the year 24. Quoted words of the format may stand
    // between the numbers if they come in its order, or the separator may take their place.
    struct Case {
        const TFormatSettings& Settings;
        const char* Text;
        int Year, Month, Day; // 0: not a date
    } cases[] = {
        {dmy, "24.04.2000", 2000, 4, 24},
        {dmy, " 4.4.2000 ", 2000, 4, 4},
        {dmy, "4 . 4 . 2000", 2000, 4, 4},
        {dmy, "29.02.2024", 2024, 2, 29},
        {dmy, "24.04", 2024, 4, 24},
        {dmy, "24.04.2000.", 2000, 4, 24},
        {dmy, "24.04.0024", 24, 4, 24},
        // Two-digit years: 1969 to 2068.
        {dmy, "24.04.00", 2000, 4, 24},
        {dmy, "24.04.68", 2068, 4, 24},
        {dmy, "24.04.69", 1969, 4, 24},
        {dmy, "24.04.99", 1999, 4, 24},
        {dmy, "29.02.2023", 0, 0, 0},
        {dmy, "31.04.2000", 0, 0, 0},
        {dmy, "24/04/2000", 0, 0, 0},
        {dmy, "24.04.2000 08:00", 0, 0, 0},
        {dmy, "24..04.2000", 0, 0, 0},
        {dmy, "24.04.20000", 0, 0, 0},
        {dmy, "-1.04.2000", 0, 0, 0},
        {dmy, "24 04 2000", 0, 0, 0},
        {dmy, "24", 0, 0, 0},
        {dmy, "1.2.3.4", 0, 0, 0},
        {dmy, "", 0, 0, 0},
        {dmy, "today", 0, 0, 0},
        {mdy, "2/29/24", 2024, 2, 29},
        {mdy, "12/31/1999", 1999, 12, 31},
        {mdy, "2/29", 2024, 2, 29},
        {mdy, "29/2/24", 0, 0, 0},
        {ymd, "2024-04-29", 2024, 4, 29},
        {ymd, "04-29", 2024, 4, 29},
        {ymd, "29-04-2024", 0, 0, 0},
        {hungarian, "2024. 04. 29.", 2024, 4, 29},
        {japanese, "2024年04月29日", 2024, 4, 29},
        {japanese, "2024/4/29", 2024, 4, 29},
        {japanese, "2024年04日29月", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Settings.ShortDateFormat + " \"" + c.Text + "\"");
        // Day -7 appears nowhere in the table, so it reveals a failed call that wrote a result.
        TDateTime result = -7;
        const bool ok = TryStrToDate(c.Text, result, c.Settings);
        if (c.Year == 0) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(result, -7);
            continue;
        }
        EXPECT_TRUE(ok);
        EXPECT_EQ(result, EncodeDate(c.Year, c.Month, c.Day));
    }
}

TFormatSettings WithTimes(char separator, const char* format, const char* am = "AM", const char* pm = "PM") {
    TFormatSettings s;
    s.TimeSeparator = separator;
    s.LongTimeFormat = format;
    s.TimeAMString = am;
    s.TimePMString = pm;
    return s;
}

TEST(StrToTime, ReadsHoursThenOptionalMinutesAndSecondsWithAMarkerBeforeOrAfter) {
    const TFormatSettings plain = WithTimes(':', "hh:nn:ss");
    const TFormatSettings german = WithTimes('.', "h:nn:ss AMPM", "vorm.", "nachm.");
    const TFormatSettings korean = WithTimes(':', "AMPM h\"시\" nn\"분\" ss\"초\"", "오전", "오후");
    // Minutes and seconds may be missing, but a fourth number or a fraction is refused, and so is
    // an hour of three digits. With a marker the hour may be 0 to 12: 12:00 AM is 0:00, and both
    // 12:30 PM and 0:30 PM are 12:30. Markers match in any letter case, and AM and PM are accepted
    // beside those of the settings. The separator must be the one in the settings, so "08:00"
    // fails where it is a dot.
    struct Case {
        const TFormatSettings& Settings;
        const char* Text;
        int H, N, S, Ms; // H < 0: not a time
    } cases[] = {
        {plain, "08:00", 8, 0, 0, 0},
        {plain, "8", 8, 0, 0, 0},
        {plain, " 16:36:05 ", 16, 36, 5, 0},
        {plain, "16 : 36", 16, 36, 0, 0},
        {plain, "8:00 PM", 20, 0, 0, 0},
        {plain, "pm 8:00", 20, 0, 0, 0},
        {plain, "8 am", 8, 0, 0, 0},
        {plain, "12:00 AM", 0, 0, 0, 0},
        {plain, "12:30 PM", 12, 30, 0, 0},
        {plain, "0:30 PM", 12, 30, 0, 0},
        {plain, "23:59:59", 23, 59, 59, 0},
        {plain, "13:00 PM", -1, 0, 0, 0},
        {plain, "AM 8:00 PM", -1, 0, 0, 0},
        {plain, "8:00 XM", -1, 0, 0, 0},
        {plain, "24:00", -1, 0, 0, 0},
        {plain, "8:60", -1, 0, 0, 0},
        {plain, "8.00", -1, 0, 0, 0},
        {plain, "8:00:00:000:1", -1, 0, 0, 0},
        {plain, "8:00:00:00", -1, 0, 0, 0}, // no fourth number, not even milliseconds
        {plain, "08:00:00.5", -1, 0, 0, 0},
        {plain, "16:36:05.250", -1, 0, 0, 0},
        {plain, "008:00", -1, 0, 0, 0},
        {plain, "-8:00", -1, 0, 0, 0},
        {plain, "8::00", -1, 0, 0, 0},
        {plain, "PM", -1, 0, 0, 0},
        {plain, "", -1, 0, 0, 0},
        {german, "8.30 nachm.", 20, 30, 0, 0},
        {german, "Nachm. 8.30", 20, 30, 0, 0},
        {german, "8.30 PM", 20, 30, 0, 0},
        {german, "16.36.05", 16, 36, 5, 0},
        {german, "08:00", -1, 0, 0, 0},
        {korean, "오후 4시 36분 05초", 16, 36, 5, 0},
        {korean, "4:36", 4, 36, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Settings.LongTimeFormat + " \"" + c.Text + "\"");
        TDateTime result = -7;
        const bool ok = TryStrToTime(c.Text, result, c.Settings);
        if (c.H < 0) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(result, -7);
            continue;
        }
        EXPECT_TRUE(ok);
        EXPECT_EQ(result, EncodeTime(c.H, c.N, c.S, c.Ms));
    }
}

// What DateToStr and TimeToStr write reads back, for every day of four years (a leap year among them),
// the first and last day of each year of the two-digit window and times all over the day, under settings
// as different as the desktops' are.
TEST(DateTimeText, WrittenTextReadsBack) {
    const TFormatSettings settings[] = {
        WithDates('.', "dd/mm/yyyy"),
        WithDates('/', "m/d/yy"),
        WithDates('-', "yyyy/mm/dd"),
        WithDates('.', "yyyy/ mm/ dd/"),
        WithDates('/', "yyyy\"年\"m\"月\"d\"日\""),
    };
    for (const TFormatSettings& s : settings) {
        SCOPED_TRACE(s.ShortDateFormat);
        std::vector<TDateTime> days;
        for (TDateTime day = EncodeDate(2023, 1, 1); day <= EncodeDate(2026, 12, 31); day += 1)
            days.push_back(day);
        // Two digits can name just these hundred years without doubt, so "m/d/yy" must also bring
        // them back to the right century.
        for (int year = 1969; year <= 2068; ++year)
            days.insert(days.end(), {EncodeDate(year, 1, 1), EncodeDate(year, 12, 31)});
        // The first text that does not read back, so each setting reports once.
        std::string wrong;
        for (TDateTime day : days) {
            TDateTime result = 0;
            // The comparison is exact, as whole days have no rounding error. If the text cannot be
            // read at all, the second half is not evaluated.
            if (!TryStrToDate(DateToStr(day, s), result, s) || result != day) {
                wrong = DateToStr(day, s);
                break;
            }
        }
        // Empty means that each day came back; otherwise the failure message shows the text at
        // fault.
        EXPECT_EQ(wrong, "");
    }
    const TFormatSettings clocks[] = {
        WithTimes(':', "hh:nn:ss"),
        WithTimes('.', "h:nn:ss AMPM", "vorm.", "nachm."),
        WithTimes(':', "AMPM h:nn:ss", "午前", "午後"),
        WithTimes(':', "h:mm:ss am/pm"),
    };
    for (const TFormatSettings& s : clocks) {
        SCOPED_TRACE(s.LongTimeFormat);
        // A step prime to 60 meets every second and minute and both halves of the day.
        std::string wrong;
        for (int second = 0; second < 86400 && wrong.empty(); second += 37) {
            // Splits the second of the day into fields: 3700 gives 3700 / 3600 = 1, 3700 / 60 % 60
            // = 1 and 3700 % 60 = 40, thus 1:01:40.
            const TDateTime time = EncodeTime(second / 3600, second / 60 % 60, second % 60, 0);
            TDateTime result = -1;
            // A time is a fraction of a day and need not be exact, so half a millisecond of
            // difference is allowed. The text written from the result must still be the same.
            if (!TryStrToTime(TimeToStr(time, s), result, s) || TimeToStr(result, s) != TimeToStr(time, s) ||
                std::abs(result - time) > 0.5 / MSecsPerDay)
                wrong = TimeToStr(time, s);
        }
        EXPECT_EQ(wrong, "");
    }
}

TEST(DateTimeText, TextsThatDoNotConvertRaiseConvertErrors) {
    const TFormatSettings plain = WithDates('.', "dd/mm/yyyy");
    EXPECT_EQ(StrToDate("24.04.2000", plain), EncodeDate(2000, 4, 24));
    EXPECT_EQ(StrToTime("08:00", plain), EncodeTime(8, 0, 0, 0));
    // Returns the message of the error that convert raises, or a fixed text if it raises none.
    // Both returns must deduce the same type, which is why the fixed text is made a std::string.
    auto message = [](auto convert) {
        try {
            convert();
        } catch (const EConvertError& e) {
            return e.Message();
        }
        return std::string("(no error)");
    };
    EXPECT_EQ(message([&] { StrToDate("31.04.2000", plain); }), "'31.04.2000' is not a valid date");
    // The message quotes the text as it was given, with the blanks around it.
    EXPECT_EQ(message([&] { StrToTime(" 8.00 ", plain); }), "' 8.00 ' is not a valid time");
}

TEST(StrToFloat, ReadsTheRegionalDecimalSeparatorOnly) {
    TFormatSettings point;
    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    // Here the whole text must be a number, unlike StrToD, which stops at the first character that
    // does not fit: "12.50abc" and "1e" fail. Blanks are allowed around the number but not inside.
    // A value too large for a double, such as 1e999, is an error and not infinity.
    struct Case {
        const TFormatSettings& Settings;
        const char* Text;
        bool Valid;
        double Value;
    } cases[] = {
        {point, "08.60", true, 8.6},
        {point, " 8.60 ", true, 8.6},
        {point, "\t-1.5e3\n", true, -1500},
        {point, "+.5", true, 0.5},
        {point, "7.", true, 7},
        {point, "2E-1", true, 0.2},
        {point, "999.999", true, 999.999},
        {comma, "8,60", true, 8.6},
        {comma, "-0,5e+1", true, -5},
        {point, "8,60", false, 0},
        {comma, "8.60", false, 0},
        {point, "  .  ", false, 0},
        {point, "", false, 0},
        {point, ".", false, 0},
        {point, "-", false, 0},
        {point, "1e", false, 0},
        {point, "1e+", false, 0},
        {point, "0x10", false, 0},
        {point, "inf", false, 0},
        {point, "nan", false, 0},
        {point, "1e999", false, 0},
        {point, "1 000", false, 0},
        {point, "12.50abc", false, 0},
        {point, "1.2.3", false, 0},
        {point, "--1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.Settings.DecimalSeparator + "' \"" + c.Text + "\"");
        double value = -42;
        EXPECT_EQ(TryStrToFloat(c.Text, value, c.Settings), c.Valid);
        // After a failure the value must still be -42.
        EXPECT_DOUBLE_EQ(value, c.Valid ? c.Value : -42);
        if (c.Valid)
            EXPECT_DOUBLE_EQ(StrToFloat(c.Text, c.Settings), c.Value);
        else
            EXPECT_THROW(StrToFloat(c.Text, c.Settings), EConvertError);
    }
    try {
        StrToFloat("  .  ");
        // Reached only if no error was thrown, since the catch below would pass such a case over
        // in silence.
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'  .  ' is not a valid floating point value");
    }
}

// ---- Regional settings from the locale ---------------------------------------------------------------

TEST(FormatSettings, StrftimeFormatsBecomeOurs) {
    // The separator found between fields is reported and replaced by the placeholder: "%d.%m.%Y"
    // becomes "dd/mm/yyyy" with '.'. Other text is put in quotes so that its letters are not read
    // as fields. Fields with no counterpart, such as %b or %Z, are dropped while the blanks around
    // them stay, which leaves two in "dd  yyyy". The modifiers E and O are ignored, and a single %
    // at the end vanishes.
    struct Case {
        const char* Strftime;
        char Placeholder;
        const char* Expected;
        char Separator; // '?': none found
    } cases[] = {
        {"%m/%d/%y", '/', "mm/dd/yy", '/'},
        {"%d.%m.%Y", '/', "dd/mm/yyyy", '.'},
        {"%Y-%m-%d", '/', "yyyy/mm/dd", '-'},
        {"%F", '/', "yyyy/mm/dd", '-'},
        {"%D", '/', "mm/dd/yy", '/'},
        {"%Y. %m. %d.", '/', "yyyy/ mm/ dd/", '.'},
        {"%e/%-m/%Y", '/', "d/m/yyyy", '/'},
        {"%Y年%m月%d日", '/', "yyyy\"年\"mm\"月\"dd\"日\"", '?'},
        {"%d %b %Y", '/', "dd  yyyy", '?'},
        {"%d/%m/%Y (%a)", '/', "dd/mm/yyyy ()", '/'},
        {"%H:%M:%S", ':', "hh:nn:ss", ':'},
        {"%T", ':', "hh:nn:ss", ':'},
        {"%I:%M:%S %p", ':', "hh:nn:ss AMPM", ':'},
        {"%H.%M.%S", ':', "hh:nn:ss", '.'},
        {"%k:%M", ':', "h:nn", ':'},
        {"%Hh%M", ':', "hh\"h\"nn", '?'},
        {"%p %l.%M", ':', "AMPM h:nn", '.'},
        {"%H:%M:%S %Z", ':', "hh:nn:ss ", ':'},
        {"%H:%M 'Uhr'", ':', "hh:nn \"'Uhr'\"", ':'},
        {"%Ey/%Om", '/', "yy/mm", '/'},
        {"100%%", '/', "100%", '?'},
        {"%", '/', "", '?'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Strftime);
        // Must stay '?' when the format has no usable separator, so the caller's own value
        // survives.
        char separator = '?';
        EXPECT_EQ(FormatFromStrftime(c.Strftime, c.Placeholder, separator), c.Expected);
        EXPECT_EQ(separator, c.Separator);
    }
}

TEST(FormatSettings, TheCLocaleGivesMonthDayYearAndA24HourClock) {
    // Copied into strings for the same reason as in CommaLocale: the setlocale calls below may
    // reuse the memory behind the returned names.
    const std::string time = std::setlocale(LC_TIME, nullptr);
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    const TFormatSettings saved = FormatSettings;
    std::setlocale(LC_TIME, "C");
    std::setlocale(LC_NUMERIC, "C");
    LoadFormatSettingsFromLocale();
    // The loaded settings are copied and both the global ones and the locales restored before the
    // first check, so no result of the checks can leave them changed.
    const TFormatSettings loaded = FormatSettings;
    FormatSettings = saved;
    std::setlocale(LC_TIME, time.c_str());
    std::setlocale(LC_NUMERIC, numeric.c_str());

    EXPECT_EQ(loaded.ShortDateFormat, "mm/dd/yy");
    EXPECT_EQ(loaded.DateSeparator, '/');
    EXPECT_EQ(loaded.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(loaded.TimeSeparator, ':');
    EXPECT_EQ(loaded.TimeAMString, "AM");
    EXPECT_EQ(loaded.TimePMString, "PM");
    EXPECT_EQ(loaded.DecimalSeparator, '.');
}

} // namespace
