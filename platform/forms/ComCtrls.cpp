/*
 * Builds a date or time picker and a page control on Qt widgets. The picker's widget draws the
 * text and turns mouse, keys and focus into small edit functions, and the calendar does the same
 * for a chosen day. They all pass through UserEdit, which stores the result, repaints and fires
 * OnChange when the value differs, while values from the program take ProgramSet and fire nothing.
 * The page control and its sheets share FSetting, which is raised while code moves tabs so that
 * Qt's signal is not taken for a user's change.
 */
#include "platform/forms/ComCtrls.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTextCharFormat>

#include <cmath>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Clock.h"

namespace {

// The time of day of a value, to the millisecond, as the time kind shows it.
int MSecOfDay(TDateTime value) {
    int h, m, s, ms;
    DecodeTime(value, h, m, s, ms);
    // 01:02:03.004 gives ((1 * 60 + 2) * 60 + 3) * 1000 + 4 = 3723004. Whole milliseconds can be
    // compared exactly, where two fractions of a day for the same time may differ in their last
    // bits.
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

// Room between the frame of the text field and the text, as a line edit leaves it.
constexpr int TextMargin = 2;

} // namespace

// ---- The widget ------------------------------------------------------------------------------------

// Draws the picker as the style draws a spin box (time) or an editable combo box (date), with the text
// laid out by the picker's fields, and turns the mouse, keys and focus into the picker's edits. It runs
// no timer of its own: nothing changes on the screen while the user does nothing.
class DateTimePickerWidget : public QWidget {
public:
    explicit DateTimePickerWidget(TDateTimePicker* picker) : FPicker(picker) {
        setFocusPolicy(Qt::StrongFocus);
        // Keys then arrive one by one as plain key events, which keyPressEvent relies on, and not
        // as text composed by an input method.
        setAttribute(Qt::WA_InputMethodEnabled, false);
    }

    // The rectangle the text lies in, within the frame and beside the buttons.
    QRect EditRect() const {
        // The style decides where the text goes, and painting, hit tests and the accessibility
        // calls all ask here, so they agree under any style.
        if (FPicker->FKind == dtkTime) {
            QStyleOptionSpinBox option = SpinOption();
            return style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
        }
        QStyleOptionComboBox option = ComboOption();
        return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    }

    // Where a field's text is drawn: the height of a line, centred in the text rectangle.
    QRect FieldRect(const std::string& text, const DateTimeFieldSpan& span) const {
        const QRect edit = EditRect();
        const QFontMetrics metrics(font());
        // Both edges are measured from the start of the text, so the field lies exactly over the
        // text already drawn. For "12:34" and the span 3 to 5, left is the width of "12:" and
        // right the width of "12:34".
        const int left = edit.left() + TextMargin + metrics.horizontalAdvance(Prefix(text, span.Begin));
        const int right = edit.left() + TextMargin + metrics.horizontalAdvance(Prefix(text, span.End));
        const int top = edit.top() + (edit.height() - metrics.height()) / 2;
        return QRect(left, top, right - left, metrics.height());
    }

    // The character of the text under x (the last one past its end).
    int CharAt(const std::string& text, int x) const {
        const QFontMetrics metrics(font());
        const int origin = EditRect().left() + TextMargin;
        // The first prefix that reaches beyond x ends the search. An x left of the text therefore
        // gives 0, and one past it gives the size of the text, which is no character; callers have
        // to expect that.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (x < origin + metrics.horizontalAdvance(Prefix(text, i + 1)))
                return static_cast<int>(i);
        return static_cast<int>(text.size());
    }

    // The picker is going: nothing reaches it any more.
    void Detach() { FPicker = nullptr; }

protected:
    // Once detached, the widget turns every event away here, which is why the handlers below use
    // FPicker without a check.
    bool event(QEvent* event) override { return FPicker ? QWidget::event(event) : false; }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (FPicker->FKind == dtkTime) {
            QStyleOptionSpinBox option = SpinOption();
            style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, this);
        } else {
            QStyleOptionComboBox option = ComboOption();
            style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
        }

