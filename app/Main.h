#pragma once
// The main window: the work-day state, the countdown and the window's commands.

#include <string>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Gauges.h"
#include "platform/forms/Mask.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Notification.h"
#include "platform/forms/Spin.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/DateTime.h"
#include "tray/Systray.h"

// The work-day state, shared by the countdown, the schedule editing, the settings and the day counts.
extern double TotalHours;     // hours to work today, decimal (8.6 = 8 h 36 min)
extern TDateTime StartTime;   // the start of work; only its time of day counts
extern double PayPerHour;     // pay per hour
extern TDateTime VarnelDate;  // the quit date
extern int MonthWorkDays;     // working days in the current month
extern int DaysTillVarnel;    // working days from today until the quit date
extern int MonthDaysLeft;     // working days left in the current month after today
// Puts the work-day state back as the program starts with it (all zero), for a process that starts the
// main window more than once.
void ResetWorkDayState();

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* owner);
    ~TMainForm() override;

    TPanel* Panel1;
    TPanel* Panel2;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label8;
    TLabel* Label9;
    TDateTimePicker* StartDateTime;
    TDateTimePicker* EndDateTime;
    TButton* CloseButton;
    TButton* HideButton;
    TButton* CompactButton;
    TTimer* TheTimer;
    TMaskEdit* TotalHoursEdit;
    TCSpinButton* CSpinButton1;
    TCGauge* MainProgressBar;
    TSysTray* DovraneTrayIcon;
    TPopupMenu* TrayPopupMenu;
    TMenuItem* ShowBtn;
    TMenuItem* CloseBtn;
    TMaskEdit* RemTimeLabel;
    TMaskEdit* ElapseLabel;
    TButton* OptionsBtn;
    TPanel* PayPanel;
    TMaskEdit* EarnedMaskEdit;
    TLabel* Label10;
    TLabel* Label11;
    TButton* HidePayBtn;
    TLabel* Label12;
    TMaskEdit* TotalMaskEdit;
    TPanel* Panel3;
    TLabel* Label13;
    TMaskEdit* MonthTotalDayzMaskEdit;
    TPanel* Panel4;
    TLabel* Label14;
    TMaskEdit* TotalDayzMaskEdit;
    TPanel* Panel5;
    TLabel* Label15;
    TMaskEdit* SecondsMaskEdit;
    // Tells the desktop when the working day ends, where a raised window may go unseen.
    TNotificationCenter* NotificationCenter;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void CloseButtonClick(TObject* sender);
    void HideButtonClick(TObject* sender);
    void CompactButtonClick(TObject* sender);
    void HidePayBtnClick(TObject* sender);
    void OptionsBtnClick(TObject* sender);
    void ShowBtnClick(TObject* sender);
    void CloseBtnClick(TObject* sender);
    void TheTimerTimer(TObject* sender);
    void TotalHoursEditChange(TObject* sender);
    void StartDateTimeChange(TObject* sender);
    void EndDateTimeChange(TObject* sender);
    void CSpinButton1DownClick(TObject* sender);
    void CSpinButton1UpClick(TObject* sender);
    void NotificationCenterReceiveLocalNotification(TObject* sender, const TNotification& notification);

private:
    void LoadSettings();
    void SaveSettings();
    void CountMonthWorkDays();
    void CountDaysTillVarnel();
    void NoticeEndOfDay();

    void BuildDesign();

    // The end-of-day notice: the date of the last tick that found working time left, and of the last
    // notice, so that only a day seen going on ends with one, and only once.
    TDateTime FDayGoingOn = 0;
    TDateTime FDayEndNoticed = 0;
};

extern TMainForm* MainForm;

// Working days: Sunday to Thursday; Friday and Saturday are the weekend; there are no holidays.
namespace workdays {
bool IsWorkDay(TDateTime date);
// Working days after today through the last day of today's month.
int LeftInMonth(TDateTime today);
// Working days of today's whole month.
int InMonth(TDateTime today);
// Working days from today (counted) up to the quit date (not counted); 0 for a quit date before today.
int UntilQuitDate(TDateTime today, TDateTime quitDate);
} // namespace workdays

// The settings file: "Dovrane.ini" where the program keeps its files, section "Config".
std::string SettingsFileName();
extern const char* const SettingsSection;
// The pay rate as stored: the options field always writes "." as its point, but a file may hold the
// regional separator too, so either is read.
double ReadPayRate(const std::string& text);

// The countdown's arithmetic, free of the window so it can be checked alone.
namespace countdown {
// Whole-number percentage of the working day done, truncated toward zero; false when it has no sound
// value (a working day of a multiple of 24 hours, where elapsed + remaining is about zero).
bool PercentDone(double elapsed, double remaining, int& percent);
} // namespace countdown
