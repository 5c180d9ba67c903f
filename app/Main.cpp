#include "app/Main.h"

#include <cmath>
#include <string>

#include "app/AppIcon.h"
#include "app/Options.h"
#include "platform/graphics/Graphics.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateTimeText.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Paths.h"
#include "platform/windows/Sound.h"

double TotalHours = 0;
TDateTime StartTime = 0;
double PayPerHour = 0;
TDateTime VarnelDate = 0;
int MonthWorkDays = 0;
int DaysTillVarnel = 0;
int MonthDaysLeft = 0;

TMainForm* MainForm = nullptr;

void ResetWorkDayState() {
    TotalHours = 0;
    StartTime = 0;
    PayPerHour = 0;
    VarnelDate = 0;
    MonthWorkDays = DaysTillVarnel = MonthDaysLeft = 0;
}

namespace {

constexpr TColor DisplayFieldColor = 12105912; // red, green and blue 184
// The window was laid out where its frame (title bar and borders) is 30 pixels high: compact, an
// outer height of 148, keeps the rows down to the day counts (they end at 116, the seconds row starts
// at 120); expanded, 316, is the whole design. Frames differ between desktops, so the window toggles
// its client height, which gives the same cut on every frame and leaves the frame alone.
constexpr int DesignFrameHeight = 316 - 286;
// 148 - 30 = 118 cuts between the rows ending at 116 and the one starting at 120; 316 - 30 = 286
// is the height BuildDesign sets.
constexpr int CompactClientHeight = 148 - DesignFrameHeight;
constexpr int ExpandedClientHeight = 316 - DesignFrameHeight;

// The time fields' empty value, with the regional time separator their masks lay in.
std::string NoTimeText() { return FormatDateTime("hh:mm:ss", 0); }

// The arrows of the hours' up/down button, 9 x 6 pixels, black on a transparent background.
std::unique_ptr<TBitmap> ArrowPicture(bool up) {
    auto picture = std::make_unique<TBitmap>();
    picture->SetSize(9, 6);
    TCanvas* canvas = picture->Canvas();
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect(Rect(0, 0, 9, 6));
    canvas->Pen()->SetColor(clBlack);
    // A triangle four rows high, centred, widest at its base; the rows above and below stay clear.
    for (int row = 0; row < 4; ++row) {
        // Row 0 is the base, drawn from x 1 to 8, and each further row is one pixel shorter at
        // either end. The up arrow places its rows from y 4 back to 1, the down arrow from 1 on to
        // 4, which puts the base at the bottom or at the top.
        int y = up ? 4 - row : 1 + row;
        canvas->MoveTo(1 + row, y);
        canvas->LineTo(8 - row, y);
    }
    picture->SetTransparent(true);
    picture->SetTransparentColor(clFuchsia);
    return picture;
}

} // namespace

namespace countdown {

bool PercentDone(double elapsed, double remaining, int& percent) {
    long double whole = static_cast<long double>(elapsed) + remaining;
    // A day of a multiple of 24 hours ends where it starts: the two clock readings leave a sum of
    // a few milliseconds or none, and the share has no meaning. The gauge then keeps its value.
    if (std::fabs(whole) < 0.5L / SecsPerDay)
        return false;
    long double share = 100.0L * elapsed / whole;
    // Converting a value outside the range of int is undefined, so it is refused first. The bounds
    // allow for the truncation: 2147483647.9 still fits, as 2147483647. A NaN slips through the
    // comparison above and is stopped here.
    if (!std::isfinite(share) || share >= 2147483648.0L || share <= -2147483649.0L)
        return false;
    percent = static_cast<int>(share); // truncated toward zero
    return true;
}

} // namespace countdown

TMainForm::TMainForm(TComponent* owner) : TForm(owner) { BuildDesign(); }

