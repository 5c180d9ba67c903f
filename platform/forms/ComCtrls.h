#pragma once
// Common controls: the date-time picker, and the page control with its tab sheets.

#include <functional>
#include <string>

#include "platform/forms/Accessibility.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateTimeFields.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FormatSettings.h"

class QTabWidget;
class TPageControl;
class DateTimePickerWidget;
class DateTimePickerCalendar;

enum class TDateTimeKind { dtkDate, dtkTime };
using enum TDateTimeKind;

// Shows the date or the time of day of a whole date-time value that it holds: the time kind in the long
// time format with an up/down control, the date kind in the short date format with a calendar that drops
// down (the arrow, Alt+Down or F4; Friday and Saturday are its weekend). The user edits one field at a
// time (see DateTimeFields.h): a click selects the field under it, Left and Right move to the neighbour
// field, Up and Down or the arrows step it, digits replace it; the selected field is shown highlighted
// while the picker has the focus, and no caret blinks. Tab goes on to the next control. Only the part
// the kind shows is ever changed by the user; the other part stays as it was set.
//
// Values set by the program raise no change event; OnChange runs for the user's changes only.
//
// To assistive technology it is a spin button, named by its label, whose text is the text shown with
// the selected field as its selection; moving the caret selects the field there.
class TDateTimePicker : public TWinControl, public TAccessibleControl {
public:
    explicit TDateTimePicker(TComponent* owner);
    ~TDateTimePicker() override;

    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind kind);

    // The whole value held.
    TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(TDateTime value);
    // Reading gives the whole value, date part included. Writing keeps the date part and takes the time
    // of day of value (of its absolute value when negative); a time of day that is the current one to
    // the millisecond leaves the value untouched.
    TDateTime Time() const { return FDateTime; }
    void SetTime(TDateTime value);
    // The date part (the value truncated toward zero). Writing keeps the time of day.
    TDateTime Date() const;
    void SetDate(TDateTime value);

    // The text shown.
    std::string Caption() const override;

    // The date kind's calendar is open.
    bool DroppedDown() const;

    // Where field index (0 for the first field of the format) is drawn now (platform and test code).
    TRect FieldBounds(int index) const;

    TNotifyEvent OnChange;

    TAccessibleRole AccessibleRole() const override { return arSpinButton; }
    bool AccessibleText(TAccessibleText& text) const override;
    void SelectAccessibleText(int offset) override;
    TRect AccessibleCharBounds(int offset) const override;
    int AccessibleCharAt(int x, int y) const override;

    // Auto-repeat of a held arrow of the time kind: the first repeat this long after the press, then one
    // every RepeatInterval.
    static constexpr unsigned InitialRepeatDelay = 400;
    static constexpr unsigned RepeatInterval = 100;

protected:
    virtual void Change();

private:
    friend class DateTimePickerWidget;
    friend class DateTimePickerCalendar;

    void ApplyKind();
    // Runs an edit of the user on the value taken apart; a changed value raises OnChange.
    void UserEdit(const std::function<void(TDateTimeParts&)>& edit);
    void ProgramSet(TDateTime value);
    // The text or the selected field may have changed: repaint, and tell a reader.
    void Shown();
    void DropDown();
    void StartRepeat(int delta);
    void StopRepeat();
    void RepeatStep();

    DateTimePickerWidget* FEdit;
    DateTimePickerCalendar* FCalendar = nullptr; // made on the first drop-down, a child of FEdit
    TAutoRepeat FRepeat{[this] { RepeatStep(); }};
    int FRepeatDelta = 0; // the step of the arrow held
    TDateTimeKind FKind = dtkDate;
    TDateTime FDateTime;
    TDateTimeFields FFields;
};

// One page of a page control: placed on one (SetPageControl, or SetParent with a page control) it
// becomes its last tab, captioned with its caption. Controls placed on it show while it is the
// active page.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;

    TPageControl* PageControl() const;
    void SetPageControl(TPageControl* pageControl);
    void SetParent(TWinControl* parent) override;
    // The tab's place among the pages, -1 when on none.
    int PageIndex() const;
    void SetCaption(const std::string& caption) override;
};

// Pages with tabs, one of which shows at a time. OnChange: the user switched to another page;
// setting the active page from the program raises nothing.
class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    int PageCount() const;
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    TNotifyEvent OnChange;

private:
    friend class TTabSheet;
    QTabWidget* Tabs() const;
    bool FSetting = false;
};