        const QRect edit = EditRect();
        // The style draws only the frame and the buttons as far as the text is concerned, so the
        // background is filled here. The clip keeps a long text from running over the buttons.
        painter.fillRect(edit, palette().brush(QPalette::Base));
        painter.setClipRect(edit);
        std::vector<DateTimeFieldSpan> spans;
        const TDateTimeParts parts = PartsOf(FPicker->FDateTime);
        const std::string text = FPicker->FFields.Text(parts, &spans);
        const QFontMetrics metrics(font());
        const int baseline = edit.top() + (edit.height() - metrics.height()) / 2 + metrics.ascent();
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        painter.setPen(palette().color(group, QPalette::Text));
        painter.drawText(QPoint(edit.left() + TextMargin, baseline), QString::fromStdString(text));

        const int selected = FPicker->FFields.Selected();
        // The selection shows only with the focus. The field is painted a second time, over its
        // highlight and on the same baseline, because the fill has covered the first drawing.
        if (hasFocus() && selected < static_cast<int>(spans.size())) {
            const DateTimeFieldSpan& span = spans[static_cast<std::size_t>(selected)];
            const QRect field = FieldRect(text, span);
            painter.fillRect(field, palette().brush(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
            painter.drawText(QPoint(field.left(), baseline),
                             QString::fromStdString(text.substr(span.Begin, span.End - span.Begin)));
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        // Taking the focus first lets the control that had it finish its own edit before this
        // press changes anything.
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        const QPoint at = event->position().toPoint();
        switch (HitTest(at)) {
        case Part::Up:
            Press(QStyle::SC_SpinBoxUp, 1);
            break;
        case Part::Down:
            Press(QStyle::SC_SpinBoxDown, -1);
            break;
        case Part::Arrow:
            FPicker->DropDown();
            break;
        case Part::Text: {
            const int x = at.x();
            // Select is given the parts, so it runs inside UserEdit, which stores and reports
            // whatever it changes in them.
            FPicker->UserEdit([this, x](TDateTimeParts& parts) {
                TDateTimeFields& fields = FPicker->FFields;
                fields.Select(parts, fields.FieldAt(parts, CharAt(fields.Text(parts), x)));
            });
            break;
        }
        }
    }

    // Qt reports the second press of a quick pair as a double click. Without this, fast clicking
    // on an arrow would lose every other step.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press on the text or the drop-down arrow leaves FPressed at SC_None, so only the
        // release of a spin arrow stops the repeat.
        if (event->button() == Qt::LeftButton && FPressed != QStyle::SC_None) {
            FPressed = QStyle::SC_None;
            FPicker->StopRepeat();
            update();
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const bool alt = event->modifiers() & Qt::AltModifier;
        if (FPicker->FKind == dtkDate && (key == Qt::Key_F4 || (alt && key == Qt::Key_Down))) {
            FPicker->DropDown();
            return;
        }
        // Shift does not count as a modifier here, since some characters need it to be typed.
        const bool plain = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
        const QString text = event->text();
        std::function<void(TDateTimeParts&)> edit;
        // The arrow keys count as used even when they change nothing; for a character, Type
        // decides. The lambda may refer to this local because UserEdit runs it before returning.
        bool used = true;
        if (plain && key == Qt::Key_Left)
            edit = [this](TDateTimeParts& parts) { FPicker->FFields.Move(parts, -1); };
        else if (plain && key == Qt::Key_Right)
            edit = [this](TDateTimeParts& parts) { FPicker->FFields.Move(parts, 1); };
        else if (plain && key == Qt::Key_Up)
            edit = [this](TDateTimeParts& parts) { FPicker->FFields.Step(parts, 1); };
        else if (plain && key == Qt::Key_Down)
            edit = [this](TDateTimeParts& parts) { FPicker->FFields.Step(parts, -1); };
        else if (plain && text.size() == 1 && text[0].unicode() < 128)
            edit = [this, &used, c = text[0].toLatin1()](TDateTimeParts& parts) {
                // Enter comes this way too, as the character "\r". A character that Type refuses
                // falls through to the code for unused keys below.
                used = FPicker->FFields.Type(parts, c);
            };
        else
            used = false;
        if (edit)
            FPicker->UserEdit(edit);
        if (used)
            return;
        // A key for someone else (Enter, Esc, an accelerator): what it does sees the value as shown.
        FPicker->UserEdit([this](TDateTimeParts& parts) { FPicker->FFields.Finish(parts); });
        // An ignored key event goes on to the parent widget.
        event->ignore();
    }

    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        update();
    }

    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        // Whatever was typed but not finished is settled as the focus leaves, so the value is
        // complete, and OnChange has run, before the user works elsewhere.
        FPicker->UserEdit([this](TDateTimeParts& parts) { FPicker->FFields.Finish(parts); });
        update();
    }

private:
    static QString Prefix(const std::string& text, std::size_t length) {
        return QString::fromStdString(text.substr(0, length));
    }

