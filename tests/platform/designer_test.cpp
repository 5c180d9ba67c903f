// The design watch: presses on a form and its controls reach the designer first, with the control
// under the pointer and the point on the form; a press it keeps never reaches the control. And the
// control taking the focus.

#include <gtest/gtest.h>

#include "platform/forms/Designer.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "testing/Input.h"

namespace {

struct Press {
    TControl* Target;
    int X, Y;
    friend bool operator==(const Press&, const Press&) = default;
};

TEST(DesignWatch, SeesEveryPressFirstAndMayKeepIt) {
    TForm form(nullptr);
    form.AfterConstruction();
    form.SetClientWidth(200);
    form.SetClientHeight(120);
    form.Show();
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(20, 30, 100, 60);
    auto* button = new TButton(&form);
    button->SetParent(panel);
    button->SetBounds(5, 6, 50, 24);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };

    TDesignWatch watch(&form);
    std::vector<Press> presses;
    bool keep = false;
    watch.OnMouseDown = [&](TControl* target, TMouseButton, TShiftState, int x, int y, bool& handled) {
        presses.push_back({target, x, y});
        handled = keep;
    };
    input::Click(button, 2, 3);
    EXPECT_EQ(clicks, 1);
    input::Click(&form, 150, 100);
    keep = true;
    input::Click(button, 2, 3);
    EXPECT_EQ(clicks, 1) << "a kept press clicked the button";
    EXPECT_EQ(presses, (std::vector<Press>{{button, 27, 39}, {&form, 150, 100}, {button, 27, 39}}));

    std::vector<TWinControl*> focused;
    watch.OnFocus = [&](TWinControl* control) { focused.push_back(control); };
    input::Focus(button);
    ASSERT_FALSE(focused.empty());
    EXPECT_EQ(focused.back(), button);
}

TEST(PopupMenu, AnItemThatGoesLeavesItsMenu) {
    TComponent owner(nullptr);
    auto* menu = new TPopupMenu(&owner);
    auto* first = new TMenuItem(&owner);
    auto* second = new TMenuItem(&owner);
    menu->Add(first);
    menu->Add(second);
    delete first;
    ASSERT_EQ(menu->Count(), 1);
    EXPECT_EQ(menu->Items(0), second);
    delete menu;
    delete second; // knows its menu has gone
}

} // namespace
