#include "platform/runtime/DateTimeText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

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

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool StartsWithNoCase(const std::string& text, std::size_t at, const char* lowerPrefix) {
    for (std::size_t i = 0; lowerPrefix[i]; ++i) {
        if (at + i >= text.size() || Lower(text[at + i]) != lowerPrefix[i])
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

// The field a (lowercase) letter stands for, none when it is no field.
std::optional<DateTimeTokenKind> FieldKind(char letter, bool afterHour) {
    using enum DateTimeTokenKind;
    switch (letter) {
    case 'y':
        return Year;
    case 'm':
        return afterHour ? Minute : Month;
    case 'd':
        return Day;
    case 'h':
        return Hour;
    case 'n':
        return Minute;
    case 's':
        return Second;
    case 'z':
        return MSec;
    default:
        return std::nullopt;
    }
}

// The least number of digits a run of `run` letters asks of the field.
int FieldDigits(DateTimeTokenKind kind, std::size_t run) {
    if (kind == DateTimeTokenKind::Year)
        return run >= 3 ? 4 : 2;
    if (kind == DateTimeTokenKind::MSec)
        return run >= 3 ? 3 : 1;
    return run >= 2 ? 2 : 1;
}

bool IsMarker(const DateTimeToken& token) {
    return token.Kind == DateTimeTokenKind::AmPmLetters || token.Kind == DateTimeTokenKind::AmPmStrings;
}

void AppendNumber(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    if (digits.size() < static_cast<std::size_t>(width))
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

} // namespace

std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& settings) {
    const std::vector<DateTimeToken> tokens = ParseDateTimeFormat(format);
    const Fields f = FieldsOf(value);
    // A marker puts the hours on a 12-hour clock.
    const bool twelveHour = std::any_of(tokens.begin(), tokens.end(), IsMarker);
    const bool pm = f.Hour >= 12;
    int hour = f.Hour;
    if (twelveHour) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }

    std::string out;
    for (const DateTimeToken& token : tokens) {
        switch (token.Kind) {
            using enum DateTimeTokenKind;
        case Literal:
            out += token.Text;
            break;
        case DateSeparator:
            out += settings.DateSeparator;
            break;
        case TimeSeparator:
            out += settings.TimeSeparator;
            break;
        case Year:
            AppendNumber(out, token.Digits == 4 ? f.Year : f.Year % 100, token.Digits);
            break;
        case Month:
            AppendNumber(out, f.Month, token.Digits);
            break;
        case Day:
            AppendNumber(out, f.Day, token.Digits);
            break;
        case Hour:
            AppendNumber(out, hour, token.Digits);
            break;
        case Minute:
            AppendNumber(out, f.Min, token.Digits);
            break;
        case Second:
            AppendNumber(out, f.Sec, token.Digits);
            break;
        case MSec:
            AppendNumber(out, f.MSec, token.Digits);
            break;
        case AmPmLetters: {
            // "am/pm" or "a/p": the half before or after the slash.
            const std::size_t half = (token.Text.size() - 1) / 2;
            out.append(token.Text, pm ? half + 1 : 0, half);
            break;
        }
        case AmPmStrings:
            out += pm ? settings.TimePMString : settings.TimeAMString;
            break;
        }
    }
    return out;
}

std::string TimeToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(settings.LongTimeFormat, value, settings);
}

std::string DateToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(settings.ShortDateFormat, value, settings);
}

std::vector<DateTimeToken> ParseDateTimeFormat(const std::string& format) {
    using enum DateTimeTokenKind;
    std::vector<DateTimeToken> tokens;
    auto literal = [&](const std::string& text) {
        if (text.empty())
            return;
        if (tokens.empty() || tokens.back().Kind != Literal)
            tokens.push_back({Literal, "", 0});
        tokens.back().Text += text;
    };

    bool afterHour = false; // an "m" right after an hour field means minutes
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '"' || c == '\'') {
            std::size_t close = format.find(c, i + 1);
            if (close == std::string::npos)
                close = format.size();
            literal(format.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (const std::size_t marker = MarkerLength(format, i)) {
            tokens.push_back({marker == 4 ? AmPmStrings : AmPmLetters, format.substr(i, marker), 0});
            i += marker;
            afterHour = false;
            continue;
        }
        if (c == '/' || c == ':') {
            tokens.push_back({c == '/' ? DateSeparator : TimeSeparator, std::string(1, c), 0});
            ++i;
            continue;
        }

        const std::optional<DateTimeTokenKind> kind = FieldKind(Lower(c), afterHour);
        if (!kind) {
            literal(std::string(1, c));
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < format.size() && Lower(format[i + run]) == Lower(c))
            ++run;
        tokens.push_back({*kind, format.substr(i, run), FieldDigits(*kind, run)});
        i += run;
        afterHour = *kind == Hour;
    }
    return tokens;
}
