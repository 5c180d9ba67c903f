// The gallery as a form designer: unsaved work is never lost without a question, the grid takes what
// is typed, the mouse and keys move, resize and select, the editing commands and Undo go through
// every change, and the menu bar's shortcuts and the forms opened last.

#include "controls/Classic.h"
#include "controls/Gspin.h"
#include "tray/Systray.h"
#include "gallery/MenuEditor.h"
#include "gallery/Transfer.h"
#include "platform/forms/Clipbrd.h"
#include "platform/forms/FormFiles.h"
#include "platform/windows/VirtualKeys.h"
#include "tests/gallery/GalleryFixture.h"

namespace {

// Right and bottom are the first pixels past the control, so Width is right minus left. The tests
// below compare whole rectangles in this form.
TRect BoundsOf(const TControl* c) { return Rect(c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()); }

// Gives null both when no component has the name and when the one that has it is not a control.
// Tests use it to look a component up again by name after Undo, Cut or Paste instead of relying on
// an earlier pointer.
TControl* Control(TGalleryForm& g, const std::string& name) {
    return dynamic_cast<TControl*>(g.DesignForm()->FindComponent(name));
}

// ---- Lost work -------------------------------------------------------------------------------------

TEST_F(Gallery, TheTitleShowsTheFileAndWhetherTheFormHasChanged) {
    EXPECT_EQ(G->Caption(), "Untitled - Dovrane control gallery");
    G->Place("TClassic", 8, 8);
    EXPECT_EQ(G->Caption(), "*Untitled - Dovrane control gallery");
    // SaveFile gets a full path, while the title shows only the last part of it.
    G->SaveFile(Dir->File("one.dfm"));
    EXPECT_EQ(G->Caption(), "one.dfm - Dovrane control gallery");
    EXPECT_FALSE(G->Modified());
    G->Grid->Enter("Left", "20");
    EXPECT_EQ(G->Caption(), "*one.dfm - Dovrane control gallery");
    // The star follows the difference from the saved form, not the number of edits: taking back
    // the one edit made since the save clears it.
    G->Undo(); // back to what was saved
    EXPECT_EQ(G->Caption(), "one.dfm - Dovrane control gallery");
}

TEST_F(Gallery, NewStartsWithoutAFileNameSoSaveAsksForOneAndLeavesTheLastFileAlone) {
    FakeMessageBoxes boxes;
    G->Place("TClassic", 8, 8);
    G->SaveFile(Dir->File("one.dfm"));
    // Taken before NewForm empties the design form. The file is compared with this text at the end
    // to show that saving the second form did not write over it.
    const std::string saved = SaveComponentText(G->DesignForm());
    ASSERT_TRUE(G->NewForm());
    EXPECT_EQ(G->FileName(), "");
    EXPECT_EQ(G->FileEdit->Text(), "");
    G->Place("TLabel3D", 8, 8);
    // Plays the user in the file dialog: it is told whether the dialog is for saving, fills in the
    // name and returns true for accepting it.
    boxes.FileAction = [&](bool save, std::string& fileName) {
        EXPECT_TRUE(save);
        fileName = Dir->File("two.dfm");
        return true;
    };
    EXPECT_TRUE(G->Save());
    EXPECT_EQ(G->FileName(), Dir->File("two.dfm"));
    // Reading the file into a plain form and writing that out again compares the components
    // themselves, in the same text form as the one kept above.
    TForm check(nullptr);
    ReadComponentFile(Dir->File("one.dfm"), &check);
    EXPECT_EQ(SaveComponentText(&check), saved);
}

TEST_F(Gallery, NewOpenAndClosingAskWhetherToSaveChanges) {
    struct Case {
        const char* Command;
        TSaveChoice Answer;
        bool GoesOn;
        bool Saved;
    };
    // GoesOn says whether the command was carried out, Saved whether mine.dfm then holds the
    // change. Only Cancel stops a command, and only Save writes the file.
    const Case cases[] = {
        {"new", TSaveChoice::Cancel, false, false},  {"new", TSaveChoice::Discard, true, false},
        {"new", TSaveChoice::Save, true, true},      {"open", TSaveChoice::Cancel, false, false},
        {"open", TSaveChoice::Discard, true, false}, {"close", TSaveChoice::Cancel, false, false},
        {"close", TSaveChoice::Save, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Command) + " " + std::to_string(int(c.Answer)));
        FakeMessageBoxes boxes;
        boxes.SaveChoice = c.Answer;
        // Each case needs a gallery of its own, because a close that went through leaves the last
        // one hidden.
        G = std::make_unique<TGalleryForm>(nullptr);
        G->AfterConstruction();
        const std::string other = Dir->File("other.dfm"), mine = Dir->File("mine.dfm");
        // The order matters: the file saved last is the form's current one, so the answer Save
        // writes to mine.dfm and other.dfm stays the empty form.
        G->SaveFile(other); // an empty form to open
        G->SaveFile(mine);
        G->Place("TClassic", 8, 8);
        const std::string changed = SaveComponentText(G->DesignForm());
        bool goesOn = false;
        if (std::string(c.Command) == "new")
            goesOn = G->NewForm();
        else if (std::string(c.Command) == "open")
            goesOn = G->OpenFile(other);
        else {
            // Close returns nothing here, so whether it went through is read from the window: a
            // cancelled close leaves it visible.
            G->Close();
            goesOn = !G->Visible();
        }
        EXPECT_EQ(boxes.Questions(), 1);
        EXPECT_EQ(goesOn, c.GoesOn);
        if (!c.GoesOn) {
            EXPECT_EQ(SaveComponentText(G->DesignForm()), changed) << "the changes went";
        }
        // mine.dfm was written before the TClassic was placed, so it equals the changed text only
        // if the answer to the question saved it again.
        TForm onDisk(nullptr);
        ReadComponentFile(mine, &onDisk);
        EXPECT_EQ(SaveComponentText(&onDisk) == changed, c.Saved);
    }
    // Without changes nothing is asked.
    FakeMessageBoxes boxes;
    // The last case saved before closing, so this first call finds nothing unsaved either. The
    // second one starts from an untouched new form, and neither may ask.
    G->NewForm();
    EXPECT_TRUE(G->NewForm());
    EXPECT_EQ(boxes.Questions(), 0);
    // The menu's New (Ctrl+N) asks too.
    G->Place("TClassic", 8, 8);
    input::Focus(G->DesignForm());
    // No SaveChoice is set on this fake, and the answer it gives by itself keeps the form:
    // Classic1 must still be there after the one question.
    input::PressKey(G->DesignForm(), 'N', ssCtrl);
    EXPECT_EQ(boxes.Questions(), 1);
    EXPECT_NE(G->DesignForm()->FindComponent("Classic1"), nullptr);
}

