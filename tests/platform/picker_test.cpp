/*
 * Runs a TDateTimePicker as a time field and as a date field on a small form, and checks its
 * value, its text and the OnChange count after program writes, typed digits, arrow keys, the
 * up/down control and the drop-down calendar. Make builds a fresh form and picker under given
 * regional settings, so a test can call it once for each case. A click or key selects a field,
 * digits collect there until the number is complete, and only then do the value and OnChange
 * follow. Writes of the program change the value without the event. Held buttons repeat by the
 * fake clock, which moves only when a test advances it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <memory>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Graphics.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/DateTimeText.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/FakeClock.h"
#include "testing/Fakes.h"
#include "testing/Input.h"

namespace {

const TDateTime DesignDate = EncodeDate(2000, 4, 24);

// A time as a fraction of a day, so that it can be added to a date, which is a whole number of
// days: 12:00 is 0.5.
TDateTime At(int h, int n, int s, int ms = 0) {
    return EncodeTime(h, n, s, ms);
}

// Gives the time on the 24-hour clock and to the second, also for a picker that shows AM and PM.
std::string TimeText(TDateTime value) {
    return FormatDateTime("hh:nn:ss", value);
}

// Regional settings of a test's own, put back afterwards.
class Regional {
public:
    // The old settings are copied in the initializer, before the body overwrites them. Given
    // FormatSettings itself, as the fixture does, it changes nothing and only remembers.
    explicit Regional(const TFormatSettings& settings) : FSaved(FormatSettings) { FormatSettings = settings; }
    ~Regional() { FormatSettings = FSaved; }

private:
    TFormatSettings FSaved;
};

// A picker on a form with a button after it in the Tab order, as the windows have them; the time kind
// starts at 24 April 2000 08:00:00.
class PickerTest : public ::testing::Test {
protected:
    void Make(TDateTimeKind kind, TDateTime value, const TFormatSettings& settings = TFormatSettings()) {
        // Set before the picker exists, so that its first text already follows these formats. The
        // fixture's Regional puts the old ones back at the end of the test.
        FormatSettings = settings;
        Changes = 0;
        // Drops the form of an earlier call. Picker and Next point to the old controls until they
        // are assigned below, so nothing may use them in between.
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 300, 100);
        Picker = new TDateTimePicker(Form.get());
        Picker->SetParent(Form.get());
        Picker->SetBounds(10, 5, kind == dtkTime ? 81 : 101, 24);
        Picker->SetKind(kind);
        Picker->SetDateTime(value);
        Picker->SetTabOrder(0);
        Next = new TButton(Form.get());
        Next->SetParent(Form.get());
        Next->SetBounds(10, 40, 75, 25);
        Next->SetTabOrder(1);
        // The window is active with the focus elsewhere: a click has to bring it to the picker.
        input::Focus(Next);
        // Hooked after the value is set, so Changes counts only what happens once the picker is
        // ready.
        Picker->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, Picker);
            ++Changes;
        };
    }

    // A click in the middle of a field, as the picker draws it.
    void ClickField(int index) {
        // Fields are numbered in the order of the format: 0 is the day in "dd/mm/yyyy" but the
        // month in "m/d/yy". A failed ASSERT here leaves only this helper, and the test goes on.
        const TRect r = Picker->FieldBounds(index);
        ASSERT_GT(r.Width(), 0);
        input::Click(Picker, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }

    // Takes key codes, not text. Digits and capital letters are their own codes, so '1' and 'P'
    // can stand beside VK_UP in the same list.
    void Press(const std::vector<unsigned short>& keys) {
        for (unsigned short key : keys)
            input::PressKey(Picker, key);
    }

    // Null when no popup is open, and also when the open popup is something other than a calendar.
    QCalendarWidget* Calendar() const { return qobject_cast<QCalendarWidget*>(QApplication::activePopupWidget()); }

    // Declared first and so destroyed last: the settings come back after the form and its picker
    // are gone. The clock, too, outlives the picker that runs by it.
    Regional Settings{FormatSettings};
    FakeClock Clock;
    std::unique_ptr<TForm> Form;
    TDateTimePicker* Picker = nullptr;
    TButton* Next = nullptr;
    int Changes = 0;
};

// ---- Values the program sets -----------------------------------------------------------------------

TEST_F(PickerTest, ProgramSetsOnlyTheTimeOfDayWithoutAChangeEvent) {
    Make(dtkTime, DesignDate + At(8, 0, 0));
    struct Case {
        const char* Name;
        TDateTime Value;
        TDateTime Expected;
    } cases[] = {
        {"a time of day", At(9, 0, 0), DesignDate + At(9, 0, 0)},
        {"another date's time", EncodeDate(2010, 1, 1) + At(16, 36, 0), DesignDate + At(16, 36, 0)},
        {"more than a day", 1.25, DesignDate + 0.25},
        {"negative: the time of its absolute value", -1.5 / 24, DesignDate + 1.5 / 24},
        {"below a millisecond, kept unrounded", At(7, 0, 0) + 0.4 / MSecsPerDay,
         DesignDate + (At(7, 0, 0) + 0.4 / MSecsPerDay)},
    };
    // The values are compared exactly. Only the fraction of a day counts: 1.25 gives 06:00 on the
    // old date, and -1.5 / 24 gives 01:30, its sign dropped. The brackets in the last expected
    // value keep the order of the additions, since another order could round to different last
    // bits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Picker->SetTime(c.Value);
        // Time returns the whole value with its date, the same as DateTime, and not just the time
        // of day.
        EXPECT_EQ(Picker->Time(), c.Expected);
        EXPECT_EQ(Picker->DateTime(), c.Expected);
        EXPECT_EQ(Picker->Date(), DesignDate);
        EXPECT_EQ(Picker->Text(), TimeText(c.Expected));
    }
    EXPECT_EQ(Changes, 0);
}

TEST_F(PickerTest, TheSameTimeOfDayChangesNothing) {
    Make(dtkTime, DesignDate + At(8, 0, 0));
    // A stored value with bits below the millisecond, as start + hours / 24 leaves it.
    const TDateTime stored = DesignDate + (At(16, 36, 0) + 0.3 / MSecsPerDay);
    Picker->SetDateTime(stored);
    // Equal to the stored time to the millisecond, so the stored value keeps its extra 0.3 ms. The
    // same time on another date also counts as equal. One millisecond more is a real change and
    // replaces the time, extra bits included.
    Picker->SetTime(At(16, 36, 0));
    EXPECT_EQ(Picker->Time(), stored);
    Picker->SetTime(EncodeDate(1999, 1, 1) + At(16, 36, 0));
    EXPECT_EQ(Picker->Time(), stored);
    Picker->SetTime(At(16, 36, 0, 1));
    EXPECT_EQ(Picker->Time(), DesignDate + At(16, 36, 0, 1));
    EXPECT_EQ(Changes, 0);
}

TEST_F(PickerTest, DateAndDateTimeWriters) {
    Make(dtkTime, DesignDate + At(8, 0, 0));
    // The 0.9 is dropped: SetDate takes the day and keeps the 08:00 already there, while
    // SetDateTime below replaces both parts.
    Picker->SetDate(EncodeDate(2024, 2, 29) + 0.9);
    EXPECT_EQ(Picker->Time(), EncodeDate(2024, 2, 29) + At(8, 0, 0));
    Picker->SetDateTime(EncodeDate(2001, 1, 1) + 0.5);
    EXPECT_EQ(Picker->Time(), EncodeDate(2001, 1, 1) + 0.5);
    EXPECT_EQ(Picker->Text(), "12:00:00");
    EXPECT_EQ(Changes, 0);
}

TEST_F(PickerTest, ShowsTheRegionalFormats) {
    TFormatSettings dots;
    dots.DateSeparator = '.';
    dots.TimeSeparator = '.';
    // The slashes stand for DateSeparator, so the date shows as "24.04.2000".
    dots.ShortDateFormat = "dd/mm/yyyy";
    Make(dtkTime, DesignDate + At(8, 5, 9), dots);
    EXPECT_EQ(Picker->Text(), "08.05.09");
    Picker->SetKind(dtkDate);
    EXPECT_EQ(Picker->Text(), "24.04.2000");
    // Changing the kind changes only what is shown. The time of day stays in the value behind the
    // date text.
    EXPECT_EQ(Picker->Time(), DesignDate + At(8, 5, 9));
}

// ---- The user's edits ------------------------------------------------------------------------------

TEST_F(PickerTest, AClickSelectsTheFieldUnderItAndDigitsReplaceIt) {
    struct Case {
        const char* Name;
        int Field; // 0 hours, 1 minutes, 2 seconds
        const char* Typed;
        const char* Expected;
        int Changes;
    } cases[] = {
        {"hours", 0, "17", "17:00:00", 1},
        {"minutes", 1, "45", "08:45:00", 1},
        {"seconds", 2, "30", "08:00:30", 1},
        {"two digits move on to the next field", 0, "174512", "17:45:12", 3},
        {"a digit no second digit could follow moves on", 0, "37", "03:07:00", 2},
        {"a digit that would leave the range starts anew", 0, "25", "05:00:00", 1},
        {"the last field takes a new number", 2, "3012", "08:00:12", 2},
        {"an unfinished number waits", 0, "1", "08:00:00", 0},
    };
    // A number is taken as soon as no further digit could fit. In "37" the 3 cannot begin an hour
    // of two digits, so it becomes 03 at once and the 7 goes to the minutes. In "25" the 2 waits,
    // 25 is no hour, and the 5 starts over as 05, which makes one change. In "3012" the seconds
    // have no field after them, so the 12 replaces the 30. A lone 1 could still become 10 to 19
    // and changes nothing yet.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new picker for each case, so no waiting digit or count carries over from the last one.
        Make(dtkTime, DesignDate + At(8, 0, 0));
        ClickField(c.Field);
        EXPECT_TRUE(Picker->Focused());
        input::Type(Picker, c.Typed);
        EXPECT_EQ(TimeText(Picker->Time()), c.Expected);
        EXPECT_EQ(Picker->Date(), DesignDate);
        EXPECT_EQ(Changes, c.Changes);
    }
}

TEST_F(PickerTest, ArrowKeysMoveBetweenFieldsAndStepTheField) {
    struct Case {
        const char* Name;
        TDateTime Start;
        std::vector<unsigned short> Keys;
        const char* Expected;
    } cases[] = {
        {"up", At(8, 0, 0), {VK_UP}, "09:00:00"},
        {"down", At(8, 0, 0), {VK_DOWN, VK_DOWN}, "06:00:00"},
        {"right, then up the minutes", At(8, 0, 0), {VK_RIGHT, VK_UP}, "08:01:00"},
        {"right stops at the last field", At(8, 0, 0), {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP}, "08:00:01"},
        {"left stops at the first field", At(8, 0, 0), {VK_LEFT, VK_UP}, "09:00:00"},
        {"left comes back", At(8, 0, 0), {VK_RIGHT, VK_RIGHT, VK_LEFT, VK_DOWN}, "08:59:00"},
        {"seconds go round without carrying", At(8, 0, 59), {VK_RIGHT, VK_RIGHT, VK_UP}, "08:00:00"},
        {"hours go round", At(23, 30, 0), {VK_UP}, "00:30:00"},
        {"digits, then right: the next field", At(8, 0, 0), {'1', VK_RIGHT, '5'}, "01:00:00"},
    };
    // Each field turns within its own range and never carries: down from 00 minutes gives 59 in
    // the same hour, and up from 23 hours gives 00 on the same date. In the last case Right takes
    // the waiting 1 as 01, and the 5 then waits in the minutes, as it could begin 50 to 59. The
    // value therefore reads 01:00:00.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Make(dtkTime, DesignDate + c.Start);
        ClickField(0);
        Press(c.Keys);
        EXPECT_EQ(TimeText(Picker->Time()), c.Expected);
        EXPECT_EQ(Picker->Date(), DesignDate);
    }
}

TEST_F(PickerTest, TabLeavesThePickerAndTakesAnUnfinishedNumber) {
    Make(dtkTime, DesignDate + At(8, 0, 0));
    ClickField(2);
    input::Type(Picker, "4");
    // The text shows the waiting digit while the value is still 08:00:00. Tab first takes the 4 as
    // 04, with one change, and then moves the focus.
    EXPECT_EQ(Picker->Text(), "08:00:4");
    EXPECT_EQ(Changes, 0);
    input::PressKey(Picker, VK_TAB);
    EXPECT_TRUE(Next->Focused());
    EXPECT_EQ(TimeText(Picker->Time()), "08:00:04");
    EXPECT_EQ(Changes, 1);

    // Back with Shift+Tab: the same field is selected, and Tab goes on again.
    input::PressKey(Next, VK_TAB, ssShift);
    ASSERT_TRUE(Picker->Focused());
    input::Type(Picker, "59");
    EXPECT_EQ(TimeText(Picker->Time()), "08:00:59");
    input::PressKey(Picker, VK_TAB);
    EXPECT_TRUE(Next->Focused());
}

TEST_F(PickerTest, AValueOfTheProgramReplacesAnUnfinishedNumber) {
    Make(dtkTime, DesignDate + At(8, 0, 0));
    ClickField(0);
    input::Type(Picker, "1");
    Picker->SetTime(At(9, 30, 0));
    EXPECT_EQ(Picker->Text(), "09:30:00");
    // The write has thrown the waiting 1 away, so Tab finds nothing to take: the time stays and no
    // change is raised.
    input::PressKey(Picker, VK_TAB);
    EXPECT_EQ(TimeText(Picker->Time()), "09:30:00");
    EXPECT_EQ(Changes, 0);
}

TEST_F(PickerTest, TheArrowsStepTheSelectedFieldAndRepeatWhileHeld) {
    Make(dtkTime, DesignDate + At(8, 0, 0));
    ClickField(1);
    const int x = Picker->Width() - 5; // on the up/down control, beside the text
    // The press steps once at once, to 08:01. The first repeat comes only after the full initial
    // delay, to 08:02, and then one comes for each interval, so two intervals reach 08:04. That
    // makes four changes in all.
    input::MouseDown(Picker, x, 5);
    EXPECT_EQ(TimeText(Picker->Time()), "08:01:00");
    Clock.Advance(TDateTimePicker::InitialRepeatDelay - 1);
    EXPECT_EQ(TimeText(Picker->Time()), "08:01:00");
    Clock.Advance(1);
    EXPECT_EQ(TimeText(Picker->Time()), "08:02:00");
    Clock.Advance(2 * TDateTimePicker::RepeatInterval);
    EXPECT_EQ(TimeText(Picker->Time()), "08:04:00");
    input::MouseUp(Picker, x, 5);
    // Long enough for more repeats if the release had not stopped them.
    Clock.Advance(1000);
    EXPECT_EQ(TimeText(Picker->Time()), "08:04:00");
    EXPECT_EQ(Changes, 4);

    // The lower half of the control steps down, where the press near the top stepped up.
    input::Click(Picker, x, Picker->Height() - 5);
    EXPECT_EQ(TimeText(Picker->Time()), "08:03:00");
    EXPECT_TRUE(Picker->Focused());
}

TEST_F(PickerTest, TheSelectedFieldIsHighlightedWhileFocused) {
    Make(dtkTime, DesignDate + At(8, 0, 0));
    // Read from the widget, since the highlight colour depends on the style and palette in use.
    const QColor qtHighlight = Picker->Widget()->palette().color(QPalette::Highlight);
    const TColor highlight = RGB(qtHighlight.red(), qtHighlight.green(), qtHighlight.blue());
    // Counts the pixels of the highlight colour inside the rectangle and expects none outside it.
    // An empty rectangle contains no point, so passing one asks that the whole picture be free of
    // the colour.
    auto highlighted = [&](const TRect& inside) {
        const TBitmap picture = input::Capture(Picker);
        int in = 0, out = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (picture.Canvas()->Pixels(x, y) == highlight)
                    ++(inside.Contains(Point(x, y)) ? in : out);
        EXPECT_EQ(out, 0);
        return in;
    };
    EXPECT_EQ(highlighted(Rect(0, 0, 0, 0)), 0);
    for (int field = 0; field < 3; ++field) {
        SCOPED_TRACE(field);
        ClickField(field);
        const TRect r = Picker->FieldBounds(field);
        // The field's background, not a caret: most of its rectangle.
        EXPECT_GT(highlighted(r), r.Width() * r.Height() / 2);
    }
    Next->SetFocus();
    EXPECT_EQ(highlighted(Rect(0, 0, 0, 0)), 0);
}

TEST_F(PickerTest, TwelveHourClock) {
    TFormatSettings twelve;
    // AMPM adds a fourth field, number 3, after the seconds.
    twelve.LongTimeFormat = "h:nn:ss AMPM";
    struct Case {
        const char* Name;
        int Field;
        TDateTime Start;
        std::vector<unsigned short> Keys;
        const char* Expected;
    } cases[] = {
        {"p takes the afternoon", 3, At(8, 0, 0), {'P'}, "20:00:00"},
        {"a takes the morning", 3, At(20, 0, 0), {'A'}, "08:00:00"},
        {"up turns the half", 3, At(8, 0, 0), {VK_UP}, "20:00:00"},
        {"12 in the morning is midnight", 0, At(8, 0, 0), {'1', '2'}, "00:00:00"},
        {"hours go round their half", 0, At(23, 0, 0), {VK_UP}, "12:00:00"},
    };
    // The hour field stays within its half of the day: 11 PM stepped up gives 12 PM, which is
    // 12:00 and not midnight, while 12 typed in the morning is 00:00. The AM/PM field moves the
    // time by twelve hours, from 08:00 to 20:00.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Make(dtkTime, DesignDate + c.Start, twelve);
        ClickField(c.Field);
        Press(c.Keys);
        EXPECT_EQ(TimeText(Picker->Time()), c.Expected);
    }
    // Reads the picker of the last case, which is still there after the loop.
    EXPECT_EQ(Picker->Text(), "12:00:00 PM");
}

TEST_F(PickerTest, AFailingHandlerGoesToTheErrorBox) {
    Make(dtkTime, DesignDate + At(8, 0, 0));
    FakeMessageBoxes boxes;
    // Replaces the counting handler of Make. The exception must not come out of input::Type: it
    // ends in the error box, where the message gains a full stop.
    Picker->OnChange = [](TObject*) { throw Exception("Bad time"); };
    ClickField(0);
    input::Type(Picker, "10");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Boxes()[0].Text, "Bad time.");
    // The value was set before the handler ran, and its failure does not take the new time back.
    EXPECT_EQ(Picker->Time(), DesignDate + At(10, 0, 0));
}

// ---- The date kind ---------------------------------------------------------------------------------

TFormatSettings DottedDates() {
    TFormatSettings settings;
    settings.DateSeparator = '.';
    settings.ShortDateFormat = "dd/mm/yyyy";
    return settings;
}

TEST_F(PickerTest, DateFieldsKeepTheTimeOfDay) {
    struct Case {
        const char* Name;
        TDateTime Start;
        int Field; // 0 day, 1 month, 2 year
        std::vector<unsigned short> Keys;
        const char* Expected;
    } cases[] = {
        {"a whole date typed", EncodeDate(2000, 4, 24), 0, {'2', '9', '0', '2', '2', '0', '2', '4'}, "29.02.2024"},
        {"a new month keeps the day within it", EncodeDate(2024, 3, 31), 1, {'2'}, "29.02.2024"},
        {"a year stepped from 29 February", EncodeDate(2024, 2, 29), 2, {VK_UP}, "28.02.2025"},
        {"days go round their month", EncodeDate(2024, 2, 29), 0, {VK_UP}, "01.02.2024"},
        {"a short year takes the century window", EncodeDate(2000, 4, 24), 2, {'2', '4', VK_TAB}, "24.04.2024"},
        {"a day beyond the month starts anew", EncodeDate(2024, 4, 1), 0, {'3', '5'}, "05.04.2024"},
        {"day 00 is not taken", EncodeDate(2024, 4, 1), 0, {'0', '0'}, "01.04.2024"},
    };
    // A date stays valid after each field. The typed 29 fits April, then February of 2000, a leap
    // year, and then 2024. Month 2 typed on 31 March brings the day down to 29, and the year after
    // 29 February 2024 brings it to 28. In April 35 is too large, so the 5 starts over as 05, and
    // 00 leaves the 1st as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The time of day is not visible in this kind, so a start at 16:36 shows whether an edit
        // of the date loses it.
        Make(dtkDate, c.Start + At(16, 36, 0), DottedDates());
        ClickField(c.Field);
        Press(c.Keys);
        EXPECT_EQ(Picker->Text(), c.Expected);
        EXPECT_EQ(TimeText(Picker->Time()), "16:36:00");
    }
}

TEST_F(PickerTest, TwoDigitYearsAndTheFormatsOrder) {
    TFormatSettings american;
    american.ShortDateFormat = "m/d/yy";
    struct Case {
        const char* Name;
        TDateTime Start;
        int Field; // 0 month, 1 day, 2 year
        const char* Typed;
        const char* Text;
        TDateTime Expected;
    } cases[] = {
        {"a year of the last century", EncodeDate(2024, 4, 16), 2, "99", "4/16/99", EncodeDate(1999, 4, 16)},
        {"a year of this one", EncodeDate(1990, 4, 16), 2, "24", "4/16/24", EncodeDate(2024, 4, 16)},
        {"month, then day, in the format's order", EncodeDate(2024, 4, 16), 0, "1231", "12/31/24",
         EncodeDate(2024, 12, 31)},
    };
    // The text shows two digits of the year, so only Date tells the century: 99 becomes 1999 and
    // 24 becomes 2024, whatever century the picker started in. In "1231" the 12 completes the
    // month and the 31 goes to the day.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Make(dtkDate, c.Start, american);
        ClickField(c.Field);
        input::Type(Picker, c.Typed);
        EXPECT_EQ(Picker->Text(), c.Text);
        EXPECT_EQ(Picker->Date(), c.Expected);
    }
}

TEST_F(PickerTest, AltDownAndF4OpenTheCalendar) {
    struct Case {
        const char* Name;
        unsigned short Key;
        TShiftState Shift;
    } cases[] = {{"Alt+Down", VK_DOWN, ssAlt}, {"F4", VK_F4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Make(dtkDate, EncodeDate(2024, 4, 16) + At(9, 0, 0), DottedDates());
        input::Focus(Picker);
        input::PressKey(Picker, c.Key, c.Shift);
        ASSERT_TRUE(Picker->DroppedDown());
        ASSERT_NE(Calendar(), nullptr);
        EXPECT_EQ(Calendar()->selectedDate(), QDate(2024, 4, 16));

        // Esc closes it and changes nothing.
        input::PressKey(Picker, VK_ESCAPE);
        EXPECT_FALSE(Picker->DroppedDown());
        EXPECT_EQ(Changes, 0);

        // A day picked with the keys is taken with Enter.
        input::PressKey(Picker, c.Key, c.Shift);
        ASSERT_TRUE(Picker->DroppedDown());
        // Moves the selection in the calendar only. The picker keeps the 16th until Enter takes
        // the 17th, which comes with the old 09:00.
        input::PressKey(Picker, VK_RIGHT);
        EXPECT_EQ(Changes, 0);
        input::PressKey(Picker, VK_RETURN);
        EXPECT_FALSE(Picker->DroppedDown());
        EXPECT_EQ(Picker->Time(), EncodeDate(2024, 4, 17) + At(9, 0, 0));
        EXPECT_EQ(Changes, 1);
        EXPECT_TRUE(Picker->Focused());
    }
}

TEST_F(PickerTest, TheArrowOpensTheCalendarAndTheTimeKindHasNone) {
    Make(dtkDate, EncodeDate(2024, 4, 16), DottedDates());
    input::Click(Picker, Picker->Width() - 5, Picker->Height() / 2);
    EXPECT_TRUE(Picker->DroppedDown());
    // F4 also closes an open calendar.
    input::PressKey(Picker, VK_F4);
    EXPECT_FALSE(Picker->DroppedDown());

    Make(dtkTime, DesignDate + At(8, 0, 0));
    input::Focus(Picker);
    input::PressKey(Picker, VK_F4);
    input::PressKey(Picker, VK_DOWN, ssAlt);
    EXPECT_FALSE(Picker->DroppedDown());
    // DroppedDown tells only the picker's own view, so the application is asked as well that no
    // popup has appeared.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(PickerTest, TheCalendarsWeekendIsFridayAndSaturday) {
    Make(dtkDate, EncodeDate(2024, 4, 16), DottedDates());
    input::Focus(Picker);
    input::PressKey(Picker, VK_F4);
    ASSERT_NE(Calendar(), nullptr);
    // The calendar draws its days in a table view of its own. The test reads the cell colours from
    // that table's model instead of from pixels.
    auto* view = Calendar()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* model = view->model();
    // A model may answer this role with a brush or with a plain colour, so both are read.
    auto foreground = [&](const QModelIndex& cell) {
        const QVariant v = model->data(cell, Qt::ForegroundRole);
        return v.typeId() == QMetaType::QBrush ? v.value<QBrush>().color() : v.value<QColor>();
    };
    // The header row names the days from Sunday; the third week of April 2024 lies wholly in the month.
    const Qt::DayOfWeek days[] = {Qt::Sunday,   Qt::Monday, Qt::Tuesday, Qt::Wednesday,
                                  Qt::Thursday, Qt::Friday, Qt::Saturday};
    // A column of week numbers may stand before the days, so the seven day columns are counted
    // from the right.
    const int firstColumn = model->columnCount() - 7;
    for (int column = 0; column < 7; ++column) {
        // Taken from the calendar's own locale, so the test does not depend on the language of the
        // machine.
        const QString name = Calendar()->locale().dayName(days[column], QLocale::ShortFormat);
        SCOPED_TRACE(name.toStdString());
        const QModelIndex header = model->index(0, firstColumn + column);
        EXPECT_EQ(model->data(header, Qt::DisplayRole).toString(), name);
        const bool weekend = days[column] == Qt::Friday || days[column] == Qt::Saturday;
        // Compared with weekend both ways: Friday and Saturday must be red, and the other days,
        // Sunday among them, must not be.
        EXPECT_EQ(foreground(header) == QColor(Qt::red), weekend);
        // Row 0 is the header, so row 3 is the third week, 14 to 20 April.
        EXPECT_EQ(foreground(model->index(3, firstColumn + column)) == QColor(Qt::red), weekend);
    }
    // Closes the popup before the fixture destroys the form under it.
    input::PressKey(Picker, VK_ESCAPE);
}

} // namespace
