// The control gallery as a user works it: the palette from the registry, placing and selecting on the
// design form, editing in the property grid, the event log, and form files saved and opened again.

#include <gtest/gtest.h>

#include "controls/Classic.h"
#include "controls/Gspin.h"
#include "controls/Label3d.h"
#include "platform/forms/FormFiles.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Registry.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/Fakes.h"
#include "testing/Input.h"
#include "tests/Pictures.h"
#include "tests/gallery/GalleryFixture.h"
#include "tray/Systray.h"

namespace {

// Tabs and buttons must match the registry in number, order and text, so the palette can hold no
// class of its own and drop none that is registered.
TEST_F(Gallery, ThePaletteShowsTheRegistrysPagesAndClasses) {
    const std::vector<std::string> pages = PalettePages();
    // A mismatch has to stop the test here, because the loop counts the palette's tabs and would
    // index past the end of pages if there were one too many.
    ASSERT_EQ(G->Palette->PageCount(), int(pages.size()));
    for (int i = 0; i < G->Palette->PageCount(); ++i) {
        TTabSheet* sheet = G->Palette->Pages(i);
        EXPECT_EQ(sheet->Caption(), pages[i]);
        std::vector<std::string> buttons;
        for (int k = 0; k < sheet->ControlCount(); ++k)
            buttons.push_back(sheet->Controls(k)->Caption());
        EXPECT_EQ(buttons, PaletteClasses(pages[i]));
    }
    // The loop accepts whatever order the registry gives, so the page that comes first is pinned
    // separately.
    EXPECT_EQ(G->Palette->Pages(0)->Caption(), "Custom components");
}

TEST_F(Gallery, AClickOnTheFormPlacesTheChosenClassThereAndSelectsIt) {
    auto* button = PlaceWithClick<TClassic>("TClassic", 30, 40);
    ASSERT_NE(button, nullptr);
    // The name is the class name without its T and a number that counts per class, and a fresh
    // caption repeats it.
    EXPECT_EQ(button->Name(), "Classic1");
    EXPECT_EQ(button->Caption(), "Classic1");
    EXPECT_EQ(button->Parent(), G->DesignForm());
    EXPECT_EQ(button->Left(), 30);
    EXPECT_EQ(button->Top(), 40);
    // One placement uses up the choice, so each further component needs its own Choose.
    EXPECT_TRUE(G->Chosen().empty());
    EXPECT_EQ(G->Grid->ShownComponent(), button);
    EXPECT_EQ(G->Grid->Editor("Caption")->Caption(), "Classic1");
    EXPECT_EQ(G->ComponentList->Text(), "Classic1: TClassic");

    // With a class chosen, a press on a control places the new one and does not click the control.
    auto* label = PlaceWithClick<TLabel3D>("TLabel3D", 0, 0);
    ASSERT_NE(label, nullptr);
    G->Choose("TLabel3D");
    // The click is measured from the button's corner and the new label from the form's: the button
    // stands at 30, so a press at 5 puts the label at 35.
    input::Click(button, 5, 6);
    // Label3D1 was placed at 0, 0 just before, so this one takes the next number.
    EXPECT_EQ(G->Selected()->Name(), "Label3D2");
    EXPECT_EQ(static_cast<TControl*>(G->Selected())->Left(), 35);
    // A log line may go on after the event with a handler name or a repeat count, so the text is
    // searched for within each line instead of compared whole.
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("Classic1.OnClick"), std::string::npos) << line;

    // The cast gives null for another class, so the next check covers both that something was
    // placed and that it is a tray component.
    auto* tray = dynamic_cast<TSysTray*>(G->Place("TSysTray", 10, 200));
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->Name(), "SysTray1");
    EXPECT_EQ(G->Selected(), tray);
}

TEST_F(Gallery, TriedAClickOrTabSelectsAndTheControlsWorkAsInAProgram) {
    auto* first = static_cast<TClassic*>(G->Place("TClassic", 10, 10));
    auto* second = static_cast<TClassic*>(G->Place("TClassic", 10, 60));
    G->SetTrying(true);
    input::Click(first, 10, 10);
    EXPECT_EQ(G->Selected(), first);
    // The mouse-up has to be the last line while the click may stand anywhere, which together fix
    // that OnClick is logged before OnMouseUp.
    EXPECT_EQ(Log().back(), "Classic1.OnMouseUp");
    EXPECT_NE(std::find(Log().begin(), Log().end(), "Classic1.OnClick"), Log().end());

    input::Focus(first);
    input::PressKey(first, VK_TAB);
    // Selection follows the focus while trying, so no click is needed for the second button to
    // become the selected one.
    EXPECT_EQ(G->Selected(), second);
    input::PressKey(second, VK_TAB); // round again, never into the grid
    EXPECT_EQ(G->Selected(), first);
    EXPECT_TRUE(first->Focused());

    // A click that hits no control selects the form itself instead of leaving the last button
    // selected.
    input::Click(G->DesignForm(), 300, 300);
    EXPECT_EQ(G->Selected(), G->DesignForm());
}

