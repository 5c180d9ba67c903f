/*
 * Drives a TMaskEdit on a shown form through writes of the program and simulated keys, clicks and
 * focus moves, and checks what the user sees and what the program hears. The fixture puts "08.60"
 * in the field and hooks OnChange last, so a test begins with an empty list of changes. Keys enter
 * at the field, and an Enter or Esc it does not use goes on to the form's default or cancel
 * button, whose counts tell who took it. Beeps and message boxes land in fakes, where the tests
 * count them.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Graphics.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/Fakes.h"
#include "testing/Input.h"

namespace {

const char* const InvalidInputBox = "Invalid input value.  Use escape key to abandon changes.";

// A form with the hours field, a button to move the focus to, and the form's default and cancel
// buttons counting their presses. OnChange records the text the field reports.
class MaskEditTest : public testing::Test {
protected:
    MaskEditTest() {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 200, 120);
        edit = new TMaskEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 58, 24);
        // Five positions with the point fixed in the third, and "_" shown for a blank. A shorter
        // text is laid out from the right: "8.60" becomes "_8.60".
        edit->SetEditMask("!90.00;1;_");
        edit->SetMaxLength(5);
        edit->SetText("08.60");
        other = new TButton(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 40, 60, 24);
        auto* defaultButton = new TButton(form.get());
        defaultButton->SetParent(form.get());
        defaultButton->SetBounds(80, 40, 60, 24);
        defaultButton->SetDefault(true);
        defaultButton->OnClick = [this](TObject*) { ++enters; };
        auto* cancelButton = new TButton(form.get());
        cancelButton->SetParent(form.get());
        cancelButton->SetBounds(80, 70, 60, 24);
        cancelButton->SetCancel(true);
        cancelButton->OnClick = [this](TObject*) { ++escapes; };
        form->AfterConstruction();
        form->Show();
        edit->OnChange = [this](TObject*) { changes.push_back(edit->Text()); };
    }

    // Focus in the field with the cursor at pos.
    void FocusAt(int pos) {
        input::Focus(edit);
        // Home gives a known starting point wherever focusing left the cursor, and drops a
        // selection that the first typed character would replace.
        input::PressKey(edit, VK_HOME);
        for (int i = 0; i < pos; ++i)
            input::PressKey(edit, VK_RIGHT);
    }

    // The fakes are declared before the form and so destroyed after it: a beep or box raised while
    // the form goes down still meets them.
    FakeSound sound;
    FakeMessageBoxes boxes;
    std::unique_ptr<TForm> form;
    TMaskEdit* edit = nullptr;
    TButton* other = nullptr;
    std::vector<std::string> changes;
    int enters = 0;
    int escapes = 0;
};

// ---- Writes of the program --------------------------------------------------------------------------

TEST_F(MaskEditTest, ProgramWriteRaisesOnChangeOnlyWhenTheLaidOutTextDiffers) {
    struct Case {
        const char* start;
        const char* write;
        bool raised;
        const char* shown;
    };
    // "8.60" and " 8.60" both lay out as "_8.60", so writing one over the other raises nothing.
    // "108.60" is one character too long and loses its first, which leaves the "08.60" already
    // there. An empty text still shows the point, between blanks.
    const Case cases[] = {
        {"08.60", "08.60", false, "08.60"}, {"08.60", "8.60", true, "_8.60"},
        {"8.60", " 8.60", false, "_8.60"},  {"08.60", "108.60", false, "08.60"},
        {"08.60", "-2.00", true, "-2.00"},  {"08.60", "", true, "__.__"},
    };
    for (const Case& c : cases) {
        edit->SetText(c.start);
        // The starting write may itself raise OnChange, as the field still holds the text of the
        // case before. Only the second write is to be counted.
        changes.clear();
        edit->SetText(c.write);
        EXPECT_EQ(changes.size(), c.raised ? 1u : 0u) << c.start << " <- " << c.write;
        EXPECT_EQ(edit->EditText(), c.shown);
        EXPECT_EQ(static_cast<QLineEdit*>(edit->Widget())->text().toStdString(), c.shown);
        EXPECT_FALSE(edit->Modified());
    }
}

// Text gives a blank as a space, where EditText and the line edit show "_". The point is part of
// both.
TEST_F(MaskEditTest, TextReportsBlanksAndTheLiteral) {
    edit->SetText("8.60");
    EXPECT_EQ(edit->Text(), " 8.60");
    EXPECT_EQ(edit->Caption(), " 8.60");
}

// ---- Typing -----------------------------------------------------------------------------------------

TEST_F(MaskEditTest, TypingRaisesOnChangeForEachChange) {
    FocusAt(0);
    input::Type(edit, "1");
    input::PressKey(edit, VK_END);
    input::PressKey(edit, VK_BACK);
    // The typed 1 overwrites the 0 instead of pushing the text along, and Backspace blanks the
    // last position instead of closing the gap. The text therefore stays five characters long.
    EXPECT_EQ(changes, (std::vector<std::string>{"18.60", "18.6 "}));
    EXPECT_EQ(static_cast<QLineEdit*>(edit->Widget())->text(), "18.6_");
    EXPECT_TRUE(edit->Modified());
    EXPECT_EQ(sound.Beeps(), 0);
}

TEST_F(MaskEditTest, RefusedCharacterBeepsAndChangesNothing) {
    FocusAt(1);
    input::Type(edit, "x");
    input::PressKey(edit, VK_SUBTRACT);
    EXPECT_EQ(edit->EditText(), "08.60");
    EXPECT_TRUE(changes.empty());
    // One beep for the letter and one for the minus of the number pad: each refused character
    // beeps for itself.
    EXPECT_EQ(sound.Beeps(), 2);
    EXPECT_FALSE(edit->Modified());
}

TEST_F(MaskEditTest, PasteGoesThroughTheMask) {
    FocusAt(0);
    QApplication::clipboard()->setText("12.25");
    input::PressKey(edit, 'A', ssCtrl);
    input::PressKey(edit, 'V', ssCtrl);
    EXPECT_EQ(edit->EditText(), "12.25");
    // With everything selected the paste is a single change, not one for each character.
    EXPECT_EQ(changes, std::vector<std::string>{"12.25"});

    QApplication::clipboard()->setText("3x");
    input::PressKey(edit, VK_HOME);
    input::PressKey(edit, 'V', ssCtrl);
    // A paste is taken character by character: the 3 overwrites the 1, the x is refused with a
    // beep, and what was accepted before it stays.
    EXPECT_EQ(edit->EditText(), "32.25");
    EXPECT_EQ(sound.Beeps(), 1);
}

TEST_F(MaskEditTest, ReadOnlyFieldTakesNoTyping) {
    edit->SetReadOnly(true);
    FocusAt(0);
    input::Type(edit, "1");
    input::PressKey(edit, VK_DELETE);
    EXPECT_EQ(edit->EditText(), "08.60");
    EXPECT_TRUE(changes.empty());
}

// A display field written every second paints its new text itself, as the line edit would paint it,
// without laying it into the line edit until the user touches the field.
TEST_F(MaskEditTest, AReadOnlyFieldPaintsANewTextAsTheLineEditWould) {
    // Both fields get the same size, colours and font and differ only in their top, so their
    // pictures can be compared pixel by pixel.
    auto display = [this](int top) {
        auto* field = new TMaskEdit(form.get());
        field->SetParent(form.get());
        field->SetBounds(10, top, 96, 26);
        field->SetBorderStyle(bsNone);
        field->SetColor(RGB(184, 184, 184));
        field->Font()->SetName("Arial");
        field->Font()->SetHeight(-23);
        field->Font()->SetStyle(fsBold);
        field->SetReadOnly(true);
        return field;
    };
    TMaskEdit* lazy = display(10);
    TMaskEdit* laidIn = display(40);
    auto* line = static_cast<QLineEdit*>(lazy->Widget());
    // The last one is wider than the field.
    for (const char* text : {"08:35:58", "12 / 23", "30959 / 30960"}) {
        SCOPED_TRACE(text);
        lazy->SetText(text);
        laidIn->SetText(text);
        // Home also brings the front of the text into view, which matters for the text wider than
        // the field: a line edit scrolls to keep its cursor visible.
        input::PressKey(laidIn, VK_HOME); // a touch lays the text in
        QApplication::processEvents();
        ASSERT_EQ(static_cast<QLineEdit*>(laidIn->Widget())->text().toStdString(), text);
        // Proves that the picture below comes from the field's own painting: the line edit
        // underneath does not hold the new text yet. A key or click on this field before the
        // capture would spoil the comparison.
        EXPECT_NE(line->text().toStdString(), text);
        EXPECT_EQ(lazy->Text(), text);
        const TBitmap painted = input::Capture(lazy), expected = input::Capture(laidIn);
        int differing = 0;
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x)
                differing += painted.Canvas()->Pixels(x, y) != expected.Canvas()->Pixels(x, y);
        EXPECT_EQ(differing, 0);
    }
    // A click lays it in, so that it can be selected and copied.
    input::Click(lazy, 5, 5);
    EXPECT_EQ(line->text().toStdString(), "30959 / 30960");
}

// ---- Esc and Enter ----------------------------------------------------------------------------------

TEST_F(MaskEditTest, EscRestoresTheTextFromFocusInThenReachesTheForm) {
    FocusAt(0);
    input::Type(edit, "12");
    input::PressKey(edit, VK_ESCAPE);
    EXPECT_EQ(edit->EditText(), "08.60");
    // The restore is reported as a change like the typing before it. The Esc that restores is used
    // up by the field, and the next one, with nothing left to undo, presses the cancel button.
    EXPECT_EQ(changes, (std::vector<std::string>{"18.60", "12.60", "08.60"}));
    EXPECT_FALSE(edit->Modified());
    EXPECT_EQ(escapes, 0);

    input::PressKey(edit, VK_ESCAPE);
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(MaskEditTest, EscRestoresTheLastProgramWrite) {
    FocusAt(0);
    // A write of the program moves the point Esc goes back to, even with the focus already in the
    // field: the result is "_9.50" and not the "08.60" from focus-in.
    edit->SetText("9.50");
    input::Type(edit, "1");
    input::PressKey(edit, VK_ESCAPE);
    EXPECT_EQ(edit->EditText(), "_9.50");
    EXPECT_EQ(escapes, 0);
}

TEST_F(MaskEditTest, EscWithoutAnEditAndEnterReachTheForm) {
    FocusAt(0);
    input::PressKey(edit, VK_ESCAPE);
    EXPECT_EQ(escapes, 1);
    input::Type(edit, "1");
    input::PressKey(edit, VK_RETURN);
    EXPECT_EQ(enters, 1);
    // Enter presses the default button and leaves the edit as typed.
    EXPECT_EQ(edit->EditText(), "18.60");
}

// ---- Leaving the field ------------------------------------------------------------------------------

TEST_F(MaskEditTest, LeavingAnIncompleteEditBeepsReportsAndRefocuses) {
    FocusAt(5);
    // Blanks the last digit, which the mask requires, so the edit is incomplete when the focus
    // moves on.
    input::PressKey(edit, VK_BACK);
    input::Focus(other);
    EXPECT_EQ(sound.Beeps(), 1);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Boxes()[0].Title, "Varnel");
    EXPECT_EQ(boxes.Boxes()[0].Text, InvalidInputBox);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->EditText(), "08.6_");

    // The refocus keeps the text from before the edit for Esc; then the field may be left.
    input::PressKey(edit, VK_ESCAPE);
    EXPECT_EQ(edit->EditText(), "08.60");
    input::Focus(other);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(other->Focused());
}

TEST_F(MaskEditTest, LeavingWithoutAnIncompleteEditIsQuiet) {
    FocusAt(0);
    input::Type(edit, "1");
    input::Focus(other);
    edit->SetText(""); // incomplete, but written by the program
    // Entering and leaving without typing: blanks alone do not hold the focus, it takes an edit by
    // the user.
    input::Focus(edit);
    input::Focus(other);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(sound.Beeps(), 0);
    EXPECT_TRUE(other->Focused());
}

// ---- Without a mask ---------------------------------------------------------------------------------

TEST_F(MaskEditTest, UnmaskedFieldIsAPlainEdit) {
    edit->SetEditMask("");
    EXPECT_EQ(edit->Text(), "08.60");
    edit->SetText("4.5");
    edit->SetText("4.5");
    // One entry for three calls: neither taking the mask away nor writing the same text again
    // raises OnChange.
    EXPECT_EQ(changes, std::vector<std::string>{"4.5"});

    // Typing stops at MaxLength; Esc is the form's.
    FocusAt(0);
    input::Type(edit, "xyz");
    // Without a mask, typing inserts. "4.5" has room for two more characters within the length of
    // 5, so the z is dropped.
    EXPECT_EQ(edit->Text(), "xy4.5");
    EXPECT_EQ(changes, (std::vector<std::string>{"4.5", "x4.5", "xy4.5"}));
    EXPECT_TRUE(edit->Modified());
    input::PressKey(edit, VK_ESCAPE);
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(edit->Text(), "xy4.5");
}

} // namespace
