// The main window as the user meets it: the countdown, the schedule editing and the commands.

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QTimer>
#include <QWindow>
#include <string>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Main.h"
#include "app/Options.h"
#include "platform/forms/Dialogs.h"
#include "platform/runtime/DateTimeText.h"
#include "platform/runtime/Exception.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/FakeClock.h"
#include "testing/FakeNotifications.h"
#include "testing/FakeShell.h"
#include "testing/Fakes.h"
#include "testing/Input.h"
#include "tests/app/ProgramFixture.h"

namespace {

// A moment on the one day these tests share. A TDateTime counts in days, so adding 1 to the result
// gives the same time on the next day.
TDateTime At(int h, int n, int s = 0, int ms = 0) { return EncodeDate(2026, 12, 15) + EncodeTime(h, n, s, ms); }

// Drops the date, because the pickers and StartTime may carry a day other than the one the clock
// shows.
std::string TimeOfDay(TDateTime value) { return FormatDateTime("hh:nn:ss", value); }

class MainWindowTest : public ProgramTest {
protected:
    // Writes the hours as the program does, which runs the field's change event.
    void SetHours(const char* text) { MainForm->TotalHoursEdit->SetText(text); }
    // The picker takes the time first and the change handler is then called by hand with the
    // picker as its sender, so the handler works from the new value. SetEnd does the same for the
    // other end of the day.
    void SetStart(TDateTime t) {
        MainForm->StartDateTime->SetTime(t);
        MainForm->StartDateTimeChange(MainForm->StartDateTime);
    }
    void SetEnd(TDateTime t) {
        MainForm->EndDateTime->SetTime(t);
        MainForm->EndDateTimeChange(MainForm->EndDateTime);
    }