// ---- The grid ----------------------------------------------------------------------------------------

TEST_F(Gallery, FindPropertyTakesTheExactNameBeforeALongerOne) {
    G->Place("TGSpin", 8, 8);
    input::Focus(G->FindEdit);
    input::Type(G->FindEdit, "LargeChange");
    input::PressKey(G->FindEdit, VK_RETURN);
    TWinControl* field = G->Grid->Editor("LargeChange");
    ASSERT_TRUE(field->Focused());
    // Ctrl+A selects what the field shows, so the 7 replaces the old number instead of being added
    // to it.
    input::PressKey(field, 'A', ssCtrl);
    input::Type(field, "7");
    input::PressKey(field, VK_RETURN);
    EXPECT_EQ(static_cast<TGSpin*>(G->Selected())->LargeChange(), 7);
    // A start still finds the first that begins so.
    EXPECT_TRUE(G->Grid->Find("largech"));
    // Both LargeChange and LargeChanges begin with the text, in any case, and this is the row
    // found. A search by start alone could thus stop here when LargeChange was asked for, which is
    // why the exact name has to go first.
    EXPECT_TRUE(G->Grid->Editor("LargeChanges")->Focused());
}

TEST_F(Gallery, AListRowTakesANameInAnyCaseOrTheStartOfOneAndRefusesOthers) {
    auto* button = static_cast<TClassic*>(G->Place("TClassic", 8, 8));
    struct Case {
        const char* Property;
        const char* Typed;
        const char* Shown; // empty: refused
    };
    // The cases build on one another: the refused "bold" must leave the stStandard set just before
    // it, and "maybe" must leave False. The checks after the loop rely on these last accepted
    // values.
    const Case cases[] = {
        {"Style", "stfont3d", "stFont3D"}, {"Style", "stS", "stStandard"}, {"Style", "bold", ""},
        {"Led", "t", "True"},              {"Led", "FALSE", "False"},      {"Led", "maybe", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Property) + " " + c.Typed);
        FakeMessageBoxes boxes;
        TWinControl* field = G->Grid->Editor(c.Property);
        // A refused entry has to put this text back into the field, not leave the typed words
        // standing there.
        const std::string before = field->Caption();
        input::Focus(field);
        input::PressKey(field, 'A', ssCtrl);
        input::Type(field, c.Typed);
        input::PressKey(field, VK_RETURN);
        if (*c.Shown) {
            EXPECT_EQ(field->Caption(), c.Shown);
            EXPECT_EQ(boxes.Count(), 0);
        } else {
            EXPECT_EQ(field->Caption(), before);
            // An assertion that ends the test, since the next line reads the first box and there
            // would be none to read.
            ASSERT_EQ(boxes.Count(), 1);
            EXPECT_NE(boxes.Boxes()[0].Text.find("is not a value of " + std::string(c.Property)), std::string::npos)
                << boxes.Boxes()[0].Text;
        }
    }
    EXPECT_EQ(button->Style(), stStandard);
    EXPECT_FALSE(button->Led());
    // The start of more than one names none (the field's own completion aside).
    EXPECT_THROW(G->Grid->Enter("Style", "st"), Exception);
    // stFont3D and stStandard both begin with "st", so neither is chosen and the property keeps
    // its value. Called directly, Enter throws to its caller; the same refusal of typed text came
    // up as a message box.
    EXPECT_EQ(button->Style(), stStandard);
}

