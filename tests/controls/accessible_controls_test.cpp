/*
 * Drives the controls through Qt's accessibility interfaces, as a screen reader would, and checks
 * that what a reader is told agrees with what the control does. Reader() gets a control's
 * interface and Text() takes one string from it. Two fixtures put the controls on a form and count
 * their handler calls, while an AccessibleEvents object collects the announcements, which the
 * tests then ask for by control and kind. Where a test counts from a prepared state, the counters
 * are zeroed after the preparation, so that only the reader's own actions show up in them.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <string>
#include <vector>

#include "controls/Classic.h"
#include "controls/Gfader.h"
#include "controls/Gspin.h"
#include "controls/Gxhbar.h"
#include "controls/Label3d.h"
#include "platform/forms/Forms.h"
#include "testing/AccessibleEvents.h"
#include "testing/FakeClock.h"
#include "testing/Input.h"
#include "platform/windows/VirtualKeys.h"

namespace {

// The interface belongs to Qt's own cache, so callers must not delete it. Qt returns null when it
// has none for the widget, and Text() dereferences the result unchecked, which is why several
// tests assert it first.
QAccessibleInterface* Reader(const TControl* control) {
    return QAccessible::queryAccessibleInterface(control->Widget());
}
std::string Text(const TControl* control, QAccessible::Text t) {
    return Reader(control)->text(t).toStdString();
}

class AccessibleControlsTest : public ::testing::Test {
protected:
    AccessibleControlsTest() {
        button.SetParent(&form);
        button.SetBounds(10, 10, 150, 30);
        button.OnClick = [this](TObject* sender) {
            EXPECT_EQ(sender, &button);
            ++clicks;
        };
        label.SetParent(&form);
        label.SetBounds(10, 50, 150, 30);
    }
    // Members are destroyed in reverse order, so the button and label go before the form that
    // holds them, and the clock goes last. Keep the controls declared after the form.
    FakeClock clock;
    TForm form{nullptr};
    TClassic button{&form};
    TLabel3D label{&form};
    int clicks = 0;
};

// A single "&" marks the shortcut letter and is dropped from the name, while "&&" stands for one
// literal "&": "Save && &quit" reads as "Save & quit" with Alt+Q. One button serves all the cases,
// so name and shortcut must follow the current caption and style.
TEST_F(AccessibleControlsTest, TheClassicButtonIsNamedByItsCaptionWithAltAndItsLetter) {
    struct Case {
        const char* caption;
        TClassicStyle style;
        const char* name;
        const char* shortcut;
    } cases[] = {
        {"&Plain", stStandard, "Plain", "Alt+P"},
        {"Save && &quit", stStandard, "Save & quit", "Alt+Q"},
        {"Engraved", stStandard, "Engraved", ""},
        {"&Engraved", stFont3D, "&Engraved", ""}, // shows its "&" and takes no accelerator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        button.SetCaption(c.caption);
        button.SetStyle(c.style);
        ASSERT_NE(Reader(&button), nullptr);
        EXPECT_EQ(Reader(&button)->role(), QAccessible::Button);
        EXPECT_EQ(Text(&button, QAccessible::Name), c.name);
        EXPECT_EQ(Text(&button, QAccessible::Accelerator), c.shortcut);
    }
    EXPECT_TRUE(Reader(&button)->state().focusable);
}

TEST_F(AccessibleControlsTest, PressClicksTheClassicButtonUnlessDisabled) {
    // The pointer is fetched once and used across the caption change and the disabling, so its
    // answers have to come from the button's present state, not from the moment of the query.
    QAccessibleActionInterface* actions = Reader(&button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_FALSE(actions->actionNames().isEmpty());
    EXPECT_EQ(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
    button.SetCaption("&Go");
    EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{"Alt+G"});
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    button.SetEnabled(false);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Reader(&button)->state().disabled);
}

TEST_F(AccessibleControlsTest, TheClassicButtonTellsItsPressAndItsNewName) {
    AccessibleEvents events;
    input::MouseDown(&button, 20, 15);
    EXPECT_TRUE(Reader(&button)->state().pressed);
    input::MouseMove(&button, 400, 15, ssLeft); // dragged off: it pops up
    input::MouseMove(&button, 20, 15, ssLeft);
    input::MouseUp(&button, 20, 15);
    EXPECT_FALSE(Reader(&button)->state().pressed);
    // One entry for each change of state: pressed, up when dragged off at x 400 (the button is 150
    // wide), pressed again on return, up on release. The drag adds announcements but no click,
    // since only the release over the button counts.
    EXPECT_EQ(events.Of(&button, acState), (std::vector<std::string>{"pressed", "", "pressed", ""}));
    EXPECT_EQ(clicks, 1);

    button.SetCaption("&Again");
    EXPECT_EQ(events.Of(&button, acName), std::vector<std::string>{"Again"});
}

TEST_F(AccessibleControlsTest, The3DLabelIsALabelWithItsCaption) {
    AccessibleEvents events;
    label.SetCaption("Clicked: Plain");
    ASSERT_NE(Reader(&label), nullptr);
    EXPECT_EQ(Reader(&label)->role(), QAccessible::StaticText);
    EXPECT_EQ(Text(&label, QAccessible::Name), "Clicked: Plain");
    EXPECT_FALSE(Reader(&label)->state().focusable);
    EXPECT_EQ(events.Of(&label, acName), std::vector<std::string>{"Clicked: Plain"});
}

// The three value controls, each on a window, counting their OnChange.
class ValueControlsTest : public ::testing::Test {
protected:
    // The loop works through the common base class, so parent and tab stop are set alike for all
    // three. OnUpClick and OnDownClick are counted apart from OnChange to tell which half of the
    // spin button was clicked.
    ValueControlsTest() {
        for (TValueControl* c : std::initializer_list<TValueControl*>{&fader, &bar, &spin}) {
            c->SetParent(&form);
            c->SetTabStop(true);
        }
        fader.SetBounds(0, 0, 200, fader.NeededHeight());
        bar.SetBounds(0, 60, 150, 20);
        spin.SetBounds(0, 90, TGSpin::BodyWidth, TGSpin::BodyHeight);
        fader.OnChange = [this](TObject*) { ++changes; };
        bar.OnChange = [this](TObject*) { ++changes; };
        spin.OnChange = [this](TObject*) { ++changes; };
        spin.OnUpClick = [this](TObject*) { ++ups; };
        spin.OnDownClick = [this](TObject*) { ++downs; };
    }
    FakeClock clock;
    TForm form{nullptr};
    TGFader fader{nullptr};
    TGXHBar bar{nullptr};
    TGSpin spin{nullptr};
    int changes = 0, ups = 0, downs = 0;
};

TEST_F(ValueControlsTest, AReaderReadsAndSetsTheValueAsTheUserWould) {
    bar.SetMin(-10);
    bar.SetMax(10);
    spin.SetMax(9);
    struct Case {
        const char* name;
        TValueControl* control;
        QAccessible::Role role;
        int min, max;
        int set, result; // a value a reader sets, and the value it gives
    } cases[] = {
        {"fader", &fader, QAccessible::Slider, 0, 100, 70, 70},
        {"fader past Max", &fader, QAccessible::Slider, 0, 100, 250, 100},
        {"spin bar", &bar, QAccessible::Slider, -10, 10, -4, -4},
        {"spin bar past Min", &bar, QAccessible::Slider, -10, 10, -99, -10},
        {"spin button", &spin, QAccessible::SpinBox, 0, 9, 7, 7},
        {"spin button past Max", &spin, QAccessible::SpinBox, 0, 9, 12, 9},
    };
    // Cases for one control run in sequence on the same object, the fader going to 70 and then to
    // 100. Each therefore ends on a new value, and even a request beyond the limit, such as 250,
    // must give exactly one OnChange and one announcement, carrying the limited value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* reader = Reader(c.control);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->role(), c.role);
        QAccessibleValueInterface* value = reader->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->minimumValue().toInt(), c.min);
        EXPECT_EQ(value->maximumValue().toInt(), c.max);
        EXPECT_EQ(value->minimumStepSize().toInt(), 1);
        EXPECT_TRUE(reader->state().focusable);
        changes = 0;
        AccessibleEvents events;
        value->setCurrentValue(c.set);
        EXPECT_EQ(c.control->Value(), c.result);
        EXPECT_EQ(value->currentValue().toInt(), c.result);
        EXPECT_EQ(Text(c.control, QAccessible::Value), std::to_string(c.result));
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(events.Of(c.control, acValue), std::vector<std::string>{std::to_string(c.result)});
    }
}

TEST_F(ValueControlsTest, TheUsersChangesAreToldOnceEach) {
    struct Case {
        const char* name;
        TValueControl* control;
        unsigned short key;
        std::vector<std::string> told;
    } cases[] = {
        {"fader", &fader, VK_RIGHT, {"51"}},
        {"spin bar at Max already", &bar, VK_RIGHT, {}},
        {"spin button", &spin, VK_UP, {"1"}},
    };
    // Done before any recorder exists, so this move to Max is not among the recorded events and
    // the key press that follows has nothing to tell.
    bar.SetValue(bar.Max());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reader(c.control); // a reader has met it
        AccessibleEvents events;
        input::Focus(c.control);
        input::PressKey(c.control, c.key);
        EXPECT_EQ(events.Of(c.control, acValue), c.told);
    }
}

TEST_F(ValueControlsTest, TheSpinBarsActionsStepItByOne) {
    bar.SetValue(5);
    changes = 0;
    QAccessibleActionInterface* actions = Reader(&bar)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(bar.Value(), 7);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(bar.Value(), 6);
    // 5 goes to 6, 7 and back to 6: three steps, three changes. At Max, below, a step changes
    // nothing and OnChange stays silent.
    EXPECT_EQ(changes, 3);
    bar.SetValue(bar.Max());
    changes = 0;
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(changes, 0);
}

TEST_F(ValueControlsTest, TheSpinButtonsActionsClickItsHalves) {
    spin.SetMax(2);
    QAccessibleActionInterface* actions = Reader(&spin)->actionInterface();
    ASSERT_NE(actions, nullptr);
    changes = 0;
    actions->doAction(QAccessibleActionInterface::increaseAction());
    actions->doAction(QAccessibleActionInterface::increaseAction());
    actions->doAction(QAccessibleActionInterface::increaseAction()); // at Max: clicks, stays
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(spin.Value(), 1);
    EXPECT_EQ(ups, 3);
    EXPECT_EQ(downs, 1);
    // OnChange follows the clicks here, not the value: the third increase leaves the value at 2
    // and is still counted, unlike the spin bar's step at Max.
    EXPECT_EQ(changes, 4);

    // An emptied arrow at its limit takes no click.
    spin.SetAutoDisable(true);
    // Zero is the lower limit, which empties the down arrow now that AutoDisable is on. The
    // counters are cleared afterwards because the calls above have already raised them.
    spin.SetValue(0);
    ups = downs = changes = 0;
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(downs + changes, 0);
    // The value is 0 with Max at 2, so the up half still has room; the increase is refused because
    // the control is disabled, not because of a limit.
    spin.SetEnabled(false);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(ups + changes, 0);
}

} // namespace
