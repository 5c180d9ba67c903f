// The list box, combo box, scroll box and page control: their lines and pages, and which changes
// raise events (the user's) and which do not (the program's).

#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Exception.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/Input.h"

namespace {

// Gives each test a form to put controls on and a log, Events, that the handlers append to. An
// empty log after the program's own change and an exact one after simulated input tell the two
// kinds of change apart.
class StandardControls : public testing::Test {
protected:
    void SetUp() override {
        Form.AfterConstruction();
        Form.SetClientWidth(300);
        Form.SetClientHeight(200);
        // The form has to be shown, because a child widget's isVisible is true only while its
        // ancestors are visible too.
        Form.Show();
    }
    template <class T> T* Place(int left, int top, int width, int height) {
        auto* c = new T(&Form);
        c->SetParent(&Form);
        c->SetBounds(left, top, width, height);
        return c;
    }
    TForm Form{nullptr};
    std::vector<std::string> Events;
    TNotifyEvent Record(const std::string& what) {
        return [this, what](TObject*) { Events.push_back(what); };
    }
};

// The navy font must reach the active colour but not the disabled one. The disabled button text is
// compared with the palette's own disabled text rather than a fixed value, since that grey depends
// on the Qt style.
TEST_F(StandardControls, ADisabledControlShowsItsTextGreyedWhateverItsFontColour) {
    auto* button = Place<TButton>(10, 10, 120, 28);
    button->SetCaption("Items...");
    button->Font()->SetColor(clNavy);
    button->SetEnabled(false);
    const QPalette palette = button->Widget()->palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 0x80));
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText), QColor(0, 0, 0x80));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText), palette.color(QPalette::Disabled, QPalette::Text));
}

TEST_F(StandardControls, StringsInsertDeleteAndFind) {
    auto* list = Place<TListBox>(0, 0, 100, 100);
    auto* combo = Place<TComboBox>(0, 110, 100, 24);
    // Both controls go through the same steps: one, two, three; then zero in front; then index 2,
    // by now two, is removed, leaving zero, one, three. Index 3 is just past the end and must
    // throw, as must -1.
    for (TStrings* items : {list->Items(), combo->Items()}) {
        items->Assign({"one", "two"});
        EXPECT_EQ(items->Add("three"), 2);
        items->Insert(0, "zero");
        items->Delete(2);
        ASSERT_EQ(items->Count(), 3);
        EXPECT_EQ(items->Strings(0), "zero");
        EXPECT_EQ(items->Strings(2), "three");
        EXPECT_EQ(items->IndexOf("three"), 2);
        EXPECT_EQ(items->IndexOf("two"), -1);
        EXPECT_THROW(items->Strings(3), Exception);
        EXPECT_THROW(items->Delete(-1), Exception);
        items->Clear();
        EXPECT_EQ(items->Count(), 0);
    }
}

