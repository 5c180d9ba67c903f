#pragma once
// Date and time values as text.

#include <string>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/FormatSettings.h"

// Formats the value with a date-time format (see FormatSettings.h); quoted text is copied as it stands.
// Times are rounded to the nearest millisecond first; a negative value shows the time of day of its
// absolute value.
std::string FormatDateTime(const std::string& format, TDateTime value,
                           const TFormatSettings& settings = FormatSettings);

std::string TimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings);
std::string DateToStr(TDateTime value, const TFormatSettings& settings = FormatSettings);