    QStyleOptionSpinBox SpinOption() const {
        QStyleOptionSpinBox option;
        option.initFrom(this);
        option.frame = true;
        option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
        option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp |
                             QStyle::SC_SpinBoxDown;
        option.stepEnabled = isEnabled() ? QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled
                                         : QAbstractSpinBox::StepNone;
        // The held arrow is drawn sunken until mouseReleaseEvent clears FPressed.
        if (FPressed != QStyle::SC_None) {
            option.activeSubControls = FPressed;
            option.state |= QStyle::State_Sunken;
        }
        return option;
    }

    QStyleOptionComboBox ComboOption() const {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.frame = true;
        option.subControls = QStyle::SC_All;
        // The arrow looks pressed for as long as the calendar is open.
        if (FPicker->DroppedDown()) {
            option.activeSubControls = QStyle::SC_ComboBoxArrow;
            option.state |= QStyle::State_Sunken | QStyle::State_On;
        }
        return option;
    }

    enum class Part { Text, Up, Down, Arrow };

    Part HitTest(const QPoint& at) const {
        if (FPicker->FKind == dtkTime) {
            // The same option as in painting is used, so a click hits what is seen. Anything that
            // is not an arrow, the frame included, counts as text and selects a field.
            QStyleOptionSpinBox option = SpinOption();
            switch (style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, at, this)) {
            case QStyle::SC_SpinBoxUp: return Part::Up;
            case QStyle::SC_SpinBoxDown: return Part::Down;
            default: return Part::Text;
            }
        }
        QStyleOptionComboBox option = ComboOption();
        const QStyle::SubControl hit = style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, at, this);
        return hit == QStyle::SC_ComboBoxArrow ? Part::Arrow : Part::Text;
    }

    // A press on an arrow steps the selected field at once and again while the arrow is held.
    void Press(QStyle::SubControl arrow, int delta) {
        // This is set before the edit so that the repaint it causes already shows the arrow
        // pressed.
        FPressed = arrow;
        FPicker->UserEdit([this, delta](TDateTimeParts& parts) { FPicker->FFields.Step(parts, delta); });
        FPicker->StartRepeat(delta);
        update();
    }

    TDateTimePicker* FPicker;
    QStyle::SubControl FPressed = QStyle::SC_None; // the arrow held down
};

