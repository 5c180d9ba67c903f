#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <string>
#include <vector>

#include "controls/Classic.h"
#include "controls/Label3d.h"
#include "platform/forms/Forms.h"
#include "testing/AccessibleEvents.h"
#include "testing/FakeClock.h"
#include "testing/Input.h"

namespace {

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
    FakeClock clock;
    TForm form{nullptr};
    TClassic button{&form};
    TLabel3D label{&form};
    int clicks = 0;
};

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

} // namespace
