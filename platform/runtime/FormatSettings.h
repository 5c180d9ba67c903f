#pragma once
// Regional formats. Date formats use d, m, y; time formats h, n (minutes), s, z, and AM/PM, am/pm,
// a/p or AMPM for the markers; "/" and ":" stand for the date and time separators.

#include <string>

struct TFormatSettings {
    char DateSeparator = '/';
    char TimeSeparator = ':';
    char DecimalSeparator = '.';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
};

extern TFormatSettings FormatSettings;

// Fills FormatSettings from the process locale (short date format, long time format, the markers, the
// separators). The program calls it once at start, before any window exists.
void LoadFormatSettingsFromLocale();

// Our format for a strftime format as the C library's locale data gives it. The first punctuation
// mark between two fields is taken for the separator: it goes into separator and stands as placeholder
// ('/' or ':') in the result; separator is left alone when there is none. Names of days and months are
// left out; other text is quoted.
std::string FormatFromStrftime(const std::string& format, char placeholder, char& separator);