TMainForm::~TMainForm() {
    // Only the window the global points to clears it, so destroying another TMainForm leaves the
    // pointer to the current one intact.
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::BuildDesign() {
    SetCaption("How much time you have left to work today?");
    SetBorderStyle(bsDialog);
    SetFormStyle(fsStayOnTop);
    SetClientWidth(508);
    SetClientHeight(286);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-13);
    Font()->SetCharset(HEBREW_CHARSET);
    Font()->SetColor(clWindowText);
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    auto place = [](TControl* control, TWinControl* parent, int left, int top, int width, int height) {
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
    };
    auto label = [&](TWinControl* parent, int left, int top, int width, int height, const char* caption) {
        auto* l = new TLabel(this);
        place(l, parent, left, top, width, height);
        l->SetCaption(caption);
        return l;
    };
    auto panel = [&](TWinControl* parent, int left, int top, int width, int height, int tabOrder) {
        auto* p = new TPanel(this);
        place(p, parent, left, top, width, height);
        p->SetTabOrder(tabOrder);
        return p;
    };
    // Read-only, borderless, grey, big bold figures.
    auto displayField = [&](TWinControl* parent, int left, int top, int width, int height) {
        auto* f = new TMaskEdit(this);
        place(f, parent, left, top, width, height);
        f->SetReadOnly(true);
        f->SetBorderStyle(bsNone);
        f->SetTabStop(false);
        f->SetColor(DisplayFieldColor);
        f->Font()->SetName("Arial");
        f->Font()->SetStyle(fsBold);
        f->Font()->SetHeight(-23);
        f->Font()->SetCharset(HEBREW_CHARSET);
        f->Font()->SetColor(clWindowText);
        return f;
    };
    auto button = [&](int left, int top, int width, int height, const char* caption, int tabOrder) {
        auto* b = new TButton(this);
        place(b, this, left, top, width, height);
        b->SetCaption(caption);
        b->SetTabOrder(tabOrder);
        return b;
    };

    Label1 = label(this, 5, 268, 85, 16, "Precent Done:");
    MainProgressBar = new TCGauge(this);
    place(MainProgressBar, this, 95, 265, 411, 20);
    MainProgressBar->SetForeColor(clNavy);
    MainProgressBar->Font()->SetName("Arial");
    MainProgressBar->Font()->SetStyle(fsBold);
    MainProgressBar->Font()->SetHeight(-13);

    Panel1 = panel(this, 5, 5, 221, 71, 0);
    Label5 = label(Panel1, 5, 10, 102, 16, "Remaining Time:");
    Label6 = label(Panel1, 5, 45, 88, 16, "Elapsed Time:");
    RemTimeLabel = displayField(Panel1, 120, 5, 96, 26);
    RemTimeLabel->SetEditMask("!90:00:00;1;_");
    RemTimeLabel->SetMaxLength(8);
    RemTimeLabel->SetText(NoTimeText());
    RemTimeLabel->Font()->SetCharset(ANSI_CHARSET);
    ElapseLabel = displayField(Panel1, 120, 40, 96, 26);
    ElapseLabel->SetEditMask("!90:00:00;1;_");
    ElapseLabel->SetMaxLength(8);
    ElapseLabel->SetText(NoTimeText());

    Panel2 = panel(this, 5, 165, 501, 96, 1);
    Label2 = label(Panel2, 5, 10, 99, 16, "Work Start Time:");
    Label3 = label(Panel2, 5, 40, 74, 16, "Work Hours:");
    Label4 = label(Panel2, 5, 70, 96, 16, "Work End Time:");
    Label7 = label(Panel2, 200, 10, 203, 16, "When did you start working today?");
    Label8 = label(Panel2, 200, 40, 256, 16, "How much time do you have to work today?");
    Label9 = label(Panel2, 200, 70, 218, 16, "When do you want to get out of work?");
    StartDateTime = new TDateTimePicker(this);
    place(StartDateTime, Panel2, 110, 5, 81, 24);
    StartDateTime->SetKind(TDateTimeKind::dtkTime);
    StartDateTime->SetDateTime(EncodeDate(2000, 4, 24) + EncodeTime(8, 0, 0, 0));
    StartDateTime->SetTabOrder(0);
    EndDateTime = new TDateTimePicker(this);
    place(EndDateTime, Panel2, 110, 65, 81, 24);
    EndDateTime->SetKind(TDateTimeKind::dtkTime);
    EndDateTime->SetDateTime(EncodeDate(2000, 4, 24) + EncodeTime(16, 36, 0, 0));
    EndDateTime->SetTabOrder(1);
    TotalHoursEdit = new TMaskEdit(this);
    place(TotalHoursEdit, Panel2, 110, 35, 58, 24);
    TotalHoursEdit->SetEditMask("!90.00;1;_");
    TotalHoursEdit->SetMaxLength(5);
    TotalHoursEdit->SetText("08.60");
    TotalHoursEdit->SetTabOrder(2);
    CSpinButton1 = new TCSpinButton(this);
    place(CSpinButton1, Panel2, 170, 35, 20, 25);
    CSpinButton1->SetTabStop(false);
    CSpinButton1->SetUpGlyph(ArrowPicture(true).get());
    CSpinButton1->SetDownGlyph(ArrowPicture(false).get());

    CloseButton = button(450, 5, 56, 25, "Close", 2);
    CloseButton->SetHint("Bye Bye");
    CloseButton->SetCancel(true);
    HideButton = button(450, 35, 56, 25, "Hide", 3);
    HideButton->SetHint("Minimize to System Tray");
    HideButton->SetDefault(true);
    CompactButton = button(335, 63, 171, 15, "-", 4);
    OptionsBtn = button(335, 5, 111, 25, "Options", 5);
    OptionsBtn->Font()->SetName("MS Sans Serif");
    OptionsBtn->Font()->SetHeight(-13);
    OptionsBtn->Font()->SetColor(clBlack);
    OptionsBtn->SetCancel(true);

    PayPanel = panel(this, 230, 5, 101, 111, 6);
    PayPanel->SetVisible(false);
    Label10 = label(PayPanel, 5, 3, 93, 16, "So far you have");
    Label11 = label(PayPanel, 5, 22, 87, 16, "Earned today :");
    Label12 = label(PayPanel, 3, 63, 67, 16, "Total earn :");
    EarnedMaskEdit = displayField(PayPanel, 4, 40, 93, 26);
    TotalMaskEdit = displayField(PayPanel, 3, 80, 93, 26);
    HidePayBtn = button(335, 35, 111, 25, "Un/Hide Pay", 7);

    Panel3 = panel(this, 5, 80, 221, 36, 8);
    Label13 = label(Panel3, 5, 10, 110, 16, "Days left in month :");
    MonthTotalDayzMaskEdit = displayField(Panel3, 120, 5, 96, 26);
    Panel4 = panel(this, 335, 80, 171, 36, 9);
    Label14 = label(Panel4, 5, 10, 115, 16, "Days left till quiting :");
    TotalDayzMaskEdit = displayField(Panel4, 125, 5, 41, 26);
    Panel5 = panel(this, 5, 120, 501, 41, 10);
    Label15 = label(Panel5, 5, 12, 117, 16, "Seconds left today :");
    SecondsMaskEdit = displayField(Panel5, 125, 5, 371, 31);
    SecondsMaskEdit->Font()->SetHeight(-27);

    // Each field is named after the label before it, for a screen reader.
    Label1->SetFocusControl(MainProgressBar);
    Label2->SetFocusControl(StartDateTime);
    Label3->SetFocusControl(TotalHoursEdit);
    Label4->SetFocusControl(EndDateTime);
    Label5->SetFocusControl(RemTimeLabel);
    Label6->SetFocusControl(ElapseLabel);
    Label11->SetFocusControl(EarnedMaskEdit);
    Label12->SetFocusControl(TotalMaskEdit);
    Label13->SetFocusControl(MonthTotalDayzMaskEdit);
    Label14->SetFocusControl(TotalDayzMaskEdit);
    Label15->SetFocusControl(SecondsMaskEdit);

    TheTimer = new TTimer(this);
    DovraneTrayIcon = new TSysTray(this);
    TrayPopupMenu = new TPopupMenu(this);
    ShowBtn = new TMenuItem(this);
    ShowBtn->SetCaption("&Show");
    ShowBtn->SetDefault(true);
    CloseBtn = new TMenuItem(this);
    CloseBtn->SetCaption("&Close");
    TrayPopupMenu->Add(ShowBtn);
    TrayPopupMenu->Add(CloseBtn);
    DovraneTrayIcon->SetPopupMenu(TrayPopupMenu);
    TIcon appIcon;
    LoadAppIcon(appIcon);
    DovraneTrayIcon->SetIcon(&appIcon);
    DovraneTrayIcon->SetTrayHint("SysTray Hint");
    NotificationCenter = new TNotificationCenter(this);

    CloseButton->OnClick = [this](TObject* s) { CloseButtonClick(s); };
    HideButton->OnClick = [this](TObject* s) { HideButtonClick(s); };
    CompactButton->OnClick = [this](TObject* s) { CompactButtonClick(s); };
    HidePayBtn->OnClick = [this](TObject* s) { HidePayBtnClick(s); };
    OptionsBtn->OnClick = [this](TObject* s) { OptionsBtnClick(s); };
    ShowBtn->OnClick = [this](TObject* s) { ShowBtnClick(s); };
    CloseBtn->OnClick = [this](TObject* s) { CloseBtnClick(s); };
    TheTimer->OnTimer = [this](TObject* s) { TheTimerTimer(s); };
    TotalHoursEdit->OnChange = [this](TObject* s) { TotalHoursEditChange(s); };
    StartDateTime->OnChange = [this](TObject* s) { StartDateTimeChange(s); };
    EndDateTime->OnChange = [this](TObject* s) { EndDateTimeChange(s); };
    CSpinButton1->OnDownClick = [this](TObject* s) { CSpinButton1DownClick(s); };
    CSpinButton1->OnUpClick = [this](TObject* s) { CSpinButton1UpClick(s); };
    NotificationCenter->OnReceiveLocalNotification = [this](TObject* s, const TNotification& n) {
        NotificationCenterReceiveLocalNotification(s, n);
    };

    SetVisible(true);
}