TEST_F(Gallery, TheInspectorShowsDefaultsPlainListsNamedNumbersAndOpensSetsAndDialogs) {
    auto* button = static_cast<TClassic*>(G->Place("TClassic", 8, 8));
    // The style of the name label is the mark for a changed value: plain while the property has
    // its default, bold once it differs.
    EXPECT_EQ(G->Grid->NameLabel("Led")->Font()->Style(), 0u);
    G->Grid->Enter("Led", "True");
    EXPECT_EQ(G->Grid->NameLabel("Led")->Font()->Style(), unsigned(fsBold)) << "differs from its default";
    EXPECT_EQ(G->Status->Caption(), "Classic1.Led set to True.");

    // A set opens into a row for each element.
    G->Grid->Enter("Font.Style.fsItalic", "true");
    // Entering one element changes only that one: the font was bold already and stays so beside
    // the new italic. Turning fsBold off below leaves the italic in the same way.
    EXPECT_EQ(button->Font()->Style(), unsigned(fsBold | fsItalic));
    EXPECT_EQ(G->Grid->Editor("Font.Style.fsItalic")->Caption(), "True");
    G->Grid->Enter("Font.Style.fsBold", "False");
    EXPECT_EQ(button->Font()->Style(), unsigned(fsItalic));

    // Numbers with names are chosen from a list of them.
    for (const char* property : {"Font.Charset", "DragCursor"}) {
        auto* list = dynamic_cast<TComboBox*>(G->Grid->Editor(property));
        ASSERT_NE(list, nullptr) << property;
        EXPECT_GE(list->Items()->Count(), 2) << property;
    }
    EXPECT_EQ(G->Grid->Editor("DragCursor")->Caption(), "crDrag");

    // The colour and font dialogs.
    FakeMessageBoxes boxes;
    // The dialog is handed the property's present value by reference. The new colour reaches the
    // control because the action changes it in place and returns true.
    boxes.ColorAction = [](TColor& color) {
        EXPECT_EQ(color, clWindowText);
        color = RGB(10, 20, 30);
        return true;
    };
    input::Click(G->Grid->Button("Font.Color"), 5, 5);
    EXPECT_EQ(button->Font()->Color(), RGB(10, 20, 30));
    // Changes three properties of the font at once, so that the Undo below can show whether they
    // were recorded together.
    boxes.FontAction = [](TFont& font) {
        EXPECT_EQ(font.Name(), "MS Sans Serif");
        font.SetName("Liberation Serif");
        font.SetHeight(-15);
        font.SetStyle(fsUnderline);
        return true;
    };
    input::Click(G->Grid->Button("Font.Name"), 5, 5);
    EXPECT_EQ(button->Font()->Name(), "Liberation Serif");
    EXPECT_EQ(button->Font()->Height(), -15);
    EXPECT_EQ(button->Font()->Style(), unsigned(fsUnderline));
    EXPECT_EQ(G->Grid->Editor("Font.Name")->Caption(), "Liberation Serif");
    G->Undo();
    EXPECT_EQ(static_cast<TClassic*>(G->Selected())->Font()->Name(), "MS Sans Serif") << "the dialog's change is one step";

    // A picture's row is named after it, with Load and Clear.
    G->Place("TSysTray", 100, 100);
    // The row is still looked up by its full path, Icon.Data; only the label is shortened. What
    // other rows use as the value field is the Load button here.
    EXPECT_EQ(G->Grid->NameLabel("Icon.Data")->Caption(), "Icon");
    EXPECT_EQ(G->Grid->Editor("Icon.Data")->Caption(), "Load...");
    EXPECT_EQ(G->Grid->Button("Icon.Data")->Caption(), "Clear");
}

