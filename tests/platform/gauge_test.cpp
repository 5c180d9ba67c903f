/*
 * Checks how a TCGauge looks and when it redraws, either by painting it into a bitmap and
 * comparing pixels or by counting calls of its paint method. Each test gets a fresh gauge from the
 * fixture, sets its progress or range, and then captures a picture, reads the values back or lets
 * Qt deliver the pending events. The expected geometry rests on one size, 411 by 20, which the
 * gauge's bounds and the fixture's W and H must share.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <set>
#include <string>

#include "platform/forms/Gauges.h"
#include "platform/graphics/Graphics.h"
#include "platform/runtime/Exception.h"
#include "testing/Input.h"
#include "tests/Pictures.h"

namespace {

// What inverting navy (0, 0, 128) gives: 255, 255 and 255 - 128 = 127. Text lying over the bar
// takes this colour.
constexpr TColor LightYellow = RGB(255, 255, 127);

// The main window's gauge: 411 x 20, navy bar, Arial bold 13 pixels.
class CountingGauge : public TCGauge {
public:
    CountingGauge() : TCGauge(nullptr) {
        SetBounds(0, 0, 411, 20);
        SetForeColor(clNavy);
        Font()->SetName("Arial");
        Font()->SetHeight(-13);
        Font()->SetStyle(fsBold);
    }
    int Paints = 0;

protected:
    // Counts and then paints as usual, so the pictures are still the plain gauge's.
    void Paint() override {
        ++Paints;
        TCGauge::Paint();
    }
};

class GaugeTest : public ::testing::Test {
protected:
    CountingGauge gauge;
    int W = 411, H = 20;
};

TEST_F(GaugeTest, FrameIsOneBlackPixelAndTheColourPropertyPlaysNoPart) {
    // Red is none of the colours allowed below, so any effect of the property would fail the
    // checks.
    gauge.SetColor(clRed);
    gauge.SetProgress(50);
    TBitmap pic = input::Capture(&gauge);
    ASSERT_EQ(pic.Width(), W);
    ASSERT_EQ(pic.Height(), H);
    for (int x = 0; x < W; ++x) {
        EXPECT_EQ(pic.Canvas()->Pixels(x, 0), clBlack) << x;
        EXPECT_EQ(pic.Canvas()->Pixels(x, H - 1), clBlack) << x;
    }
    for (int y = 0; y < H; ++y) {
        EXPECT_EQ(pic.Canvas()->Pixels(0, y), clBlack) << y;
        EXPECT_EQ(pic.Canvas()->Pixels(W - 1, y), clBlack) << y;
    }
    for (int y = 1; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x) {
            TColor p = pic.Canvas()->Pixels(x, y);
            EXPECT_TRUE(p == clWhite || p == clNavy || p == clBlack || p == LightYellow) << x << "," << y;
        }
}

TEST_F(GaugeTest, BarFillsUpToTheColumnFloorOfPTimesInnerWidthPlusOne) {
    gauge.SetShowText(false);
    // w = 409: the bar ends before column floor(p * 410 / 100) counted from the gauge's left edge.
    const struct {
        // Column 0 belongs to the frame, so at 0% the formula gives 0 but the first white column
        // is 1. At 46%, 18860 / 100 is cut to 188; at 100%, 410 leaves the inner columns 1 to 409
        // all navy.
        int percent, firstWhite;
    } cases[] = {{0, 1}, {1, 4}, {46, 188}, {50, 205}, {99, 405}, {100, 410}};
    for (const auto& k : cases) {
        SCOPED_TRACE("p " + std::to_string(k.percent));
        gauge.SetProgress(k.percent);
        TBitmap pic = input::Capture(&gauge);
        for (int y : {1, H / 2, H - 2})
            EXPECT_TRUE(PixelsAre(pic, Rect(1, y, W - 1, y + 1),
                                  [&](int x, int) { return x < k.firstWhite ? clNavy : clWhite; }));
    }
}

TEST_F(GaugeTest, TextIsCentredAndInvertsTheBar) {
    // At 50% the bar ends in the middle of the text, so the text lies over both colours.
    gauge.SetShowText(false);
    gauge.SetProgress(50);
    TBitmap plain = input::Capture(&gauge);
    gauge.SetShowText(true);
    TBitmap shown = input::Capture(&gauge);

    // Where the text lies: the same text drawn white on black, centred by integer halves.
    TBitmap mask(W, H);
    TCanvas* m = mask.Canvas();
    m->Font()->Assign(*gauge.Font());
    m->Font()->SetColor(clWhite);
    m->Brush()->SetColor(clBlack);
    m->FillRect(Rect(0, 0, W, H));
    const TSize size = m->TextExtent("50%");
    m->TextOut((W - size.cx) / 2, (H - size.cy) / 2, "50%");

    // Both kinds are counted because the comparison alone would also pass if the text missed one
    // of the two colours.
    int overWhite = 0, overNavy = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const TColor under = plain.Canvas()->Pixels(x, y), now = shown.Canvas()->Pixels(x, y);
            if (m->Pixels(x, y) == clWhite) {
                ASSERT_EQ(now, under == clNavy ? LightYellow : clBlack) << x << "," << y;
                (under == clNavy ? overNavy : overWhite)++;
            } else {
                ASSERT_EQ(now, under) << x << "," << y;
            }
        }
    EXPECT_GT(overWhite, 5);
    EXPECT_GT(overNavy, 5);
}

TEST_F(GaugeTest, ProgressClampsIntoTheRange) {
    const struct { int set, expected; } cases[] = {{42, 42}, {150, 100}, {-5, 0}, {100, 100}, {0, 0}};
    for (const auto& k : cases) {
        gauge.SetProgress(k.set);
        EXPECT_EQ(gauge.Progress(), k.expected) << k.set;
        EXPECT_EQ(gauge.PercentDone(), k.expected) << k.set;
    }
    gauge.SetMaxValue(1000);
    // 466 of 1000 is 46.6%, cut to 46 and not rounded up.
    gauge.SetProgress(466);
    EXPECT_EQ(gauge.PercentDone(), 46);
    EXPECT_THROW(gauge.SetMinValue(1001), Exception);
    gauge.SetMaxValue(200);
    EXPECT_EQ(gauge.Progress(), 200) << "a lower maximum pulls the progress down";
}

TEST_F(GaugeTest, RepaintsOnlyWhenTheWholeNumberPercentageChanges) {
    gauge.SetMaxValue(1000);
    gauge.Widget()->show();
    // The first paint after show has to be over before counting starts, or it would be added to
    // the first step.
    QCoreApplication::processEvents();
    const struct {
        int set;
        bool repaint;
    } steps[] = {{10, true},  {15, false},  {19, false},   {20, true},
                 {20, false}, {5000, true}, {6000, false}, {-1, true}};
    // With a maximum of 1000, the values 10, 15 and 19 all stand at 1%. 5000 is held at 1000,
    // which is 100%, so 6000 changes nothing after it.
    for (const auto& s : steps) {
        const int before = gauge.Paints;
        gauge.SetProgress(s.set);
        QCoreApplication::processEvents();
        EXPECT_EQ(gauge.Paints - before, s.repaint ? 1 : 0) << "progress " << s.set;
    }
}

} // namespace