// The date kind's drop-down: a month calendar below the picker. A click on a day or Enter takes that
// day; Esc, F4, Alt+Up or a click elsewhere closes it without a change.
class DateTimePickerCalendar : public QCalendarWidget {
public:
    explicit DateTimePickerCalendar(TDateTimePicker* picker, QWidget* parent)
        : QCalendarWidget(parent), FPicker(picker) {
        setWindowFlags(Qt::Popup);
        setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
        // The working week runs from Sunday; Friday and Saturday are its weekend, whatever the locale
        // says. Qt marks a weekend day in red.
        setFirstDayOfWeek(Qt::Sunday);
        QTextCharFormat weekend;
        weekend.setForeground(Qt::red);
        for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
            const auto dayOfWeek = static_cast<Qt::DayOfWeek>(day);
            const bool isWeekend = dayOfWeek == Qt::Friday || dayOfWeek == Qt::Saturday;
            // Ordinary days are given a plain format explicitly, because Qt by itself colours
            // Saturday and Sunday, and Sunday is a working day here.
            setWeekdayTextFormat(dayOfWeek, isWeekend ? weekend : QTextCharFormat());
        }
        // A mouse click arrives as clicked and Enter as activated; both take the day.
        connect(this, &QCalendarWidget::clicked, this, [this](QDate date) { Take(date); });
        connect(this, &QCalendarWidget::activated, this, [this](QDate date) { Take(date); });
    }

    // Opens below the picker's left edge, or above it where the screen ends below.
    void Open(QWidget* picker, QDate date) {
        // An invalid date leaves the calendar on the day it had selected before.
        if (date.isValid())
            setSelectedDate(date);
        const QSize size = sizeHint();
        QPoint at = picker->mapToGlobal(QPoint(0, picker->height()));
        if (const QScreen* screen = picker->screen()) {
            const QRect area = screen->availableGeometry();
            // bottom() is the last row inside the area, hence the + 1. With an area of 1080 rows
            // from 0, a picker at 1000 of height 24 and a calendar of height 200, below would end
            // at 1224, so it opens at 800. If it fits on neither side, it stays below.
            if (at.y() + size.height() > area.bottom() + 1 && picker->mapToGlobal(QPoint(0, 0)).y() - size.height() >= area.top())
                at.setY(picker->mapToGlobal(QPoint(0, 0)).y() - size.height());
            // The calendar is pushed left until its right edge fits. The outer max makes the left
            // edge win when the calendar is wider than the area.
            at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())));
        }
        setGeometry(QRect(at, size));
        show();
        setFocus(Qt::PopupFocusReason);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Up && (event->modifiers() & Qt::AltModifier))) {
            close();
            return;
        }
        QCalendarWidget::keyPressEvent(event);
    }

private:
    void Take(QDate date) {
        // Closing comes first, so DroppedDown is already false when an OnChange handler runs.
        close();
        FPicker->UserEdit([date](TDateTimeParts& parts) {
            // Only the date parts are replaced; UserEdit adds the old time of day again.
            parts.Year = date.year();
            parts.Month = date.month();
            parts.Day = date.day();
        });
    }

    TDateTimePicker* FPicker;
};

// ---- TDateTimePicker -------------------------------------------------------------------------------

TDateTimePicker::TDateTimePicker(TComponent* owner)
    : TWinControl(owner), FEdit(new DateTimePickerWidget(this)), FDateTime(Now()) {
    SetWidget(FEdit);
    SetTabStop(true);
    // This makes the fields from the format for the starting kind; until then FFields has no
    // format to show the value by.
    ApplyKind();
}

TDateTimePicker::~TDateTimePicker() {
    // The widget is still there while the base classes are taken down, and an event reaching it
    // then must not touch a half-destroyed picker.
    FEdit->Detach();
}

void TDateTimePicker::SetKind(TDateTimeKind kind) {
    if (kind == FKind)
        return;
    FKind = kind;
    ApplyKind();
}

void TDateTimePicker::SetDateTime(TDateTime value) {
    // An equal value returns before ProgramSet, so setting the same value again does not discard
    // what the user is typing.
    if (value != FDateTime)
        ProgramSet(value);
}

void TDateTimePicker::SetTime(TDateTime value) {
    if (MSecOfDay(value) != MSecOfDay(FDateTime))
        ProgramSet(CombineDateTime(Date(), std::fabs(frac(value))));
}

TDateTime TDateTimePicker::Date() const {
    // Truncation, not floor, finds the day of a negative value: -1.25 lies on day -1, where floor
    // would give -2.
    return std::trunc(FDateTime);
}

