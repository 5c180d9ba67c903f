// The main window as a screen reader meets it: every field named by the label before it.
#include <QAccessible>
#include <QWidget>
#include <fstream>
#include <string>
#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/Options.h"
#include "platform/runtime/DateTimeText.h"
#include "testing/AccessibleEvents.h"
#include "testing/FakeClock.h"
#include "testing/Fakes.h"

namespace {

// The interface belongs to Qt's accessibility cache, so callers check it for null and never delete
// it.
QAccessibleInterface* Reader(const TControl* control) {
    return QAccessible::queryAccessibleInterface(control->Widget());
}

class MainWindowAccessibilityTest : public ::testing::Test {
protected:
    // The order matters: the clock is set first because the file's LastDate is read from it, and
    // the stream is a temporary, so the file is written out and closed by the end of its
    // statement, before the forms are made.
    MainWindowAccessibilityTest() {
        clock.Set(EncodeDate(2026, 12, 15) + EncodeTime(12, 50, 0, 0));
        std::ofstream(directory.File("Dovrane.ini"))
            << "[Config]\nLastDate=" << DateToStr(clock.Now()) << "\nLastStartTime="
            << TimeToStr(EncodeTime(8, 0, 0, 0)) << "\nLastHours=08.60\n";
        Application->CreateForm(MainForm);
        Application->CreateForm(OptionsForm);
    }
    // The forms go here, in the body, while the fakes below are still alive; members are destroyed
    // only after it. OptionsForm is set to null before MainForm is deleted, so nothing that runs
    // then can meet a dangling pointer.
    ~MainWindowAccessibilityTest() override {
        delete OptionsForm;
        OptionsForm = nullptr;
        delete MainForm;
        ResetWorkDayState();
    }
    FakeClock clock;
    FakeSound sound;
    FakeMessageBoxes boxes;
    TestDirectory directory;
};

TEST_F(MainWindowAccessibilityTest, EveryFieldIsNamedByTheLabelBeforeIt) {
    const TMainForm* f = MainForm;
    // One row per field: what a reader should be told of its role, name and read-only state.
    // CSpinButton1 is expected to have an empty name.
    struct Case {
        const TControl* control;
        QAccessible::Role role;
        const char* name;
        bool readOnly;
    } cases[] = {
        {f->RemTimeLabel, QAccessible::EditableText, "Remaining Time:", true},
        {f->ElapseLabel, QAccessible::EditableText, "Elapsed Time:", true},
        {f->MainProgressBar, QAccessible::ProgressBar, "Precent Done:", true},
        {f->StartDateTime, QAccessible::SpinBox, "Work Start Time:", false},
        {f->TotalHoursEdit, QAccessible::EditableText, "Work Hours:", false},
        {f->EndDateTime, QAccessible::SpinBox, "Work End Time:", false},
        {f->CSpinButton1, QAccessible::SpinBox, "", false},
        {f->EarnedMaskEdit, QAccessible::EditableText, "Earned today :", true},
        {f->TotalMaskEdit, QAccessible::EditableText, "Total earn :", true},
        {f->MonthTotalDayzMaskEdit, QAccessible::EditableText, "Days left in month :", true},
        {f->TotalDayzMaskEdit, QAccessible::EditableText, "Days left till quiting :", true},
        {f->SecondsMaskEdit, QAccessible::EditableText, "Seconds left today :", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* reader = Reader(c.control);
        ASSERT_NE(reader, nullptr);
        // These are EXPECTs, so one wrong field doesn't hide the rest; only a null interface ends
        // the test.
        EXPECT_EQ(reader->role(), c.role);
        EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(reader->state().readOnly, c.readOnly);
    }
}

TEST_F(MainWindowAccessibilityTest, TheQuitDateIsNamedByItsLabelAndReadsAsShown) {
    TDateTimePicker* picker = OptionsForm->VarnelDatePicker;
    picker->SetDate(EncodeDate(2027, 3, 4));
    QAccessibleInterface* reader = Reader(picker);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::SpinBox);
    EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), "Varnel date :");
    ASSERT_NE(reader->textInterface(), nullptr);
    EXPECT_EQ(reader->textInterface()->text(0, -1).toStdString(), DateToStr(EncodeDate(2027, 3, 4)));
}

TEST_F(MainWindowAccessibilityTest, TheGaugeReadsThePercentDoneAsItCounts) {
    // Listening starts before the first tick, so a change of the gauge made by that tick is
    // recorded too.
    AccessibleEvents events;
    clock.Advance(1000);
    QAccessibleValueInterface* value = Reader(MainForm->MainProgressBar)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 56); // 4:50 of 8:36
    EXPECT_EQ(Reader(MainForm->StartDateTime)->textInterface()->text(0, -1).toStdString(),
              TimeToStr(EncodeTime(8, 0, 0, 0)));
    // Each tick that moves the percent on tells it once.
    clock.Advance(60 * 60 * 1000);
    // 13:50:01 is 21001 of 30960 seconds, 67.8 %, cut to 67.
    EXPECT_EQ(value->currentValue().toInt(), 67);
    const std::vector<std::string> told = events.Of(MainForm->MainProgressBar, acValue);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), "67%");
    // The hour holds 3600 ticks but only 11 steps of the percent, from 56 to 67. The bound leaves
    // a little room, yet fails if ticks that change nothing are told as well.
    EXPECT_LE(told.size(), 13u);
}

} // namespace