// ---- Start-up and commands -------------------------------------------------------------------------

void TMainForm::FormCreate(TObject*) {
    // Loading fills the controls; the two calls after it carry their contents into TotalHours and
    // StartTime. They are made outright, so the globals and the end time are right at start-up
    // whether or not filling a control raised its change event.
    LoadSettings();
    TotalHoursEditChange(this);
    StartDateTimeChange(this);
}

void TMainForm::FormShow(TObject*) {
    // The quit-date count needs VarnelDate, so LoadSettings must have run by now. The counts are
    // renewed here rather than by the timer. The tick is called directly so that the figures are
    // current at once instead of after the first interval.
    CountMonthWorkDays();
    CountDaysTillVarnel();
    TheTimerTimer(this);
}

void TMainForm::FormClose(TObject*, TCloseAction&) { SaveSettings(); }

void TMainForm::CloseButtonClick(TObject*) { Close(); }

void TMainForm::HideButtonClick(TObject*) {
    // Saving comes first: if it throws, the window is still visible and no tray icon has been
    // added.
    SaveSettings();
    Hide();
    DovraneTrayIcon->AddIcon();
}

void TMainForm::CompactButtonClick(TObject*) {
    // The current height is the only record of the state, so no flag can get out of step. From 286
    // the window goes to 118; at 118 the test fails and it goes back to 286.
    if (ClientHeight() > CompactClientHeight) {
        SetClientHeight(CompactClientHeight);
        CompactButton->SetCaption("+");
    } else {
        SetClientHeight(ExpandedClientHeight);
        CompactButton->SetCaption("-");
    }
}

