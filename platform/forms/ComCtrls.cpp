#include "platform/forms/ComCtrls.h"

#include <QDateTimeEdit>

#include <cctype>
#include <cmath>

#include "platform/forms/Forms.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateTimeText.h"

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

// A field of Qt's display formats: its letter as many times as the token's digits.
std::string QtField(char letter, const DateTimeToken& token) {
    return std::string(static_cast<std::size_t>(token.Digits), letter);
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
    std::string literal; // the text since the last field, quoted as one piece when it must be
    auto field = [&](const std::string& qt) {
        AppendLiteral(out, literal);
        literal.clear();
        out += qt;
    };
    for (const DateTimeToken& token : ParseDateTimeFormat(format)) {
        switch (token.Kind) {
            using enum DateTimeTokenKind;
        case Literal:
            literal += token.Text;
            break;
        case DateSeparator:
            literal += settings.DateSeparator;
            break;
        case TimeSeparator:
            literal += settings.TimeSeparator;
            break;
        case Year:
            field(QtField('y', token));
            break;
        case Month:
            field(QtField('M', token));
            break;
        case Day:
            field(QtField('d', token));
            break;
        case Hour:
            field(QtField('h', token));
            break;
        case Minute:
            field(QtField('m', token));
            break;
        case Second:
            field(QtField('s', token));
            break;
        case MSec:
            field(QtField('z', token));
            break;
        // Qt has its own morning and afternoon strings; only their case can follow the format's.
        case AmPmLetters:
            field(token.Text[0] == 'A' ? "AP" : "ap");
            break;
        case AmPmStrings:
            field("AP");
            break;
        }
    }
    AppendLiteral(out, literal);
    return out;
}
