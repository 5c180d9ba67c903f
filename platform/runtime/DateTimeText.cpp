/*
 * Turns date-time values into text by a format string, and text back into values. Both directions
 * rest on ParseDateTimeFormat, which cuts a format into fields, separators, literals and markers.
 * For output, FormatFields takes the tokens from a small cache, rounds the value once and appends
 * token after token, noting where the fields landed if asked. For input, the text is cut into its
 * digit runs and the format into a layout; the two are matched, and TryEncodeDate or TryEncodeTime
 * has the last word on ranges.
 */
#include "platform/runtime/DateTimeText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/SysUtils.h"

namespace {

constexpr long long MSecsPerDayInt = 86400000;

// The fields of a value rounded to the nearest millisecond. A time of day that rounds up to midnight
// carries into the next day.
struct Fields {
    int Year = 0, Month = 0, Day = 0;
    int Hour = 0, Min = 0, Sec = 0, MSec = 0;
};

// DecodeTime would lose the carry: 1.9999999999 has to show as day 2 at 0:00, not as day 1 at
// 0:00. A value that is not finite gives zero in all fields; a finite one outside the calendar
// gives a zero date but keeps its time.
Fields FieldsOf(TDateTime value) {
    Fields f;
    if (!std::isfinite(value))
        return f;
    double day = std::trunc(value);
    // The fraction counts forward from midnight even before day 0: -1.75 is day -1 at 18:00. Hence
    // the absolute value here, and hence a carry adds 1 to negative days too.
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
    // tolower is undefined for a negative char, so the byte goes through unsigned char.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Only the text is lowered, so lowerPrefix must be lowercase already. A text that ends inside the
// prefix does not match.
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
        // A format can write n to get minutes anywhere, since m gives them only after an hour.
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
    // A year has two widths: y and yy give 2 digits, yyy and longer give 4. FormatFields tests for
    // 4 to show the full year.
    if (kind == DateTimeTokenKind::Year)
        return run >= 3 ? 4 : 2;
    if (kind == DateTimeTokenKind::MSec)
        return run >= 3 ? 3 : 1;
    // Runs beyond two letters change nothing: mmm still gives a two-digit month number.
    return run >= 2 ? 2 : 1;
}

bool IsMarker(const DateTimeToken& token) {
    return token.Kind == DateTimeTokenKind::AmPmLetters || token.Kind == DateTimeTokenKind::AmPmStrings;
}

// Pads but does not cut: 7 at width 3 gives 007, 123 at width 1 gives 123.
void AppendNumber(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    if (digits.size() < static_cast<std::size_t>(width))
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// A format's tokens, kept for the few formats last used: a clock shows the same formats every second.
const std::vector<DateTimeToken>& ParsedFormat(const std::string& format) {
    struct Parsed {
        std::string Format;
        std::vector<DateTimeToken> Tokens;
    };
    // Each thread has its own four slots, so no lock is needed.
    thread_local std::array<std::optional<Parsed>, 4> kept;
    thread_local std::size_t next = 0;
    for (const std::optional<Parsed>& parsed : kept)
        if (parsed && parsed->Format == format)
            return parsed->Tokens;
    // Slots are refilled in turn, whether or not they were hit since. The returned reference lasts
    // until its slot is refilled, so it must not be held across calls with other formats.
    std::optional<Parsed>& slot = kept[next];
    next = (next + 1) % kept.size();
    slot = Parsed{format, ParseDateTimeFormat(format)};
    return slot->Tokens;
}

// The text of a value, and where its fields landed when fields is given.
std::string FormatFields(const std::string& format, TDateTime value, const TFormatSettings& settings,
                         std::vector<DateTimeFieldSpan>* fields) {
    const std::vector<DateTimeToken>& tokens = ParsedFormat(format);
    const Fields f = FieldsOf(value);
    // A marker puts the hours on a 12-hour clock.
    const bool twelveHour = std::any_of(tokens.begin(), tokens.end(), IsMarker);
    const bool pm = f.Hour >= 12;
    int hour = f.Hour;
    // Hours 0 and 12 both show as 12, and 15 shows as 3. pm is taken from the 24-hour value, which
    // this step loses.
    if (twelveHour) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }

    std::string out;
    for (const DateTimeToken& token : tokens) {
        const std::size_t begin = out.size();
        switch (token.Kind) {
            using enum DateTimeTokenKind;
        case Literal:
            out += token.Text;
            // Literals and separators skip the recording of spans at the end of the loop; fields
            // and markers reach it.
            continue;
        case DateSeparator:
            out += settings.DateSeparator;
            continue;
        case TimeSeparator:
            out += settings.TimeSeparator;
            continue;
        case Year:
            // Two digits keep the end of the year: 2005 gives 05.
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
            // In am/pm half is 2 and the text starts at 0 or 3; in a/p half is 1 and it starts at
            // 0 or 2. The letters keep the case they have in the format.
            out.append(token.Text, pm ? half + 1 : 0, half);
            break;
        }
        case AmPmStrings:
            out += pm ? settings.TimePMString : settings.TimeAMString;
            break;
        }
        // The span runs from begin to one past the last character just added.
        if (fields)
            fields->push_back({token, begin, out.size()});
    }
    return out;
}

} // namespace