// A passing choice: SaveSettings does not write it, and the next LoadSettings, also the one after
// the options dialog, puts the stored UsePay back.
void TMainForm::HidePayBtnClick(TObject*) { PayPanel->SetVisible(!PayPanel->Visible()); }

void TMainForm::OptionsBtnClick(TObject*) {
    // The reload below replaces start, hours and position with what the file holds, so the current
    // values have to be in it first. Saving also stamps today's date, without which LoadSettings
    // would take the reload for a new working day and restart it at the present time.
    SaveSettings();
    OptionsForm->ShowModal();
    LoadSettings();
    // The dialog may have changed the quit date. The month's counts do not depend on it and are
    // left alone.
    CountDaysTillVarnel();
}

void TMainForm::ShowBtnClick(TObject*) {
    // The timer calls this method too when the time is up, so RemoveIcon can be reached while the
    // window is showing and no icon was added.
    DovraneTrayIcon->RemoveIcon();
    Show();
    BringToFront();
}

void TMainForm::NotificationCenterReceiveLocalNotification(TObject* sender, const TNotification&) {
    ShowBtnClick(sender);
}

void TMainForm::CloseBtnClick(TObject* sender) {
    DovraneTrayIcon->RemoveIcon();
    CloseButtonClick(sender);
    // A close abandoned (the settings could not be saved) leaves the program running: a hidden window
    // gets its icon back, so that it can still be reached.
    if (!Visible() && !Application->Terminated())
        DovraneTrayIcon->AddIcon();
}