// ---- Mouse and keys ----------------------------------------------------------------------------------

TEST_F(Gallery, ADragMovesTheControlAndAHandleResizesIt) {
    auto* button = static_cast<TClassic*>(G->Place("TClassic", 40, 40));
    const TRect start = BoundsOf(button);
    // The press is given in the button's coordinates and the moves in the form's. The button
    // stands at 40, 40, so the press is at 50, 50 on the form, and moving to 70, 65 shifts it by
    // 20 and 15, to 60, 55.
    input::MouseDown(button, 10, 10);
    input::MouseMove(G->DesignForm(), 70, 65, ssLeft);
    EXPECT_EQ(G->Grid->Editor("Left")->Caption(), "60") << "the inspector follows at once";
    input::MouseUp(G->DesignForm(), 70, 65);
    EXPECT_EQ(BoundsOf(button), Rect(60, 55, 60 + start.Width(), 55 + start.Height()));
    // While the form is being designed, the mouse belongs to the designer, so the drag must not
    // raise any of the button's own events.
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("Classic1.On"), std::string::npos) << "the control saw the mouse: " << line;

    TControl* corner = G->Handle(button, THandle::BottomRight);
    ASSERT_NE(corner, nullptr);
    const int right = button->Left() + button->Width(), bottom = button->Top() + button->Height();
    // A press at 3, 3 of the handle takes hold of the corner itself, so the corner ends exactly at
    // the point the mouse is moved to.
    input::MouseDown(corner, 3, 3);
    input::MouseMove(G->DesignForm(), right + 20, bottom + 10, ssLeft);
    input::MouseUp(G->DesignForm(), right + 20, bottom + 10);
    EXPECT_EQ(BoundsOf(button), Rect(60, 55, right + 20, bottom + 10));
    TControl* left = G->Handle(button, THandle::Left);
    input::MouseDown(left, 3, 3);
    // A side handle follows the mouse in one direction only: the left edge goes from 60 to 50, the
    // right edge stays, and the change in height of the mouse counts for nothing.
    input::MouseMove(G->DesignForm(), 50, 60, ssLeft);
    input::MouseUp(G->DesignForm(), 50, 60);
    EXPECT_EQ(BoundsOf(button), Rect(50, 55, right + 20, bottom + 10));

    // A click without a drag moves nothing.
    const TRect now = BoundsOf(button);
    input::Click(button, 5, 5);
    EXPECT_EQ(BoundsOf(button), now);

    // On the grid, the control lands on its lines.
    G->SetSnap(true);
    input::MouseDown(button, 5, 5);
    // The 5 is where the button is held, 13 and 4 are the distance. From 50, 55 that leads to 63,
    // 59, and the nearest grid lines, 8 apart, are 64 and 56.
    input::MouseMove(G->DesignForm(), button->Left() + 5 + 13, button->Top() + 5 + 4, ssLeft);
    // The release comes at 0, 0 and the button still stays where the last move put it: letting go
    // ends the drag without moving anything.
    input::MouseUp(G->DesignForm(), 0, 0);
    EXPECT_EQ(button->Left(), 64);
    EXPECT_EQ(button->Top(), 56);
}

TEST_F(Gallery, ABandOrShiftClickSelectsSeveralAndTheyMoveTogether) {
    TControl* a = static_cast<TControl*>(G->Place("TClassic", 20, 20));
    TControl* b = static_cast<TControl*>(G->Place("TClassic", 20, 100));
    TControl* c = static_cast<TControl*>(G->Place("TClassic", 300, 20));
    G->SetSnap(true); // its dots lie behind the components and take the band like the bare form
    input::MouseDownAt(G->DesignForm(), 10, 10);
    input::MouseMove(G->DesignForm(), 200, 110, ssLeft);
    EXPECT_TRUE(G->Band()->Visible());
    // The band includes the pixel under the mouse, so its right and bottom are one past 200 and
    // 110.
    EXPECT_EQ(G->Band()->BoundsRect(), Rect(10, 10, 201, 111));
    input::MouseUp(G->DesignForm(), 200, 110);
    EXPECT_FALSE(G->Band()->Visible());
    // b begins at y 100, just above the band's lower edge at 111, and c at x 300 lies outside. The
    // first of the selection is also what Selected gives.
    EXPECT_EQ(G->Selection(), (std::vector<TComponent*>{a, b}));
    EXPECT_EQ(G->Selected(), a);

    input::Click(c, 5, 5, mbLeft);
    EXPECT_EQ(G->Selection(), std::vector<TComponent*>{c});
    // With Shift the click adds to the selection instead of replacing it. c was there first and
    // stays first.
    input::MouseDown(a, 5, 5, mbLeft, ssShift);
    input::MouseUp(a, 5, 5, mbLeft, ssShift);
    EXPECT_EQ(G->Selection(), (std::vector<TComponent*>{c, a}));

    // A value set in the grid goes to the whole selection.
    G->Grid->Enter("Caption", "Both");
    EXPECT_EQ(c->Caption(), "Both");
    EXPECT_EQ(a->Caption(), "Both");
    EXPECT_EQ(b->Caption(), "Classic2");

    // The arrows move the selection by a pixel, Shift+arrows size it.
    input::PressKey(G->DesignForm(), VK_RIGHT);
    input::PressKey(G->DesignForm(), VK_DOWN);
    input::PressKey(G->DesignForm(), VK_RIGHT, ssShift);
    EXPECT_EQ(a->Left(), 21);
    EXPECT_EQ(a->Top(), 21);
    EXPECT_EQ(c->Left(), 301);
    // b has the same class and was not selected, so its width is what c had before the key.
    EXPECT_EQ(c->Width(), b->Width() + 1);
    EXPECT_EQ(b->Left(), 20);

    // Tab goes from component to component, never into the grid.
    input::Click(a, 5, 5);
    input::PressKey(G->DesignForm(), VK_TAB);
    EXPECT_EQ(G->Selected(), b);
    EXPECT_FALSE(G->Grid->Editor("Left")->Focused());
}

