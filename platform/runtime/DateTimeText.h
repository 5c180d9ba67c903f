#pragma once
// Date and time values as text.

#include <string>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/FormatSettings.h"

// Formats the value with a date-time format (see FormatSettings.h); quoted text is copied as it stands.
// Times are rounded to the nearest millisecond first; a negative value shows the time of day of its
// absolute value.
std::string FormatDateTime(const std::string& format, TDateTime value,
                           const TFormatSettings& settings = FormatSettings);

std::string TimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings);
std::string DateToStr(TDateTime value, const TFormatSettings& settings = FormatSettings);

// ---- Format tokens -------------------------------------------------------------------------------------

enum class DateTimeTokenKind {
    Literal,       // text shown as it stands: quoted text and characters that are no field
    DateSeparator, // "/"
    TimeSeparator, // ":"
    Year,
    Month,
    Day,
    Hour,
    Minute, // "n", or "m" right after an hour
    Second,
    MSec,
    AmPmLetters, // "am/pm" or "a/p": shows the half that applies, in the letters' own case
    AmPmStrings, // "ampm": shows the settings' morning or afternoon string
};

// One piece of a date-time format.
struct DateTimeToken {
    DateTimeTokenKind Kind = DateTimeTokenKind::Literal;
    // A literal's text, without its quotes; for anything else the letters as written.
    std::string Text;
    // A field's least number of digits: 1 or 2, the milliseconds 1 or 3; a year of 2 digits is the year
    // within its century.
    int Digits = 0;
};

// Where a field of a format (a marker included) landed in a formatted text: characters [Begin, End).
struct DateTimeFieldSpan {
    DateTimeToken Token;
    std::size_t Begin = 0;
    std::size_t End = 0;
};

// As FormatDateTime above, also giving the place of each field, in the order of the format.
std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& settings,
                           std::vector<DateTimeFieldSpan>& fields);

// The year a year field means when it was written with that many digits: two digits or fewer take
// POSIX's fixed window (69 to 99 are 1969 to 1999, 0 to 68 are 2000 to 2068); more are taken as written.
int FullYear(int year, std::size_t digits);

// Splits a date-time format into its pieces; letters count in either case. A run of one letter is one
// field, and adjacent literal text is one token. An unclosed quote runs to the end of the format.
std::vector<DateTimeToken> ParseDateTimeFormat(const std::string& format);

// Text to dates and times under the regional formats. The Try forms return false for a text that does
// not convert; the others raise EConvertError ("'%s' is not a valid date" / "'%s' is not a valid time").
bool TryStrToDate(const std::string& text, TDateTime& result, const TFormatSettings& settings = FormatSettings);
bool TryStrToTime(const std::string& text, TDateTime& result, const TFormatSettings& settings = FormatSettings);
TDateTime StrToDate(const std::string& text, const TFormatSettings& settings = FormatSettings);
TDateTime StrToTime(const std::string& text, const TFormatSettings& settings = FormatSettings);