// ---- The countdown ---------------------------------------------------------------------------------

void TMainForm::TheTimerTimer(TObject*) {
    const double elapsed = static_cast<double>(static_cast<long double>(Time()) - frac(StartTime));
    EarnedMaskEdit->SetText(Format("%02.02f", PayPerHour * (elapsed * 24)));
    TotalMaskEdit->SetText(Format("%02.02f", PayPerHour * TotalHours));
    ElapseLabel->SetText(FormatDateTime("hh:mm:ss", elapsed));

    const double remaining = static_cast<double>(static_cast<long double>(frac(EndDateTime->Time())) - Time());
    SecondsMaskEdit->SetText(
        Format("%02.0f / %02.0f", (TotalHours - elapsed * 24) * 60 * 60, TotalHours * 60 * 60));

    if (remaining > 0 && TotalHours > 0) {
        RemTimeLabel->SetText(FormatDateTime("hh:mm:ss", remaining));
        int percent;
        if (countdown::PercentDone(elapsed, remaining, percent) && percent != MainProgressBar->Progress()) {
            MainProgressBar->SetProgress(percent);
            Application->ProcessMessages();
        }
        // The tip shows the remaining time, so it is labelled as such.
        DovraneTrayIcon->SetTrayHint("Remaining Time: " + TimeToStr(remaining) +
                                     " | Precent Done: " + std::to_string(MainProgressBar->Progress()) + "%");
        FDayGoingOn = Date();
    } else {
        MessageBeep(0);
        NoticeEndOfDay();
        DovraneTrayIcon->SetTrayHint("--:--");
        RemTimeLabel->SetText(NoTimeText());
        ShowBtnClick(this);
    }
}

void TMainForm::NoticeEndOfDay() {
    const TDateTime today = Date();
    // A start after the end brings the window up anyway; a day that ends again (its hours raised and
    // run out once more) has had its notice.
    if (FDayGoingOn != today || FDayEndNoticed == today)
        return;
    FDayEndNoticed = today;
    TNotification notice;
    notice.Name = "EndOfDay";
    notice.Title = "The working day is over";
    notice.AlertBody = "It ended at " + TimeToStr(frac(EndDateTime->Time())) + ".";
    NotificationCenter->PresentNotification(notice);
}

// ---- Schedule editing ------------------------------------------------------------------------------

void TMainForm::TotalHoursEditChange(TObject*) {
    try {
        const std::string text = Format("%s", TotalHoursEdit->Text().c_str());
        // For 08.60 and a start at 08:00 the end becomes 0.3333 + 8.6 / 24 = 0.6917, which is
        // 16:36.
        TotalHours = StrToD(text);
        const long double end = static_cast<long double>(StartDateTime->Time()) + TotalHours * (1.0L / 24);
        EndDateTime->SetTime(static_cast<double>(end));
    } catch (...) {
        // A text can be incomplete while it is being typed, so a failure is not reported. It
        // counts as zero hours, and the tick then treats the day as over until the text converts
        // again.
        TotalHours = 0;
    }
}