TEST_F(Gallery, AlignAndSizeLineTheSelectionUpWithItsFirst) {
    TControl* a = static_cast<TControl*>(G->Place("TClassic", 40, 30));
    TControl* b = static_cast<TControl*>(G->Place("TLabel3D", 10, 100));
    // The order of selecting counts: a, chosen first, is the one that stays, and b is moved and
    // sized to match it.
    G->Select(a);
    G->Select(b, true);
    G->AlignSelection(TAlignment::Lefts);
    EXPECT_EQ(b->Left(), 40);
    G->AlignSelection(TAlignment::SameSize);
    EXPECT_EQ(b->Width(), a->Width());
    EXPECT_EQ(b->Height(), a->Height());
    G->AlignSelection(TAlignment::Bottoms);
    // Both have the same height by now, so lining up the bottoms brings b's top to a's as well.
    EXPECT_EQ(b->Top() + b->Height(), a->Top() + a->Height());

    // Front and back: the order the file keeps, so it stays after a save.
    G->Select(Control(*G, "Classic1"));
    G->BringSelectionToFront();
    // The tree lists the children from back to front, so the control in front is the last one
    // written. Restacking also keeps the selection, as the end of the test checks.
    const TFormObject tree = WriteComponents(G->DesignForm());
    EXPECT_EQ(tree.Children.back().Name, "Classic1");
    G->SendSelectionToBack();
    EXPECT_EQ(WriteComponents(G->DesignForm()).Children.front().Name, "Classic1");
    EXPECT_EQ(G->Selected()->Name(), "Classic1");
}

TEST(Arrange, HandlesDragTheirEdgesAndNeverTurnTheRectangleOver) {
    const TRect r = Rect(10, 10, 50, 30);
    // The arguments are the rectangle, the handle, the distance moved across and down, and the
    // grid step. Top left by -5, 3 takes the left edge from 10 to 5 and the top from 10 to 13.
    EXPECT_EQ(DragHandle(r, THandle::TopLeft, -5, 3, 1), Rect(5, 13, 50, 30));
    EXPECT_EQ(DragHandle(r, THandle::Bottom, 7, 4, 1), Rect(10, 10, 50, 34));
    // 50 - 100 would put the right edge left of the other one, so it stops at 11, which leaves a
    // width of one pixel.
    EXPECT_EQ(DragHandle(r, THandle::Right, -100, 0, 1), Rect(10, 10, 11, 30));
    // Only the edges being dragged go to the grid: left 10 + 3 = 13 becomes 16, bottom 30 + 5 = 35
    // becomes 32, while top 10 and right 50 stay off it.
    EXPECT_EQ(DragHandle(r, THandle::BottomLeft, 3, 5, 8), Rect(16, 10, 50, 32));
    // Rounds to the nearest line below zero too: -3 is closer to 0 than to -8.
    EXPECT_EQ(Snap(-3, 8), 0);
    EXPECT_EQ(Snap(13, 8), 16);
    std::vector<TRect> rects{Rect(10, 10, 50, 30), Rect(0, 40, 20, 50)};
    Arrange(rects, TAlignment::HorizontalCentres);
    // The first rectangle is the measure. Its centre is at (10 + 50) / 2 = 30, so the second, 20
    // wide, goes from 20 to 40, and its top and bottom do not change.
    EXPECT_EQ(rects[1], Rect(20, 40, 40, 50));
    Arrange(rects, TAlignment::Rights);
    EXPECT_EQ(rects[1], Rect(30, 40, 50, 50));
}