std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& settings) {
    return FormatFields(format, value, settings, nullptr);
}

std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& settings,
                           std::vector<DateTimeFieldSpan>& fields) {
    // The caller may pass a list that still holds the spans of an earlier call.
    fields.clear();
    return FormatFields(format, value, settings, &fields);
}

std::string TimeToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(settings.LongTimeFormat, value, settings);
}

std::string DateToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(settings.ShortDateFormat, value, settings);
}

// Tries quotes first, then markers, separators and field letters; any other character is literal.
// For example, hh:mm dd.mm gives hour, time separator, minute, a literal blank, day, a literal
// point and month.
std::vector<DateTimeToken> ParseDateTimeFormat(const std::string& format) {
    using enum DateTimeTokenKind;
    std::vector<DateTimeToken> tokens;
    // Joins neighbouring literal characters into one token. An empty pair of quotes adds none.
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
            // A quote left open takes the rest of the format; i then becomes size() + 1, which
            // ends the loop.
            if (close == std::string::npos)
                close = format.size();
            literal(format.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        // Must come before the field letters, or the first m in am/pm would be read as a month.
        if (const std::size_t marker = MarkerLength(format, i)) {
            // The length tells the kind: 4 is ampm, shown with the strings of the settings; 3 and
            // 5 are the forms with a slash, shown with their own letters.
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
        // Separators and literals leave afterHour alone, so the mm in hh:mm is minutes. Another
        // field or a marker ends it: in hh:ss:mm the mm is a month.
        afterHour = *kind == Hour;
    }
    return tokens;
}

// The window strptime uses for two-digit years.
int FullYear(int year, std::size_t digits) {
    if (digits > 2)
        return year;
    return year < 69 ? 2000 + year : 1900 + year;
}

// ---- Text to dates and times ---------------------------------------------------------------------------

namespace {

bool IsTextBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsTextBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTextBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A text cut into its numbers and what stands before, between and after them.
struct NumberRuns {
    std::string_view Lead;
    std::vector<std::string_view> Numbers;
    std::vector<std::string_view> Gaps; // Gaps[i] stands between Numbers[i] and Numbers[i + 1]
    std::string_view Trail;
};

// For 24.12. the numbers are 24 and 12, the only gap is a point and Trail is a point.
NumberRuns SplitNumbers(std::string_view text) {
    NumberRuns runs;
    std::size_t i = 0;
    std::size_t otherBegin = 0;
    while (i < text.size()) {
        if (!IsDigitChar(text[i])) {
            ++i;
            continue;
        }
        const std::string_view other = text.substr(otherBegin, i - otherBegin);
        if (runs.Numbers.empty())
            runs.Lead = other;
        else
            runs.Gaps.push_back(other);
        const std::size_t begin = i;
        while (i < text.size() && IsDigitChar(text[i]))
            ++i;
        runs.Numbers.push_back(text.substr(begin, i - begin));
        otherBegin = i;
    }
    if (runs.Numbers.empty())
        runs.Lead = text;
    else
        runs.Trail = text.substr(otherBegin);
    return runs;
}

// The fields of a format in their order and the text the format puts around them, as it shows it
// (separators as the settings' characters). Markers are left out: they are found on their own.
struct FormatLayout {
    std::vector<DateTimeTokenKind> Fields;
    std::string Lead;
    std::vector<std::string> Gaps;
    std::string Trail;
};

// Text gathers until the next field takes it as its gap; what is left at the end becomes Trail.
// For h:mm am/pm the one gap is the time separator and Trail is a blank.
FormatLayout LayoutOf(const std::string& format, const TFormatSettings& settings) {
    FormatLayout layout;
    std::string text;
    for (const DateTimeToken& token : ParseDateTimeFormat(format)) {
        switch (token.Kind) {
            using enum DateTimeTokenKind;
        case Literal:
            text += token.Text;
            break;
        case DateSeparator:
            text += settings.DateSeparator;
            break;
        case TimeSeparator:
            text += settings.TimeSeparator;
            break;
        case AmPmLetters:
        case AmPmStrings:
            break;
        default:
            if (layout.Fields.empty())
                layout.Lead = text;
            else
                layout.Gaps.push_back(text);
            text.clear();
            layout.Fields.push_back(token.Kind);
            break;
        }
    }
    (layout.Fields.empty() ? layout.Lead : layout.Trail) = text;
    return layout;
}

// A text between numbers: the separator, or the text the format itself puts there (when it puts any);
// blanks around it do not count.
bool GapMatches(std::string_view gap, char separator, std::string_view formatGap = {}) {
    // A blank separator trims to nothing, so a gap of blanks matches it. An empty formatGap is not
    // compared, or such a gap would match where the format has no text at all.
    const std::string_view text = TrimBlanks(gap);
    return SameText(text, TrimBlanks(std::string_view(&separator, 1))) ||
           (!formatGap.empty() && SameText(text, TrimBlanks(formatGap)));
}

// Text before or after the numbers: nothing, or what the format has there.
bool EdgeMatches(std::string_view edge, std::string_view formatEdge) {
    const std::string_view text = TrimBlanks(edge);
    return text.empty() || SameText(text, TrimBlanks(formatEdge));
}

// The limit also rules out overflow: callers pass 4 or 2, so value stays at or below 9999. The
// digits must have been checked already, as SplitNumbers does.
bool ReadNumber(std::string_view digits, std::size_t maxDigits, int& value) {
    if (digits.size() > maxDigits)
        return false;
    value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return true;
}

// The order of day, month and year in the short date format; a field it lacks comes after the others.
std::vector<DateTimeTokenKind> DateOrder(const FormatLayout& layout) {
    using enum DateTimeTokenKind;
    // The result holds all three kinds, once each; TryStrToDate relies on this when it indexes the
    // list and erases the year. For mm/yyyy the order is month, year, day.
    std::vector<DateTimeTokenKind> order;
    for (DateTimeTokenKind kind : layout.Fields)
        if ((kind == Day || kind == Month || kind == Year) &&
            std::find(order.begin(), order.end(), kind) == order.end())
            order.push_back(kind);
    for (DateTimeTokenKind kind : {Day, Month, Year})
        if (std::find(order.begin(), order.end(), kind) == order.end())
            order.push_back(kind);
    return order;
}

// Removes a morning or afternoon marker from the start or the end of a text; pm tells which it was.
bool TakeMarker(std::string_view& text, const TFormatSettings& settings, bool& pm) {
    const std::string_view trimmed = TrimBlanks(text);
    const std::pair<std::string_view, bool> markers[] = {
        {settings.TimeAMString, false}, {settings.TimePMString, true}, {"AM", false}, {"PM", true}};
    std::size_t best = 0;
    bool atStart = false;
    for (const auto& [marker, isPm] : markers) {
        // An empty marker would match any text. The longest match wins: with P as the afternoon
        // string, PM still loses both letters instead of leaving an M behind.
        if (marker.empty() || marker.size() > trimmed.size() || marker.size() <= best)
            continue;
        if (SameText(trimmed.substr(0, marker.size()), marker)) {
            best = marker.size();
            atStart = true;
            pm = isPm;
        } else if (SameText(trimmed.substr(trimmed.size() - marker.size()), marker)) {
            best = marker.size();
            atStart = false;
            pm = isPm;
        }
    }
    if (best == 0)
        return false;
    // text and pm change only when a marker was found, so a failed call on one edge leaves the
    // other edge's result intact.
    text = atStart ? trimmed.substr(best) : trimmed.substr(0, trimmed.size() - best);
    return true;
}

} // namespace

bool TryStrToDate(const std::string& text, TDateTime& result, const TFormatSettings& settings) {
    using enum DateTimeTokenKind;
    const NumberRuns runs = SplitNumbers(text);
    const FormatLayout layout = LayoutOf(settings.ShortDateFormat, settings);
    const std::size_t count = runs.Numbers.size();
    if (count < 2 || count > 3)
        return false;
    // A date separator may also follow the last number, as in 24.12. with a point.
    if (!EdgeMatches(runs.Lead, layout.Lead) ||
        !(EdgeMatches(runs.Trail, layout.Trail) || GapMatches(runs.Trail, settings.DateSeparator)))
        return false;

    std::vector<DateTimeTokenKind> order = DateOrder(layout);
    if (count == 2) // day and month only: the year is this one
        order.erase(std::find(order.begin(), order.end(), Year));
    // With three numbers, gap i may match the format's gap i. With two, the year is gone and
    // positions may have shifted, so any gap of the format will do.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        bool matches = GapMatches(runs.Gaps[i], settings.DateSeparator);
        for (std::size_t g = 0; g < layout.Gaps.size() && !matches; ++g)
            matches =
                (count == 2 || g == i) && GapMatches(runs.Gaps[i], settings.DateSeparator, layout.Gaps[g]);
        if (!matches)
            return false;
    }

    int year = 0, month = 0, day = 0;
    // This sets month and day too, but the loop below overwrites both. A 29 February without a
    // year is refused when the current year has none.
    if (count == 2)
        DecodeDate(Date(), year, month, day);
    for (std::size_t i = 0; i < count; ++i) {
        int value;
        if (!ReadNumber(runs.Numbers[i], 4, value))
            return false;
        if (order[i] == Year)
            year = FullYear(value, runs.Numbers[i].size());
        else
            (order[i] == Month ? month : day) = value;
    }
    return TryEncodeDate(year, month, day, result);
}