void TMainForm::StartDateTimeChange(TObject*) {
    // Moving the start keeps the hours and shifts the end: 09:00 with 8.6 hours gives 17:36.
    // StartTime is a copy of the picker's value, and the tick reads the copy, so the two have to
    // be updated together.
    StartTime = StartDateTime->Time();
    EndDateTime->SetTime(StartDateTime->Time() + TotalHours / 24);
}

void TMainForm::EndDateTimeChange(TObject*) {
    // Moving the end keeps the start and changes the hours. Only the text is written here;
    // TotalHours follows when TotalHoursEditChange reads it. Two decimals mean steps of 36
    // seconds: 08:00 to 16:40 is 8.6667 hours, written as 8.67, which reads back as 8 hours, 40
    // minutes and 12 seconds.
    const float days = static_cast<float>(EndDateTime->Time() - StartDateTime->Time());
    const float hours = 24.0f * days;
    TotalHoursEdit->SetText(Format("%02.02f", hours));
}

void TMainForm::CSpinButton1DownClick(TObject*) {
    if (TotalHours < 0.5) {
        TotalHours = 0;
        return;
    }
    // Half an hour per click, 8.6 to 8.1 for instance. Below 0.5 the branch above stops at zero,
    // so the hours do not turn negative.
    TotalHours = TotalHours - 0.5;
    TotalHoursEdit->SetText(Format("%02.02f", TotalHours));
}

void TMainForm::CSpinButton1UpClick(TObject*) {
    // Exactly 23.5 still takes the normal step and arrives at 24. Anything above it is set to 24,
    // so a click cannot go past a full day.
    if (TotalHours > 23.5) {
        TotalHours = 24;
        return;
    }
    TotalHours = TotalHours + 0.5;
    TotalHoursEdit->SetText(Format("%02.02f", TotalHours));
}

// ---- Settings ------------------------------------------------------------------------------------

const char* const SettingsSection = "Config";

std::string SettingsFileName() { return ProgramFilePath("Dovrane.ini"); }

double ReadPayRate(const std::string& text) {
    // A local copy, so the point applies to this one conversion and the program's regional
    // settings stay as they are.
    TFormatSettings point = FormatSettings;
    point.DecimalSeparator = '.';
    double rate;
    // "12.50" converts here. "12,50" does not, and goes on to the regional form, which accepts it
    // where the comma is the decimal separator.
    if (TryStrToFloat(text, rate, point))
        return rate;
    return StrToFloat(text); // the regional form, or its error
}

void TMainForm::LoadSettings() {
    TIniFile ini(SettingsFileName());
    const TDateTime today = Date();
    // Without a stored date yesterday is assumed, so a first run begins a new working day like any
    // first start of a day.
    const TDateTime lastDate = ini.ReadDate(SettingsSection, "LastDate", today - 1);
    if (lastDate != today) {
        // A new working day starts now.
        StartDateTime->SetTime(Time());
        TotalHoursEdit->SetText("08.60");
        // Called outright because the field may already hold 08.60, and the end must still move
        // with the new start: beginning at 09:10 gives 17:46.
        TotalHoursEditChange(this);
    } else {
        // 08:00 as a value: as a text it would not convert where the time separator is not ":".
        StartDateTime->SetTime(ini.ReadTime(SettingsSection, "LastStartTime", EncodeTime(8, 0, 0, 0)));
        TotalHoursEdit->SetText(ini.ReadString(SettingsSection, "LastHours", "08.60"));
    }
    // The present position is the default, so a missing key leaves the window where it is.
    SetTop(ini.ReadInteger(SettingsSection, "Top", Top()));
    SetLeft(ini.ReadInteger(SettingsSection, "Left", Left()));
    // A position saved on a larger or a further screen must not leave the window out of reach.
    EnsureOnScreen();
    PayPanel->SetVisible(ini.ReadBool(SettingsSection, "UsePay", false));
    try {
        PayPerHour = ReadPayRate(ini.ReadString(SettingsSection, "PayPerHour", "00.00"));
    } catch (const EConvertError& error) {
        // Shown, then the load and the start-up go on without a rate: a rate that does not convert
        // must not cost the stored day, and would otherwise do so at every start.
        PayPerHour = 0;
        Application->ShowException(error);
    }
    // With today as the default, a missing quit date gives a count of zero days.
    VarnelDate = ini.ReadDate(SettingsSection, "VarnelDate", today);
}

