#pragma once
// The fields of a date-time picker and what the keyboard does to them: the user edits a value one field
// (hours, minutes, seconds, day, month, year, the morning/afternoon marker) at a time, the selected one.
// No widgets here; the picker draws the text and hands over the keys.
//
// Typing digits into a number field builds a number that replaces the field's value once it is
// complete: when it has all its digits (two, four for a four-digit year, three for milliseconds) or no
// further digit could keep it in range (a 3 in the hours); the selection then moves on to the next
// field. Until then the field shows the digits typed, and leaving the field (another field, Up or Down,
// the focus going elsewhere) takes them as they stand. A digit that would put the number out of range
// starts a new number. Up and Down step the selected field round its range without touching the others
// (59 minutes go up to 0, the hour stays); a day beyond the end of a new month becomes its last day.

#include <string>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/DateTimeText.h"
#include "platform/runtime/FormatSettings.h"

// A date-time value taken apart, as the user edits it.
struct TDateTimeParts {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Min = 0, Sec = 0, MSec = 0;
    bool operator==(const TDateTimeParts&) const = default;
};

// The time of day is rounded to the nearest millisecond, as it is shown.
TDateTimeParts PartsOf(TDateTime value);
TDateTime DateOf(const TDateTimeParts& parts);
TDateTime TimeOf(const TDateTimeParts& parts);
// A date part and a time of day (both not negative) as one value: days before 30 December 1899 count
// their time of day away from zero.
TDateTime CombineDateTime(double datePart, double timeOfDay);

class TDateTimeFields {
public:
    TDateTimeFields() = default;
    explicit TDateTimeFields(const std::string& format, const TFormatSettings& settings = FormatSettings);

    // Number of fields, the marker included.
    int Count() const { return static_cast<int>(FFields.size()); }

    // The text shown for parts; the selected field shows the digits typed into it while they are
    // pending. spans, when given, receives where each field lies in it.
    std::string Text(const TDateTimeParts& parts, std::vector<DateTimeFieldSpan>* spans = nullptr) const;
    // The field at character position pos of Text(parts), or the nearest one (the earlier on a tie).
    int FieldAt(const TDateTimeParts& parts, int pos) const;

    int Selected() const { return FSelected; }
    bool Typing() const { return !FTyped.empty(); }

    // Each of these first finishes a number being typed, except Type adding to it.
    void Select(TDateTimeParts& parts, int index);
    // To the previous (delta -1) or next field; stops at the first and the last.
    void Move(TDateTimeParts& parts, int delta);
    void Step(TDateTimeParts& parts, int delta);
    // A digit, or the first letter of a marker while the marker is selected; false when c has no use.
    bool Type(TDateTimeParts& parts, char c);
    void Finish(TDateTimeParts& parts);
    // Forgets the digits typed, as when the program sets another value.
    void Drop() { FTyped.clear(); }

private:
    struct Range {
        int Min, Max;
    };

    const DateTimeToken& Field() const { return FFields[static_cast<std::size_t>(FSelected)]; }
    bool IsMarker(const DateTimeToken& token) const;
    Range RangeOf(const DateTimeToken& token, const TDateTimeParts& parts) const;
    int Width(const DateTimeToken& token) const;
    void Apply(const DateTimeToken& token, TDateTimeParts& parts, int value) const;
    bool TypeMarker(TDateTimeParts& parts, char c) const;

    std::string FFormat;
    TFormatSettings FSettings;
    std::vector<DateTimeToken> FFields;
    bool FTwelveHour = false;
    int FSelected = 0;
    std::string FTyped;
};
