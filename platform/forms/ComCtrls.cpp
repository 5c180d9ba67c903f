#include "platform/forms/ComCtrls.h"

#include <QDateTimeEdit>

#include <cctype>
#include <cmath>

#include "platform/forms/Forms.h"
#include "platform/runtime/Clock.h"

namespace {

// The time kind edits a time of day on one fixed day of the editor; the date part of our value is
// kept by the picker, not by the editor.
const QDate TimeEditDay(2000, 1, 1);
const QDate FirstDate(1, 1, 1);
const QDate LastDate(9999, 12, 31);

// The time of day of a value, to the millisecond, as the time kind shows it.
int MSecOfDay(TDateTime value) {
    int h, m, s, ms;
    DecodeTime(value, h, m, s, ms);
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

// A date part and a time of day as one value; days before 30 December 1899 count their time of day
// away from zero.
TDateTime Combine(double datePart, double timeOfDay) {
    return datePart < 0 ? datePart - timeOfDay : datePart + timeOfDay;
}

void AppendLiteral(std::string& out, const std::string& text) {
    if (text.empty())
        return;
    bool plain = true;
    for (char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'')
            plain = false;
    if (plain) {
        out += text;
        return;
    }
    out += '\'';
    for (char c : text) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    out += '\'';
}

bool StartsWithNoCase(const std::string& text, std::size_t at, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (at + i >= text.size() || std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i])
            return false;
    return true;
}

} // namespace

// ---- TDateTimePicker -------------------------------------------------------------------------------

TDateTimePicker::TDateTimePicker(TComponent* owner)
    : TWinControl(owner), FEdit(new QDateTimeEdit), FDateTime(Now()) {
    SetTabStop(true);
    FEdit->setKeyboardTracking(true);
    SetWidget(FEdit);
    ApplyKind();
    QObject::connect(FEdit, &QDateTimeEdit::dateTimeChanged, [this] { UserChanged(); });
}

TDateTimePicker::~TDateTimePicker() = default;

void TDateTimePicker::SetKind(TDateTimeKind kind) {
    if (kind == FKind)
        return;
    FKind = kind;
    ApplyKind();
}

void TDateTimePicker::SetDateTime(TDateTime value) {
    if (value == FDateTime)
        return;
    FDateTime = value;
    ShowValue();
}

void TDateTimePicker::SetTime(TDateTime value) {
    if (MSecOfDay(value) == MSecOfDay(FDateTime))
        return;
    FDateTime = Combine(Date(), std::fabs(frac(value)));
    ShowValue();
}

TDateTime TDateTimePicker::Date() const {
    return std::trunc(FDateTime);
}

void TDateTimePicker::SetDate(TDateTime value) {
    const double date = std::trunc(value);
    if (date == Date())
        return;
    FDateTime = Combine(date, std::fabs(frac(FDateTime)));
    ShowValue();
}

void TDateTimePicker::Change() {
    if (OnChange)
        OnChange(this);
}

// A time of day the editor cannot show exactly (below a millisecond) is shown rounded; the value keeps
// every bit the program gave it.
void TDateTimePicker::ShowValue() {
    const QSignalBlocker quiet(FEdit);
    if (FKind == dtkTime) {
        FEdit->setTime(QTime::fromMSecsSinceStartOfDay(MSecOfDay(FDateTime)));
    } else {
        int y, m, d;
        DecodeDate(FDateTime, y, m, d);
        FEdit->setDate(y ? QDate(y, m, d) : FirstDate);
    }
}

void TDateTimePicker::ApplyKind() {
    const QSignalBlocker quiet(FEdit);
    if (FKind == dtkTime) {
        FEdit->setCalendarPopup(false);
        FEdit->setDateRange(TimeEditDay, TimeEditDay);
        FEdit->setDate(TimeEditDay);
        FEdit->setDisplayFormat(QString::fromStdString(QtDisplayFormat(FormatSettings.LongTimeFormat)));
        // An hour stepped past 23 comes round to 0, as on a clock.
        FEdit->setWrapping(true);
    } else {
        FEdit->setDateRange(FirstDate, LastDate);
        FEdit->setDisplayFormat(QString::fromStdString(QtDisplayFormat(FormatSettings.ShortDateFormat)));
        FEdit->setWrapping(false);
        FEdit->setCalendarPopup(true);
    }
    ShowValue();
}

void TDateTimePicker::UserChanged() {
    TApplication::Dispatch([this] {
        if (FKind == dtkTime) {
            FDateTime = Combine(Date(), FEdit->time().msecsSinceStartOfDay() / MSecsPerDay);
        } else {
            const QDate d = FEdit->date();
            FDateTime = Combine(EncodeDate(d.year(), d.month(), d.day()), std::fabs(frac(FDateTime)));
        }
        Change();
    });
}

// ---- Display formats -------------------------------------------------------------------------------

std::string QtDisplayFormat(const std::string& format, const TFormatSettings& settings) {
    std::string out;
    std::string literal;
    auto field = [&](const char* qt) {
        AppendLiteral(out, literal);
        literal.clear();
        out += qt;
    };
    bool afterHour = false;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '"' || c == '\'') {
            std::size_t close = format.find(c, i + 1);
            if (close == std::string::npos)
                close = format.size();
            literal.append(format, i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        std::size_t marker = 0;
        if (StartsWithNoCase(format, i, "am/pm"))
            marker = 5;
        else if (StartsWithNoCase(format, i, "ampm"))
            marker = 4;
        else if (StartsWithNoCase(format, i, "a/p"))
            marker = 3;
        if (marker) {
            field(marker == 4 || c == 'A' ? "AP" : "ap");
            i += marker;
            afterHour = false;
            continue;
        }
        if (c == '/' || c == ':') {
            literal += c == '/' ? settings.DateSeparator : settings.TimeSeparator;
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < format.size() && std::tolower(static_cast<unsigned char>(format[i + run])) == lower)
            ++run;
        const bool two = run >= 2;
        switch (lower) {
        case 'h':
            field(two ? "hh" : "h");
            break;
        case 'n':
            field(two ? "mm" : "m");
            break;
        case 's':
            field(two ? "ss" : "s");
            break;
        case 'z':
            field(run >= 3 ? "zzz" : "z");
            break;
        case 'd':
            field(two ? "dd" : "d");
            break;
        case 'm':
            field(afterHour ? (two ? "mm" : "m") : (two ? "MM" : "M"));
            break;
        case 'y':
            field(run >= 3 ? "yyyy" : "yy");
            break;
        default:
            literal += c;
            ++i;
            continue;
        }
        i += run;
        afterHour = lower == 'h';
    }
    AppendLiteral(out, literal);
    return out;
}
