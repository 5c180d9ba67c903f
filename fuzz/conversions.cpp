// Text to dates, times and numbers under several regional settings: no text breaks them, and what
// converts writes back to a text that converts to the same value. The text is also tried as a format
// (ours and strftime's), since formats come from the locale.
//
// Input: one byte choosing the settings, then the text.

#include <cmath>
#include <cstdint>
#include <string>

#include "Scratch.h"
#include "platform/runtime/DateTimeText.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/FormatSettings.h"

namespace {

TFormatSettings Settings(char dateSeparator, const char* date, char timeSeparator, const char* time,
                         const char* am, const char* pm, char decimal) {
    TFormatSettings s;
    s.DateSeparator = dateSeparator;
    s.ShortDateFormat = date;
    s.TimeSeparator = timeSeparator;
    s.LongTimeFormat = time;
    s.TimeAMString = am;
    s.TimePMString = pm;
    s.DecimalSeparator = decimal;
    return s;
}

const TFormatSettings Regionals[] = {
    Settings('/', "mm/dd/yy", ':', "hh:nn:ss", "AM", "PM", '.'),
    Settings('.', "dd/mm/yyyy", ':', "h:nn:ss AMPM", "AM", "PM", ','),
    Settings('/', "m/d/yyyy", '.', "hh.nn.ss", "", "", '.'),
    Settings('-', "yyyy/mm/dd", ':', "AMPM h:nn:ss", "vorm.", "nachm.", ','),
    Settings('.', "yyyy/ mm/ dd/", ':', "h:mm:ss am/pm", "de", "du", '.'),
    Settings('/', "yyyy\"\xE5\xB9\xB4\"m\"\xE6\x9C\x88\"d\"\xE6\x97\xA5\"", ':', "AMPM h\"\xEC\x8B\x9C\" nn",
             "a", "p", '.'),
};

bool HasTwoDigitYear(const TFormatSettings& s) {
    for (const DateTimeToken& token : ParseDateTimeFormat(s.ShortDateFormat))
        if (token.Kind == DateTimeTokenKind::Year && token.Digits == 2)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 256)
        return 0;
    const TFormatSettings& s = Regionals[data[0] % (sizeof Regionals / sizeof Regionals[0])];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    TDateTime date;
    if (TryStrToDate(text, date, s)) {
        int year, month, day;
        DecodeDate(date, year, month, day);
        FUZZ_CHECK(date == std::trunc(date));
        TDateTime again = -1;
        if (!HasTwoDigitYear(s) || (year >= 1969 && year <= 2068)) {
            FUZZ_CHECK(TryStrToDate(DateToStr(date, s), again, s));
            FUZZ_CHECK(again == date);
        }
    }

    TDateTime time;
    if (TryStrToTime(text, time, s)) {
        FUZZ_CHECK(time >= 0 && time < 1);
        TDateTime again = -1;
        FUZZ_CHECK(TryStrToTime(TimeToStr(time, s), again, s));
        FUZZ_CHECK(TimeToStr(again, s) == TimeToStr(time, s));
    }

    double number;
    if (TryStrToFloat(text, number, s))
        FUZZ_CHECK(std::isfinite(number));

    // As formats.
    FormatDateTime(text, EncodeDate(2024, 2, 29) + EncodeTime(16, 36, 5, 7), s);
    char separator = '/';
    const std::string ours = FormatFromStrftime(text, '/', separator);
    FormatDateTime(ours, 45351.5, s);
    return 0;
}
