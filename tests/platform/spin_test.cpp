/*
 * Drives one TCSpinButton with simulated mouse input and checks the clicks it reports and the
 * pixels it draws. The fixture's handlers count up and down clicks; the table test replays short
 * scripts of presses, moves, waits and releases and compares both counters after each script.
 * Waits advance a fake clock, so the repeat counts are exact to the millisecond. The drawing tests
 * capture the control as a bitmap and sample pixels for bevels, picture and triangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Spin.h"
#include "platform/graphics/Graphics.h"
#include "testing/FakeClock.h"
#include "testing/Input.h"

namespace {

// The main window's spin button: 20 x 25, up arrow on rows 0-11, down arrow on rows 12-24.
class SpinTest : public ::testing::Test {
protected:
    SpinTest() {
        spin.SetBounds(0, 0, 20, 25);
        spin.OnUpClick = [this](TObject* sender) {
            EXPECT_EQ(sender, &spin);
            ++ups;
        };
        spin.OnDownClick = [this](TObject*) { ++downs; };
    }
    // Declared before the button, so it is built first and destroyed last, and the button never
    // outlives it.
    FakeClock clock;
    TCSpinButton spin{nullptr};
    int ups = 0, downs = 0;
};

// Outside shares the up arrow's row but lies past the right edge, 30 against a width of 20; Above
// is four pixels over the top edge.
constexpr TPoint Up{10, 5}, Down{10, 18}, Outside{30, 5}, Above{10, -4};

// Press, Move and Release use the point, Wait the milliseconds; a field that a kind does not use
// keeps its default.
struct Action {
    enum { Press, Move, Wait, Release, Disable } kind;
    TPoint at{};
    int ms = 0;
};
Action Press(TPoint p) {
    return {Action::Press, p};
}
Action Move(TPoint p) {
    return {Action::Move, p};
}
Action Wait(int ms) {
    return {Action::Wait, {}, ms};
}
Action Release(TPoint p) {
    return {Action::Release, p};
}

// Disabled while held: the release will not come.
const Action Disable{Action::Disable};

// The two numbers are the totals expected once the script has run. Repeats and the final release
// count alike, so a press held 500 ms gives 400, 500 and the release: 3.
struct Case {
    const char* name;
    std::vector<Action> actions;
    int ups, downs;
};

TEST_F(SpinTest, ClicksAndAutoRepeat) {
    const Case cases[] = {
        {"click", {Press(Up), Release(Up)}, 1, 0},
        {"click down", {Press(Down), Release(Down)}, 0, 1},
        {"held just under the first repeat", {Press(Up), Wait(399), Release(Up)}, 1, 0},
        // Repeats at 400, 500 ... 1000 ms, then the release.
        {"held one second", {Press(Up), Wait(1000), Release(Up)}, 8, 0},
        {"down held half a second", {Press(Down), Wait(500), Release(Down)}, 0, 3},
        {"released outside", {Press(Up), Wait(300), Move(Outside), Release(Outside)}, 0, 0},
        {"held, released outside", {Press(Up), Wait(1000), Release(Above)}, 7, 0},
        {"released over the other arrow", {Press(Up), Move(Down), Release(Down)}, 0, 0},
        // Off at 450 ms: the ticks at 500-700 pass; back at 750: 800, 900 and 1000 count again.
        {"pointer off pauses",
         {Press(Up), Wait(450), Move(Outside), Wait(300), Move(Up), Wait(250), Release(Up)},
         5,
         0},
        {"repeats stop with the release", {Press(Up), Release(Up), Wait(2000)}, 1, 0},
        {"repeats stop when disabled", {Press(Up), Wait(450), Disable, Wait(1000), Release(Up)}, 1, 0},
    };
    // One button and one clock serve the whole table. The counters are zeroed and the button
    // enabled again before each script, because a script may leave it disabled; the clock runs on,
    // so times count from the script's own press.
    for (const Case& k : cases) {
        ups = downs = 0;
        spin.SetEnabled(true);
        for (const Action& a : k.actions)
            switch (a.kind) {
            case Action::Press:
                input::MouseDown(&spin, a.at.X, a.at.Y);
                break;
            case Action::Move:
                input::MouseMove(&spin, a.at.X, a.at.Y, ssLeft);
                break;
            case Action::Wait:
                clock.Advance(a.ms);
                break;
            case Action::Release:
                input::MouseUp(&spin, a.at.X, a.at.Y);
                break;
            case Action::Disable:
                spin.SetEnabled(false);
                break;
            }
        EXPECT_EQ(ups, k.ups) << k.name;
        EXPECT_EQ(downs, k.downs) << k.name;
    }
}

TEST_F(SpinTest, OtherButtonsDoNothing) {
    input::MouseDown(&spin, Up.X, Up.Y, mbRight);
    clock.Advance(1000);
    input::MouseUp(&spin, Up.X, Up.Y, mbRight);
    EXPECT_EQ(ups + downs, 0);
    EXPECT_EQ(clock.RunningTimers(), 0);
}

// Bevels: raised is light and white at the top and left, black and grey at the bottom and right;
// pressed, the other way round with the arrow one pixel down and right.
TEST_F(SpinTest, ButtonsAreBevelledAndThePressedOneSinks) {
    TBitmap glyph(9, 6);
    glyph.Canvas()->Brush()->SetColor(clOlive);
    glyph.Canvas()->FillRect(Rect(0, 0, 9, 6));
    glyph.Canvas()->SetPixels(4, 0, clBlack); // the arrow's point
    spin.SetUpGlyph(&glyph);

    const TColor light = RGB(224, 224, 224), grey = RGB(128, 128, 128);
    // The 9 x 6 picture centred in the 20 x 12 upper button starts at (20 - 9) / 2 = 5 and (12 -
    // 6) / 2 = 3, so its point at (4, 0) shows at (9, 3), and at (10, 4) when pressed.
    const struct {
        bool pressed;
        TColor outerTopLeft, innerTopLeft, innerBottomRight, outerBottomRight;
        TPoint point;
    } cases[] = {
        {false, light, clWhite, grey, clBlack, {5 + 4, 3}},
        {true, grey, clBlack, light, clWhite, {5 + 4 + 1, 3 + 1}},
    };
    // Raised must come first: the loop does not release the press, and the move after it needs the
    // button still held.
    for (const auto& k : cases) {
        if (k.pressed)
            input::MouseDown(&spin, Up.X, Up.Y);
        TBitmap pic = input::Capture(&spin);
        TCanvas* c = pic.Canvas();
        SCOPED_TRACE(k.pressed ? "pressed" : "raised");
        EXPECT_EQ(c->Pixels(0, 5), k.outerTopLeft);
        EXPECT_EQ(c->Pixels(8, 0), k.outerTopLeft);
        EXPECT_EQ(c->Pixels(1, 5), k.innerTopLeft);
        EXPECT_EQ(c->Pixels(18, 5), k.innerBottomRight);
        EXPECT_EQ(c->Pixels(8, 10), k.innerBottomRight);
        EXPECT_EQ(c->Pixels(19, 5), k.outerBottomRight);
        EXPECT_EQ(c->Pixels(8, 11), k.outerBottomRight);
        EXPECT_EQ(c->Pixels(k.point.X, k.point.Y), clBlack) << "the picture, centred";
        // Two pixels in, past both bevel rings, is the plain face; ColorToRGB turns the system
        // colour into the RGB value a pixel holds.
        EXPECT_EQ(c->Pixels(2, 2), ColorToRGB(clBtnFace));
        int olive = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 20; ++x)
                olive += c->Pixels(x, y) == clOlive;
        EXPECT_EQ(olive, 0) << "the picture's background is transparent";
        // The down button stays raised.
        EXPECT_EQ(c->Pixels(0, 18), light);
        EXPECT_EQ(c->Pixels(19, 18), clBlack);
        EXPECT_EQ(c->Pixels(8, 24), clBlack);
    }
    input::MouseMove(&spin, Outside.X, Outside.Y, ssLeft);
    EXPECT_EQ(input::Capture(&spin).Canvas()->Pixels(0, 5), light) << "off the arrow it pops up";
    input::MouseUp(&spin, Outside.X, Outside.Y);
}

TEST_F(SpinTest, WithoutPicturesPlainTrianglesPointUpAndDown) {
    TBitmap pic = input::Capture(&spin);
    // Counts the black pixels in one row, leaving out two columns at either side, since the raised
    // bevel's right edge is black too.
    auto widthOfRow = [&](int y) {
        int n = 0;
        for (int x = 2; x < 18; ++x)
            n += pic.Canvas()->Pixels(x, y) == clBlack;
        return n;
    };
    // Up: rows 4-7 of the upper button widen 1, 3, 5, 7; down: rows 16-19 narrow 7, 5, 3, 1.
    EXPECT_EQ((std::vector<int>{widthOfRow(4), widthOfRow(5), widthOfRow(6), widthOfRow(7)}),
              (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ((std::vector<int>{widthOfRow(16), widthOfRow(17), widthOfRow(18), widthOfRow(19)}),
              (std::vector<int>{7, 5, 3, 1}));
}

} // namespace
