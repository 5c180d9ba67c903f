#pragma once
// Common controls: the date-time picker, and the page control with its tab sheets.

#include <string>

#include "platform/forms/Controls.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FormatSettings.h"

class QDateTimeEdit;
class QTabWidget;
class TPageControl;

enum class TDateTimeKind { dtkDate, dtkTime };
using enum TDateTimeKind;

// Shows the date or the time of day of a whole date-time value that it holds. The time kind edits the
// time with an up/down control in the long time format; the date kind edits the date in the short
// date format, with a calendar that drops down. Only the part the kind shows is ever changed by the
// user; the other part stays as it was set.
//
// Values set by the program raise no change event; OnChange runs for the user's changes only.
class TDateTimePicker : public TWinControl {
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

    TNotifyEvent OnChange;

protected:
    virtual void Change();

private:
    void ShowValue();
    void ApplyKind();
    void UserChanged();

    QDateTimeEdit* FEdit;
    TDateTimeKind FKind = dtkDate;
    TDateTime FDateTime;
};

// A date-time format of ours (see FormatSettings.h) as a display format of Qt's date-time editors:
// separators resolved, the markers as "AP"/"ap", literal text quoted.
std::string QtDisplayFormat(const std::string& format, const TFormatSettings& settings = FormatSettings);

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