TEST_F(StandardControls, AListBoxReportsTheUsersChoiceOnly) {
    auto* list = Place<TListBox>(0, 0, 100, 100);
    list->OnClick = Record("click");
    list->OnDblClick = Record("double click");
    list->Items()->Assign({"one", "two", "three"});
    list->SetItemIndex(0);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_TRUE(Events.empty());

    input::Focus(list);
    input::PressKey(list, VK_DOWN);
    EXPECT_EQ(list->ItemIndex(), 1);
    // visualItemRect is measured in the list's viewport, inside any frame, so 2 is added on both
    // axes; starting from the item's centre, the point still falls on the item.
    const QRect third = static_cast<QListWidget*>(list->Widget())->visualItemRect(
        static_cast<QListWidget*>(list->Widget())->item(2));
    input::Click(list, third.center().x() + 2, third.center().y() + 2);
    EXPECT_EQ(list->ItemIndex(), 2);
    // The item is already chosen, so the double click adds its own entry and no further click.
    input::DoubleClick(list, third.center().x() + 2, third.center().y() + 2);
    EXPECT_EQ(Events, (std::vector<std::string>{"click", "click", "double click"}));

    // With three items, index 7 clears the choice instead of throwing, unlike Strings and Delete.
    list->SetItemIndex(7);
    EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(StandardControls, AComboBoxReportsChoosingAndTypingButNotTheProgramsValues) {
    auto* combo = Place<TComboBox>(0, 0, 120, 24);
    combo->Items()->Assign({"clRed", "clGreen"});
    combo->OnChange = Record("change");
    combo->SetItemIndex(0);
    EXPECT_EQ(combo->Caption(), "clRed");
    // Text equal to an item selects that item; other text is kept as it is and leaves no item
    // chosen, index -1.
    combo->SetCaption("clGreen");
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->SetCaption("$00123456");
    EXPECT_EQ(combo->Caption(), "$00123456");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_TRUE(Events.empty());

    unsigned short pressed = 0;
    combo->OnKeyDown = [&](TObject*, unsigned short& key, TShiftState) {
        if (key == VK_RETURN)
            pressed = key;
    };
    // Emptied first so that the two typed letters are the whole text; each letter raises one
    // change, Return none.
    combo->SetCaption("");
    input::Focus(combo);
    input::Type(combo, "ab");
    input::PressKey(combo, VK_RETURN);
    EXPECT_EQ(combo->Caption(), "ab");
    EXPECT_EQ(pressed, VK_RETURN);
    EXPECT_EQ(Events, (std::vector<std::string>{"change", "change"}));

    Events.clear();
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(0);
    // OnChange is still attached, so a log holding just select also shows that choosing by key in
    // this style raises no change.
    combo->OnSelect = Record("select");
    input::PressKey(combo, VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Caption(), "clGreen");
    EXPECT_EQ(Events, (std::vector<std::string>{"select"}));
}

TEST_F(StandardControls, AScrollBoxRangeTakesInEveryControlOnIt) {
    auto* box = Place<TScrollBox>(0, 0, 100, 100);
    auto* far = new TPanel(&Form);
    far->SetParent(box);
    far->SetBounds(10, 400, 50, 30);
    EXPECT_EQ(far->Widget()->parentWidget(), box->ClientWidget());
    EXPECT_EQ(box->ScrollPosition(), Point(0, 0));
    box->ScrollInView(far);
    const int shown = box->ScrollPosition().Y;
    // The panel covers 400 to 430 and the box is 100 high, so the panel is wholly in view only at
    // an offset from 330 to 400; the exact value is left open.
    EXPECT_GE(shown, 430 - 100);
    EXPECT_LE(shown, 400);

    far->SetTop(800);
    box->ScrollInView(far);
    EXPECT_GT(box->ScrollPosition().Y, shown);
}

TEST_F(StandardControls, APageControlShowsOnePageAndReportsTheUsersSwitch) {
    auto* pages = Place<TPageControl>(0, 0, 300, 150);
    pages->OnChange = Record("change");
    auto* first = new TTabSheet(&Form);
    first->SetPageControl(pages);
    first->SetCaption("Custom components");
    auto* second = new TTabSheet(&Form);
    // Caption before page control here, the other way round for the first sheet: the tab text must
    // come out right in either order.
    second->SetCaption("System Tray");
    second->SetPageControl(pages);
    auto* button = new TButton(&Form);
    button->SetParent(second);

    ASSERT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->Pages(1), second);
    EXPECT_EQ(second->PageIndex(), 1);
    auto* tabs = static_cast<QTabWidget*>(pages->Widget());
    EXPECT_EQ(tabs->tabText(0).toStdString(), "Custom components");
    EXPECT_EQ(tabs->tabText(1).toStdString(), "System Tray");

    pages->SetActivePage(second);
    EXPECT_EQ(pages->ActivePage(), second);
    EXPECT_TRUE(button->Widget()->isVisible());
    EXPECT_TRUE(Events.empty());

    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    EXPECT_EQ(pages->ActivePage(), first);
    EXPECT_FALSE(button->Widget()->isVisible());
    EXPECT_EQ(Events, (std::vector<std::string>{"change"}));

    // Deleting the sheet on show must take its tab out as well, and the second page moves from
    // index 1 to 0.
    delete first;
    EXPECT_EQ(pages->PageCount(), 1);
    EXPECT_EQ(pages->Pages(0), second);
}

} // namespace
