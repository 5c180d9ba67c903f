#include "platform/forms/ComCtrls.h"

#include <QDateTimeEdit>
#include <QTabWidget>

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

// ---- Page control ----------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) { SetWidget(new QWidget()); }

TTabSheet::~TTabSheet() { SetParent(nullptr); }

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

void TTabSheet::SetParent(TWinControl* parent) {
    if (TPageControl* old = PageControl()) {
        const bool was = old->FSetting;
        old->FSetting = true;
        old->Tabs()->removeTab(old->Tabs()->indexOf(Widget()));
        old->FSetting = was;
    }
    TWinControl::SetParent(parent);
    if (TPageControl* pages = PageControl()) {
        const bool was = pages->FSetting;
        pages->FSetting = true;
        pages->Tabs()->addTab(Widget(), QString::fromStdString(Caption()));
        pages->FSetting = was;
    }
}

int TTabSheet::PageIndex() const {
    TPageControl* pages = PageControl();
    return pages ? pages->Tabs()->indexOf(Widget()) : -1;
}

void TTabSheet::SetCaption(const std::string& caption) {
    TWinControl::SetCaption(caption);
    if (TPageControl* pages = PageControl())
        pages->Tabs()->setTabText(PageIndex(), QString::fromStdString(caption));
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    auto* tabs = new QTabWidget();
    SetWidget(tabs);
    SetTabStop(true);
    QObject::connect(tabs, &QTabWidget::currentChanged, [this](int) {
        if (!FSetting)
            TApplication::Dispatch([this] {
                if (OnChange)
                    OnChange(this);
            });
    });
}

TPageControl::~TPageControl() {
    // The sheets' widgets are their own: they leave the tabs before the tabs go.
    FSetting = true;
    for (int i = ControlCount() - 1; i >= 0; --i)
        if (auto* sheet = dynamic_cast<TTabSheet*>(Controls(i)))
            sheet->SetParent(nullptr);
}

QTabWidget* TPageControl::Tabs() const { return static_cast<QTabWidget*>(Widget()); }

int TPageControl::PageCount() const { return Tabs()->count(); }

TTabSheet* TPageControl::Pages(int index) const {
    return dynamic_cast<TTabSheet*>(TControl::FromWidget(Tabs()->widget(index)));
}

TTabSheet* TPageControl::ActivePage() const {
    QWidget* current = Tabs()->currentWidget();
    return current ? dynamic_cast<TTabSheet*>(TControl::FromWidget(current)) : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->PageControl() == this)
        SetActivePageIndex(page->PageIndex());
}

int TPageControl::ActivePageIndex() const { return Tabs()->currentIndex(); }

void TPageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= PageCount())
        return;
    FSetting = true;
    Tabs()->setCurrentIndex(index);
    FSetting = false;
}