    // A message waiting in the queue; it runs only when pending messages are processed.
    void PostMessage(int& delivered) {
        // The queued call holds a reference to the counter, so the counter must live until the
        // message has run or the queue is emptied.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&delivered] { ++delivered; }, Qt::QueuedConnection);
    }
};

// ---- The tick ---------------------------------------------------------------------------------------

TEST_F(MainWindowTest, TickAtNoonFillsEveryField) {
    Start(At(12, 0));
    // The fields are already filled after Start, with no advance of the clock. 08:00 to 12:00 is
    // 14400 of the day's 30960 seconds (8.6 hours): 16560 are left, and 46.5 % is cut to 46.
    EXPECT_EQ(MainForm->ElapseLabel->Text(), "04:00:00");
    EXPECT_EQ(MainForm->RemTimeLabel->Text(), "04:36:00");
    EXPECT_EQ(MainForm->SecondsMaskEdit->Text(), "16560 / 30960");
    EXPECT_EQ(MainForm->MainProgressBar->Progress(), 46);
    EXPECT_EQ(MainForm->DovraneTrayIcon->TrayHint(), "Remaining Time: 04:36:00 | Precent Done: 46%");
    EXPECT_EQ(MainForm->EarnedMaskEdit->Text(), "0.00");
    EXPECT_EQ(sound.Beeps(), 0);

    // The rate is set after start-up and the tick is called directly, so the time stays at exactly
    // four hours: 4 x 10 is earned today, and 8.6 x 10 is the whole day's pay.
    PayPerHour = 10;
    MainForm->TheTimerTimer(MainForm->TheTimer);
    EXPECT_EQ(MainForm->EarnedMaskEdit->Text(), "40.00");
    EXPECT_EQ(MainForm->TotalMaskEdit->Text(), "86.00");
}

TEST_F(MainWindowTest, TimerTicksOnceASecond) {
    Start(At(12, 0));
    clock.Advance(3000);
    EXPECT_EQ(MainForm->ElapseLabel->Text(), "04:00:03");
    EXPECT_EQ(MainForm->RemTimeLabel->Text(), "04:35:57");
    EXPECT_EQ(MainForm->SecondsMaskEdit->Text(), "16557 / 30960");
}

TEST_F(MainWindowTest, StartAfterNowCountsNegative) {
    Start(At(9, 0));
    PayPerHour = 5;
    SetStart(At(10, 0));
    MainForm->TheTimerTimer(MainForm->TheTimer);
    // The elapsed time is shown without a sign, while the pay keeps it: one hour before the start
    // at 5 an hour is -5.00. The end has moved to 18:36, so 9:36 or 34560 seconds are left, more
    // than the whole day, and the gauge stays at 0.
    EXPECT_EQ(MainForm->ElapseLabel->Text(), "01:00:00");
    EXPECT_EQ(MainForm->EarnedMaskEdit->Text(), "-5.00");
    EXPECT_EQ(MainForm->MainProgressBar->Progress(), 0);
    EXPECT_EQ(MainForm->SecondsMaskEdit->Text(), "34560 / 30960");
    EXPECT_EQ(sound.Beeps(), 0);
}

struct TimeOverCase {
    const char* name;
    TDateTime now;
    const char* hours;
    TDateTime start;
};

// MainWindowTest is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class TimeOverTest : public MainWindowTest, public ::testing::WithParamInterface<TimeOverCase> {};

TEST_P(TimeOverTest, BeepsEveryTickAndShowsNoTimeLeft) {
    const TimeOverCase& c = GetParam();
    Start(c.now);
    SetHours(c.hours);
    SetStart(c.start);
    // Start and the two edits may have beeped already, so only beeps after this point are counted.
    int before = sound.Beeps();
    MainForm->TheTimerTimer(MainForm->TheTimer);
    EXPECT_EQ(sound.Beeps(), before + 1);
    EXPECT_EQ(MainForm->DovraneTrayIcon->TrayHint(), "--:--");
    EXPECT_EQ(MainForm->RemTimeLabel->Text(), "00:00:00");
    EXPECT_TRUE(MainForm->Visible());

    clock.Advance(3000);
    // One beep from the direct call and three from the seconds that passed.
    EXPECT_EQ(sound.Beeps(), before + 4);
}

// The first case pins the boundary: 08:00 plus 8.6 hours is 16:36:00, and with exactly nothing
// left the time already counts as over.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeOverTest,
    ::testing::Values(TimeOverCase{"NowExactlyAtTheEnd", At(16, 36), "08.60", At(8, 0)},
                      TimeOverCase{"NoHours", At(12, 0), "00.00", At(8, 0)},
                      TimeOverCase{"DayAcrossMidnight", At(21, 0), "08.00", At(20, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, TheTimeOverStateBringsAHiddenWindowBack) {
    Start(At(16, 35, 59));
    MainForm->Hide();
    ASSERT_FALSE(MainForm->Visible());
    // This single tick lands on 16:36:00, the first moment of the time-over state.
    clock.Advance(1000);
    EXPECT_TRUE(MainForm->Visible());
    // The outer tick beeps, and so does the tick that showing the window runs.
    EXPECT_EQ(sound.Beeps(), 2);
}

// ---- The end-of-day notice -----------------------------------------------------------------------

TEST_F(MainWindowTest, TheEndOfTheDayIsNoticedOnceADay) {
    // The fake is made before Start, so it is in place for any notice that start-up itself might
    // give.
    FakeNotifications notices;
    Start(At(16, 35, 59));
    EXPECT_EQ(notices.Count(), 0);
    clock.Advance(1000); // 16:36:00, the end
    ASSERT_EQ(notices.Count(), 1);
    EXPECT_EQ(notices.Presented()[0].Title, "The working day is over");
    EXPECT_EQ(notices.Presented()[0].AlertBody, "It ended at " + TimeToStr(EncodeTime(16, 36, 0, 0)) + ".");
    // The ticks after it, and a day that ends again once its hours are raised, give no other.
    clock.Advance(3000);
    SetHours("08.62"); // to 16:37:12
    // It is now 16:36:04. 8.62 hours are 8:37:12, so the end is 16:37:12 and 1:08 is left; the 68
    // seconds below reach it exactly.
    clock.Advance(1000);
    EXPECT_EQ(MainForm->RemTimeLabel->Text(), "00:01:08");
    clock.Advance(68 * 1000);
    EXPECT_EQ(MainForm->RemTimeLabel->Text(), "00:00:00");
    EXPECT_EQ(notices.Count(), 1);

    // The next day, still running, ends with a notice of its own.
    clock.Set(At(16, 37, 10) + 1);
    // 16:37:11, one second short of the end.
    clock.Advance(1000);
    EXPECT_EQ(notices.Count(), 1);
    // These ticks fall on 16:37:12 and 16:37:13; the first ends the day and the second must not
    // add another notice.
    clock.Advance(2000);
    EXPECT_EQ(notices.Count(), 2);
}

TEST_F(MainWindowTest, AStartAfterTheEndGivesNoNotice) {
    FakeNotifications notices;
    // The day ended at 16:36, so it is over from the first tick on. The beeps show that the state
    // was reached, and the notice is kept for an end that comes while the program is counting.
    Start(At(17, 0));
    clock.Advance(3000);
    EXPECT_GT(sound.Beeps(), 0);
    EXPECT_EQ(notices.Count(), 0);
}

TEST_F(MainWindowTest, TheNoticeShowsTheWindowFromTheTray) {
    FakeNotifications notices;
    FakeShell shell;
    Start(At(16, 35, 59));
    clock.Advance(1000);
    ASSERT_EQ(notices.Count(), 1);
    // The window is hidden after the tick and the clock then stands still, since a further tick
    // would bring the window back by itself and hide what Activate does.
    MainForm->HideButtonClick(MainForm->HideButton);
    ASSERT_FALSE(MainForm->Visible());
    notices.Activate(0);
    EXPECT_TRUE(MainForm->Visible());
    EXPECT_EQ(shell.ShownCount(), 0);
}

TEST_F(MainWindowTest, TheEmptyTimesTakeTheRegionalSeparator) {
    const TFormatSettings saved = FormatSettings;
    // Changed before either form is made, because the empty texts are checked right after
    // construction. Start also writes the start time with this separator, so the settings file
    // agrees with it.
    FormatSettings.TimeSeparator = '.';
    {
        // A form of its own, gone at the end of the block before Start makes the program's one; it
        // shows the texts as they are before any settings file is written.
        TMainForm design(nullptr);
        EXPECT_EQ(design.RemTimeLabel->Text(), "00.00.00");
        EXPECT_EQ(design.ElapseLabel->Text(), "00.00.00");
    }
    Start(At(16, 36)); // no time left
    EXPECT_EQ(MainForm->RemTimeLabel->Text(), "00.00.00");
    EXPECT_EQ(MainForm->ElapseLabel->Text(), "08.36.00");
    FormatSettings = saved;
}

TEST_F(MainWindowTest, GaugeMovesAndMessagesRunOnlyWhenThePercentageChanges) {
    Start(At(12, 17, 58, 500)); // 50 % is reached at 12:18:00
    EXPECT_EQ(MainForm->MainProgressBar->Progress(), 49);

    // The counter tells whether a tick processed the message queue: Advance alone leaves a posted
    // message waiting, so it moves only when the gauge does.
    int first = 0;
    PostMessage(first);
    clock.Advance(1000); // 12:17:59.5, still 49
    EXPECT_EQ(first, 0);
    clock.Advance(1000); // 12:18:00.5
    EXPECT_EQ(MainForm->MainProgressBar->Progress(), 50);
    EXPECT_EQ(first, 1);

    int second = 0;
    PostMessage(second);
    clock.Advance(2000);
    EXPECT_EQ(MainForm->MainProgressBar->Progress(), 50);
    EXPECT_EQ(second, 0);
    // Runs the waiting message while second still exists; left in the queue, it would later write
    // through a dangling reference.
    QCoreApplication::processEvents();
}

TEST_F(MainWindowTest, ADayOfTwentyFourHoursLeavesTheGaugeAlone) {
    Start(At(12, 0));
    SetHours("24.00");
    MainForm->TheTimerTimer(MainForm->TheTimer);
    // The gauge still holds the 46 from Start, 4 of 8.6 hours. A 24-hour day ends at the clock
    // time it began, and the tick is expected to set no new percentage for it.
    EXPECT_EQ(MainForm->MainProgressBar->Progress(), 46);
}

TEST(PercentDone, TruncatesTowardZero) {
    int p = 0;
    // The arguments are the elapsed and the remaining part of a day, and their sum is the whole: 4
    // / 8.6 is 46.5 %, cut to 46.
    ASSERT_TRUE(countdown::PercentDone(4.0 / 24, 4.6 / 24, p));
    EXPECT_EQ(p, 46);
    ASSERT_TRUE(countdown::PercentDone(-0.037, 1.037, p));
    // -3.7 % becomes -3; rounding down would give -4.
    EXPECT_EQ(p, -3);
    EXPECT_FALSE(countdown::PercentDone(0.25, -0.25, p));
    // A whole of two milliseconds is refused like one of zero, so rounding noise in the times
    // can't turn into a huge percentage.
    EXPECT_FALSE(countdown::PercentDone(0.25, -0.25 + 2.0 / MSecsPerDay, p));
}

// ---- Schedule editing ---------------------------------------------------------------------------

TEST_F(MainWindowTest, TheDesignDayAtStartUp) {
    Start(At(12, 0));
    EXPECT_DOUBLE_EQ(TotalHours, 8.6);
    EXPECT_EQ(MainForm->TotalHoursEdit->Text(), "08.60");
    EXPECT_EQ(TimeOfDay(MainForm->EndDateTime->Time()), "16:36:00");
    EXPECT_EQ(TimeOfDay(StartTime), "08:00:00");
}

TEST_F(MainWindowTest, MovingTheStartMovesTheEnd) {
    Start(At(12, 0));
    SetStart(At(9, 0));
    // The length of the day is kept: 09:00 plus 8:36.
    EXPECT_EQ(TimeOfDay(MainForm->EndDateTime->Time()), "17:36:00");
    EXPECT_EQ(MainForm->TotalHoursEdit->Text(), "08.60");
}

TEST_F(MainWindowTest, MovingTheEndSnapsToTheRoundedHours) {
    Start(At(12, 0));
    SetEnd(At(16, 37));
    // 08:00 to 16:37 is 8.6167 hours, rounded to 8.62, which is 8:37:12; the end is then moved to
    // match the rounded hours. Text gives the blank first position as a space, EditText as the
    // mask's underscore.
    EXPECT_EQ(MainForm->TotalHoursEdit->Text(), " 8.62");
    EXPECT_EQ(MainForm->TotalHoursEdit->EditText(), "_8.62");
    EXPECT_DOUBLE_EQ(TotalHours, 8.62);
    EXPECT_EQ(TimeOfDay(MainForm->EndDateTime->Time()), "16:37:12");
    // The picker keeps its own date.
    EXPECT_EQ(DateToStr(MainForm->EndDateTime->Time()), DateToStr(EncodeDate(2000, 4, 24)));
}

TEST_F(MainWindowTest, AnEndBeforeTheStartGivesNegativeHours) {
    Start(At(12, 0));
    SetEnd(At(6, 0));
    // 06:00 is two hours before the 08:00 start. The negative length is kept as it is, and the
    // tick treats such a day as over.
    EXPECT_EQ(MainForm->TotalHoursEdit->Text(), "-2.00");
    EXPECT_DOUBLE_EQ(TotalHours, -2);
    MainForm->TheTimerTimer(MainForm->TheTimer);
    EXPECT_EQ(MainForm->DovraneTrayIcon->TrayHint(), "--:--");
}

// total is the value in TotalHours, text what the field shows and end the time in the end picker;
// they are separate because at the limits the first changes without the other two.
struct SpinCase {
    const char* name;
    const char* hours;
    bool up;
    double total;
    const char* text;
    const char* end;
};

class SpinTest : public MainWindowTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinTest, StepsHalfHoursWithinLimits) {
    const SpinCase& c = GetParam();
    Start(At(7, 0));
    SetHours(c.hours);
    const int y = c.up ? 5 : 20; // up arrow in the upper half, down arrow in the lower half
    input::Click(MainForm->CSpinButton1, 10, y);
    EXPECT_DOUBLE_EQ(TotalHours, c.total);
    EXPECT_EQ(MainForm->TotalHoursEdit->Text(), c.text);
    EXPECT_EQ(TimeOfDay(MainForm->EndDateTime->Time()), c.end);
}

// Within the limits all three move: 8.6 - 0.5 is 8.1 hours, 8:06, so the end is 16:06. Past a
// limit only TotalHours is clamped: 23.6 + 0.5 would be 24.1 and gives 24, while the field stays
// at 23.60 and the end at 07:36. In the same way 0.4 - 0.5 gives 0, with the end still at 08:24.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinTest,
    ::testing::Values(SpinCase{"DownFromEightPointSix", "08.60", false, 8.1, " 8.10", "16:06:00"},
                      SpinCase{"UpToTwentyFour", "23.50", true, 24, "24.00", "08:00:00"},
                      SpinCase{"UpAboveTheLimitChangesOnlyTheHours", "23.60", true, 24, "23.60", "07:36:00"},
                      SpinCase{"DownBelowHalfAnHourChangesOnlyTheHours", "00.40", false, 0, "00.40", "08:24:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, HoldingTheUpArrowOneSecondStepsEightTimes) {
    Start(At(9, 0));
    // Press and release are separate calls, so the fake clock can run a second of repeats between
    // them. Eight steps of 0.5 take 8.6 to 12.6.
    input::MouseDown(MainForm->CSpinButton1, 10, 5);
    clock.Advance(1000);
    input::MouseUp(MainForm->CSpinButton1, 10, 5);
    EXPECT_DOUBLE_EQ(TotalHours, 12.6);
    EXPECT_EQ(MainForm->TotalHoursEdit->Text(), "12.60");
}

TEST_F(MainWindowTest, AnEmptiedHoursFieldMeansNoHours) {
    Start(At(12, 0));
    input::Focus(MainForm->TotalHoursEdit);
    input::PressKey(MainForm->TotalHoursEdit, VK_END);
    // One Backspace for each of the five characters of "08.60", from the end. The point belongs to
    // the mask and stays, so the text left is blanks around it, which count as 0 hours and put the
    // end on the start.
    for (int i = 0; i < 5; ++i)
        input::PressKey(MainForm->TotalHoursEdit, VK_BACK);
    EXPECT_EQ(MainForm->TotalHoursEdit->Text(), "  .  ");
    EXPECT_EQ(TotalHours, 0);
    EXPECT_EQ(TimeOfDay(MainForm->EndDateTime->Time()), "08:00:00");
    // The edits may have beeped on their own; only the beep of the next tick counts. At 12:00 a
    // day that ended at 08:00 is over.
    int before = sound.Beeps();
    clock.Advance(1000);
    EXPECT_EQ(sound.Beeps(), before + 1);
}

// ---- Keys and commands --------------------------------------------------------------------------

TEST_F(MainWindowTest, EnterInTheHoursFieldPressesHide) {
    Start(At(12, 0));
    int hides = 0;
    // The counter takes the place of the button's own handler, so the test sees the press alone
    // and the window isn't hidden by it.
    MainForm->HideButton->OnClick = [&](TObject*) { ++hides; };
    input::Focus(MainForm->TotalHoursEdit);
    input::PressKey(MainForm->TotalHoursEdit, VK_RETURN);
    EXPECT_EQ(hides, 1);
}

TEST_F(MainWindowTest, EnterOnAnotherButtonPressesThatButton) {
    Start(At(12, 0));
    input::Focus(MainForm->HidePayBtn);
    input::PressKey(MainForm->HidePayBtn, VK_RETURN);
    // The focused button takes Enter for itself. The window still being visible shows that Hide,
    // which Enter presses from the hours field, was not pressed as well.
    EXPECT_TRUE(MainForm->PayPanel->Visible());
    EXPECT_TRUE(MainForm->Visible());
}

TEST_F(MainWindowTest, EscCloses) {
    Start(At(12, 0));
    input::Focus(MainForm->StartDateTime);
    input::PressKey(MainForm->StartDateTime, VK_ESCAPE);
    EXPECT_FALSE(MainForm->Visible());
    // Closing this window ends the program, not just the form.
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(MainWindowTest, TheFirstEscAfterTypingRestoresTheHours) {
    Start(At(12, 0));
    input::Focus(MainForm->TotalHoursEdit);
    // From the first position the typed 1 replaces the 0, giving 18.60, and TotalHours follows at
    // once, without leaving the field.
    input::PressKey(MainForm->TotalHoursEdit, VK_HOME);
    input::Type(MainForm->TotalHoursEdit, "1");
    ASSERT_EQ(MainForm->TotalHoursEdit->Text(), "18.60");
    ASSERT_DOUBLE_EQ(TotalHours, 18.6);

    // While there is typing to undo, the field uses up the key itself, so the form doesn't see it.
    // The second Esc finds nothing to undo and closes the window.
    input::PressKey(MainForm->TotalHoursEdit, VK_ESCAPE);
    EXPECT_EQ(MainForm->TotalHoursEdit->Text(), "08.60");
    EXPECT_DOUBLE_EQ(TotalHours, 8.6);
    EXPECT_TRUE(MainForm->Visible());

    input::PressKey(MainForm->TotalHoursEdit, VK_ESCAPE);
    EXPECT_FALSE(MainForm->Visible());
}

// Compact keeps the rows down to the day counts, whatever the desktop's frame: the client area is
// cut two pixels below them, above the seconds row.
TEST_F(MainWindowTest, CompactCutsBelowTheDayCountsAndTogglingTwiceGivesTheWindowBack) {
    Start(At(12, 0));
    MainForm->SetBounds(40, 30, MainForm->Width(), MainForm->Height());
    // Reads the window's outer rectangle anew on each call, so before and the later check compare
    // position and size together.
    auto outer = [] {
        return Rect(MainForm->Left(), MainForm->Top(), MainForm->Left() + MainForm->Width(),
                    MainForm->Top() + MainForm->Height());
    };
    const TRect before = outer();

    input::Click(MainForm->CompactButton, 5, 5);
    EXPECT_EQ(MainForm->CompactButton->Caption(), "+");
    EXPECT_EQ(MainForm->ClientHeight(), 118);
    for (TPanel* counts : {MainForm->Panel3, MainForm->Panel4})
        EXPECT_LE(counts->Top() + counts->Height(), MainForm->ClientHeight());
    // The seconds row must start at or below the cut, or a strip of it would show in the compact
    // window.
    EXPECT_GE(MainForm->Panel5->Top(), MainForm->ClientHeight());
    EXPECT_EQ(MainForm->Left(), 40);
    EXPECT_EQ(MainForm->Top(), 30);

    input::Click(MainForm->CompactButton, 5, 5);
    EXPECT_EQ(MainForm->CompactButton->Caption(), "-");
    EXPECT_EQ(MainForm->ClientHeight(), 286);
    EXPECT_EQ(outer(), before);

    // Any taller window compacts; one at the compact height expands.
    struct {
        int height;
        int after;
        const char* caption;
    } cases[] = {{119, 118, "+"}, {118, 286, "-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.height));
        MainForm->SetClientHeight(c.height);
        input::Click(MainForm->CompactButton, 5, 5);
        EXPECT_EQ(MainForm->ClientHeight(), c.after);
        EXPECT_EQ(MainForm->CompactButton->Caption(), c.caption);
    }
}

TEST_F(MainWindowTest, UnHidePayTogglesThePanel) {
    Start(At(12, 0));
    ASSERT_FALSE(MainForm->PayPanel->Visible());
    input::Click(MainForm->HidePayBtn, 5, 5);
    EXPECT_TRUE(MainForm->PayPanel->Visible());
    input::Click(MainForm->HidePayBtn, 5, 5);
    EXPECT_FALSE(MainForm->PayPanel->Visible());
}

TEST_F(MainWindowTest, OptionsShowsTheDialogAndTicksGoOn) {
    Start(At(12, 0));
    int loops = 0;
    // Runs inside the dialog's modal loop, so the clock moves while the dialog is open, and the
    // click below returns only after the dialog is closed.
    boxes.ModalAction = [&](TForm* form) {
        ++loops;
        EXPECT_EQ(form, OptionsForm);
        EXPECT_TRUE(OptionsForm->Visible());
        clock.Advance(2000);
        form->Close();
    };
    input::Click(MainForm->OptionsBtn, 5, 5);
    // Without this the test could pass with no dialog at all, as the checks inside the action
    // would never have run.
    EXPECT_EQ(loops, 1);
    EXPECT_FALSE(OptionsForm->Visible());
    EXPECT_EQ(MainForm->ElapseLabel->Text(), "04:00:02");
}

// The real error box, seen when it opens and then closed: its owner, and whether it stays on top and
// holds the whole program.
struct OpenedBox {
    // Tells a box that was seen without an owner from no box at all, since Owner is null in both.
    bool Opened = false;
    QWidget* Owner = nullptr;
    QWindow* TransientParent = nullptr;
    bool OnTop = false;
    bool ApplicationModal = false;
};

// Errors go to the program's own boxes; modal windows still go to the fake.
class RealErrorBoxes : public DialogService {
public:
    // Installing null leaves the program's own dialogs current, and FReal must be taken just then;
    // once this object is installed, CurrentDialogs would give this object and ShowError would
    // call itself. The service that was there before is kept for the destructor to put back.
    explicit RealErrorBoxes(FakeMessageBoxes& fake) : FFake(fake) {
        DialogService* before = InstallDialogs(nullptr);
        FReal = &CurrentDialogs();
        InstallDialogs(this);
        FBefore = before;
    }
    ~RealErrorBoxes() override { InstallDialogs(FBefore); }
    void ShowError(const std::string& title, const std::string& text) override {
        // Looked at and closed from its own message loop.
        QTimer::singleShot(0, [this] {
            // This runs from the modal loop that the real ShowError starts, so it has to be queued
            // before that call, which returns only when the box is closed. With no message box in
            // front it leaves Seen untouched, and Opened stays false.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            Seen = {true, box->parentWidget(),
                    box->windowHandle() ? box->windowHandle()->transientParent() : nullptr,
                    box->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                    box->windowModality() == Qt::ApplicationModal};
            // Ends the box's modal loop, which lets ShowError return to the command that failed.
            box->done(QMessageBox::Ok);
        });
        FReal->ShowError(title, text);
    }
    void ModalLoopStarted(TForm* form) override { FFake.ModalLoopStarted(form); }

    OpenedBox Seen;

private:
    FakeMessageBoxes& FFake;
    DialogService* FReal = nullptr;
    DialogService* FBefore = nullptr;
};

// A box, and the options dialog, is a window of the window the user works in: the window system keeps
// such a window above its owner, and it stays on top as its owner does.
TEST_F(MainWindowTest, BoxesAndTheOptionsDialogBelongToTheWindowInFront) {
    Start(At(12, 0));
    // A local, so the fixture's own boxes are installed again before the forms and the fakes are
    // taken down.
    RealErrorBoxes real(boxes);
    const std::string ini = directory.File("Dovrane.ini");
    QWidget* main = MainForm->Widget();
    // The later checks that a box stays on top as its owner does mean something only if the owner
    // is on top itself.
    ASSERT_TRUE(main->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Clicks a button whose command cannot save, and checks the box that says so.
    auto boxOfAFailedSave = [&](TControl* button, QWidget* owner) {
        // Cleared on each call, so what was seen of an earlier box can't satisfy the checks for
        // this one.
        real.Seen = {};
        std::remove(ini.c_str());
        ASSERT_EQ(mkdir(ini.c_str(), 0755), 0); // a folder in its place: no save can succeed
        input::Click(button, 5, 5);
        // Removed before the checks: a failed ASSERT leaves the lambda at once and would leave the
        // folder blocking later saves.
        rmdir(ini.c_str());
        ASSERT_TRUE(real.Seen.Opened);
        EXPECT_EQ(real.Seen.Owner, owner);
        EXPECT_EQ(real.Seen.TransientParent, owner->windowHandle());
        EXPECT_TRUE(real.Seen.OnTop);
        EXPECT_TRUE(real.Seen.ApplicationModal);
    };
    boxOfAFailedSave(MainForm->HideButton, main);

    // Set before the click that opens the dialog. The save then fails while the dialog is open, so
    // its box must belong to the dialog and not to the main window.
    boxes.ModalAction = [&](TForm* form) {
        QWidget* dialog = form->Widget();
        EXPECT_EQ(dialog->parentWidget(), main);
        EXPECT_EQ(dialog->windowHandle()->transientParent(), main->windowHandle());
        EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        boxOfAFailedSave(OptionsForm->CloseButton, dialog);
        form->SetModalResult(mrCancel);
    };
    input::Click(MainForm->OptionsBtn, 5, 5);
    // Shows that the action, and the checks in it, did run.
    EXPECT_EQ(boxes.ModalLoops(), 1);
    // Closed, the dialog belongs to no window until it is shown again.
    EXPECT_EQ(OptionsForm->Widget()->parentWidget(), nullptr);
}

TEST_F(MainWindowTest, AnExceptionEndsOnlyItsHandler) {
    Start(At(12, 0));
    int ticks = 0;
    // The first tick throws, and later ones go on to the real handler.
    MainForm->TheTimer->OnTimer = [&](TObject* sender) {
        if (++ticks == 1)
            throw Exception("Tick failed");
        MainForm->TheTimerTimer(sender);
    };
    clock.Advance(2000);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Boxes()[0].Title, "Varnel");
    // The box adds the full stop that the exception's message lacks.
    EXPECT_EQ(boxes.Boxes()[0].Text, "Tick failed.");
    EXPECT_EQ(ticks, 2);
    // The elapsed time is worked out from the clock, not by counting ticks, so the second tick
    // shows two seconds although the first one was lost.
    EXPECT_EQ(MainForm->ElapseLabel->Text(), "04:00:02");
}

} // namespace

namespace {

// Widths of the black rows inside one half of the up/down button, top to bottom.
std::vector<int> ArrowRows(TBitmap& picture, int top, int bottom) {
    // Rows without black are left out, so the number of entries is the arrow's height. Three
    // columns at each side are skipped, so that a dark border isn't counted as part of an arrow.
    std::vector<int> rows;
    for (int y = top; y < bottom; ++y) {
        int width = 0;
        for (int x = 3; x < picture.Width() - 3; ++x)
            width += picture.Canvas()->Pixels(x, y) == clBlack;
        if (width > 0)
            rows.push_back(width);
    }
    return rows;
}

TEST_F(MainWindowTest, TheArrowsPointUpAboveAndDownBelow) {
    Start(At(12, 0));
    TBitmap picture = input::Capture(MainForm->CSpinButton1);
    const int half = picture.Height() / 2;
    // Each half is cut in by two rows, which keeps the button's edges and the line between the
    // halves out of the count.
    std::vector<int> up = ArrowRows(picture, 2, half - 2);
    std::vector<int> down = ArrowRows(picture, half + 2, picture.Height() - 2);
    ASSERT_EQ(up.size(), 4u);
    ASSERT_EQ(down.size(), 4u);
    // Equal neighbours pass, so the height check above matters: it rules out an empty list, which
    // would count as sorted.
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end())) << "widest row at the bottom";
    // Read from the bottom row upwards the widths must not shrink, so the arrow narrows on its way
    // down.
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend())) << "widest row at the top";
}

} // namespace
