#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "tests/Blocks.h"

namespace {

// Every primitive of the canvas once, on a picture 40 by 30: lines of every slope and a wide pen,
// rectangles, frames, a flood fill bounded by a diagonal, single pixels, an inverting pen, the focus
// frame, and copies of a transparent picture at the same ratio and of a ratio-1 picture.
void DrawScene(TBitmap& b) {
    TCanvas* c = b.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 40, 30));
    c->Pen()->SetColor(clBlack);
    c->Polyline({{1, 1}, {20, 7}, {3, 25}, {3, 2}});
    c->MoveTo(38, 0);
    c->LineTo(25, 29);
    c->Pen()->SetWidth(3);
    c->Pen()->SetColor(clNavy);
    c->MoveTo(5, 27);
    c->LineTo(30, 27);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(clRed);
    c->Brush()->SetColor(clBlue);
    c->Rectangle(22, 2, 31, 9);
    c->Brush()->SetColor(clGreen);
    c->FrameRect(Rect(-2, 12, 9, 19));
    c->Brush()->SetColor(clYellow);
    c->FloodFill(10, 8, clBlack, fsBorder);
    c->SetPixels(39, 29, clRed);
    c->SetPixels(0, 29, clGreen);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(clWhite);
    c->MoveTo(0, 10);
    c->LineTo(39, 14);
    c->Pen()->SetMode(pmCopy);
    c->DrawFocusRect(Rect(12, 15, 21, 22));

    TBitmap sprite;
    sprite.SetSize(5, 4, b.PixelRatio());
    sprite.Canvas()->Brush()->SetColor(clFuchsia);
    sprite.Canvas()->FillRect(Rect(0, 0, 5, 4));
    sprite.Canvas()->Brush()->SetColor(clTeal);
    sprite.Canvas()->FillRect(Rect(1, 0, 4, 3));
    sprite.SetTransparent(true);
    c->Draw(33, 19, sprite);
    sprite.SetTransparent(false);
    c->Draw(-2, 23, sprite);

    TBitmap plain(3, 3); // ratio 1 on any canvas
    plain.Canvas()->Brush()->SetColor(clOlive);
    plain.Canvas()->FillRect(Rect(0, 0, 3, 3));
    plain.Canvas()->SetPixels(1, 1, clMaroon);
    c->Draw(13, 3, plain);
}

TBitmap Scene(double ratio) {
    TBitmap b;
    b.SetSize(40, 30, ratio);
    DrawScene(b);
    return b;
}

class PixelRatioTest : public ::testing::TestWithParam<double> {};

TEST_P(PixelRatioTest, EveryPrimitiveDrawsTheRatioOnePictureInBlocks) {
    const TBitmap one = Scene(1), scaled = Scene(GetParam());
    EXPECT_EQ(scaled.PixelRatio(), GetParam());
    EXPECT_TRUE(IsBlocksOf(scaled, one));
}

// Lines stay whole device pixels and nothing is smoothed: no colour appears that the ratio-1 picture
// lacks.
TEST_P(PixelRatioTest, NoColourButTheDrawnOnes) {
    EXPECT_EQ(DeviceColours(Scene(GetParam())), DeviceColours(Scene(1)));
}

INSTANTIATE_TEST_SUITE_P(Ratios, PixelRatioTest, ::testing::Values(2.0, 3.0, 1.25, 1.5, 1.75));

// floor(x * ratio + 1/2): halves go up, so at 1.5 the logical pixels are 2, 1, 2, 1 ... device pixels
// wide, and at 1.25 one in four is 2 wide.
TEST(PixelRatio, LogicalEdgesRoundToTheNearestDeviceEdgeHalvesUp) {
    struct Case {
        double Ratio;
        std::vector<int> Edges; // of logical 0, 1, 2, 3, 4
    } cases[] = {{1, {0, 1, 2, 3, 4}},    {2, {0, 2, 4, 6, 8}},    {3, {0, 3, 6, 9, 12}},
                 {1.5, {0, 2, 3, 5, 6}},  {1.25, {0, 1, 3, 4, 5}}, {1.75, {0, 2, 4, 5, 7}}};
    for (const Case& k : cases) {
        TBitmap b;
        b.SetSize(4, 1, k.Ratio);
        for (int x = 0; x <= 4; ++x)
            EXPECT_EQ(b.ToDevice(x), k.Edges[x]) << k.Ratio << " at " << x;
        EXPECT_EQ(b.ToDevice(-1), int(std::floor(0.5 - k.Ratio))) << k.Ratio;
        EXPECT_EQ(b.DeviceWidth(), k.Edges[4]);
    }
}

