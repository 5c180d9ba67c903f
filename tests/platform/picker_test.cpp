#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <memory>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/FakeClock.h"
#include "testing/Fakes.h"
#include "testing/Input.h"

namespace {

const TDateTime DesignDate = EncodeDate(2000, 4, 24);

TDateTime At(int h, int n, int s, int ms = 0) {
    return EncodeTime(h, n, s, ms);
}

// A time picker on a form, as the main window has them: 24 April 2000 08:00:00.
class TimePicker : public ::testing::Test {
protected:
    TimePicker() {
        Form = std::make_unique<TForm>(nullptr);
        Picker = new TDateTimePicker(Form.get());
        Picker->SetParent(Form.get());
        Picker->SetBounds(110, 5, 81, 24);
        Picker->SetKind(dtkTime);
        Picker->SetDateTime(DesignDate + At(8, 0, 0));
        Picker->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, Picker);
            ++Changes;
        };
    }

    QDateTimeEdit* Edit() const { return qobject_cast<QDateTimeEdit*>(Picker->Widget()); }

    FakeClock Clock;
    std::unique_ptr<TForm> Form;
    TDateTimePicker* Picker = nullptr;
    int Changes = 0;
};

TEST_F(TimePicker, ProgramSetsOnlyTheTimeOfDayWithoutAChangeEvent) {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Picker->SetTime(c.Value);
        EXPECT_EQ(Picker->Time(), c.Expected);
        EXPECT_EQ(Picker->DateTime(), c.Expected);
        EXPECT_EQ(Picker->Date(), DesignDate);
        int h, n, s, ms;
        DecodeTime(c.Expected, h, n, s, ms);
        EXPECT_EQ(Edit()->time(), QTime(h, n, s, ms));
    }
    EXPECT_EQ(Changes, 0);
}

TEST_F(TimePicker, TheSameTimeOfDayChangesNothing) {
    // A stored value with bits below the millisecond, as start + hours / 24 leaves it.
    const TDateTime stored = DesignDate + (At(16, 36, 0) + 0.3 / MSecsPerDay);
    Picker->SetDateTime(stored);
    Picker->SetTime(At(16, 36, 0));
    EXPECT_EQ(Picker->Time(), stored);
    Picker->SetTime(EncodeDate(1999, 1, 1) + At(16, 36, 0));
    EXPECT_EQ(Picker->Time(), stored);
    Picker->SetTime(At(16, 36, 0, 1));
    EXPECT_EQ(Picker->Time(), DesignDate + At(16, 36, 0, 1));
    EXPECT_EQ(Changes, 0);
}

TEST_F(TimePicker, DateAndDateTimeWriters) {
    Picker->SetDate(EncodeDate(2024, 2, 29) + 0.9);
    EXPECT_EQ(Picker->Time(), EncodeDate(2024, 2, 29) + At(8, 0, 0));
    Picker->SetDateTime(EncodeDate(2001, 1, 1) + 0.5);
    EXPECT_EQ(Picker->Time(), EncodeDate(2001, 1, 1) + 0.5);
    EXPECT_EQ(Edit()->time(), QTime(12, 0));
    EXPECT_EQ(Changes, 0);
}

TEST_F(TimePicker, ShowsTheLongTimeFormat) {
    EXPECT_EQ(Edit()->displayFormat(), "hh:mm:ss");
    EXPECT_FALSE(Edit()->calendarPopup());
    EXPECT_EQ(Edit()->text(), "08:00:00");
}

TEST_F(TimePicker, AUserChangeRaisesOnChangeOnce) {
    TDateTime seen = 0;
    Picker->OnChange = [&](TObject*) {
        ++Changes;
        seen = Picker->Time();
    };
    input::Focus(Picker);
    Edit()->setCurrentSection(QDateTimeEdit::HourSection);
    input::PressKey(Picker, VK_UP);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(seen, DesignDate + At(9, 0, 0));
    EXPECT_EQ(Picker->Time(), DesignDate + At(9, 0, 0));

    // The editor's own change, as a typed digit makes it: the date part stays the picker's.
    Edit()->setTime(QTime(17, 45, 30, 250));
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Picker->Time(), DesignDate + At(17, 45, 30, 250));
}

TEST_F(TimePicker, AFailingHandlerGoesToTheErrorBox) {
    FakeMessageBoxes boxes;
    Picker->OnChange = [](TObject*) { throw Exception("Bad time"); };
    Edit()->setTime(QTime(10, 0));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Boxes()[0].Text, "Bad time.");
    EXPECT_EQ(Picker->Time(), DesignDate + At(10, 0, 0));
}

TEST(DatePicker, ShowsTheShortDateAndKeepsTheTimeOfDay) {
    const TFormatSettings saved = FormatSettings;
    FormatSettings.DateSeparator = '.';
    FormatSettings.ShortDateFormat = "dd/mm/yyyy";
    FakeClock clock;
    TForm form(nullptr);
    auto* picker = new TDateTimePicker(&form);
    picker->SetParent(&form);
    EXPECT_EQ(picker->Kind(), dtkDate);
    picker->SetDateTime(DesignDate + At(16, 36, 0));
    int changes = 0;
    picker->OnChange = [&](TObject*) { ++changes; };

    auto* edit = qobject_cast<QDateTimeEdit*>(picker->Widget());
    EXPECT_TRUE(edit->calendarPopup());
    EXPECT_EQ(edit->displayFormat(), "dd.MM.yyyy");
    EXPECT_EQ(edit->text(), "24.04.2000");

    edit->setDate(QDate(2024, 2, 29));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picker->DateTime(), EncodeDate(2024, 2, 29) + At(16, 36, 0));
    FormatSettings = saved;
}

TEST(DisplayFormat, TranslatesOurLettersToQts) {
    TFormatSettings dots;
    dots.DateSeparator = '.';
    dots.TimeSeparator = '.';
    const TFormatSettings plain;
    struct Case {
        const char* Format;
        const TFormatSettings& Settings;
        const char* Expected;
    } cases[] = {
        {"hh:nn:ss", plain, "hh:mm:ss"},
        {"h:mm:ss AMPM", plain, "h:mm:ss AP"},
        {"h:nn am/pm", plain, "h:mm ap"},
        {"hh:nn:ss.zzz", plain, "hh:mm:ss.zzz"},
        {"hh:nn", dots, "hh.mm"},
        {"dd/mm/yyyy", dots, "dd.MM.yyyy"},
        {"m/d/yy", plain, "M/d/yy"},
        {"hh\"h\"nn", plain, "hh'h'mm"},
        {"'o''clock' h", plain, "'oclock 'h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Format);
        EXPECT_EQ(QtDisplayFormat(c.Format, c.Settings), c.Expected);
    }
}

} // namespace
