#include <gtest/gtest.h>

#include "platform/forms/EditMask.h"
#include "platform/runtime/FormatSettings.h"

namespace {

const char* const Hours = "!90.00;1;_";
const char* const Clock = "!90:00:00;1;_";
const char* const Pay = "!900.000;1;_";

// ---- Laying a program-written text into the mask ------------------------------------------------------

struct LayCase {
    const char* mask;
    const char* text;
    const char* editText; // as displayed
    const char* reported; // as Text() reports it
};

void PrintTo(const LayCase& c, std::ostream* os) {
    *os << c.mask << " <- \"" << c.text << '"';
}

class LayIn : public testing::TestWithParam<LayCase> {};

TEST_P(LayIn, ShowsAndReportsTheLaidOutText) {
    const LayCase& c = GetParam();
    TEditMask mask(c.mask);
    mask.SetText(c.text);
    EXPECT_EQ(mask.EditText(), c.editText);
    EXPECT_EQ(mask.Text(), c.reported);
}

INSTANTIATE_TEST_SUITE_P(
    EditMask, LayIn,
    testing::Values(
        // A single digit before the point is right-aligned behind a blank.
        LayCase{Hours, "8.60", "_8.60", " 8.60"}, LayCase{Hours, "08.60", "08.60", "08.60"},
        LayCase{Hours, "24.00", "24.00", "24.00"},
        // Too many characters before the point: the last two stay.
        LayCase{Hours, "-12.50", "12.50", "12.50"}, LayCase{Hours, "123.456", "23.45", "23.45"},
        // Not checked against the classes: the sign sits in a digit position.
        LayCase{Hours, "-2.00", "-2.00", "-2.00"},
        // Blanks, as the field reports them, lay in as empty positions.
        LayCase{Hours, "", "__.__", "  .  "}, LayCase{Hours, " 8.60", "_8.60", " 8.60"},
        LayCase{Hours, "  .  ", "__.__", "  .  "}, LayCase{Hours, "__.__", "__.__", "  .  "},
        // Without the point the whole text is the first field.
        LayCase{Hours, "860", "60.__", "60.  "},
        // Fields of required positions only fill from the left.
        LayCase{Pay, "00.00", "_00.00_", " 00.00 "}, LayCase{Pay, "12.5", "_12.5__", " 12.5  "},
        LayCase{Pay, "999.999", "999.999", "999.999"}, LayCase{Pay, "   .   ", "___.___", "   .   "},
        LayCase{Clock, "04:36:00", "04:36:00", "04:36:00"}, LayCase{Clock, "4:36:00", "_4:36:00", " 4:36:00"},
        // Without "!" every field fills from the left.
        LayCase{"90.00;1;_", "8.60", "8_.60", "8 .60"},
        // Literals not saved: the text is the input characters only, one field.
        LayCase{"!90.00;0;_", "860", "_8.60", " 860"}, LayCase{"!90.00;0;_", "12345", "23.45", "2345"},
        // Flags left out: literals saved, "_" as the blank; another blank char.
        LayCase{"!90.00", "8.60", "_8.60", " 8.60"}, LayCase{"!90.00;1;*", "", "**.**", "  .  "},
        // Escaped mask characters are literals.
        LayCase{"\\L\\0-00;1;_", "L0-12", "L0-12", "L0-12"}));

TEST(EditMask, NoMaskIsNotMasked) {
    TEditMask mask("");
    EXPECT_FALSE(mask.IsMasked());
    int cursor = 0;
    EXPECT_FALSE(mask.TypeChar('1', cursor));
    EXPECT_TRUE(mask.IsComplete());
}

TEST(EditMask, SeparatorsFollowTheRegionalSettings) {
    TFormatSettings saved = FormatSettings;
    FormatSettings.TimeSeparator = '.';
    FormatSettings.DateSeparator = '-';
    TEditMask time(Clock);
    TEditMask date("!99/99/0000;1;_");
    FormatSettings = saved;

    time.SetText("16.36.00");
    EXPECT_EQ(time.EditText(), "16.36.00");
    date.SetText("1-2-2024");
    EXPECT_EQ(date.EditText(), "_1-_2-2024");
}

// ---- Editing -------------------------------------------------------------------------------------------

constexpr char Bs = '\b';
constexpr char Del = '\x7f';

struct EditCase {
    const char* name;
    const char* mask;
    const char* start; // laid in by the program
    int cursor;
    int selLength;
    const char* keys; // typed in turn; '\b' is Backspace, '\x7f' Delete
    const char* editText;
    int cursorAfter;
    bool lastAccepted;
};

class Editing : public testing::TestWithParam<EditCase> {};

TEST_P(Editing, ChangesPositionsAndMovesTheCursor) {
    const EditCase& c = GetParam();
    TEditMask mask(c.mask);
    mask.SetText(c.start);
    int cursor = c.cursor;
    int sel = c.selLength;
    bool accepted = true;
    for (const char* k = c.keys; *k; ++k) {
        if (*k == Bs)
            accepted = mask.Backspace(cursor, sel);
        else if (*k == Del)
            accepted = mask.Delete(cursor, sel);
        else
            accepted = mask.TypeChar(*k, cursor, sel);
        sel = 0;
    }
    EXPECT_EQ(mask.EditText(), c.editText);
    EXPECT_EQ(cursor, c.cursorAfter);
    EXPECT_EQ(accepted, c.lastAccepted);
}

INSTANTIATE_TEST_SUITE_P(
    EditMask, Editing,
    testing::Values(
        // Typing overwrites and steps over the point.
        EditCase{"TypeIntoEmpty", Hours, "", 0, 0, "0860", "08.60", 5, true},
        EditCase{"OverwriteSkipsLiteral", Hours, "08.60", 2, 0, "5", "08.50", 4, true},
        EditCase{"DigitAfterPoint", Hours, "08.60", 1, 0, "9", "09.60", 3, true},
        EditCase{"LetterRefused", Hours, "08.60", 1, 0, "x", "08.60", 1, false},
        EditCase{"SignRefusedInDigit", Hours, "08.60", 0, 0, "-", "08.60", 0, false},
        EditCase{"NothingPastTheEnd", Hours, "08.60", 5, 0, "1", "08.60", 5, false},
        // A blank empties an optional position only.
        EditCase{"BlankInOptional", Hours, "08.60", 0, 0, " ", "_8.60", 1, true},
        EditCase{"BlankInRequired", Hours, "08.60", 1, 0, " ", "08.60", 1, false},
        // Typing the separator: the one just passed is taken, an earlier one jumps ahead.
        EditCase{"PointJumpsToDecimals", Hours, "", 0, 0, "8.", "8_.__", 3, true},
        EditCase{"PointJustPassed", Hours, "", 0, 0, "08.6", "08.6_", 4, true},
        EditCase{"ClockSeparators", Clock, "", 0, 0, "12:30:00", "12:30:00", 8, true},
        // Backspace and Delete empty one position in place.
        EditCase{"BackspaceOverPoint", Hours, "08.60", 3, 0, "\b", "0_.60", 1, true},
        EditCase{"BackspaceTwice", Hours, "08.60", 5, 0, "\b\b", "08.__", 3, true},
        EditCase{"BackspaceAtStart", Hours, "08.60", 0, 0, "\b", "08.60", 0, false},
        EditCase{"DeleteSkipsPoint", Hours, "08.60", 2, 0, "\x7f", "08._0", 3, true},
        EditCase{"DeleteThenRetype", Hours, "08.60", 1, 0,
                 "\x7f"
                 "9",
                 "09.60", 3, true},
        EditCase{"DeleteAtEnd", Hours, "08.60", 5, 0, "\x7f", "08.60", 5, false},
        // A selection is emptied, by typing only when the character is taken.
        EditCase{"TypeOverSelection", Hours, "08.60", 0, 5, "1", "1_.__", 1, true},
        EditCase{"RefusedKeepsSelection", Hours, "08.60", 0, 5, "x", "08.60", 0, false},
        EditCase{"BackspaceSelection", Hours, "08.60", 1, 3, "\b", "0_._0", 1, true},
        EditCase{"DeleteSelection", Hours, "08.60", 0, 2, "\x7f", "__.60", 0, true},
        // Other classes.
        EditCase{"SignPosition", "#0;1;_", "", 0, 0, "-5", "-5", 2, true},
        EditCase{"LetterPosition", "LL;1;_", "", 0, 0, "a1", "a_", 1, false},
        EditCase{"AlphaNum", "AA;1;_", "", 0, 0, "a1", "a1", 2, true},
        EditCase{"AnyChar", "CC;1;_", "", 0, 0, "%!", "%!", 2, true},
        EditCase{"CaseConversion", ">ll<L<>l;1;_", "", 0, 0, "abCd", "ABcd", 4, true},
        EditCase{"EscapedLiterals", "\\9\\L0;1;_", "", 0, 0, "5", "9L5", 3, true}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST(EditMask, PasteTypesUntilTheFirstRefusal) {
    TEditMask mask(Hours);
    mask.SetText("");
    int cursor = 0;
    EXPECT_TRUE(mask.TypeText("08.60", cursor));
    EXPECT_EQ(mask.EditText(), "08.60");

    cursor = 0;
    EXPECT_FALSE(mask.TypeText("1a2", cursor, 5));
    EXPECT_EQ(mask.EditText(), "1_.__");
    EXPECT_EQ(cursor, 1);
}

TEST(EditMask, EditTextRoundTrips) {
    TEditMask mask(Hours);
    mask.SetText("-2.00");
    std::string shown = mask.EditText();
    mask.SetText("");
    mask.SetEditText(shown);
    EXPECT_EQ(mask.EditText(), "-2.00");
    EXPECT_EQ(mask.Text(), "-2.00");
}

// ---- Completeness --------------------------------------------------------------------------------------

TEST(EditMask, CompleteWhenEveryRequiredPositionIsFilled) {
    struct Case {
        const char* mask;
        const char* text;
        bool complete;
    };
    const Case cases[] = {
        {Hours, "08.60", true}, {Hours, "8.60", true},    {Hours, "", false},
        {Hours, "08.6", false}, {Hours, "0 .60", false},  {Pay, "00.00", false},
        {Pay, "12.345", true},  {Clock, "4:36:00", true}, {"99;1;_", "", true},
    };
    for (const Case& c : cases) {
        TEditMask mask(c.mask);
        mask.SetText(c.text);
        EXPECT_EQ(mask.IsComplete(), c.complete) << c.mask << " \"" << c.text << '"';
    }
}

} // namespace
