/*
 * Checks the canvas's focus rectangle and text drawing pixel by pixel. Most text tests draw the
 * same thing twice: DrawText on one bitmap, and on a twin the plain TextOut or TextRect calls that
 * should give the same picture, at positions the test works out from measured text sizes. Nothing
 * depends on stored images, so the tests hold for whatever font the machine supplies. The last
 * test compares the canvas with itself, writing the same texts a second time in reverse order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "tests/Pictures.h"

namespace {

// '.' white, '#' anything else.
std::vector<std::string> Picture(const TBitmap& bitmap) {
    return Letters(bitmap, {{clWhite, '.'}}, '#');
}

// ---- Focus rectangle -------------------------------------------------------------------------------

TEST(FocusRect, InvertsEveryOtherPixelOfTheOutline) {
    TBitmap bmp(8, 6);
    // Right and bottom are excluded, so the outline runs over columns 1 to 6 and rows 1 to 4. The
    // pixels inverted are those whose x + y is even: 1,1 and 3,1 on the top edge, then 6,2 on the
    // right one.
    bmp.Canvas()->DrawFocusRect(Rect(1, 1, 7, 5));
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"........", ".#.#.#..", "......#.", ".#......",
                                                      "..#.#.#.", "........"}));
    // Inversion, not a colour: the classic face turns into its complement.
    UseClassicSystemColors();
    TBitmap face(3, 3);
    face.Canvas()->Brush()->SetColor(clBtnFace);
    face.Canvas()->FillRect(Rect(0, 0, 3, 3));
    face.Canvas()->Brush()->SetColor(clRed); // the brush plays no part
    face.Canvas()->DrawFocusRect(Rect(0, 0, 3, 3));
    // The classic face is 192 in each channel, and 255 - 192 = 63. The neighbour at 1,0 has an odd
    // sum and keeps its colour.
    EXPECT_EQ(face.Canvas()->Pixels(0, 0), RGB(63, 63, 63));
    EXPECT_EQ(face.Canvas()->Pixels(1, 0), RGB(192, 192, 192));
    EXPECT_EQ(face.Canvas()->Pixels(1, 1), RGB(192, 192, 192)) << "the inside stays";
}

// Inverting twice restores any colour, which is how a focus rectangle is taken away again. The
// rectangles include ones a single pixel wide or high, where opposite edges fall together, ones
// reaching past the bitmap, an empty one and one with its sides reversed.
TEST(FocusRect, DrawnTwiceLeavesThePictureUnchanged) {
    const TRect rects[] = {Rect(1, 1, 9, 7),   Rect(2, 3, 3, 6),   Rect(2, 3, 7, 4),
                           Rect(-3, -2, 5, 4), Rect(6, 4, 14, 12), Rect(0, 0, 10, 8),
                           Rect(5, 5, 2, 2),   Rect(4, 4, 4, 4),   Rect(3, 3, 5, 5)};
    TBitmap before(10, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            before.Canvas()->SetPixels(x, y, RGB(x * 25, y * 30, (x * y) % 256));
    for (const TRect& r : rects) {
        TBitmap bmp;
        bmp.Assign(before);
        bmp.Canvas()->DrawFocusRect(r);
        bmp.Canvas()->DrawFocusRect(r);
        EXPECT_TRUE(SamePixels(bmp, before)) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    }
}

// ---- DrawText --------------------------------------------------------------------------------------

class DrawTextTest : public ::testing::Test {
protected:
    // Both canvases of a test: DrawText on one, the expectation by TextOut or TextRect on the other.
    void Prepare(TBitmap& b) {
        // Brings a bitmap back to a blank white sheet with the same font. The loops below call
        // SetUp again for each case, so everything a case may have changed has to be set here, the
        // brush style included, as some cases leave it clear.
        b.SetSize(120, 40);
        TCanvas* c = b.Canvas();
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clWhite);
        c->FillRect(Rect(0, 0, 120, 40));
        c->Font()->SetName("Arial");
        c->Font()->SetHeight(-13);
        c->Font()->SetStyle(fsBold);
        c->Font()->SetColor(clBlack);
    }
    void SetUp() override {
        Prepare(drawn);
        Prepare(expected);
    }
    TBitmap drawn, expected;
    // Taken once, before the bitmaps get their size, and used throughout the tests. They must stay
    // below the bitmaps they point into, because members are initialised in the order of
    // declaration.
    TCanvas* d = drawn.Canvas();
    TCanvas* e = expected.Canvas();
};

TEST_F(DrawTextTest, AlignsTheTextInItsRectangleAndClipsToIt) {
    const unsigned one = DT_SINGLELINE;
    struct Case {
        const char* name;
        TRect rect;
        unsigned format;
        std::string text;
    } cases[] = {
        {"left, top", Rect(10, 5, 110, 35), one, "Wing"},
        {"centred", Rect(10, 5, 110, 35), one | DT_CENTER | DT_VCENTER, "Wing"},
        {"right, bottom", Rect(10, 5, 110, 35), one | DT_RIGHT | DT_BOTTOM, "Wing"},
        {"odd room", Rect(11, 6, 110, 35), one | DT_CENTER | DT_VCENTER, "Wing"},
        {"wider than its rectangle", Rect(40, 12, 60, 20), one | DT_CENTER | DT_VCENTER, "WWWWWW"},
        {"lines", Rect(10, 2, 110, 38), DT_LEFT, "ab\ncd"},
    };
    for (const Case& k : cases) {
        SetUp();
        // Measures the first line only. Without a line break find gives npos, and substr then
        // returns the whole text.
        const TSize size = e->TextExtent(k.text.substr(0, k.text.find('\n')));
        int x = k.rect.Left, y = k.rect.Top;
        // Works out the top left corner the text should get. In "odd room" the rectangle is 99 by
        // 29, so the halving drops a remainder for some text sizes. In "wider than its rectangle"
        // the room is negative: a text 70 wide in 20 gives -50 / 2 = -25, so it starts left of the
        // rectangle and is cut on both sides.
        if (k.format & DT_CENTER)
            x = k.rect.Left + (k.rect.Width() - size.cx) / 2;
        if (k.format & DT_RIGHT)
            x = k.rect.Right - size.cx;
        if (k.format & DT_VCENTER)
            y = k.rect.Top + (k.rect.Height() - size.cy) / 2;
        if (k.format & DT_BOTTOM)
            y = k.rect.Bottom - size.cy;
        // DrawText takes the rectangle by reference and writes to it when measuring, so it gets a
        // copy that can be compared with the original afterwards.
        TRect r = k.rect;
        const int height = d->DrawText(k.text, r, k.format);
        // The same text by TextRect, clipped to the rectangle; its box alone takes the brush.
        e->Brush()->SetStyle(bsClear);
        if (k.text == "ab\ncd") {
            e->TextRect(k.rect, x, y, "ab");
            e->TextRect(k.rect, x, y + size.cy, "cd");
        } else {
            e->TextRect(k.rect, x, y, k.text);
        }
        EXPECT_TRUE(SamePixels(drawn, expected)) << k.name;
        // The result is the height of the text, not of the rectangle: two line heights for
        // "ab\ncd" and one for the rest, also where the text is clipped.
        EXPECT_EQ(height, k.text == "ab\ncd" ? 2 * size.cy : size.cy) << k.name;
        EXPECT_EQ(r, k.rect) << k.name << ": the rectangle is left as it was";
    }
}

TEST_F(DrawTextTest, TheTextBoxTakesTheBrushUnlessItIsClear) {
    d->Brush()->SetColor(clBlue);
    TRect r = Rect(10, 5, 110, 35);
    d->DrawText("Wing", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const TSize size = d->TextExtent("Wing");
    // Only Left and Top are used; the far edges come from size. The rectangle is 100 by 30, so a
    // text 34 wide would start at 10 + 33 = 43.
    const TRect box = Rect(10 + (100 - size.cx) / 2, 5 + (30 - size.cy) / 2, 0, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool inBox =
                x >= box.Left && x < box.Left + size.cx && y >= box.Top && y < box.Top + size.cy;
            // Inside the box there is nothing but brush and text colour, so the glyphs have no
            // blended edges. Outside it the sheet stays white, even within the rectangle passed to
            // DrawText.
            const TColor p = d->Pixels(x, y);
            if (inBox)
                ASSERT_TRUE(p == clBlue || p == clBlack) << x << "," << y;
            else
                ASSERT_EQ(p, clWhite) << x << "," << y;
        }
}

// Pairs are read from the left: in "A&&&B" the first two show one ampersand and the third marks
// the B. A mark with nothing after it, as in "End&", vanishes, and DT_NOPREFIX shows the ampersand
// as it is.
TEST_F(DrawTextTest, AmpersandUnderlinesTheNextCharacterAndTwoShowOne) {
    const struct {
        std::string text, shown;
        unsigned extra;
        const char* underlined; // the shown character that carries the line, or nothing
    } cases[] = {
        {"&File", "File", 0, "F"}, {"Fi&le", "File", 0, "l"},           {"A&&B", "A&B", 0, ""},
        {"A&&&B", "A&B", 0, "B"},  {"&File", "&File", DT_NOPREFIX, ""}, {"End&", "End", 0, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        SetUp();
        TRect r = Rect(5, 5, 115, 35);
        d->DrawText(k.text, r, DT_SINGLELINE | DT_LEFT | k.extra);
        e->TextOut(5, 5, k.shown);
        std::set<std::pair<int, int>> extra; // what DrawText has beyond the plain text
        for (auto [x, y] : PixelsOf(drawn, clBlack))
            if (e->Pixels(x, y) != clBlack)
                extra.insert({x, y});
        // The other direction: each black pixel of the plain text must be in the drawn one too, so
        // the underline is the only difference allowed.
        for (auto [x, y] : PixelsOf(expected, clBlack))
            EXPECT_EQ(d->Pixels(x, y), clBlack) << k.text << " at " << x << "," << y;
        if (*k.underlined == 0) {
            EXPECT_TRUE(extra.empty()) << k.text;
            continue;
        }
        // The line runs under exactly the marked character, below the text's baseline.
        const std::string before = k.shown.substr(0, k.shown.find(k.underlined));
        // Width of the text before the mark, then of the marked character: for "Fi&le" the line
        // starts after "Fi" and is as wide as "l". right is one past the last column.
        const int left = 5 + e->TextWidth(before), right = left + e->TextWidth(k.underlined);
        std::set<int> columns, rows;
        for (auto [x, y] : extra) {
            columns.insert(x);
            rows.insert(y);
        }
        // The sets would be empty as well, and reading the first element of an empty set is
        // undefined, so the case ends here with a failure.
        if (extra.empty()) {
            ADD_FAILURE() << "nothing underlined";
            continue;
        }
        // Sets are sorted, so the first and last elements are the outermost columns and rows of
        // the line.
        EXPECT_EQ(*columns.begin(), left) << k.text;
        EXPECT_EQ(*columns.rbegin(), right - 1) << k.text;
        EXPECT_GE(*rows.begin(), 5 + e->TextHeight("X") / 2) << k.text;
        EXPECT_LT(*rows.rbegin(), 5 + e->TextHeight("X")) << k.text;
    }
}

TEST_F(DrawTextTest, TabsStopEveryEightAverageCharacterWidths) {
    // DT_CALCRECT draws nothing and writes the text's size into the rectangle, so a lone tab
    // measures the distance to the first stop.
    TRect measure = Rect(0, 0, 0, 0);
    d->DrawText("\t", measure, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    const int stop = measure.Right;
    // The average character width is not known here, so the stop is only bounded: wider than five
    // "a" and narrower than nine "W". The lower bound also makes sure that "aaa" ends before the
    // first stop in the cases below.
    EXPECT_GT(stop, d->TextWidth("aaaaa"));
    EXPECT_LT(stop, d->TextWidth("WWWWWWWWW"));
    EXPECT_TRUE(PixelsOf(drawn, clBlack).empty()) << "measuring draws nothing";

    const struct {
        std::string text, before, after;
        int afterAt;
    } cases[] = {
        {"a\tb", "a", "b", stop},
        {"aaa\tb", "aaa", "b", stop},
        {"\tb", "", "b", stop},
        {"a\t\tb", "a", "b", 2 * stop},
    };
    for (const auto& k : cases) {
        SetUp();
        TRect r = Rect(0, 0, 120, 40);
        d->DrawText(k.text, r, DT_SINGLELINE | DT_EXPANDTABS);
        // Keeps the second TextOut from painting its box over the first text.
        e->Brush()->SetStyle(bsClear);
        e->TextOut(0, 0, k.before);
        e->TextOut(k.afterAt, 0, k.after);
        EXPECT_TRUE(SamePixels(drawn, expected)) << k.text;
    }
    TRect r = Rect(0, 0, 0, 0);
    d->DrawText("ab\tc", r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    // "ab" ends before the first stop, so "c" starts exactly there, and the width is the stop plus
    // "c". The height is one line.
    EXPECT_EQ(r, Rect(0, 0, stop + d->TextWidth("c"), d->TextHeight("c")));
}

// ---- Texts written again ---------------------------------------------------------------------------

bool SameDevicePixels(const TBitmap& a, const TBitmap& b) {
    // Compares the pixels really stored, not the logical ones: 60 by 24 at ratio 2 is 120 by 48.
    // Sizes are compared first so that no pixel is read outside the smaller bitmap.
    if (a.DeviceWidth() != b.DeviceWidth() || a.DeviceHeight() != b.DeviceHeight())
        return false;
    for (int y = 0; y < a.DeviceHeight(); ++y)
        for (int x = 0; x < a.DeviceWidth(); ++x)
            if (a.DevicePixel(x, y) != b.DevicePixel(x, y))
                return false;
    return true;
}

// A text's layout and glyphs are kept by font once written: written again, after others, it shows the
// same pixels as the first time, whole or clipped; a text in another face, size, style or pixel ratio
// keeps its own.
TEST(TextWrittenAgain, ShowsWhatItShowedTheFirstTime) {
    struct Look {
        std::string face;
        int height;
        TFontStyles style;
        double ratio;
    };
    // Each look differs from the first in one thing only: style, height, face or ratio. The four
    // at ratio 1 must stay in front, because the last check takes them by index.
    const Look looks[] = {{"Arial", -11, 0, 1},       {"Arial", -11, fsBold, 1}, {"Arial", -16, 0, 1},
                          {"Courier New", -11, 0, 1}, {"Arial", -11, 0, 2},      {"Arial", -11, 0, 1.5}};
    const std::string texts[] = {"Item 0", "Wg&"};
    std::vector<int> widths;
    auto write = [&](const Look& look, const std::string& text, bool clipped) {
        TBitmap b;
        b.SetSize(60, 24, look.ratio);
        TCanvas* c = b.Canvas();
        c->Brush()->SetColor(clWhite);
        c->FillRect(Rect(0, 0, 60, 24));
        c->Font()->SetName(look.face);
        c->Font()->SetHeight(look.height);
        c->Font()->SetStyle(look.style);
        c->Font()->SetColor(clBlack);
        c->Brush()->SetStyle(bsClear);
        // Records the width of each write in call order, so that measuring is compared between the
        // passes as well as drawing.
        widths.push_back(c->TextWidth(text));
        if (clipped)
            c->TextRect(Rect(4, 5, 20, 12), 3, 2, text);
        else
            c->TextOut(3, 2, text);
        return b;
    };
    std::vector<TBitmap> first;
    for (const Look& look : looks)
        for (const std::string& text : texts)
            for (bool clipped : {false, true})
                first.push_back(write(look, text, clipped));
    // Takes the first pass's widths and leaves the list empty for the second.
    const std::vector<int> firstWidths = std::exchange(widths, {});
    std::size_t i = first.size();
    for (auto look = std::rbegin(looks); look != std::rend(looks); ++look)
        for (auto text = std::rbegin(texts); text != std::rend(texts); ++text)
            for (bool clipped : {true, false}) {
                // The first pass made 6 looks * 2 texts * 2 ways = 24 pictures. All three loops
                // run backwards here, so counting down from 24 meets the picture made with the
                // same look, text and clipping.
                --i;
                EXPECT_TRUE(SameDevicePixels(write(*look, *text, clipped), first[i]))
                    << look->face << " " << look->height << " " << look->style << " @" << look->ratio << " "
                    << *text << (clipped ? " clipped" : "");
            }
    // The second pass recorded its widths in reverse, so they are read from the back. The check
    // after this one takes every fourth picture, each look's unclipped "Item 0"; without it, a
    // canvas that ignored the font would pass.
    EXPECT_EQ(std::vector<int>(widths.rbegin(), widths.rend()), firstWidths);
    // The looks at ratio 1 write "Item 0" each its own way.
    for (std::size_t a = 0; a < 4; ++a)
        for (std::size_t b = a + 1; b < 4; ++b)
            EXPECT_FALSE(SameDevicePixels(first[a * 4], first[b * 4])) << a << " and " << b;
}

} // namespace
