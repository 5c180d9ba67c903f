#pragma once
// Number formatting and reading that always use "." as the point, whatever the process locale says.

#include <string>

#include "platform/runtime/FormatSettings.h"

// printf-style formatting.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// strtod rules: leading blanks skipped, optional sign, digits, "." and digits (and an exponent);
// reading stops at the first other character; a text without digits gives 0. When end is given it
// receives the number of characters read.
double StrToD(const std::string& text, std::size_t* end = nullptr);

// The platform's decimal conversion: blanks around the text skipped, then an optional sign, digits with
// the regional decimal separator, and an optional exponent; anything else raises
// EConvertError("'<text>' is not a valid floating point value").
double StrToFloat(const std::string& text, const TFormatSettings& settings = FormatSettings);
bool TryStrToFloat(const std::string& text, double& result, const TFormatSettings& settings = FormatSettings);