TEST_F(Gallery, ThePropertyGridEditsEachKindOfPropertyAndTheControlShowsItAtOnce) {
    auto* button = static_cast<TClassic*>(G->Place("TClassic", 10, 10));
    const TBitmap before = input::Capture(button);
    // Enter takes values as a form file spells them: a constant's name, a set in brackets, a plain
    // number or True. A dotted name reaches a property of the font.
    G->Grid->Enter("Style", "stFont3D");
    G->Grid->Enter("Font.Color", "clRed");
    G->Grid->Enter("Font.Style", "[fsItalic]");
    G->Grid->Enter("Bevel", "1");
    G->Grid->Enter("Led", "True");
    G->Grid->Enter("Left", "60");
    EXPECT_EQ(button->Style(), stFont3D);
    EXPECT_EQ(button->Font()->Color(), clRed);
    EXPECT_EQ(button->Font()->Style(), unsigned(fsItalic));
    EXPECT_EQ(button->Bevel(), 1);
    EXPECT_TRUE(button->Led());
    EXPECT_EQ(button->Left(), 60);
    const TBitmap after = input::Capture(button);
    EXPECT_NE(after.Canvas()->Pixels(8, 15), before.Canvas()->Pixels(8, 15)); // the lamp

    // Typed as a user types: the field, then Enter.
    TWinControl* caption = G->Grid->Editor("Caption");
    input::Focus(caption);
    // The caret goes to the end first so that the typed text is appended to Classic1; otherwise
    // the result would depend on the caret or selection that focusing leaves.
    input::PressKey(caption, VK_END);
    input::Type(caption, " it");
    input::PressKey(caption, VK_RETURN);
    EXPECT_EQ(button->Caption(), "Classic1 it");

    // Found by name, the field takes the focus.
    input::Focus(G->FindEdit);
    // The search ignores case and takes the beginning of a name; the w is what tells LedWidth from
    // Led.
    input::Type(G->FindEdit, "ledw");
    input::PressKey(G->FindEdit, VK_RETURN);
    EXPECT_TRUE(G->Grid->Editor("LedWidth")->Focused());

    // A value the property does not take is refused and the field shows the value kept.
    EXPECT_THROW(G->Grid->Enter("Bevel", "two"), Exception);
    EXPECT_EQ(G->Grid->Editor("Bevel")->Caption(), "1");
    // A component name has to be an identifier, so the space is enough to have it refused.
    EXPECT_THROW(G->Grid->Enter("Name", "Label 1"), Exception);
    // The rename comes before the event is tried because the log line below starts with the
    // component's current name.
    G->Grid->Enter("Name", "GoButton");
    EXPECT_EQ(button->Name(), "GoButton");
    EXPECT_EQ(G->ComponentList->Text(), "GoButton: TClassic");

    // An event's value is just a handler name. No such function exists here; the log shows the
    // name after the event.
    G->Grid->Enter("OnClick", "GoButtonClick");
    G->SetTrying(true);
    input::Click(button, 10, 10);
    EXPECT_NE(std::find(Log().begin(), Log().end(), "GoButton.OnClick: GoButtonClick"), Log().end());
}

TEST_F(Gallery, AReferenceIsChosenAmongTheFormsComponentsOfItsClassAndClearedWithThem) {
    auto* tray = static_cast<TSysTray*>(G->Place("TSysTray", 10, 10));
    // The menu is made directly with the form as owner, which is what lets the form find it; it
    // needs a name because the grid lists references by name.
    auto* menu = new TPopupMenu(G->DesignForm());
    menu->SetName("TrayMenu");
    G->Place("TClassic", 10, 60);
    // Placing the button selected it, so the tray has to be selected again before the grid has a
    // PopupMenu field.
    G->Select(tray);
    auto* choices = static_cast<TComboBox*>(G->Grid->Editor("PopupMenu"));
    // The button is a component of the form too but of the wrong class, so it is not offered; the
    // menu comes second, after one other entry.
    ASSERT_EQ(choices->Items()->Count(), 2);
    EXPECT_EQ(choices->Items()->Strings(1), "TrayMenu");
    G->Grid->Enter("PopupMenu", "TrayMenu");
    EXPECT_EQ(tray->PopupMenu(), menu);

    G->Select(menu);
    // The menu pointer must not be used after this. The checks go by name and through the tray,
    // whose reference has to be null so that it does not point to a deleted menu.
    G->DeleteSelected();
    EXPECT_EQ(G->DesignForm()->FindComponent("TrayMenu"), nullptr);
    EXPECT_EQ(tray->PopupMenu(), nullptr);
}

