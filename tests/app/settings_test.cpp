// The settings file as the program uses it, the working-day counts and the options dialog.

#include <QWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/Main.h"
#include "app/Options.h"
#include "platform/runtime/DateTimeText.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/FakeClock.h"
#include "testing/Fakes.h"
#include "testing/Input.h"
#include "tests/app/ProgramFixture.h"

namespace {

// ---- Working-day counts -------------------------------------------------------------------------

TEST(WorkDays, CountsOfTheMonth) {
    struct {
        int y, m, d;
        int left, total;
    } cases[] = {
        {2024, 4, 16, 10, 22}, // a Tuesday
        {2024, 4, 30, 0, 22},  // the last day of the month
        {2024, 2, 29, 0, 21},  // the last day of a leap-year February
        {2024, 4, 1, 21, 22},
    };
    for (const auto& c : cases) {
        TDateTime today = EncodeDate(c.y, c.m, c.d);
        EXPECT_EQ(workdays::LeftInMonth(today), c.left) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(workdays::InMonth(today), c.total) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(WorkDays, CountsUntilTheQuitDate) {
    struct {
        TDateTime today, quit;
        int days;
    } cases[] = {
        {EncodeDate(2024, 4, 16), EncodeDate(2024, 4, 16), 0},
        {EncodeDate(2024, 4, 16), EncodeDate(2024, 4, 23), 5},
        {EncodeDate(2024, 4, 18), EncodeDate(2024, 4, 21), 1},
        {EncodeDate(2024, 4, 18), EncodeDate(2024, 4, 17), 0},   // already passed
        {EncodeDate(2024, 4, 18), 0, 0},                         // never read
        {EncodeDate(2024, 4, 14), EncodeDate(2025, 4, 13), 260}, // 52 whole weeks,
    };
    for (const auto& c : cases)
        EXPECT_EQ(workdays::UntilQuitDate(c.today, c.quit), c.days)
            << DateToStr(c.today) << " to " << DateToStr(c.quit);
}

// ---- The program with its settings file ---------------------------------------------------------

TDateTime Today() {
    return EncodeDate(2024, 4, 16);
}

class SettingsTest : public ProgramTest {
protected:
    void SetUp() override { clock.Set(Today() + EncodeTime(12, 0, 0, 0)); }

    std::string File(const std::string& lastDate, const std::string& more = "") {
        return "[Config]\nLastDate=" + lastDate +
               "\nLastStartTime=07:15:00\nLastHours=09.50\nTop=0x20\nLeft=40\n" + more;
    }
    std::string StartTimeShown() { return FormatDateTime("hh:nn:ss", MainForm->StartDateTime->Time()); }
};

TEST_F(SettingsTest, AFirstRunStartsANewDayNow) {
    Start();
    EXPECT_EQ(StartTimeShown(), "12:00:00");
    EXPECT_EQ(MainForm->TotalHoursEdit->Text(), "08.60");
    EXPECT_DOUBLE_EQ(TotalHours, 8.6);
    EXPECT_FALSE(MainForm->PayPanel->Visible());
    EXPECT_EQ(VarnelDate, Today());
    EXPECT_EQ(MainForm->MonthTotalDayzMaskEdit->Text(), "10 / 22");
    EXPECT_EQ(MainForm->TotalDayzMaskEdit->Text(), "0");
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(SettingsTest, TheNewDayRule) {
    struct {
        const char* name;
        std::string lastDate;
        const char* start;
        const char* hours;
    } cases[] = {
        {"saved today", "16/04/2024", "07:15:00", "09.50"},
        {"saved yesterday", "15/04/2024", "12:00:00", "08.60"},
        {"not a date", "someday", "12:00:00", "08.60"},
    };
    for (const auto& c : cases) {
        WriteFile(ini, File(c.lastDate, "UsePay=1\n"));
        Start();
        EXPECT_EQ(StartTimeShown(), c.start) << c.name;
        EXPECT_EQ(MainForm->TotalHoursEdit->Text(), c.hours) << c.name;
        // Position and pay come from the file whatever the day.
        EXPECT_EQ(MainForm->Top(), 32) << c.name;
        EXPECT_EQ(MainForm->Left(), 40) << c.name;
        EXPECT_TRUE(MainForm->PayPanel->Visible()) << c.name;
        TearDown();
    }
}

TEST_F(SettingsTest, SavingWritesTheDayAndThePosition) {
    Start();
    MainForm->SetBounds(50, 60, MainForm->Width(), MainForm->Height());
    MainForm->Close();
    EXPECT_EQ(ReadFile(ini),
              "[Config]\nLastDate=16/04/2024\nLastStartTime=12:00:00\nLastHours=08.60\nTop=60\n"
              "Left=50\n");
}

// The corner of the screen is a position like any other; only a file without one leaves the place to
// the window system.
TEST_F(SettingsTest, AStoredPositionIsRestoredEvenAtTheCorner) {
    struct {
        const char* file;
        bool placed;
    } cases[] = {{"[Config]\nTop=0\nLeft=0\n", true}, {"[Config]\nTop=0\n", true}, {"[Config]\n", false}};
    for (const auto& c : cases) {
        WriteFile(ini, c.file);
        Start();
        // Placed by the program, or left to the window system to place.
        EXPECT_EQ(MainForm->Widget()->testAttribute(Qt::WA_Moved), c.placed) << c.file;
        if (c.placed) {
            EXPECT_EQ(MainForm->Top(), 0) << c.file;
            EXPECT_EQ(MainForm->Left(), 0) << c.file;
        }
        TearDown();
    }
}

TEST_F(SettingsTest, APositionOffEveryScreenComesBack) {
    WriteFile(ini, File("16/04/2024").replace(File("16/04/2024").find("Top=0x20"), 8, "Top=-5000"));
    Start();
    EXPECT_GE(MainForm->Top(), 0);
    EXPECT_EQ(MainForm->Left(), 40);
}

TEST_F(SettingsTest, OtherRegionalSeparatorsReadWhatTheProgramWrote) {
    // Day.month.year dates, "." between hours and minutes, "," as the decimal point.
    FormatSettings.DateSeparator = '.';
    FormatSettings.ShortDateFormat = "dd/mm/yyyy";
    FormatSettings.TimeSeparator = '.';
    FormatSettings.LongTimeFormat = "hh:nn:ss";
    FormatSettings.DecimalSeparator = ',';
    // The options field writes its rate with "."; no start time is stored yet.
    WriteFile(ini, "[Config]\nLastDate=16.04.2024\nPayPerHour= 12.500\nVarnelDate=23.04.2024\n");
    Start();
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_DOUBLE_EQ(PayPerHour, 12.5);
    EXPECT_EQ(VarnelDate, EncodeDate(2024, 4, 23));
    EXPECT_EQ(StartTimeShown(), "08.00.00");
    EXPECT_EQ(MainForm->TotalDayzMaskEdit->Text(), "5");
    EXPECT_DOUBLE_EQ(ReadPayRate("7,25"), 7.25);
}

// A rate that does not convert is reported, then the load and the start-up go on with no rate: the day
// is still the stored day, and the quit date is read.
TEST_F(SettingsTest, AnUnreadableRateIsReportedAndTheRestOfTheLoadRuns) {
    using namespace std::string_literals;
    struct {
        const char* name;
        std::string rate;
        std::string shown;
    } cases[] = {
        // The options dialog's empty field; blanks around a stored value do not count.
        {"no digits", "   .   ", "'.' is not a valid floating point value."},
        {"a NUL byte", "12\0x"s, "'12\\0x' is not a valid floating point value."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(ini, File("16/04/2024", "UsePay=1\nPayPerHour=" + c.rate + "\nVarnelDate=23/04/2024\n"));
        Start();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Boxes()[0].Text, c.shown);
        EXPECT_EQ(PayPerHour, 0);
        EXPECT_EQ(VarnelDate, EncodeDate(2024, 4, 23));
        EXPECT_EQ(MainForm->TotalDayzMaskEdit->Text(), "5");
        EXPECT_EQ(StartTimeShown(), "07:15:00");
        EXPECT_EQ(FormatDateTime("hh:nn:ss", StartTime), "07:15:00"); // the day does not count from midnight
        EXPECT_DOUBLE_EQ(TotalHours, 9.5);
        EXPECT_TRUE(MainForm->Visible());
        // The countdown runs from the stored start, so the day is not over and nothing beeps.
        clock.Advance(1000);
        EXPECT_EQ(sound.Beeps(), 0);
        TearDown();
        boxes.Clear();
    }
}

// Values a hand may have put in quotes read as the program wrote them.
TEST_F(SettingsTest, QuotedValuesReadWithoutTheirQuotes) {
    WriteFile(ini, "[Config]\nLastDate=\"16/04/2024\"\nLastStartTime = \"10:00:00\"\nLastHours='07.50'\n"
                   "PayPerHour=\"12.50\"\n");
    Start();
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(StartTimeShown(), "10:00:00");
    EXPECT_DOUBLE_EQ(TotalHours, 7.5);
    EXPECT_DOUBLE_EQ(PayPerHour, 12.5);
}

// Something other than a file under the file's name: the start reads the defaults (a FIFO must not
// hang it), and every save is refused, which stops the command that saves. No write can succeed, not
// even as root.
TEST_F(SettingsTest, ARefusedWriteStopsTheCommandThatSaves) {
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
        ASSERT_EQ(fifo ? mkfifo(ini.c_str(), 0644) : mkdir(ini.c_str(), 0755), 0);
        Start();
        EXPECT_EQ(StartTimeShown(), "12:00:00");
        const std::string error = "Unable to write to " + ini + ".";

        input::Click(MainForm->HideButton, 5, 5);
        EXPECT_TRUE(MainForm->Visible());
        input::Click(MainForm->OptionsBtn, 5, 5);
        EXPECT_EQ(boxes.ModalLoops(), 0);
        MainForm->Close();
        EXPECT_TRUE(MainForm->Visible());
        EXPECT_FALSE(Application->Terminated());
        ASSERT_EQ(boxes.Count(), 3);
        for (const auto& box : boxes.Boxes())
            EXPECT_EQ(box.Text, error);
        TearDown();
        boxes.Clear();
        ::remove(ini.c_str());
    }
}

// ---- The options dialog -------------------------------------------------------------------------

TEST_F(SettingsTest, OptionsStartsFromTheFileAndEscStoresAllThree) {
    Start();
    boxes.ModalAction = [&](TForm*) {
        EXPECT_FALSE(OptionsForm->UsePayCheckBox->Checked());
        EXPECT_EQ(OptionsForm->PayPerHourEdit->EditText(), "_00.00_");
        EXPECT_EQ(OptionsForm->VarnelDatePicker->Date(), Today());
        OptionsForm->UsePayCheckBox->SetChecked(true);
        OptionsForm->PayPerHourEdit->SetText("12.500");
        OptionsForm->VarnelDatePicker->SetDate(EncodeDate(2024, 4, 23));
        input::PressKey(OptionsForm->CloseButton, VK_ESCAPE);
    };
    input::Click(MainForm->OptionsBtn, 5, 5);
    EXPECT_EQ(ReadFile(ini), "[Config]\nLastDate=16/04/2024\nLastStartTime=12:00:00\nLastHours=08.60\nTop=0\n"
                             "Left=0\nUsePay=1\nPayPerHour= 12.500\nVarnelDate=23/04/2024\n");
    EXPECT_TRUE(MainForm->PayPanel->Visible());
    EXPECT_DOUBLE_EQ(PayPerHour, 12.5);
    EXPECT_EQ(MainForm->TotalDayzMaskEdit->Text(), "5");
}

TEST_F(SettingsTest, TheCloseBoxDiscardsTheEditsAndAFullRateGoesBackUnchanged) {
    WriteFile(ini, File("16/04/2024", "UsePay=0\nPayPerHour=999.999\nVarnelDate=23/04/2024\n"));
    Start();
    const std::string dialogKeys = "UsePay=0\nPayPerHour=999.999\nVarnelDate=23/04/2024\n";
    boxes.ModalAction = [&](TForm*) {
        OptionsForm->UsePayCheckBox->SetChecked(true);
        OptionsForm->PayPerHourEdit->SetText("1.000");
        OptionsForm->Close(); // the close box
    };
    input::Click(MainForm->OptionsBtn, 5, 5);
    EXPECT_NE(ReadFile(ini).find(dialogKeys), std::string::npos) << ReadFile(ini);

    // The next showing starts from the file, not from the discarded edits.
    boxes.ModalAction = [&](TForm*) {
        EXPECT_FALSE(OptionsForm->UsePayCheckBox->Checked());
        EXPECT_EQ(OptionsForm->PayPerHourEdit->Text(), "999.999");
        input::Click(OptionsForm->CloseButton, 5, 5);
    };
    input::Click(MainForm->OptionsBtn, 5, 5);
    EXPECT_NE(ReadFile(ini).find(dialogKeys), std::string::npos) << ReadFile(ini);
    EXPECT_DOUBLE_EQ(PayPerHour, 999.999);
}

} // namespace
