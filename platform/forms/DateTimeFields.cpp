/*
 * Turns keys pressed on a formatted date-time text into changes of a value held as separate parts.
 * The constructor reads the format once into a list of fields, and the selected one decides what
 * typing and stepping act on. Digits gather in a buffer until Type finds the number complete or
 * Finish takes it as it stands; both write through Apply. The buffer belongs to the selected
 * field, so Select and Step call Finish before anything else. The parts stay with the caller and
 * are passed in with each call.
 */
#include "platform/forms/DateTimeFields.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// n brought round into 0 .. count - 1.
int Wrap(int n, int count) {
    // The remainder of a negative n is negative in C++: -1 of 12 gives -1, and adding 12 makes it
    // 11. The last % brings 12 .. 23 back into range.
    return ((n % count) + count) % count;
}

void ClampDay(TDateTimeParts& parts) {
    parts.Day = std::min(parts.Day, DaysInMonth(parts.Year, parts.Month));
}

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

} // namespace

TDateTimeParts PartsOf(TDateTime value) {
    TDateTimeParts parts;
    // trunc, not floor: -1.25 is day -1 at 6 in the morning, and floor would make it day -2.
    DecodeDate(std::trunc(value), parts.Year, parts.Month, parts.Day);
    DecodeTime(value, parts.Hour, parts.Min, parts.Sec, parts.MSec);
    return parts;
}

TDateTime DateOf(const TDateTimeParts& parts) {
    TDateTime date = 0;
    return TryEncodeDate(parts.Year, parts.Month, parts.Day, date) ? date : 0;
}

TDateTime TimeOf(const TDateTimeParts& parts) {
    TDateTime time = 0;
    return TryEncodeTime(parts.Hour, parts.Min, parts.Sec, parts.MSec, time) ? time : 0;
}

TDateTime CombineDateTime(double datePart, double timeOfDay) {
    // Day -1 at 0.25 becomes -1.25; plain addition would give -0.75, which reads back as day 0.
    return datePart < 0 ? datePart - timeOfDay : datePart + timeOfDay;
}

TDateTimeFields::TDateTimeFields(const std::string& format, const TFormatSettings& settings)
    : FFormat(format), FSettings(settings) {
    for (const DateTimeToken& token : ParseDateTimeFormat(format)) {
        using enum DateTimeTokenKind;
        if (token.Kind == Literal || token.Kind == DateSeparator || token.Kind == TimeSeparator)
            continue;
        FFields.push_back(token);
        // One marker anywhere puts the hours on the 12-hour clock, also an hour that stands before
        // it.
        FTwelveHour = FTwelveHour || IsMarker(token);
    }
}

std::string TDateTimeFields::Text(const TDateTimeParts& parts, std::vector<DateTimeFieldSpan>* spans) const {
    std::vector<DateTimeFieldSpan> fields;
    std::string text =
        FormatDateTime(FFormat, CombineDateTime(DateOf(parts), TimeOf(parts)), FSettings, fields);
    if (Typing() && FSelected < static_cast<int>(fields.size())) {
        DateTimeFieldSpan& typed = fields[static_cast<std::size_t>(FSelected)];
        text.replace(typed.Begin, typed.End - typed.Begin, FTyped);
        const std::size_t end = typed.Begin + FTyped.size();
        // Later spans move by the change in length: with 3 .. 5 cut to one digit, end is 4 and a
        // span at 6 .. 8 becomes 5 .. 7. typed.End must keep its old value until the loop is done.
        for (std::size_t i = static_cast<std::size_t>(FSelected) + 1; i < fields.size(); ++i) {
            fields[i].Begin = fields[i].Begin - typed.End + end;
            fields[i].End = fields[i].End - typed.End + end;
        }
        typed.End = end;
    }
    if (spans)
        *spans = std::move(fields);
    return text;
}