// Missing minutes and seconds count as 0, so 7 alone is 7:00:00. A marker is accepted even if the
// format has none. As with dates, result is written only on success.
bool TryStrToTime(const std::string& text, TDateTime& result, const TFormatSettings& settings) {
    NumberRuns runs = SplitNumbers(text);
    const FormatLayout layout = LayoutOf(settings.LongTimeFormat, settings);
    const std::size_t count = runs.Numbers.size();
    // Hours, then at most minutes and seconds: a fourth number is no part of a time.
    if (count < 1 || count > 3)
        return false;
    bool pm = false;
    // The marker is cut off first, because the rest of each edge must then be blank or match the
    // format. Trail is searched only when Lead holds no marker.
    const bool marker = TakeMarker(runs.Lead, settings, pm) || TakeMarker(runs.Trail, settings, pm);
    if (!EdgeMatches(runs.Lead, layout.Lead) || !EdgeMatches(runs.Trail, layout.Trail))
        return false;

    for (std::size_t i = 0; i + 1 < count; ++i) {
        // Where the text has more numbers than the format has fields, only the time separator can
        // match.
        const std::string_view formatGap = i < layout.Gaps.size() ? std::string_view(layout.Gaps[i]) : "";
        if (!GapMatches(runs.Gaps[i], settings.TimeSeparator, formatGap))
            return false;
    }

    int fields[3] = {0, 0, 0}; // hour, minute, second
    for (std::size_t i = 0; i < count; ++i)
        if (!ReadNumber(runs.Numbers[i], 2, fields[i]))
            return false;
    if (marker) {
        if (fields[0] > 12)
            return false;
        // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15. Hours above 12 were refused, so 15:00
        // PM is no time.
        fields[0] = fields[0] % 12 + (pm ? 12 : 0);
    }
    return TryEncodeTime(fields[0], fields[1], fields[2], 0, result);
}

// Raises an exception where TryStrToDate returns false, so result is not read unset.
TDateTime StrToDate(const std::string& text, const TFormatSettings& settings) {
    TDateTime result;
    if (!TryStrToDate(text, result, settings))
        throw EConvertError("'" + text + "' is not a valid date");
    return result;
}

TDateTime StrToTime(const std::string& text, const TFormatSettings& settings) {
    TDateTime result;
    if (!TryStrToTime(text, result, settings))
        throw EConvertError("'" + text + "' is not a valid time");
    return result;
}
