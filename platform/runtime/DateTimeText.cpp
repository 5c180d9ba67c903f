#include "platform/runtime/DateTimeText.h"

#include <cctype>
#include <cmath>

namespace {

constexpr long long MSecsPerDayInt = 86400000;

// The fields of a value rounded to the nearest millisecond. A time of day that rounds up to midnight
// carries into the next day.
struct Fields {
    int Year = 0, Month = 0, Day = 0;
    int Hour = 0, Min = 0, Sec = 0, MSec = 0;
};

Fields FieldsOf(TDateTime value) {
    Fields f;
    if (!std::isfinite(value))
        return f;
    double day = std::trunc(value);
    long long ms = std::llround(std::fabs(value - day) * MSecsPerDay);
    if (ms >= MSecsPerDayInt) {
        ms -= MSecsPerDayInt;
        day += 1;
    }
    DecodeDate(day, f.Year, f.Month, f.Day);
    f.MSec = static_cast<int>(ms % 1000);
    ms /= 1000;
    f.Sec = static_cast<int>(ms % 60);
    ms /= 60;
    f.Min = static_cast<int>(ms % 60);
    f.Hour = static_cast<int>(ms / 60);
    return f;
}

bool StartsWithNoCase(const std::string& text, std::size_t at, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i) {
        if (at + i >= text.size() || std::tolower(static_cast<unsigned char>(text[at + i])) !=
                                         std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// The length of the morning/afternoon marker that starts at `at`, 0 when none does.
std::size_t MarkerLength(const std::string& format, std::size_t at) {
    if (StartsWithNoCase(format, at, "am/pm"))
        return 5;
    if (StartsWithNoCase(format, at, "ampm"))
        return 4;
    if (StartsWithNoCase(format, at, "a/p"))
        return 3;
    return 0;
}

// Whether the format holds a marker outside quoted text, which puts the hours on a 12-hour clock.
bool HasMarker(const std::string& format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '"' || c == '\'') {
            const std::size_t close = format.find(c, i + 1);
            if (close == std::string::npos)
                return false;
            i = close;
        } else if (MarkerLength(format, i) != 0) {
            return true;
        }
    }
    return false;
}

void AppendNumber(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    if (digits.size() < static_cast<std::size_t>(width))
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

} // namespace

std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& settings) {
    const Fields f = FieldsOf(value);
    const bool twelveHour = HasMarker(format);
    const bool pm = f.Hour >= 12;
    int hour = f.Hour;
    if (twelveHour) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }

    std::string out;
    bool afterHour = false; // an "m" right after an hour field means minutes
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

        if (c == '"' || c == '\'') {
            std::size_t close = format.find(c, i + 1);
            if (close == std::string::npos)
                close = format.size();
            out.append(format, i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (const std::size_t marker = MarkerLength(format, i)) {
            if (marker == 4) {
                out += pm ? settings.TimePMString : settings.TimeAMString;
            } else {
                // The half of "am/pm" or "a/p" that applies, in the letters' own case.
                const std::size_t half = (marker - 1) / 2;
                out.append(format, pm ? i + half + 1 : i, half);
            }
            i += marker;
            afterHour = false;
            continue;
        }
        if (c == '/') {
            out += settings.DateSeparator;
            ++i;
            continue;
        }
        if (c == ':') {
            out += settings.TimeSeparator;
            ++i;
            continue;
        }
        if (lower != 'h' && lower != 'n' && lower != 's' && lower != 'z' && lower != 'd' && lower != 'm' &&
            lower != 'y') {
            out += c;
            ++i;
            continue;
        }

        // A run of one letter, in either case, is one field.
        std::size_t run = 1;
        while (i + run < format.size() && std::tolower(static_cast<unsigned char>(format[i + run])) == lower)
            ++run;
        i += run;
        const bool twoDigits = run >= 2;
        switch (lower) {
        case 'h':
            AppendNumber(out, hour, twoDigits ? 2 : 1);
            break;
        case 'n':
            AppendNumber(out, f.Min, twoDigits ? 2 : 1);
            break;
        case 's':
            AppendNumber(out, f.Sec, twoDigits ? 2 : 1);
            break;
        case 'z':
            AppendNumber(out, f.MSec, run >= 3 ? 3 : 1);
            break;
        case 'd':
            AppendNumber(out, f.Day, twoDigits ? 2 : 1);
            break;
        case 'm':
            AppendNumber(out, afterHour ? f.Min : f.Month, twoDigits ? 2 : 1);
            break;
        case 'y':
            if (run >= 3)
                AppendNumber(out, f.Year, 4);
            else
                AppendNumber(out, f.Year % 100, 2);
            break;
        }
        afterHour = lower == 'h';
    }
    return out;
}

std::string TimeToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(settings.LongTimeFormat, value, settings);
}

std::string DateToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(settings.ShortDateFormat, value, settings);
}