TEST(PixelRatio, IsAtLeastOneAndAtMostEight) {
    EXPECT_EQ(PictureRatio(0.5), 1);
    EXPECT_EQ(PictureRatio(20), 8);
    EXPECT_EQ(PictureRatio(std::numeric_limits<double>::quiet_NaN()), 1);
    TBitmap b;
    b.SetSize(3, 3, 0);
    EXPECT_EQ(b.PixelRatio(), 1);
    EXPECT_EQ(b.DeviceWidth(), 3);
}

// A bitmap given a new ratio keeps its logical picture; its size stays, its device size follows.
TEST(PixelRatio, ANewRatioKeepsThePicture) {
    const TBitmap one = Scene(1);
    for (double ratio : {2.0, 1.5, 3.0}) {
        TBitmap b;
        b.Assign(one);
        b.SetPixelRatio(ratio);
        EXPECT_EQ(b.Width(), 40);
        EXPECT_TRUE(IsBlocksOf(b, one)) << ratio;
        b.SetPixelRatio(1);
        EXPECT_TRUE(IsBlocksOf(b, one)) << ratio << " and back";
    }
}

// Text keeps its ratio-1 layout (extent, place) and is drawn in device pixels with the font scaled:
// only the ink and the background, the ink inside the text's cell, and not the enlarged ratio-1 text.
TEST(PixelRatio, TextIsDrawnAtDeviceResolutionWhereTheRatioOneTextStands) {
    auto draw = [](double ratio) {
        TBitmap b;
        b.SetSize(60, 20, ratio);
        TCanvas* c = b.Canvas();
        c->Brush()->SetColor(clWhite);
        c->FillRect(Rect(0, 0, 60, 20));
        c->Font()->SetName("Arial");
        c->Font()->SetHeight(-11);
        c->Font()->SetColor(clBlack);
        c->TextOut(4, 3, "Wage");
        return b;
    };
    const TBitmap one = draw(1);
    const TSize extent = one.Canvas()->TextExtent("Wage");
    // The glyphs' cell, and a pixel round it that scaled glyphs may overhang into.
    const TRect cell = Rect(3, 2, 5 + extent.cx, 4 + extent.cy);
    for (double ratio : {2.0, 1.5}) {
        TBitmap scaled = draw(ratio);
        EXPECT_EQ(scaled.Canvas()->TextExtent("Wage"), extent) << ratio;
        EXPECT_EQ(DeviceColours(scaled), (std::set<TColor>{clBlack, clWhite})) << ratio;
        EXPECT_TRUE(IsBlocksOf(scaled, one, [&](int x, int y) { return cell.Contains(Point(x, y)); })) << ratio;
        EXPECT_TRUE(HasMixedBlock(scaled, [&](int x, int y) { return cell.Contains(Point(x, y)); })) << ratio;
        // The scaled glyphs fill about as much of the cell as the ratio-1 ones: the font is scaled.
        auto ink = [](const TBitmap& b) {
            int n = 0;
            for (int y = 0; y < b.DeviceHeight(); ++y)
                for (int x = 0; x < b.DeviceWidth(); ++x)
                    n += b.DevicePixel(x, y) == clBlack;
            return n;
        };
        const double share = double(ink(scaled)) / (ink(one) * ratio * ratio);
        EXPECT_GT(share, 0.6) << ratio;
        EXPECT_LT(share, 1.6) << ratio;
    }
}

} // namespace