int TDateTimeFields::FieldAt(const TDateTimeParts& parts, int pos) const {
    std::vector<DateTimeFieldSpan> spans;
    Text(parts, &spans);
    int best = -1;
    long bestDistance = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const long begin = static_cast<long>(spans[i].Begin), end = static_cast<long>(spans[i].End);
        // A span does not include its end, hence the + 1. Between spans 0 .. 2 and 3 .. 5,
        // position 2 is 1 away from both, and the strict < keeps the first. Without fields the
        // result is -1.
        const long distance = pos < begin ? begin - pos : pos >= end ? pos - end + 1 : 0;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

void TDateTimeFields::Select(TDateTimeParts& parts, int index) {
    // This comes first, while FSelected still names the field the digits were typed into. An index
    // out of range ends the typing but leaves the selection alone.
    Finish(parts);
    if (index >= 0 && index < Count())
        FSelected = index;
}

void TDateTimeFields::Move(TDateTimeParts& parts, int delta) {
    Select(parts, std::clamp(FSelected + delta, 0, std::max(Count() - 1, 0)));
}

void TDateTimeFields::Step(TDateTimeParts& parts, int delta) {
    Finish(parts);
    if (FFields.empty())
        return;
    switch (Field().Kind) {
        using enum DateTimeTokenKind;
    case Year:
        // The year stops at its ends where the other numbers go round.
        parts.Year = std::clamp(parts.Year + delta, 1, 9999);
        ClampDay(parts);
        break;
    case Month:
        parts.Month = Wrap(parts.Month - 1 + delta, 12) + 1;
        ClampDay(parts);
        break;
    case Day:
        parts.Day = Wrap(parts.Day - 1 + delta, DaysInMonth(parts.Year, parts.Month)) + 1;
        break;
    // With a marker, 23 stepped up is 12 + Wrap(12, 12) = 12: 11 PM goes to 12 PM, not to
    // midnight.
    case Hour:
        // On a 12-hour clock the hour goes round its own half of the day.
        parts.Hour = FTwelveHour ? parts.Hour / 12 * 12 + Wrap(parts.Hour % 12 + delta, 12)
                                 : Wrap(parts.Hour + delta, 24);
        break;
    case Minute:
        parts.Min = Wrap(parts.Min + delta, 60);
        break;
    case Second:
        parts.Sec = Wrap(parts.Sec + delta, 60);
        break;
    case MSec:
        parts.MSec = Wrap(parts.MSec + delta, 1000);
        break;
    case AmPmLetters:
    case AmPmStrings:
        // Twelve hours either way give the same hour, so delta is not looked at.
        parts.Hour = (parts.Hour + 12) % 24;
        break;
    default:
        break;
    }
}

bool TDateTimeFields::Type(TDateTimeParts& parts, char c) {
    if (FFields.empty())
        return false;
    if (IsMarker(Field()))
        return TypeMarker(parts, c) || std::isdigit(static_cast<unsigned char>(c));
    if (!std::isdigit(static_cast<unsigned char>(c)))
        return false;

    const Range range = RangeOf(Field(), parts);
    FTyped += c;
    // On a 24-hour field a 2 waits, as 20 still fits. A 5 after it makes 25, so the 5 starts again
    // alone, and since 50 is past 23 the hour becomes 5 at once.
    if (std::stoi(FTyped) > range.Max)
        FTyped = std::string(1, c);
    const int number = std::stoi(FTyped);
    const bool complete = static_cast<int>(FTyped.size()) >= Width(Field()) || number * 10 > range.Max;
    if (!complete)
        return true;
    FTyped.clear();
    if (number < range.Min)
        return true; // "00" for a day: nothing to take
    Apply(Field(), parts, number);
    if (FSelected + 1 < Count())
        ++FSelected;
    return true;
}

// Unlike Type, this leaves the selection where it is; a number out of range is dropped and parts
// stay as they were.
void TDateTimeFields::Finish(TDateTimeParts& parts) {
    if (!Typing())
        return;
    const std::string typed = FTyped;
    FTyped.clear();
    int number = std::stoi(typed);
    // A short number in a four-digit year is a year of the century window.
    if (Field().Kind == DateTimeTokenKind::Year && typed.size() <= 2)
        number = FullYear(number, typed.size());
    const Range range = RangeOf(Field(), parts);
    // The year is not held against RangeOf, whose 0 .. 99 for a two-digit field would refuse a
    // year that FullYear has given its century.
    if (Field().Kind == DateTimeTokenKind::Year ? number >= 1 && number <= 9999
                                                : number >= range.Min && number <= range.Max)
        Apply(Field(), parts, number);
}

bool TDateTimeFields::IsMarker(const DateTimeToken& token) const {
    return token.Kind == DateTimeTokenKind::AmPmLetters || token.Kind == DateTimeTokenKind::AmPmStrings;
}

// The numbers the user may type into a field.
TDateTimeFields::Range TDateTimeFields::RangeOf(const DateTimeToken& token, const TDateTimeParts& parts) const {
    switch (token.Kind) {
        using enum DateTimeTokenKind;
    case Year:
        return token.Digits == 4 ? Range{1, 9999} : Range{0, 99};
    case Month:
        return {1, 12};
    case Day:
        // The limit follows the month already in parts: in a 28-day February a 3 is complete at
        // once, in March it waits.
        return {1, DaysInMonth(parts.Year, parts.Month)};
    case Hour:
        return FTwelveHour ? Range{1, 12} : Range{0, 23};
    case Minute:
    case Second:
        return {0, 59};
    case MSec:
        return {0, 999};
    default:
        return {0, 0};
    }
}

// This is how many digits can be typed, not how many the format shows.
int TDateTimeFields::Width(const DateTimeToken& token) const {
    if (token.Kind == DateTimeTokenKind::Year)
        return token.Digits == 4 ? 4 : 2;
    return token.Kind == DateTimeTokenKind::MSec ? 3 : 2;
}

void TDateTimeFields::Apply(const DateTimeToken& token, TDateTimeParts& parts, int value) const {
    switch (token.Kind) {
        using enum DateTimeTokenKind;
    case Year:
        // In a four-digit field a small number is taken literally: 0050 is the year 50.
        parts.Year = value < 100 && token.Digits != 4 ? FullYear(value, 2) : value;
        ClampDay(parts);
        break;
    case Month:
        parts.Month = value;
        ClampDay(parts);
        break;
    case Day:
        parts.Day = value;
        break;
    case Hour:
        // 12 counts as 0 within its half: typed in the morning it gives 0, in the afternoon 12 + 0
        // = 12.
        parts.Hour = FTwelveHour ? parts.Hour / 12 * 12 + value % 12 : value;
        break;
    case Minute:
        parts.Min = value;
        break;
    case Second:
        parts.Sec = value;
        break;
    case MSec:
        parts.MSec = value;
        break;
    default:
        break;
    }
}

// The first letter of the morning or of the afternoon text picks that half of the day.
bool TDateTimeFields::TypeMarker(TDateTimeParts& parts, char c) const {
    std::string am = FSettings.TimeAMString, pm = FSettings.TimePMString;
    if (Field().Kind == DateTimeTokenKind::AmPmLetters) {
        // The split is at the middle character: for am/pm, (5 - 1) / 2 = 2 leaves am before it and
        // pm after it.
        const std::size_t half = (Field().Text.size() - 1) / 2;
        am = Field().Text.substr(0, half);
        pm = Field().Text.substr(half + 1);
    }
    const bool isAm = !am.empty() && SameLetter(c, am[0]);
    const bool isPm = !pm.empty() && SameLetter(c, pm[0]);
    // Equal means that neither text matches or that both do; if both begin with the same letter,
    // the key cannot choose.
    if (isAm == isPm)
        return false;
    parts.Hour = parts.Hour % 12 + (isPm ? 12 : 0);
    return true;
}