TEST_F(Gallery, AStreamOfOneEventTakesOneLineOfTheLog) {
    auto* button = static_cast<TClassic*>(G->Place("TClassic", 10, 10));
    input::MouseMove(button, 1, 5);
    EXPECT_EQ(Log(), std::vector<std::string>{}) << "while editing the control sees no mouse";
    // From here the moves reach the button, and the three at x = 1, 2 and 3 fold into one line
    // with its count.
    G->SetTrying(true);
    for (int x = 1; x <= 3; ++x)
        input::MouseMove(button, x, 5);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Classic1.OnMouseMove  (3 times)"}));
}

TEST_F(Gallery, SavingAndOpeningGivesTheSameFormAndTheSamePicture) {
    TestDirectory& dir = *Dir;
    auto* label = static_cast<TLabel3D*>(G->Place("TLabel3D", 8, 8));
    G->Grid->Enter("Caption", "It's 3D");
    G->Grid->Enter("Border", "True");
    G->Grid->Enter("Color1", "clYellow");
    auto* button = static_cast<TClassic*>(G->Place("TClassic", 8, 50));
    G->Grid->Enter("Led", "True");
    G->Grid->Enter("LedStatus", "True");
    G->Grid->Enter("OnClick", "Classic1Click");
    auto* spin = static_cast<TGSpin*>(G->Place("TGSpin", 200, 8));
    // The range goes in before the value, so 250 already lies within 200 to 300 when it is
    // entered.
    G->Grid->Enter("Max", "300");
    G->Grid->Enter("Min", "200");
    G->Grid->Enter("Value", "250");
    G->Place("TSysTray", 300, 8);
    const std::string text = SaveComponentText(G->DesignForm());
    // The pictures have to be taken now: NewForm empties the form, and label and button must not
    // be used after it.
    const TBitmap labelBefore = input::Capture(label), buttonBefore = input::Capture(button);

    G->SaveFile(dir.File("form.dfm"));
    G->NewForm();
    EXPECT_EQ(G->DesignForm()->ComponentCount(), 0);
    G->OpenFile(dir.File("form.dfm"));

    // The text covers each component's stored properties, the tray's included; the pictures below
    // add what the two painted controls make of them.
    EXPECT_EQ(SaveComponentText(G->DesignForm()), text);
    auto* labelAfter = dynamic_cast<TLabel3D*>(G->DesignForm()->FindComponent("Label3D1"));
    auto* buttonAfter = dynamic_cast<TClassic*>(G->DesignForm()->FindComponent("Classic1"));
    ASSERT_TRUE(labelAfter && buttonAfter);
    EXPECT_EQ(dynamic_cast<TGSpin*>(G->DesignForm()->FindComponent("GSpin1"))->Value(), 250);
    ExpectSamePicture(labelBefore, input::Capture(labelAfter));
    ExpectSamePicture(buttonBefore, input::Capture(buttonAfter));
    G->SetTrying(true);
    input::Click(buttonAfter, 10, 10);
    EXPECT_NE(std::find(Log().begin(), Log().end(), "Classic1.OnClick: Classic1Click"), Log().end());
    (void)spin;
}

TEST_F(Gallery, AFileThatCannotBeReadLeavesTheFormAsItWas) {
    TestDirectory& dir = *Dir;
    FakeMessageBoxes boxes;
    // The answer to a save prompt is set ahead, so that opening over a form with a placed button
    // goes on to read the file.
    boxes.SaveChoice = TSaveChoice::Discard;
    G->Place("TClassic", 8, 8);
    TForm* form = G->DesignForm();
    const std::string text = SaveComponentText(form);
    {
        std::FILE* f = std::fopen(dir.File("bad.dfm").c_str(), "w");
        // Bevel takes a number, so the quoted text is the fault. It stands on the third line,
        // which the error has to report.
        std::fputs("object Form1: TForm\n  object A: TClassic\n    Bevel = 'x'\n  end\nend\n", f);
        std::fclose(f);
    }
    try {
        G->OpenFile(dir.File("bad.dfm"));
        ADD_FAILURE() << "a faulty file was opened";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(e.Line(), 3);
    }
    // The same form object has to remain, not an equal one built anew, so that pointers to it stay
    // valid after a failed open.
    EXPECT_EQ(G->DesignForm(), form);
    EXPECT_EQ(SaveComponentText(form), text);
}

} // namespace
