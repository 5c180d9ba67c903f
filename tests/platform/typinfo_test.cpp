// Published property values as the property grid shows them and takes them back.

#include <gtest/gtest.h>

#include "platform/forms/TypInfo.h"

// Checks that text typed for a property is read into the expected value and written back in its
// standard spelling, or refused with a message that names the property. Info builds each
// descriptor by hand; ParsePropValue reads text against it and PropValueText turns the value back
// into text, so one table row covers both directions. The second test calls the number, colour,
// name and identifier helpers directly.
PUBLISHED_ENUM(TProbeKind, std::uint8_t,
               pkFirst, // a comment stays out of the names
               pkSecond);

namespace {

TPropInfo Info(TPropKind kind, std::vector<std::string> names = {}) {
    TPropInfo info;
    // The refusal messages quote this name, so the expected errors in the table end in or mention
    // P.
    info.Name = "P";
    info.Kind = kind;
    info.Names = std::move(names);
    // Only colours get their identifiers here; an integer property that has named values, such as
    // the cursor below, is given them by its test.
    if (kind == TPropKind::Color)
        info.Idents = ColorIdents();
    return info;
}

TEST(PropertyText, TakesBackWhatItShowsAndRefusesWhatDoesNotFit) {
    TPropInfo color = Info(TPropKind::Color);
    TPropInfo small = Info(TPropKind::Integer);
    // Both limits are inclusive: "-1" and "$A" (10) are taken, 11 is refused.
    small.Min = -1;
    small.Max = 10;
    TPropInfo cursor = Info(TPropKind::Integer);
    cursor.Idents = CursorIdents();
    const TPropInfo boolean = Info(TPropKind::Boolean, {"False", "True"});
    const TPropInfo style = Info(TPropKind::Enumeration, {"bsClassic", "bsImproved"});
    // A name's position is its bit in the ordinal: fsBold is 1 and fsUnderline is 4, so the two
    // together read as 5.
    const TPropInfo styles = Info(TPropKind::Set, {"fsBold", "fsItalic", "fsUnderline"});
    const TPropInfo event = Info(TPropKind::Event);
    struct {
        const TPropInfo* info;
        const char* typed;
        // Signed, so the system colour 0x8000000F is expected as a negative number, hence the
        // casts to int32_t.
        std::int64_t ordinal; // the value read
        const char* shown;    // as shown again; nullptr where the text is refused
        const char* error = "";
    } cases[] = {
        {&color, "clBtnFace", std::int32_t(0x8000000F), "clBtnFace"},
        {&color, " clbtnface ", std::int32_t(0x8000000F), "clBtnFace"},
        {&color, "$00123456", 0x123456, "$00123456"},
        {&color, "255", 255, "clRed"},
        {&color, "256", 256, "$00000100"},
        {&color, "0", 0, "clBlack"},
        {&color, "grey", 0, nullptr, "\"grey\" is not a colour for P"},
        {&small, "-1", -1, "-1"},
        {&small, "$A", 10, "10"},
        {&small, "11", 0, nullptr, "11 is out of range for P (-1 to 10)"},
        {&small, "ten", 0, nullptr, "\"ten\" is not a whole number for P"},
        {&cursor, "crDrag", -12, "crDrag"},
        {&boolean, "true", 1, "True"},
        {&boolean, "yes", 0, nullptr, "\"yes\" is not a value of P: use one of False, True"},
        {&style, "bsImproved", 1, "bsImproved"},
        {&styles, "[fsBold, fsUnderline]", 5, "[fsBold,fsUnderline]"},
        {&styles, "fsItalic", 2, "[fsItalic]"},
        {&styles, "[]", 0, "[]"},
        {&styles, "[fsBolt]", 0, nullptr, "\"fsBolt\" is not an element of P"},
    };
    for (const auto& c : cases) {
        // A refused row leaves its ordinal unused, since there is no value to compare.
        if (!c.shown) {
            try {
                ParsePropValue(*c.info, c.typed);
                ADD_FAILURE() << "took " << c.typed;
            } catch (const Exception& e) {
                // Looks for a part of the message, so wording around the expected text may change
                // freely.
                EXPECT_NE(e.Message().find(c.error), std::string::npos) << e.Message();
            }
            continue;
        }
        const TPropValue value = ParsePropValue(*c.info, c.typed);
        EXPECT_EQ(value.Ordinal, c.ordinal) << c.typed;
        EXPECT_EQ(PropValueText(*c.info, value), c.shown) << c.typed;
    }
    // An event's value is the handler's name, held in Text rather than Ordinal; an empty name is
    // accepted.
    EXPECT_EQ(ParsePropValue(event, "Button1Click").Text, "Button1Click");
    EXPECT_EQ(ParsePropValue(event, "").Text, "");
    EXPECT_THROW(ParsePropValue(event, "1st click"), Exception);
}

// The grammar the form-file reader and the property grid share, and the names they compare with.
TEST(ValueGrammar, NumbersColoursNamesAndIdentifiers) {
    const struct {
        const char* text;
        std::optional<std::int64_t> number;
    } numbers[] = {
        {"12", 12},
        {"-$10", -16},
        {"+7", 7},
        {"$FFFFFFFF", 4294967295},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"-", {}},
        {"$", {}},
        {"1x", {}},
        {"--1", {}},
        {" 1", {}},
        {"0x10", {}},
        {"", {}},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(NumberOfText(c.text), c.number) << c.text;
    // Accepts signed and unsigned 32-bit spellings alike: 4294967295 is $FFFFFFFF, the same bits
    // as -1. One step past either end gives no colour.
    EXPECT_EQ(ColorOfNumber(4294967295), -1);
    EXPECT_EQ(ColorOfNumber(0x80000000), std::int32_t(0x80000000));
    EXPECT_EQ(ColorOfNumber(-2147483648), std::int32_t(0x80000000));
    EXPECT_EQ(ColorOfNumber(4294967296), std::nullopt);
    EXPECT_EQ(ColorOfNumber(-2147483649), std::nullopt);

    EXPECT_TRUE(SameText("clBtnFace", "CLBTNFACE"));
    // The explicit length keeps the embedded zero; a comparison that stopped there would find the
    // two equal.
    EXPECT_FALSE(SameText("ab", std::string("ab\0c", 4)));
    EXPECT_FALSE(SameText("\xC3\xA9", "\xC3\x89")); // only ASCII letters fold
    for (const char* name : {"_a1", "Form1", "a"})
        EXPECT_TRUE(IsValidIdent(name)) << name;
    for (const char* name : {"", "1a", "a-b", "caf\xC3\xA9", "a b"})
        EXPECT_FALSE(IsValidIdent(name)) << name;
    // Any value of the type yields the whole list, in declaration order.
    EXPECT_EQ(EnumNames(pkSecond), (std::vector<std::string>{"pkFirst", "pkSecond"}));
}

} // namespace