// ---- Editing commands --------------------------------------------------------------------------------

TEST_F(Gallery, CopyAndPasteGoThroughTheClipboardAsFormFileTextWithFreshNames) {
    G->Place("TClassic", 8, 8);
    G->Grid->Enter("Caption", "Go");
    G->Place("TSysTray", 100, 100);
    G->Place("TLabel3D", 8, 60);
    G->Select(Control(*G, "Classic1"));
    G->Select(G->DesignForm()->FindComponent("SysTray1"), true);
    G->CopySelection();
    const std::string text = Clipboard()->AsText();
    // rfind from position 0 can match only at the very start, so this checks that the text begins
    // with the object.
    EXPECT_EQ(text.rfind("object Classic1: TClassic\n", 0), 0u) << text;
    EXPECT_NE(text.find("Caption = 'Go'"), std::string::npos);
    EXPECT_NE(text.find("object SysTray1: TSysTray"), std::string::npos);
    EXPECT_EQ(text.find("Label3D1"), std::string::npos);

    G->Paste();
    TControl* copy = Control(*G, "Classic2");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Caption(), "Go");
    // The copy is shifted by one grid step so that it does not cover the original.
    EXPECT_EQ(copy->Left(), 8 + TGalleryForm::SnapStep);
    EXPECT_NE(G->DesignForm()->FindComponent("SysTray2"), nullptr);
    EXPECT_EQ(G->Selection().size(), 2u);
    EXPECT_EQ(G->Selected(), copy);

    // Text from a form file pastes as components; text that is none is refused.
    Clipboard()->SetAsText("object Form9: TForm\n  object Spin: TGSpin\n    Left = 3\n  end\nend\n");
    G->Paste();
    // The form around the component is dropped and its child pasted. The name was free and is
    // kept, and Left stays 3 as written, without the shift the copy above got.
    EXPECT_EQ(Control(*G, "Spin")->Left(), 3);
    const std::string before = SaveComponentText(G->DesignForm());
    // Three ways to fail: no form text at all, a class that is not known, and a value that does
    // not fit its property. The last is met only after the class is accepted, and still nothing of
    // the component may remain.
    for (const char* text : {"just words", "object X: TNoSuchClass\nend\n", "object Y: TClassic\n  Led = 3\nend\n"}) {
        Clipboard()->SetAsText(text);
        EXPECT_THROW(G->Paste(), Exception) << text;
        EXPECT_EQ(SaveComponentText(G->DesignForm()), before) << text;
    }

    // Cut takes the selection away and keeps it on the clipboard.
    G->Select(Control(*G, "Label3D1"));
    G->CutSelection();
    EXPECT_EQ(Control(*G, "Label3D1"), nullptr);
    G->Paste();
    EXPECT_NE(Control(*G, "Label3D1"), nullptr) << "the name was free again";
}

TEST_F(Gallery, TheDeleteKeyDeletesTheSelectionAndUndoRedoGoThroughEveryChange) {
    std::vector<std::string> states{SaveComponentText(G->DesignForm())};
    // Each call keeps the form's text after one change the user would count as one step; states[0]
    // is the empty form.
    auto step = [&] { states.push_back(SaveComponentText(G->DesignForm())); };
    auto* button = G->Place("TClassic", 8, 8);
    step();
    G->Grid->Enter("Caption", "Go");
    step();
    // Press, move and release together must be one step, or the undo loop would meet a state that
    // is not in the list.
    input::MouseDown(static_cast<TControl*>(button), 5, 5);
    input::MouseMove(G->DesignForm(), 40, 40, ssLeft);
    input::MouseUp(G->DesignForm(), 40, 40);
    step();
    G->Place("TLabel3D", 200, 8);
    step();
    G->CopySelection();
    // Copying changes nothing on the form and so adds no step; the paste does. It leaves Label3D2
    // selected, which is what the Delete key then removes.
    G->Paste();
    step();
    input::PressKey(G->DesignForm(), VK_DELETE);
    EXPECT_EQ(Control(*G, "Label3D2"), nullptr);
    step();
    // A signed index, because the loop ends by going below zero. The last state is the present
    // one, so undoing starts at the one before it.
    for (int i = int(states.size()) - 2; i >= 0; --i) {
        G->Undo();
        EXPECT_EQ(SaveComponentText(G->DesignForm()), states[i]) << "undo to step " << i;
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        G->Redo();
        EXPECT_EQ(SaveComponentText(G->DesignForm()), states[i]) << "redo to step " << i;
    }
}