// Writes the window's own values only. UsePay, the pay rate and the quit date belong to the
// options dialog and are left untouched, so saving here cannot undo a choice made there.
void TMainForm::SaveSettings() {
    TIniFile ini(SettingsFileName());
    // One replacement of the file: a save cut short must not leave today's date beside yesterday's
    // start and hours.
    ini.BeginUpdate();
    // Marks the start and hours below as today's; LoadSettings takes them up again only while this
    // date is still the current one.
    ini.WriteDate(SettingsSection, "LastDate", Date());
    ini.WriteTime(SettingsSection, "LastStartTime", StartDateTime->Time());
    ini.WriteString(SettingsSection, "LastHours", TotalHoursEdit->Text());
    ini.WriteInteger(SettingsSection, "Top", Top());
    ini.WriteInteger(SettingsSection, "Left", Left());
    ini.EndUpdate();
}

// ---- Working-day counts ----------------------------------------------------------------------------

namespace workdays {

bool IsWorkDay(TDateTime date) {
    // DayOfWeek counts from Sunday as 1, so 6 is Friday and 7 is Saturday.
    const int day = DayOfWeek(date);
    return day != 6 && day != 7;
}

namespace {
// Working days among the dates first..last, both included.
int Count(int first, int last) {
    // The whole part of a TDateTime is a day number, so adding one moves to the next date, across
    // month ends too. When first lies after last the loop does not run and the count is 0.
    int days = 0;
    for (int date = first; date <= last; ++date)
        days += IsWorkDay(date);
    return days;
}

int LastOfMonth(int today) {
    int year, month, day;
    DecodeDate(today, year, month, day);
    return int(EncodeDate(year, month, DaysInMonth(year, month)));
}
} // namespace

int LeftInMonth(TDateTime today) {
    // The cast drops the time of day. On the last day of the month the range starts after its end,
    // which gives 0.
    const int date = int(today);
    return Count(date + 1, LastOfMonth(date));
}

int InMonth(TDateTime today) {
    int year, month, day;
    DecodeDate(today, year, month, day);
    return Count(int(EncodeDate(year, month, 1)), LastOfMonth(int(today)));
}

// From a Sunday to the Thursday of the same week this counts Sunday to Wednesday, 4 days. With the
// quit date today the range is empty and the result 0.
int UntilQuitDate(TDateTime today, TDateTime quitDate) {
    // A quit date already passed (or never read: 0) leaves no working days; walking towards it
    // would never arrive.
    return Count(int(today), int(quitDate) - 1);
}

} // namespace workdays

void TMainForm::CountMonthWorkDays() {
    const TDateTime today = Date();
    MonthDaysLeft = workdays::LeftInMonth(today);
    MonthWorkDays = workdays::InMonth(today);
    // In a month of 30 days that begins on a Sunday, the 26th is a Thursday: only the 29th and
    // 30th remain as working days, and the field shows 2 / 22.
    MonthTotalDayzMaskEdit->SetText(std::to_string(MonthDaysLeft) + " / " + std::to_string(MonthWorkDays));
}

void TMainForm::CountDaysTillVarnel() {
    // Relies on VarnelDate as LoadSettings last read it, so it has to be called after a load.
    DaysTillVarnel = workdays::UntilQuitDate(Date(), VarnelDate);
    TotalDayzMaskEdit->SetText(std::to_string(DaysTillVarnel));
}
