#include "platform/runtime/FormatSettings.h"

#include <algorithm>
#include <langinfo.h>
#include <string_view>
#include <vector>

#include "platform/runtime/DateTimeText.h"

// Starts with the built-in formats; the program replaces them with the desktop's at start-up.
TFormatSettings FormatSettings;

namespace {

// A strftime format as fields (in our letters) and the literal text between them.
struct Piece {
    bool Field = false;
    std::string Text;
};

void AddLiteral(std::vector<Piece>& pieces, char c) {
    if (pieces.empty() || pieces.back().Field)
        pieces.push_back({false, ""});
    pieces.back().Text += c;
}

// nl_langinfo's text, or the fallback where the locale has none.
std::string LangInfo(nl_item item, const char* fallback) {
    const char* text = nl_langinfo(item);
    return text && *text ? text : fallback;
}

// strftime's numeric fields in our letters, padded and as asked for without padding.
struct FieldConversion {
    char Conversion;
    const char* Padded;
    const char* Unpadded;
};

constexpr FieldConversion FieldConversions[] = {
    {'d', "dd", "d"},  {'e', "d", "d"},   {'m', "mm", "m"}, {'Y', "yyyy", "yyyy"}, {'G', "yyyy", "yyyy"},
    {'y', "yy", "yy"}, {'g', "yy", "yy"}, {'H', "hh", "h"}, {'I', "hh", "h"},      {'k', "h", "h"},
    {'l', "h", "h"},   {'M', "nn", "n"},  {'S', "ss", "s"}, {'p', "AMPM", "AMPM"}, {'P', "AMPM", "AMPM"},
};

// The conversions that stand for a whole format of their own.
std::string ComposedFormat(char conversion) {
    switch (conversion) {
    case 'D':
        return "%m/%d/%y";
    case 'F':
        return "%Y-%m-%d";
    case 'T':
        return "%H:%M:%S";
    case 'R':
        return "%H:%M";
    case 'r':
        return LangInfo(T_FMT_AMPM, "%I:%M:%S %p");
    case 'x':
        return LangInfo(D_FMT, "%m/%d/%y");
    case 'X':
        return LangInfo(T_FMT, "%H:%M:%S");
    default:
        return "";
    }
}

void SplitStrftime(const std::string& format, std::vector<Piece>& pieces, int depth) {
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            AddLiteral(pieces, format[i++]);
            continue;
        }
        ++i;
        // Flags, a width and the E/O modifiers change only the padding or the numerals; a field
        // asked for without padding ("-" or "_") takes its short form.
        bool unpadded = false;
        for (; i < format.size() && std::string_view("-_0^#").find(format[i]) != std::string_view::npos; ++i)
            unpadded = unpadded || format[i] == '-' || format[i] == '_';
        while (i < format.size() &&
               ((format[i] >= '0' && format[i] <= '9') || format[i] == 'E' || format[i] == 'O'))
            ++i;
        if (i >= format.size())
            break;
        const char conversion = format[i++];
        const auto* field =
            std::find_if(std::begin(FieldConversions), std::end(FieldConversions),
                         [conversion](const FieldConversion& f) { return f.Conversion == conversion; });
        if (field != std::end(FieldConversions))
            pieces.push_back({true, unpadded ? field->Unpadded : field->Padded});
        else if (conversion == 'n' || conversion == 't')
            AddLiteral(pieces, ' ');
        else if (conversion == '%')
            AddLiteral(pieces, '%');
        else if (const std::string composed = ComposedFormat(conversion); !composed.empty() && depth < 3)
            SplitStrftime(composed, pieces, depth + 1);
        // Anything else (names of days and months, week numbers, time zones) has no place in our
        // formats and is left out.
    }
}

bool IsAsciiPunctuation(char c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

// Characters our formats read as they stand; anything else (letters, quotes, bytes of other scripts, a
// "/" or ":" that is not the separator) goes in quotes.
bool StandsAsItIs(char c) {
    return c == ' ' || (c >= '0' && c <= '9') ||
           (IsAsciiPunctuation(c) && c != '"' && c != '\'' && c != '/' && c != ':');
}

bool HasField(const std::string& format, DateTimeTokenKind kind) {
    const std::vector<DateTimeToken> tokens = ParseDateTimeFormat(format);
    return std::any_of(tokens.begin(), tokens.end(),
                       [kind](const DateTimeToken& t) { return t.Kind == kind; });
}

} // namespace

std::string FormatFromStrftime(const std::string& format, char placeholder, char& separator) {
    std::vector<Piece> pieces;
    SplitStrftime(format, pieces, 0);

    // The separator is the first punctuation mark between two fields.
    bool found = false;
    for (std::size_t p = 1; p + 1 < pieces.size() && !found; ++p) {
        if (pieces[p].Field || !pieces[p - 1].Field || !pieces[p + 1].Field)
            continue;
        for (char c : pieces[p].Text)
            if (IsAsciiPunctuation(c) && c != '"' && c != '\'') {
                separator = c;
                found = true;
                break;
            }
    }

    std::string result;
    std::string quoted;
    auto flush = [&] {
        if (!quoted.empty())
            result += '"' + quoted + '"';
        quoted.clear();
    };
    for (const Piece& piece : pieces) {
        if (piece.Field) {
            flush();
            result += piece.Text;
            continue;
        }
        for (char c : piece.Text) {
            if (found && c == separator) {
                flush();
                result += placeholder;
            } else if (c == '"') {
                flush();
                result += "'\"'";
            } else if (StandsAsItIs(c)) {
                flush();
                result += c;
            } else {
                quoted += c;
            }
        }
    }
    flush();
    return result;
}

void LoadFormatSettingsFromLocale() {
    TFormatSettings settings;
    const std::string date = FormatFromStrftime(LangInfo(D_FMT, "%m/%d/%y"), '/', settings.DateSeparator);
    const std::string time = FormatFromStrftime(LangInfo(T_FMT, "%H:%M:%S"), ':', settings.TimeSeparator);
    // A locale whose format holds none of the fields we need keeps the built-in one.
    if (HasField(date, DateTimeTokenKind::Day) && HasField(date, DateTimeTokenKind::Month))
        settings.ShortDateFormat = date;
    if (HasField(time, DateTimeTokenKind::Hour))
        settings.LongTimeFormat = time;
    settings.TimeAMString = LangInfo(AM_STR, "AM");
    settings.TimePMString = LangInfo(PM_STR, "PM");
    const std::string radix = LangInfo(RADIXCHAR, ".");
    // A decimal sign outside ASCII cannot be one character here; the point stands in for it.
    if (radix.size() == 1)
        settings.DecimalSeparator = radix[0];
    FormatSettings = settings;
}