TEST(FormHistory, KeepsAThousandStepsAndForgetsWhatWasUndoneOnANewChange) {
    TFormHistory history;
    history.Reset("0");
    for (int i = 1; i <= 1200; ++i)
        EXPECT_TRUE(history.Record(std::to_string(i)));
    // Recording the text that is already current returns false and adds no step.
    EXPECT_FALSE(history.Record("1200"));
    int undone = 0;
    while (history.CanUndo()) {
        history.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 1000);
    // The present state is 1200 and a thousand steps back from it is 200; the states before that
    // were dropped while recording.
    EXPECT_EQ(history.Current(), "200");
    history.Redo();
    // From 201, where the Redo led, a new change drops 202 to 1200. Undo returns the state it goes
    // back to, so it gives 201 again.
    history.Record("new");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Undo(), "201");
}

TEST_F(Gallery, AValueChangedByTryingAControlMarksTheFormAndIsUndone) {
    auto* spin = static_cast<TGSpin*>(G->Place("TGSpin", 8, 8));
    G->SaveFile(Dir->File("spin.dfm"));
    G->SetTrying(true);
    const int before = spin->Value();
    input::Click(spin, spin->Width() / 2, 3); // the upper arrow
    // Ends the test if the click did not step the value, since the title and the Undo below would
    // then show nothing.
    ASSERT_NE(spin->Value(), before);
    EXPECT_EQ(G->Caption(), "*spin.dfm - Dovrane control gallery");
    G->Undo();
    // The spin button is found by name again, as the pointer from before the Undo is not relied
    // on.
    EXPECT_EQ(static_cast<TGSpin*>(G->DesignForm()->FindComponent("GSpin1"))->Value(), before);
    EXPECT_FALSE(G->Modified());
}

TEST_F(Gallery, ValuesTheDesignerSetsRaiseNothingInTheLog) {
    G->Place("TGSpin", 8, 8);
    // A spin button calls OnChange after every SetValue outside loading, even for an unchanged
    // value, so it would show at once if the designer's own settings got through to the log.
    G->Grid->Enter("Value", "5");
    G->Grid->Enter("Max", "50");
    input::Click(static_cast<TControl*>(G->Selected()), 5, 5);
    G->Undo();
    EXPECT_EQ(Log(), std::vector<std::string>{});
}

// ---- Menus ---------------------------------------------------------------------------------------------