void TDateTimePicker::SetDate(TDateTime value) {
    const double date = std::trunc(value);
    if (date != Date())
        ProgramSet(CombineDateTime(date, std::fabs(frac(FDateTime))));
}

std::string TDateTimePicker::Caption() const {
    return FFields.Text(PartsOf(FDateTime));
}

bool TDateTimePicker::AccessibleText(TAccessibleText& text) const {
    std::vector<DateTimeFieldSpan> spans;
    text.Text = FFields.Text(PartsOf(FDateTime), &spans);
    const auto selected = static_cast<std::size_t>(FFields.Selected());
    // With no field selected, the selection keeps the values the caller passed in.
    if (selected < spans.size()) {
        text.SelBegin = int(spans[selected].Begin);
        text.SelEnd = int(spans[selected].End);
    }
    return true;
}

void TDateTimePicker::SelectAccessibleText(int offset) {
    // A reader's offset picks the whole field around it, as a click on that character does.
    UserEdit([this, offset](TDateTimeParts& parts) { FFields.Select(parts, FFields.FieldAt(parts, offset)); });
}

TRect TDateTimePicker::AccessibleCharBounds(int offset) const {
    const std::string text = Caption();
    // The offset just past the text is refused too, since no character is drawn there.
    if (offset < 0 || offset >= int(text.size()))
        return {};
    DateTimeFieldSpan one;
    one.Begin = std::size_t(offset);
    one.End = one.Begin + 1;
    const QRect r = FEdit->FieldRect(text, one);
    // A QRect's right() and bottom() are the last pixels inside it, while a TRect ends one past
    // them: left 10 with width 8 has right() 17 and gives 18.
    return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

int TDateTimePicker::AccessibleCharAt(int x, int) const {
    const std::string text = Caption();
    const int at = FEdit->CharAt(text, x);
    // CharAt answers the size of the text for a point past its end, which becomes -1 here. The
    // height of the point is not looked at.
    return at < int(text.size()) ? at : -1;
}

// What a reader hears of the picker: its text and its selected field.
void TDateTimePicker::Shown() {
    Invalidate();
    AccessibleChanged(this, acText);
    AccessibleChanged(this, acSelection);
}

bool TDateTimePicker::DroppedDown() const {
    // The calendar is made at the first DropDown, so the pointer is null until then.
    return FCalendar && FCalendar->isVisible();
}

TRect TDateTimePicker::FieldBounds(int index) const {
    std::vector<DateTimeFieldSpan> spans;
    const std::string text = FFields.Text(PartsOf(FDateTime), &spans);
    if (index < 0 || index >= static_cast<int>(spans.size()))
        return Rect(0, 0, 0, 0);
    const QRect r = FEdit->FieldRect(text, spans[static_cast<std::size_t>(index)]);
    return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

void TDateTimePicker::Change() {
    if (OnChange)
        OnChange(this);
}

// What the user typed but did not finish gives way to the program's value.
void TDateTimePicker::ProgramSet(TDateTime value) {
    FDateTime = value;
    // The unfinished typing is dropped before Shown, so that the screen and the reader get the new
    // value's text.
    FFields.Drop();
    Shown();
}

void TDateTimePicker::ApplyKind() {
    // New fields replace the old ones, and with them go the old selection and any unfinished
    // typing.
    FFields = TDateTimeFields(FKind == dtkTime ? FormatSettings.LongTimeFormat : FormatSettings.ShortDateFormat);
    // A calendar left open would belong to a kind that has none.
    if (FCalendar && FKind == dtkTime)
        FCalendar->close();
    Shown();
}

void TDateTimePicker::UserEdit(const std::function<void(TDateTimeParts&)>& edit) {
    // Handlers run from here may throw. Dispatch shows the error, and the widget code that called
    // carries on.
    TApplication::Dispatch([this, &edit] {
        const TDateTimeParts before = PartsOf(FDateTime);
        TDateTimeParts parts = before;
        edit(parts);
        // Only the half that the kind edits is replaced: moving 45000.75 to the next day gives
        // 45001.75. An edit that merely moves the selection leaves the parts equal, and the stored
        // value then keeps every bit, finer than the parts can tell.
        if (parts != before)
            FDateTime = FKind == dtkTime ? CombineDateTime(Date(), TimeOf(parts))
                                         : CombineDateTime(DateOf(parts), std::fabs(frac(FDateTime)));
        // This is done even for equal parts, because the selection or the typed text may have
        // changed. OnChange comes last, so its handler reads the new value.
        Shown();
        if (parts != before)
            Change();
    });
}

void TDateTimePicker::DropDown() {
    if (FKind != dtkDate || DroppedDown())
        return;
    // Typing in progress is settled first, so the calendar opens on the date that results.
    UserEdit([this](TDateTimeParts& parts) { FFields.Finish(parts); });
    // The calendar is kept for later openings. As a child of FEdit it is deleted by Qt together
    // with that widget.
    if (!FCalendar)
        FCalendar = new DateTimePickerCalendar(this, FEdit);
    const TDateTimeParts parts = PartsOf(FDateTime);
    FCalendar->Open(FEdit, QDate(parts.Year, parts.Month, parts.Day));
    // The repaint draws the arrow sunken, as ComboOption asks while the calendar is visible.
    Invalidate();
}

void TDateTimePicker::StartRepeat(int delta) {
    FRepeatDelta = delta;
    FRepeat.Start(InitialRepeatDelay, RepeatInterval);
}

void TDateTimePicker::StopRepeat() {
    FRepeat.Stop();
}

void TDateTimePicker::RepeatStep() {
    const int delta = FRepeatDelta;
    // A repeat takes the same path as the first step, so OnChange fires for each repeat that
    // changes the value.
    UserEdit([this, delta](TDateTimeParts& parts) { FFields.Step(parts, delta); });
}

// ---- Page control ----------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) { SetWidget(new QWidget()); }

// The tab is removed while the sheet and its widget are still whole. Called from this destructor,
// SetParent is the one of this class.
TTabSheet::~TTabSheet() { SetParent(nullptr); }

// The answer is null without a parent, and also when the parent is some other kind of control.
TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

void TTabSheet::SetParent(TWinControl* parent) {
    if (TPageControl* old = PageControl()) {
        // The flag is restored, not cleared, because the page control's destructor calls this with
        // FSetting already raised and needs it to stay so. Removing a tab can change the current
        // one, and Qt signals that.
        const bool was = old->FSetting;
        old->FSetting = true;
        old->Tabs()->removeTab(old->Tabs()->indexOf(Widget()));
        old->FSetting = was;
    }
    TWinControl::SetParent(parent);
    if (TPageControl* pages = PageControl()) {
        const bool was = pages->FSetting;
        pages->FSetting = true;
        // The sheet becomes the last tab, even when it goes back to the same page control: of A, B
        // and C, setting A's parent again gives B, C, A.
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
    // Qt sends this for changes made by code as well, such as the first tab added becoming
    // current, so the flag is checked before OnChange runs.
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
    // Counting down keeps the remaining indexes right while sheets leave the list of controls.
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
    // With no pages there is no current widget, and the answer is null.
    return current ? dynamic_cast<TTabSheet*>(TControl::FromWidget(current)) : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // Null, or a sheet of another page control, changes nothing.
    if (page && page->PageControl() == this)
        SetActivePageIndex(page->PageIndex());
}

int TPageControl::ActivePageIndex() const { return Tabs()->currentIndex(); }

void TPageControl::SetActivePageIndex(int index) {
    // With three pages, 0 to 2 are accepted; any other index leaves the current page as it is.
    if (index < 0 || index >= PageCount())
        return;
    // A page chosen by the program does not fire OnChange.
    FSetting = true;
    Tabs()->setCurrentIndex(index);
    FSetting = false;
}
