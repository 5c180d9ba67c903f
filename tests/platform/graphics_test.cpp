/*
 * Draws on small bitmaps and compares the result pixel by pixel, mostly as strings with one letter
 * per pixel, so a failed test prints both pictures. Tests built on the fixture start from a white
 * 8 by 6 bitmap and draw through its canvas; the others make bitmaps of their own. Pen, brush,
 * font and copy mode stay set on a canvas from one call to the next, so the order in which a test
 * sets them matters. The table of system colours is shared by the whole process, and the tests
 * that depend on it reset it first.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Icon.h"
#include "platform/runtime/Exception.h"
#include "tests/Pictures.h"

namespace {

// '.' white, '#' black, 'r' red, 'b' blue, 'n' navy; '?' anything else.
std::vector<std::string> Picture(const TBitmap& bitmap) {
    // A colour that is not in this list shows as '?', so a blended or wrongly resolved colour
    // fails the comparison instead of passing for a near neighbour.
    return Letters(bitmap, {{clWhite, '.'}, {clBlack, '#'}, {clRed, 'r'}, {clBlue, 'b'}, {clNavy, 'n'}});
}

// GoogleTest builds a new fixture object for each test, so neither pixels nor pen, brush and copy
// mode carry over from one test to another.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseClassicSystemColors();
        Fill(clWhite);
    }
    // Paints through the brush and leaves it holding this colour. A test that calls Fill halfway
    // must set its own brush colour again afterwards, while the pen keeps whatever it had.
    void Fill(TColor colour) {
        c->Brush()->SetColor(colour);
        c->FillRect(Rect(0, 0, bmp.Width(), bmp.Height()));
    }
    // Must stay declared before the canvas pointer: members are initialised in the order of
    // declaration, and the pointer is taken from this bitmap.
    TBitmap bmp{8, 6};
    TCanvas* c = bmp.Canvas();
};

// ---- Lines -----------------------------------------------------------------------------------------

struct LineCase {
    TPoint from, to;
    std::vector<std::string> picture;
};

// Going from (1,1) to (5,1) paints columns 1 to 4, and the way back paints 5 to 2, so the same two
// points give different pixels in each direction. A line from a point to itself paints nothing.
TEST_F(CanvasTest, LinesCoverTheStartAndLeaveOutTheEndPoint) {
    const LineCase cases[] = {
        {{1, 1}, {5, 1}, {"........", ".####...", "........", "........", "........", "........"}},
        {{5, 1}, {1, 1}, {"........", "..####..", "........", "........", "........", "........"}},
        {{2, 4}, {2, 0}, {"........", "..#.....", "..#.....", "..#.....", "..#.....", "........"}},
        {{0, 0}, {4, 4}, {"#.......", ".#......", "..#.....", "...#....", "........", "........"}},
        {{6, 0}, {2, 4}, {"......#.", ".....#..", "....#...", "...#....", "........", "........"}},
        {{3, 3}, {3, 3}, {"........", "........", "........", "........", "........", "........"}},
    };
    for (const LineCase& lc : cases) {
        Fill(clWhite);
        c->MoveTo(lc.from.X, lc.from.Y);
        c->LineTo(lc.to.X, lc.to.Y);
        EXPECT_EQ(Picture(bmp), lc.picture)
            << lc.from.X << "," << lc.from.Y << " -> " << lc.to.X << "," << lc.to.Y;
        // The pen rests on the end point although that pixel was left unpainted; the next LineTo
        // starts by painting it.
        EXPECT_EQ(c->PenPos(), lc.to);
    }
}

TEST(CanvasLines, EveryOctantGivesAConnectedLineCloseToTheIdealOne) {
    // End points around the centre (10,10), none equal to it, so the longer of the two distances
    // is at least 1 and the divisions below are defined.
    const TPoint ends[] = {{16, 12}, {12, 16}, {8, 16},  {4, 12}, {4, 8},  {8, 4},
                           {12, 4},  {16, 8},  {20, 13}, {0, 7},  {9, 20}, {11, 0}};
    for (TPoint end : ends) {
        TBitmap bmp(21, 21);
        TCanvas* c = bmp.Canvas();
        c->MoveTo(10, 10);
        c->LineTo(end.X, end.Y);
        // With the end point left out, a line has as many pixels as its longer distance. To
        // (16,12) the distances are 6 and 2, so 6 pixels are expected, in columns 10 to 15.
        const int dx = end.X - 10, dy = end.Y - 10, n = std::max(std::abs(dx), std::abs(dy));
        auto drawn = PixelsOf(bmp, clBlack);
        SCOPED_TRACE(::testing::Message() << "to " << end.X << "," << end.Y);
        EXPECT_EQ(int(drawn.size()), n);
        std::set<int> steps; // one pixel per step along the major axis: no gaps, no doubles
        // Collects the coordinate along the longer axis. Since the number of pixels is also n, n
        // different values mean exactly one pixel for each step.
        for (auto [x, y] : drawn)
            steps.insert(std::abs(dx) >= std::abs(dy) ? x : y);
        EXPECT_EQ(int(steps.size()), n);
        EXPECT_TRUE(drawn.count({10, 10}));
        EXPECT_FALSE(drawn.count({end.X, end.Y}));
        for (auto [x, y] : drawn) {
            // Within half a pixel of the ideal line across its minor axis.
            double t = std::abs(dx) >= std::abs(dy) ? double(x - 10) / dx : double(y - 10) / dy;
            // To (16,12), the pixel in column 13 has t = 3/6 = 0.5, so the ideal row is 10 + 0.5 *
            // 2 = 11. The drawn row may differ from that by half a pixel at most, which leaves
            // either neighbour open where the ideal falls midway.
            double ideal = std::abs(dx) >= std::abs(dy) ? 10 + t * dy : 10 + t * dx;
            EXPECT_LE(std::abs((std::abs(dx) >= std::abs(dy) ? y : x) - ideal), 0.5) << x << "," << y;
            EXPECT_GE(t, 0.0);
            EXPECT_LT(t, 1.0);
        }
    }
}

TEST_F(CanvasTest, LineToContinuesFromThePenAndPolylineClosesWithoutGaps) {
    c->MoveTo(1, 1);
    c->LineTo(5, 1);
    // The corner (5,1) was left out by the black line and is the first pixel of the next one, so
    // it comes out red.
    c->Pen()->SetColor(clRed);
    c->LineTo(5, 4);
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"........", ".####r..", ".....r..", ".....r..",
                                                      "........", "........"}));
    Fill(clWhite);
    c->Pen()->SetColor(clBlack);
    // Each segment paints the corner the one before it left out, and the last one ends on (1,1),
    // which the first has already painted. That is why the closed outline has no hole.
    c->Polyline({{1, 1}, {5, 1}, {5, 4}, {1, 4}, {1, 1}});
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"........", ".#####..", ".#...#..", ".#...#..",
                                                      ".#####..", "........"}));
    EXPECT_EQ(c->PenPos(), Point(1, 1));
}

TEST_F(CanvasTest, PenModesCombineWithThePixelsBeneath) {
    // White over white gives 0xFFFFFF xor 0xFFFFFF = 0, which is black; the second pass gives 0
    // xor 0xFFFFFF, white again. The line to x = 8 covers all 8 columns because its end is left
    // out.
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(clWhite);
    c->MoveTo(0, 2);
    c->LineTo(8, 2);
    EXPECT_EQ(PixelsOf(bmp, clBlack).size(), 8u);
    c->MoveTo(0, 2);
    c->LineTo(8, 2);
    EXPECT_TRUE(PixelsOf(bmp, clBlack).empty()) << "drawing twice with an inverting pen restores";

    // This mode inverts what lies beneath and does not use the pen colour. It turns (0,0) and
    // (1,0) black, and those are the two black pixels counted at the end of the test.
    c->Pen()->SetMode(pmNot);
    c->MoveTo(0, 0);
    c->LineTo(2, 0);
    EXPECT_EQ(c->Pixels(1, 0), clBlack);
    c->Pen()->SetStyle(psClear);
    c->Pen()->SetMode(pmCopy);
    c->MoveTo(0, 5);
    c->LineTo(8, 5);
    EXPECT_TRUE(PixelsOf(bmp, clBlack).size() == 2u) << "a clear pen draws nothing";
    // The pen position moves with LineTo even when the style paints nothing.
    EXPECT_EQ(c->PenPos(), Point(8, 5));
}

// ---- Rectangles ------------------------------------------------------------------------------------

TEST_F(CanvasTest, RectangleIsHalfOpenWithPenOutlineAndBrushInside) {
    c->Brush()->SetColor(clRed);
    // Covers columns 1 to 5 and rows 1 to 4. The outline takes the outer ring of these, which
    // leaves 3 by 2 pixels for the brush.
    c->Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"........", ".#####..", ".#rrr#..", ".#rrr#..",
                                                      ".#####..", "........"}));
    Fill(clWhite);
    c->Brush()->SetColor(clRed);
    // Set after Fill, which needs a brush that paints. With a clear brush the inside keeps the
    // white beneath it.
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(6, 5, 1, 1); // given inverted, drawn the same
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"........", ".#####..", ".#...#..", ".#...#..",
                                                      ".#####..", "........"}));
}

TEST_F(CanvasTest, FillAndFrameUseTheBrushAndEmptyOrInvertedRectsPaintNothing) {
    c->Brush()->SetColor(clRed);
    c->FillRect(Rect(1, 1, 4, 3));
    c->Brush()->SetColor(clBlue);
    // Spans columns 3 to 6 and rows 2 to 5, one pixel thick, in the brush colour and not the
    // pen's. It is drawn after the fill, so the shared pixel (3,2) ends up blue.
    c->FrameRect(Rect(3, 2, 7, 6));
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"........", ".rrr....", ".rrbbbb.", "...b..b.",
                                                      "...b..b.", "...bbbb."}));

    // In order: inverted both ways, no width, no height, and inverted from left to right only.
    // Rectangle accepts swapped corners; FillRect and FrameRect treat them as empty.
    const TRect nothing[] = {Rect(5, 5, 2, 2), Rect(2, 1, 2, 5), Rect(1, 3, 6, 3), Rect(6, 1, 2, 5)};
    for (const TRect& r : nothing) {
        Fill(clWhite);
        // Needed in each round because Fill has just left the brush white, and white on white
        // would hide a wrongly painted pixel.
        c->Brush()->SetColor(clBlack);
        c->FrameRect(r);
        c->FillRect(r);
        EXPECT_TRUE(PixelsOf(bmp, clBlack).empty())
            << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    }

    Fill(clWhite);
    c->Brush()->SetColor(clBlack);
    c->Brush()->SetStyle(bsClear);
    c->FillRect(Rect(0, 0, 8, 6));
    c->FrameRect(Rect(0, 0, 8, 6));
    EXPECT_TRUE(PixelsOf(bmp, clBlack).empty()) << "a clear brush paints nothing";
}

// ---- Clipping --------------------------------------------------------------------------------------

TEST_F(CanvasTest, DrawingIsClippedAtEveryEdge) {
    // A frame hanging over the top-left edge leaves its right and bottom sides; one over the bottom-right
    // edge its left and top sides.
    c->Brush()->SetColor(clBlack);
    // The right side falls on column 6 and the bottom on row 4; the other two sides lie at -1.
    c->FrameRect(Rect(-1, -1, 7, 5));
    c->Brush()->SetColor(clRed);
    // The left side falls on column 2 and the top on row 2, while the right side at column 8 and
    // the bottom at row 6 are just outside. Drawn second, it turns the crossings (6,2) and (2,4)
    // red.
    c->FrameRect(Rect(2, 2, 9, 7));
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"......#.", "......#.", "..rrrrrr", "..r...#.",
                                                      "##r####.", "..r....."}));

    Fill(clWhite);
    // The ends lie far outside, so the part inside has to come out whole and in its place after
    // clipping.
    c->MoveTo(-100000, 3);
    c->LineTo(100000, 3);
    c->MoveTo(4, -100000);
    c->LineTo(4, 100000);
    // Enters the bitmap at (0,0) and leaves it after (5,5). Clipping must not shift the slope, so
    // the visible pixels are those with equal coordinates.
    c->MoveTo(-3, -3);
    c->LineTo(11, 11);
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"#...#...", ".#..#...", "..#.#...", "########",
                                                      "....#...", "....##.."}));

    c->SetPixels(-1, 0, clRed);
    c->SetPixels(8, 0, clRed);
    c->SetPixels(0, 6, clRed);
    EXPECT_TRUE(PixelsOf(bmp, clRed).empty());
    // Reading outside the bitmap gives -1, which no RGB colour equals. Column 8 is the first one
    // past the right edge.
    EXPECT_EQ(c->Pixels(8, 0), -1);
    EXPECT_EQ(c->Pixels(0, -1), -1);

    // A bitmap without a size still has a canvas. Drawing on it must neither fail nor give the
    // bitmap a size.
    TBitmap empty;
    empty.Canvas()->FillRect(Rect(0, 0, 5, 5));
    empty.Canvas()->LineTo(5, 5);
    empty.Canvas()->TextOut(0, 0, "x");
    EXPECT_TRUE(empty.Empty());
}

// ---- Bitmaps and copies ----------------------------------------------------------------------------

TEST_F(CanvasTest, DrawCopiesClippedAndTransparentDrawSkipsTheBottomLeftColour) {
    // The source reads "brb" over "bb#". Its pixels all differ enough in place that a wrong offset
    // shows in the pictures below.
    TBitmap src(3, 2);
    src.Canvas()->Brush()->SetColor(clBlue);
    src.Canvas()->FillRect(Rect(0, 0, 3, 2));
    src.Canvas()->SetPixels(1, 0, clRed);
    src.Canvas()->SetPixels(2, 1, clBlack);

    // Only the source pixels (1,1) and (2,1) land inside, at (0,0) and (1,0), which gives "b#".
    c->Draw(-1, -1, src);
    c->Draw(6, 5, src);
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"b#......", "........", "........", "........",
                                                      "........", "......br"}));

    Fill(clWhite);
    src.SetTransparent(true);
    // No colour has been set yet, so the bottom-left pixel (0,1) decides, and it is blue. Only the
    // red and the black pixel are then drawn.
    EXPECT_EQ(src.TransparentColor(), clBlue);
    c->Draw(1, 1, src);
    // A colour set explicitly takes over from the bottom-left one: now the blue pixels are drawn
    // and the red one leaves a gap at (5,3).
    src.SetTransparentColor(clRed);
    c->Draw(4, 3, src);
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"........", "..r.....", "...#....", "....b.b.",
                                                      "....bb#.", "........"}));
}

// White and black sources show each mode as plain bit arithmetic per channel. Navy is (0,0,128),
// so white xor navy is (255,255,127) and black xor navy is navy.
TEST_F(CanvasTest, CopyModesCombineSourceAndDestination) {
    TBitmap src(2, 1);
    src.Canvas()->SetPixels(0, 0, clWhite);
    src.Canvas()->SetPixels(1, 0, clBlack);
    struct {
        TCopyMode mode;
        TColor under, overWhite, overBlack;
    } cases[] = {
        {cmSrcCopy, clNavy, clWhite, clBlack},
        {cmSrcInvert, clNavy, RGB(255, 255, 127), clNavy},
        {cmSrcInvert, clWhite, clBlack, clWhite},
        {cmSrcAnd, clNavy, clNavy, clBlack},
        {cmSrcPaint, clNavy, clWhite, clNavy},
        {cmNotSrcCopy, clNavy, clBlack, clWhite},
        {cmDstInvert, clNavy, RGB(255, 255, 127), RGB(255, 255, 127)},
    };
    for (const auto& k : cases) {
        // Lays down the background for each case anew. The copy mode of the previous case is still
        // set here, and the fill must not be affected by it.
        Fill(k.under);
        c->SetCopyMode(k.mode);
        c->Draw(0, 0, src);
        EXPECT_EQ(c->Pixels(0, 0), k.overWhite) << std::hex << k.mode;
        EXPECT_EQ(c->Pixels(1, 0), k.overBlack) << std::hex << k.mode;
    }
}

TEST_F(CanvasTest, CopyRectCopiesAndStretches) {
    TBitmap src(2, 2);
    src.Canvas()->SetPixels(0, 0, clBlack);
    src.Canvas()->SetPixels(1, 1, clRed);
    c->CopyRect(Rect(0, 0, 2, 2), *src.Canvas(), Rect(0, 0, 2, 2));
    // Twice the size in both directions: each source pixel becomes a 2 by 2 block of exactly its
    // own colour, with no blending at the borders. The two source pixels that were not set come
    // out white.
    c->CopyRect(Rect(4, 0, 8, 4), *src.Canvas(), Rect(0, 0, 2, 2));
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"#...##..", ".r..##..", "......rr", "......rr",
                                                      "........", "........"}));
}

TEST_F(CanvasTest, ResizingKeepsTheOverlapAndAssignCopiesPictureAndTransparency) {
    c->SetPixels(1, 1, clRed);
    // From 8 by 6 to 3 by 9: columns 0 to 2 of the old rows stay and the three new rows are white.
    // The canvas pointer taken before is used again below, so it has to stay valid across the
    // resize.
    bmp.SetSize(3, 9);
    EXPECT_EQ(Picture(bmp),
              (std::vector<std::string>{"...", ".r.", "...", "...", "...", "...", "...", "...", "..."}));

    TBitmap copy;
    bmp.SetTransparent(true);
    bmp.SetTransparentColor(clRed);
    copy.Assign(bmp);
    // Changes the original after the copy was made; the copy must still be white at this place.
    c->SetPixels(0, 0, clBlack);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(copy.Canvas()->Pixels(0, 0), clWhite) << "a copy, not a share";
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.TransparentColor(), clRed);

    QImage image(2, 1, QImage::Format_ARGB32);
    // One pixel has only blue and the other only red, so channels swapped between Qt's order and
    // TColor's would show at once.
    image.setPixel(0, 0, qRgba(0, 0, 128, 255));
    image.setPixel(1, 0, qRgba(255, 0, 0, 255));
    TBitmap fromImage(image);
    EXPECT_EQ(fromImage.Canvas()->Pixels(0, 0), clNavy);
    EXPECT_EQ(fromImage.Canvas()->Pixels(1, 0), clRed);
}

// The picture a window icon or the notification area gets: only a transparent bitmap loses pixels, and
// only those of its transparent colour (the bottom-left pixel's unless one is set).
TEST(BitmapAlpha, OnlyTheTransparentColourBecomesClear) {
    TBitmap bmp(2, 2);
    TCanvas* c = bmp.Canvas();
    c->SetPixels(0, 0, clRed);
    c->SetPixels(1, 0, clNavy);
    c->SetPixels(0, 1, clNavy);
    c->SetPixels(1, 1, clWhite);
    // Per pixel: 'o' kept opaque with its colour, '0' cleared.
    auto alphas = [&] {
        const QImage image = bmp.AlphaImage();
        std::string result;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                // Compares with the bitmap's own pixel at full alpha, so a kept pixel must have
                // both its colour and full opacity. A cleared one must be zero in all four
                // channels, not just in alpha.
                const QRgb pixel = image.pixel(x, y), opaque = bmp.Image().pixel(x, y) | 0xFF000000u;
                result += pixel == opaque ? 'o' : pixel == 0 ? '0' : '?';
            }
        return result;
    };
    EXPECT_EQ(alphas(), "oooo") << "opaque";
    // Navy stands at (1,0) as well as at the bottom left. Every pixel of that colour is cleared,
    // not only the one that chose it, hence "o00o" read row by row.
    bmp.SetTransparent(true);
    EXPECT_EQ(alphas(), "o00o") << "the bottom-left navy";
    bmp.SetTransparentColor(clRed);
    EXPECT_EQ(alphas(), "0ooo") << "a colour set";
}

TEST(IconFile, SavesAPNGWithTheTransparentColourClearAndReportsAFileItCannotWrite) {
    TBitmap picture(2, 1);
    picture.Canvas()->SetPixels(0, 0, clFuchsia);
    picture.Canvas()->SetPixels(1, 0, clRed);
    picture.SetTransparentColor(clFuchsia);
    picture.SetTransparent(true);
    TIcon icon;
    icon.Assign(picture);
    QTemporaryDir folder;
    const std::string file = folder.filePath("icon.png").toStdString();
    icon.SaveToFile(file);
    const QImage saved(QString::fromStdString(file), "PNG");
    // Stops here if the file could not be loaded: a null image has size 0 by 0 and no pixels to
    // read.
    ASSERT_EQ(saved.size(), QSize(2, 1));
    EXPECT_EQ(qAlpha(saved.pixel(0, 0)), 0);
    // Opaque red in Qt's order of alpha, red, green, blue.
    EXPECT_EQ(saved.pixel(1, 0), 0xFFFF0000u);
    // The folder "missing" does not exist. Saving must report this with an exception and not
    // create the folder or return quietly.
    EXPECT_THROW(icon.SaveToFile(folder.filePath("missing/icon.png").toStdString()), Exception);
}

TEST_F(CanvasTest, FloodFillInSurfaceAndBorderMode) {
    c->Brush()->SetColor(clBlack);
    c->FrameRect(Rect(1, 1, 6, 5));
    c->SetPixels(3, 2, clBlue);
    c->Brush()->SetColor(clRed);
    // Spreads over connected white pixels only. The blue pixel at (3,2) stays, and (4,2) is
    // reached around it through row 3.
    c->FloodFill(2, 2, clWhite, fsSurface);
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"........", ".#####..", ".#rbr#..", ".#rrr#..",
                                                      ".#####..", "........"}));
    c->Brush()->SetColor(clNavy);
    // Spreads over any colour until it meets black, so red and blue alike turn navy.
    c->FloodFill(3, 3, clBlack, fsBorder);
    EXPECT_EQ(Picture(bmp), (std::vector<std::string>{"........", ".#####..", ".#nnn#..", ".#nnn#..",
                                                      ".#####..", "........"}));
    c->FloodFill(1, 1, clBlack, fsBorder); // starting on the border fills nothing
    c->Brush()->SetColor(clBlack);
    c->FloodFill(0, 0, clBlack, fsSurface); // nor does starting off the surface colour
    // Of the 48 pixels, 14 belong to the frame and 6 to its navy inside, so the 28 outside must
    // still be white.
    EXPECT_EQ(PixelsOf(bmp, clWhite).size(), 48u - 14u - 6u);
}

// ---- Text ------------------------------------------------------------------------------------------

TEST_F(CanvasTest, TextIsExactColoursOnAnOpaqueBoxAndMovesThePen) {
    TBitmap b(60, 30);
    TCanvas* t = b.Canvas();
    t->Brush()->SetColor(clBlue);
    t->FillRect(Rect(0, 0, 60, 30));
    t->Font()->SetName("Arial");
    // A negative height gives the size of the characters themselves, without the extra space above
    // them, so the measured height must be 13 or more.
    t->Font()->SetHeight(-13);
    t->Font()->SetStyle(fsBold);
    t->Font()->SetColor(clRed);
    t->Brush()->SetColor(clWhite);
    const TSize size = t->TextExtent("42%");
    ASSERT_GT(size.cx, 10);
    ASSERT_GE(size.cy, 13);
    // Paints a box of the measured size in the brush colour with the text on it; the blue
    // background makes the edges of this box visible.
    t->TextOut(5, 4, "42%");
    // The pen moves to the right end of the text and stays at its top, ready for more text on the
    // same line.
    EXPECT_EQ(t->PenPos(), Point(5 + size.cx, 4));

    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            TColor p = t->Pixels(x, y);
            bool inBox = x >= 5 && x < 5 + size.cx && y >= 4 && y < 4 + size.cy;
            // Only the two exact colours may occur: smoothed glyph edges would bring in mixtures
            // of red and white.
            if (inBox)
                EXPECT_TRUE(p == clWhite || p == clRed) << x << "," << y;
            else
                EXPECT_EQ(p, clBlue) << x << "," << y;
        }
    // Makes sure that glyphs were drawn, since an empty white box would pass the loop above.
    EXPECT_GT(PixelsOf(b, clRed).size(), 20u);
}

TEST_F(CanvasTest, TextRectFillsAndClipsToItsRectangle) {
    TBitmap b(60, 30);
    TCanvas* t = b.Canvas();
    t->Font()->SetHeight(-13);
    t->Brush()->SetColor(clBlue);
    t->FillRect(Rect(0, 0, 60, 30));
    t->Font()->SetColor(clBlack);
    t->Brush()->SetColor(clWhite);
    const TRect clip = Rect(10, 5, 20, 25);
    // The text starts at column 4, left of the rectangle, and is wide enough to run through it, so
    // clipping is put to work at the sides.
    t->TextRect(clip, 4, 8, "WWWW");
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            if (!clip.Contains(Point(x, y))) {
                EXPECT_EQ(t->Pixels(x, y), clBlue) << x << "," << y;
            }
    EXPECT_EQ(t->Pixels(10, 5), clWhite) << "the whole rectangle takes the brush";
    // The last pixel inside, as the right and bottom edges at 20 and 25 are not part of the
    // rectangle.
    EXPECT_EQ(t->Pixels(19, 24), clWhite);
    EXPECT_FALSE(PixelsOf(b, clBlack).empty());

    // With a clear brush TextOut paints the glyph alone. White pixels outside the earlier
    // rectangle would mean that a box was painted behind the letter.
    t->Brush()->SetStyle(bsClear);
    t->Font()->SetColor(clRed);
    t->TextOut(30, 5, "W");
    for (auto [x, y] : PixelsOf(b, clWhite))
        EXPECT_TRUE(clip.Contains(Point(x, y))) << "a clear brush leaves the background alone";
    EXPECT_FALSE(PixelsOf(b, clRed).empty());
}

// ---- Colours ---------------------------------------------------------------------------------------

TEST(Colors, SystemColoursResolveThroughTheTable) {
    UseClassicSystemColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(192, 192, 192));
    EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(128, 128, 128));
    EXPECT_EQ(ColorToRGB(clBtnHighlight), clWhite);
    EXPECT_EQ(ColorToRGB(cl3DLight), RGB(224, 224, 224));
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    // A plain colour passes through unchanged.
    EXPECT_EQ(ColorToRGB(clNavy), clNavy);
    // Changes the table for the whole process; the next lookup must already see it.
    SetSystemColor(COLOR_BTNFACE, RGB(1, 2, 3));
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(1, 2, 3));
    TBitmap b(1, 1);
    b.Canvas()->SetPixels(0, 0, clBtnFace);
    // The pixel holds the resolved colour and not the system colour's own number.
    EXPECT_EQ(b.Canvas()->Pixels(0, 0), RGB(1, 2, 3)) << "canvases paint system colours as the table says";
    // Puts the table back for tests that run later. The checks above do not end the test when they
    // fail, so this line is reached even then.
    UseClassicSystemColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(192, 192, 192));
}

} // namespace
