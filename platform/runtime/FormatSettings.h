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
