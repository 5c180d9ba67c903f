/*
 * Reads the platform's controls the way a screen reader does, through the interfaces Qt hands out
 * for their widgets, and compares the answers with what each control holds. Every test starts from
 * one form with a gauge, a spin button, a time picker and a masked edit, all but the spin button
 * named by a label. Questions go through Reader and the small helpers built on it. What a control
 * tells readers unasked is gathered by an AccessibleEvents, which a test makes before the change
 * it wants to see and then asks by control and kind.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Gauges.h"
#include "platform/forms/Spin.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/DateTime.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/AccessibleEvents.h"
#include "testing/FakeClock.h"
#include "testing/Input.h"

namespace {

// Qt keeps and owns the interface, so a caller must not delete it. It is null when Qt has none for
// the widget, and the helpers below use it unchecked, so a test on a new kind of control should
// assert it first.
QAccessibleInterface* Reader(const TControl* control) {
    return QAccessible::queryAccessibleInterface(control->Widget());
}
std::string Name(const TControl* control) { return Reader(control)->text(QAccessible::Name).toStdString(); }
std::string ValueText(const TControl* control) { return Reader(control)->text(QAccessible::Value).toStdString(); }

// The labels that name control, as a reader finds them.
std::vector<std::string> LabelledBy(const TControl* control) {
    // Stays empty for a control that no label names.
    std::vector<std::string> names;
    for (const auto& [label, relation] : Reader(control)->relations(QAccessible::Label))
        names.push_back(label->text(QAccessible::Name).toStdString());
    return names;
}

// A window with a label before each control it names.
class AccessibilityTest : public ::testing::Test {
protected:
    // Runs once all the members below are built, whatever their place in the class, so the
    // controls can be placed and labelled here. The spin button gets no label and so serves as the
    // case with an empty name.
    AccessibilityTest() {
        Place(&gauge, 100, 10, 200, 20);
        Place(&spin, 100, 40, 20, 25);
        Place(&picker, 100, 70, 90, 24);
        Place(&field, 100, 100, 90, 24);
        picker.SetKind(dtkTime);
        // Whole days plus a fraction of a day: eight o'clock adds 8/24, and the picker then reads
        // 08:00:00.
        picker.SetDateTime(EncodeDate(2000, 4, 24) + EncodeTime(8, 0, 0, 0));
        gaugeLabel = Label("Precent Done:", &gauge, 10);
        pickerLabel = Label("Work Start Time:", &picker, 70);
        fieldLabel = Label("Remaining Time:", &field, 100);
    }
    void Place(TControl* control, int left, int top, int width, int height) {
        control->SetParent(&form);
        control->SetBounds(left, top, width, height);
    }
    TLabel* Label(const char* caption, TWinControl* names, int top) {
        auto* label = new TLabel(&form);
        Place(label, 5, top, 90, 16);
        label->SetCaption(caption);
        label->SetFocusControl(names);
        return label;
    }

    // Declared first, so it is in place before the form and controls are made and goes after them.
    FakeClock clock;
    TForm form{nullptr};
    // Members are destroyed in reverse order, so the controls go before the form they were given
    // as owner.
    TCGauge gauge{&form};
    TCSpinButton spin{&form};
    TDateTimePicker picker{&form};
    TMaskEdit field{&form};
    TLabel* gaugeLabel;
    TLabel* pickerLabel;
    TLabel* fieldLabel;
};

TEST_F(AccessibilityTest, RolesNamesAndLabels) {
    struct Case {
        const TControl* control;
        QAccessible::Role role;
        const char* name;
    } cases[] = {
        {&gauge, QAccessible::ProgressBar, "Precent Done:"},
        {&spin, QAccessible::SpinBox, ""},
        {&picker, QAccessible::SpinBox, "Work Start Time:"},
        {&field, QAccessible::EditableText, "Remaining Time:"}, // Qt's own line edit, by the same label
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Reader(c.control), nullptr);
        EXPECT_EQ(Reader(c.control)->role(), c.role);
        EXPECT_EQ(Name(c.control), c.name);
        const std::vector<std::string> labels = LabelledBy(c.control);
        // An empty name stands for no label at all; otherwise there is exactly one, with the same
        // text as the control's name.
        EXPECT_EQ(labels, *c.name ? std::vector<std::string>{c.name} : std::vector<std::string>{});
    }
    EXPECT_EQ(gaugeLabel->FocusControl(), &gauge);
}

TEST_F(AccessibilityTest, ALabelRenamesTheControlItNamesAndForgetsOneThatGoes) {
    AccessibleEvents events;
    fieldLabel->SetCaption("Left:");
    EXPECT_EQ(Name(&field), "Left:");
    EXPECT_EQ(events.Of(&field, acName), std::vector<std::string>{"Left:"});

    auto* other = new TMaskEdit(&form);
    other->SetParent(&form);
    // From here no label points at the field, so its name is empty whatever the caption becomes.
    fieldLabel->SetFocusControl(other);
    // The label still names this control when it is deleted. It has to drop the pointer, or the
    // next caption would be announced for a destroyed control.
    delete other;
    EXPECT_EQ(fieldLabel->FocusControl(), nullptr);
    fieldLabel->SetCaption("Gone:"); // nothing to rename
    EXPECT_EQ(Name(&field), "");
}

TEST_F(AccessibilityTest, TheGaugeReadsItsPercentAndTellsEachNewOne) {
    AccessibleEvents events;
    // With a maximum of 1000, one percent is ten steps, so progress can move while the percent
    // stays. The percent is cut off, not rounded: 429 is 42.9 and still reads 42.
    gauge.SetMaxValue(1000);
    gauge.SetProgress(425);
    QAccessibleValueInterface* value = Reader(&gauge)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 42);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    EXPECT_EQ(ValueText(&gauge), "42%");
    EXPECT_TRUE(Reader(&gauge)->state().readOnly);

    // Drops the events of the calls above, so that the list below holds only what the next three
    // calls send.
    events.Clear();
    gauge.SetProgress(429); // still 42%
    gauge.SetProgress(430);
    gauge.SetProgress(430);
    EXPECT_EQ(events.Of(&gauge, acValue), std::vector<std::string>{"43%"});
    value->setCurrentValue(80); // read-only: a reader cannot move it
    EXPECT_EQ(gauge.Progress(), 430);
}

TEST_F(AccessibilityTest, TheSpinButtonsActionsClickItsArrows) {
    int ups = 0, downs = 0;
    spin.OnUpClick = [&](TObject*) { ++ups; };
    spin.OnDownClick = [&](TObject*) { ++downs; };
    QAccessibleActionInterface* actions = Reader(&spin)->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QStringList names = actions->actionNames();
    EXPECT_TRUE(names.contains(QAccessibleActionInterface::increaseAction()));
    EXPECT_TRUE(names.contains(QAccessibleActionInterface::decreaseAction()));
    actions->doAction(QAccessibleActionInterface::increaseAction());
    actions->doAction(QAccessibleActionInterface::increaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(downs, 1);

    spin.SetEnabled(false);
    // The interface fetched earlier is still used after the button is disabled; the action must
    // then do nothing, so the count stays at 2.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(ups, 2);
    EXPECT_TRUE(Reader(&spin)->state().disabled);
}

TEST_F(AccessibilityTest, TheSpinButtonIsPressedWhileAnArrowIsHeld) {
    AccessibleEvents events;
    // The button is 20 wide and 25 high: 10,5 lies in its upper half, and x = 30 is past its right
    // edge.
    input::MouseDown(&spin, 10, 5);
    EXPECT_TRUE(Reader(&spin)->state().pressed);
    input::MouseMove(&spin, 30, 5, ssLeft); // off the arrow: it pops up
    EXPECT_FALSE(Reader(&spin)->state().pressed);
    input::MouseMove(&spin, 10, 5, ssLeft);
    input::MouseUp(&spin, 10, 5);
    EXPECT_FALSE(Reader(&spin)->state().pressed);
    // One event for each change of state: pressed, dragged off, dragged back with the mouse button
    // still held, released. The empty text is the state without "pressed".
    EXPECT_EQ(events.Of(&spin, acState), (std::vector<std::string>{"pressed", "", "pressed", ""}));
}

TEST_F(AccessibilityTest, ThePickersTextIsItsFieldsWithTheSelectedOneSelected) {
    QAccessibleTextInterface* text = Reader(&picker)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, -1).toStdString(), "08:00:00");
    EXPECT_EQ(text->characterCount(), 8);
    int start = -1, end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);

    // Moving the caret selects the field there; the value stays and no change is raised.
    int changes = 0;
    picker.OnChange = [&](TObject*) { ++changes; };
    AccessibleEvents events;
    // Offset 4 is the second minute digit of 08:00:00. The whole field from 3 up to but not
    // including 5 is selected, and the caret is reported at the field's start, not at 4.
    text->setCursorPosition(4);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(text->cursorPosition(), 3);
    EXPECT_EQ(events.Of(&picker, acSelection), std::vector<std::string>{"3-5"});
    EXPECT_EQ(changes, 0);

    // The user's keys and the program's values go out as text changes.
    input::Focus(&picker);
    // The minutes are still selected from the caret move, so the key makes 08:01:00. SetTime also
    // reaches the reader as a text change but does not raise OnChange, which leaves the count at
    // 1.
    input::PressKey(&picker, VK_UP);
    picker.SetTime(EncodeTime(9, 30, 0, 0));
    EXPECT_EQ(events.Of(&picker, acText), (std::vector<std::string>{"08:01:00", "09:30:00"}));
    EXPECT_EQ(changes, 1);
}

TEST_F(AccessibilityTest, AReaderFindsThePickersCharactersOnTheScreen) {
    form.Show();
    QAccessibleTextInterface* text = Reader(&picker)->textInterface();
    ASSERT_NE(text, nullptr);
    // Offsets 0 and 3 are the first digits of the hours and the minutes. The rectangles are in
    // screen coordinates, so their centres go straight back into offsetAtPoint.
    const QRect first = text->characterRect(0), fourth = text->characterRect(3);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(fourth.isEmpty());
    EXPECT_LT(first.right(), fourth.left()); // left to right, no overlap
    EXPECT_EQ(first.top(), fourth.top());
    EXPECT_EQ(text->offsetAtPoint(fourth.center()), 3);
    EXPECT_EQ(text->offsetAtPoint(first.center()), 0);
    EXPECT_TRUE(text->characterRect(8).isEmpty()); // past the end
    EXPECT_EQ(text->offsetAtPoint(picker.Widget()->mapToGlobal(QPoint(-5, 5))), -1);
}

} // namespace