TEST_F(Gallery, APopupMenuIsPlacedFromThePaletteAndItsItemsMadeInTheMenuEditor) {
    EXPECT_NE(std::find(PalettePages().begin(), PalettePages().end(), "Standard"), PalettePages().end());
    auto* tray = G->Place("TSysTray", 10, 10);
    auto* menu = dynamic_cast<TPopupMenu*>(G->Place("TPopupMenu", 100, 10));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(G->MenuItemsButton->Enabled());
    FakeMessageBoxes boxes;
    // Runs in place of the user while the editor is open. The assertion in it leaves only this
    // function, not the test, and needs it to return void.
    boxes.ModalAction = [](TForm* form) {
        auto* editor = dynamic_cast<TMenuEditor*>(form);
        ASSERT_NE(editor, nullptr);
        auto add = [&](const std::string& caption) {
            input::Focus(editor->CaptionEdit);
            input::Type(editor->CaptionEdit, caption);
            // The next caption is typed without selecting the old text, so adding an item has to
            // leave the field ready for a new one.
            input::PressKey(editor->CaptionEdit, VK_RETURN); // the default button: Add
        };
        add("Show");
        add("Quit");
        add("Gone");
        input::Click(editor->DeleteButton, 5, 5); // the one just added is chosen
        // Show and Quit are left, and index 1 is Quit. Up gives Quit, Show with Quit still chosen,
        // so Default marks it. Index 1 is then Show, which is renamed to Open.
        editor->ItemList->SetItemIndex(1);
        input::Click(editor->UpButton, 5, 5);
        input::Click(editor->DefaultButton, 5, 5);
        editor->ItemList->SetItemIndex(1);
        input::Type(editor->CaptionEdit, "Open");
        input::Click(editor->RenameButton, 5, 5);
        // The mark is only part of the editor's list; the item's own caption stays "Quit", as
        // checked on the menu below.
        EXPECT_EQ(editor->ItemList->Items()->Strings(0), "Quit  (default)");
        input::Click(editor->CloseButton, 5, 5);
    };
    input::Click(G->MenuItemsButton, 5, 5);
    EXPECT_EQ(boxes.ModalLoops(), 1);
    // A double click on the menu's marker opens the editor too.
    boxes.ModalAction = [](TForm* form) { form->SetModalResult(mrOk); };
    // Selecting the form first makes sure that the double click itself has to lead to the menu,
    // not the selection left from before.
    G->Select(G->DesignForm());
    // The marker that stands for the menu on the form is a control with the component's name as
    // its caption, so it is found by that.
    for (int i = 0; i < G->DesignForm()->ControlCount(); ++i)
        if (G->DesignForm()->Controls(i)->Caption() == "PopupMenu1")
            input::DoubleClick(G->DesignForm()->Controls(i), 5, 5);
    EXPECT_EQ(boxes.ModalLoops(), 2);
    menu = dynamic_cast<TPopupMenu*>(G->DesignForm()->FindComponent("PopupMenu1"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Count(), 2);
    EXPECT_EQ(menu->Items(0)->Caption(), "Quit");
    EXPECT_TRUE(menu->Items(0)->Default());
    EXPECT_EQ(menu->Items(1)->Caption(), "Open");
    const std::string text = SaveComponentText(G->DesignForm());
    EXPECT_LT(text.find("Caption = 'Quit'"), text.find("Caption = 'Open'")) << text;

    // The tray icon takes the menu in the grid.
    G->Select(G->DesignForm()->FindComponent("SysTray1"));
    // The start of a name in any case is enough here as well: "popup" stands for PopupMenu1.
    G->Grid->Enter("PopupMenu", "popup");
    EXPECT_EQ(static_cast<TSysTray*>(G->Selected())->PopupMenu(), menu);
    // The first Undo takes the menu off the tray icon again, the second takes back all that was
    // done in the editor. Opening it a second time without a change must not have added a step in
    // between.
    G->Undo();
    G->Undo(); // the items' edit is one step
    EXPECT_EQ(dynamic_cast<TPopupMenu*>(G->DesignForm()->FindComponent("PopupMenu1"))->Count(), 0);
    (void)tray;
}

// ---- The menu bar --------------------------------------------------------------------------------------

TEST_F(Gallery, TheMenuBarsShortcutsWorkAndTheFormsOpenedLastAreKept) {
    G->Place("TClassic", 8, 8);
    input::Focus(G->DesignForm());
    input::PressKey(G->DesignForm(), 'C', ssCtrl);
    input::PressKey(G->DesignForm(), 'V', ssCtrl);
    EXPECT_NE(Control(*G, "Classic2"), nullptr);
    input::PressKey(G->DesignForm(), 'Z', ssCtrl);
    EXPECT_EQ(Control(*G, "Classic2"), nullptr);
    input::PressKey(G->DesignForm(), 'Y', ssCtrl);
    EXPECT_NE(Control(*G, "Classic2"), nullptr);

    // Six saves of five names: c.dfm moves to the front instead of being listed twice, and a.dfm,
    // the oldest, drops out of a list of four.
    for (const char* name : {"a.dfm", "b.dfm", "c.dfm", "d.dfm", "e.dfm", "c.dfm"})
        G->SaveFile(Dir->File(name));
    const std::vector<std::string> recent{Dir->File("c.dfm"), Dir->File("e.dfm"), Dir->File("d.dfm"),
                                          Dir->File("b.dfm")};
    EXPECT_EQ(G->RecentFiles(), recent);
    // The number is the place in the list counted from one, and the ampersand makes it the item's
    // access key.
    EXPECT_EQ(G->RecentItems[1]->Caption(), "&2 " + Dir->File("e.dfm"));
    // A gallery started later offers them too.
    TGalleryForm later(nullptr);
    EXPECT_EQ(later.RecentFiles(), recent);
    // The list is c, e, d, b, so index 2 opens d.dfm. That moves it to the front, giving d, c, e,
    // b, and leaves b.dfm at index 3 for the step below.
    later.RecentItems[2]->Click();
    EXPECT_EQ(later.FileName(), Dir->File("d.dfm"));
    EXPECT_EQ(later.RecentFiles().front(), Dir->File("d.dfm"));
    // A file that has gone is refused and leaves the list.
    std::remove(Dir->File("b.dfm").c_str());
    // The error reaches the caller, and the entry must be gone from the list all the same, with
    // the others in their order.
    EXPECT_THROW(later.RecentItems[3]->Click(), EFormFileError);
    EXPECT_EQ(later.RecentFiles(), (std::vector<std::string>{Dir->File("d.dfm"), Dir->File("c.dfm"), Dir->File("e.dfm")}));
}

} // namespace
