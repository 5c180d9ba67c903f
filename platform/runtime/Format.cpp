/*
 * Formats and reads numbers under a fixed "C" locale object instead of the locale of the process.
 * Format puts the calling thread into that locale while it runs; the readers first check the text
 * by hand and pass only the accepted characters to strtod_l. StrToD takes the number at the start
 * of the text and ignores what follows, while TryStrToFloat wants the whole text to be one number,
 * and StrToFloat turns its refusal into an exception.
 */
#include "platform/runtime/Format.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

#include "platform/runtime/Exception.h"

namespace {

// The application takes the desktop's locale for its texts; numbers in our formats always use ".".
locale_t CLocale() {
    // Made on first use and never freed, so the handle stays valid for later calls.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// uselocale changes the calling thread alone. The destructor puts the previous locale back on
// every way out of the scope, an exception included; a copy would restore it a second time, so
// copying is deleted.
class ScopedCLocale {
public:
    ScopedCLocale() : FPrevious(uselocale(CLocale())) {}
    ~ScopedCLocale() { uselocale(FPrevious); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t FPrevious;
};

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the decimal number at the start of text: blanks, sign, digits, point, digits and an
// exponent; 0 when no digit is found. Hexadecimal, "inf" and "nan" are not numbers here.
std::size_t DecimalLength(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < n && IsDigit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent counts only when a digit follows: "2e+3" gives 4, but "2e+" gives 1, with i
        // still behind the "2".
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

} // namespace

std::string Format(const char* format, ...) {
    ScopedCLocale c;
    va_list args;
    va_start(args, format);
    // vsnprintf uses up the list it is given, so the first try takes a copy and args stays fresh
    // for a second pass.
    va_list copy;
    va_copy(copy, args);
    char small[128];
    const int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string result;
    if (length < 0) {
        result.clear();
    } else if (static_cast<std::size_t>(length) < sizeof small) {
        result.assign(small, static_cast<std::size_t>(length));
    } else {
        // length leaves out the NUL: 127 characters still fit in small, 128 need this buffer of
        // 129.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        result.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    return result;
}

double StrToD(const std::string& text, std::size_t* end) {
    const std::size_t length = DecimalLength(text);
    if (end)
        *end = length;
    if (length == 0)
        return 0;
    // Cut to the checked length, so that strtod_l agrees with *end: of "0x10" it sees just "0".
    const std::string number = text.substr(0, length);
    return strtod_l(number.c_str(), nullptr, CLocale());
}

bool TryStrToFloat(const std::string& text, double& result, const TFormatSettings& settings) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;

    // Checked here and handed to strtod with a point, so that nothing but this form gets through
    // (no hexadecimal, "inf" or "nan", no thousands separators).
    std::string number;
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    std::size_t digits = 0;
    for (; i < end && IsDigit(text[i]); ++i, ++digits)
        number += text[i];
    // With ',' as the separator "1,5" becomes "1.5", while "1.5" stops at the point and is refused
    // by the check for the end.
    if (i < end && text[i] == settings.DecimalSeparator) {
        number += '.';
        for (++i; i < end && IsDigit(text[i]); ++i, ++digits)
            number += text[i];
    }
    if (digits == 0)
        return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        number += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            number += text[i++];
        std::size_t exponentDigits = 0;
        for (; i < end && IsDigit(text[i]); ++i, ++exponentDigits)
            number += text[i];
        if (exponentDigits == 0)
            return false;
    }
    if (i != end)
        return false;
    const double value = strtod_l(number.c_str(), nullptr, CLocale());
    // Too large for a double is no value either.
    if (!std::isfinite(value))
        return false;
    // Set only on success; a refused text leaves the caller's result as it was.
    result = value;
    return true;
}

double StrToFloat(const std::string& text, const TFormatSettings& settings) {
    double result;
    if (!TryStrToFloat(text, result, settings))
        throw EConvertError("'" + text + "' is not a valid floating point value");
    return result;
}
