/*
 * Checks a push button by comparing its painted pixels with pictures computed here, and by feeding
 * it mouse, key and focus input. The helpers at the top work out the expected colour of a pixel
 * from its distance to the edges, and ExpectPicture combines such a frame with the ink of the
 * caption. The fixture puts two buttons on one form, so a test can move the focus to the second
 * and see the first at rest. Focus matters to nearly every expected picture, because gaining it
 * raises Border and so shifts the bevel inwards. Later tests cover the picture cache, clicks by
 * mouse, space bar and accelerator, and registration.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>

#include "controls/Classic.h"
#include "platform/forms/Forms.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/Input.h"
#include "testing/Palette.h"
#include "tests/Pictures.h"
#include "tests/controls/Ink.h"

namespace {

// Distance from a pixel to the nearest edge, so 0 is the outermost line and a negative result lies
// outside the box. In a 75 by 25 box the pixel (2, 10) gives min(2, 10, 72, 14) = 2.
int Inset(int x, int y, int w, int h) {
    return std::min({x, y, w - 1 - x, h - 1 - y});
}
// True for the four corner pixels alone. The frame functions test it first, as these pixels would
// otherwise count as inset 0 and come out black.
bool Corner(int x, int y, int w, int h) {
    return (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
}

// The frame and bevel of the classic style, not pressed: black lines outside the bevel (at least at
// inset 0, and at 0 and 1 once Border is 2), then rings light at the top and left and grey at the right
// and bottom, corners in the face colour.
TColor PlainAt(int x, int y, int w, int h, int border, int bevel = 2) {
    const int k = Inset(x, y, w, h);
    if (Corner(x, y, w, h))
        return Face;
    // With Border 1 the bevel takes insets 1 and 2, with Border 2 it takes 2 and 3. Where the
    // colours meet, the bottom left pixel of a ring is light, through x == k, and the top right
    // one is grey, through the strict x < w - 1 - k.
    if (k >= border && k < border + bevel) {
        if ((y == k && x < w - 1 - k) || x == k)
            return Light;
        return Grey;
    }
    // With Border 1 and the default bevel, inset 1 has already returned as bevel, so black remains
    // at inset 0. With Border 3 insets 0 to 2 are black.
    return k < std::max(border, 2) ? clBlack : Face;
}

// Pushed in: both black lines, then grey lines at the top and left of the bevel's insets, which with
// Border 1 stop one pixel short of the right and bottom black line.
TColor PressedAt(int x, int y, int w, int h, int border) {
    // The shortening makes both borders end at the same place. In a 75 by 25 box the grey lines
    // run to x = 72 and y = 22 for Border 1 as for Border 2.
    const int e = border == 1 ? 1 : 0;
    if (Corner(x, y, w, h))
        return Face;
    // Tested before the black lines because with Border 1 the grey line at inset 1 replaces the
    // black there. The pixel where the two lines of one inset meet belongs to the horizontal one.
    for (int l = border; l < border + 2; ++l)
        if ((x == l && y > l && y <= h - border - 1 - e) || (y == l && x >= l && x < w - border - e))
            return Grey;
    return Inset(x, y, w, h) <= 1 ? clBlack : Face;
}

// The lamp, its edge at inset a from the top and left: grey left and top edge, light right and bottom
// edge, a black frame, then the light itself.
TColor LedAt(int x, int y, int a, int r, int b, TColor light) {
    // The order of the tests settles the shared corners: the bottom left pixel is grey because
    // this comes first, while the top right one is left out here by x < r and turns light.
    if ((x == a && y > a && y <= b) || (y == a && x >= a && x < r))
        return Grey;
    if ((x == r && y >= a && y < b) || (y == b && x > a && x <= r))
        return Light;
    if (((x == a + 1 || x == r - 1) && y > a && y < b) || ((y == a + 1 || y == b - 1) && x > a && x < r))
        return clBlack;
    // Points outside the lamp's rectangle would end up here too, so a caller must compare just
    // columns a to r and rows a to b.
    return light;
}

// Two buttons side by side on a visible form, the first with a click counter. Neither has the
// focus at the start, so button begins with its plain, Border 1 look.
class ClassicTest : public ::testing::Test {
protected:
    ClassicTest() {
        // The expected colours are fixed values, so the system colours are set before any control
        // exists that could paint with others.
        UseClassicSystemColors();
        form->SetClientWidth(220);
        form->SetClientHeight(80);
        button = Add(10, "&Go");
        other = Add(100, "Other");
        button->OnClick = [this](TObject* sender) {
            EXPECT_EQ(sender, button);
            ++clicks;
        };
        form->SetVisible(true);
        // Ends the form's loading state, after which the controls behave as in a running program.
        form->AfterConstruction();
    }
    // One test changes the face colour for the whole process; without this the change would reach
    // the tests that run after it.
    ~ClassicTest() override { UseClassicSystemColors(); }

    // The form is both owner and parent, so the tests keep plain pointers and never delete them.
    // They hold as long as form does.
    TClassic* Add(int left, const char* caption) {
        auto* b = new TClassic(form.get());
        b->SetParent(form.get());
        b->SetBounds(left, 10, W, H);
        b->SetCaption(caption);
        return b;
    }
    TBitmap Picture() { return input::Capture(button); }
    // The caption's ink where the button shows it: centred in (p, p, W + p, H + p).
    Pixels Caption(const std::string& shown, int p = 0) {
        // The one-pixel bitmap is there to measure text with the button's font; nothing is drawn
        // on it. For a text 20 wide the left edge is (75 - 20) / 2 = 27, and p = 1 moves it to 28
        // for a pressed button.
        TBitmap probe(1, 1);
        probe.Canvas()->Font()->Assign(*button->Font());
        const TSize size = probe.Canvas()->TextExtent(shown);
        return Ink(*button->Font(), shown, p + (W - size.cx) / 2, p + (H - size.cy) / 2);
    }
    // Every pixel outside the caption's box against the frame expected, every pixel inside against
    // the face and the caption's ink.
    void ExpectPicture(const TBitmap& pic, const std::function<TColor(int, int)>& frame, const Pixels& ink,
                       TColor inkColour, int inside) {
        // A wrong size ends this helper before any pixel is compared. It does not end the calling
        // test, which goes on after the call.
        ASSERT_EQ(pic.Width(), W);
        ASSERT_EQ(pic.Height(), H);
        // inside is the first inset that belongs to the face, normally Border + Bevel: 3 at rest
        // and 4 with focus. Passing H leaves no pixel inside, since the largest inset in a box 25
        // high is 12, so frame then judges the whole picture.
        EXPECT_TRUE(PixelsAre(pic, Rect(0, 0, W, H), [&](int x, int y) {
            return Inset(x, y, W, H) >= inside ? (ink.count({x, y}) ? inkColour : Face) : frame(x, y);
        }));
    }

    static constexpr int W = 75, H = 25;
    // Initialised before the constructor body runs, which needs the form to create the buttons.
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TClassic* button;
    TClassic* other;
    int clicks = 0;
};

// ---- Pictures --------------------------------------------------------------------------------------

TEST_F(ClassicTest, StartsAsThePlatformsFocusableButtonWithItsOwnDefaults) {
    // Has neither owner nor parent, so the values read are those the constructor leaves, with
    // nothing taken over from a form.
    TClassic fresh(nullptr);
    EXPECT_EQ(fresh.Bevel(), 2);
    EXPECT_EQ(fresh.Border(), 1);
    EXPECT_TRUE(fresh.Corners());
    EXPECT_TRUE(fresh.AutoBorder());
    EXPECT_TRUE(fresh.FocusRect());
    EXPECT_EQ(fresh.Style(), stStandard);
    EXPECT_EQ(fresh.BvlStyle(), bsClassic);
    EXPECT_TRUE(fresh.Enabled());
    EXPECT_FALSE(fresh.Led());
    EXPECT_FALSE(fresh.LedStatus());
    EXPECT_EQ(fresh.OffLed(), 3);
    EXPECT_EQ(fresh.OffText(), 18);
    EXPECT_EQ(fresh.LedWidth(), 13);
    EXPECT_FALSE(fresh.HotFocus());
    EXPECT_TRUE(fresh.TabStop());
    EXPECT_FALSE(fresh.Ctl3D());
    EXPECT_FALSE(fresh.ParentCtl3D());
    EXPECT_TRUE(fresh.Font()->Style() & fsBold);
    EXPECT_EQ(fresh.DragCursor(), crDrag);
    // The whole set is compared, so an additional flag fails the test as much as a lacking one.
    EXPECT_EQ(fresh.ControlStyle(),
              TControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csFramed));
}

TEST_F(ClassicTest, PlainPictureOfTheInitialValues) {
    // Without a caption a stray pixel anywhere in the face is found, because the frame function
    // covers the whole button.
    button->SetCaption("");
    ExpectPicture(
        Picture(), [](int x, int y) { return PlainAt(x, y, W, H, 1); }, {}, clBlack, H);
    button->SetCaption("Go");
    ExpectPicture(
        Picture(), [](int x, int y) { return PlainAt(x, y, W, H, 1); }, Caption("Go"), clBlack, 3);
}

TEST_F(ClassicTest, TheAcceleratorIsUnderlined) {
    // The fixture's caption is "&Go", and black is also the colour of the frame. The rectangle
    // from inset 3 cuts the frame and bevel away, and taking out the glyphs of "Go" leaves the
    // underline.
    const Pixels ink = PixelsOf(Picture(), clBlack);
    const Pixels text = Caption("Go");
    Pixels line; // what the caption has beyond its glyphs
    for (auto p : Within(ink, Rect(3, 3, W - 3, H - 3)))
        if (!text.count(p))
            line.insert(p);
    ASSERT_FALSE(line.empty());
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(*button->Font());
    // The text is centred by the width of "Go", as the ampersand is not shown. The underline has
    // to stay between this column and the end of the G.
    const int left = (W - probe.Canvas()->TextWidth("Go")) / 2;
    for (auto [x, y] : line) {
        EXPECT_GE(x, left);
        EXPECT_LT(x, left + probe.Canvas()->TextWidth("G")) << "under the G only";
    }
}

TEST_F(ClassicTest, FocusedTheFrameThickensAndADottedRectangleSurroundsTheCaption) {
    button->SetCaption("Go");
    // The dotted rectangle is switched off first, so that the thicker frame can be compared alone
    // and then serve as the background for the dotted picture.
    button->SetFocusRect(false);
    input::Focus(button);
    EXPECT_EQ(button->Border(), 2) << "the focus raises Border";
    const TBitmap plain = Picture();
    ExpectPicture(
        plain, [](int x, int y) { return PlainAt(x, y, W, H, 2); }, Caption("Go"), clBlack, 4);

    button->SetFocusRect(true);
    button->Invalidate();
    const TBitmap dotted = Picture();
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(*button->Font());
    const TSize t = probe.Canvas()->TextExtent("Go");
    const int tx = W / 2 - t.cx / 2;
    // The rectangle leaves 3 pixels beside the text and 2 above and below, its right and bottom
    // being exclusive. A text of 20 by 13 starts at 37 - 10 = 27 and gives columns 24 to 49 and
    // rows 4 to 19.
    const TRect r = Rect(tx - 3, H / 2 - t.cy / 2 - 2, tx + t.cx + 3, H / 2 + t.cy / 2 + 2);
    EXPECT_TRUE(PixelsAre(dotted, Rect(0, 0, W, H), [&](int x, int y) {
        const bool outline =
            r.Contains(Point(x, y)) && Inset(x - r.Left, y - r.Top, r.Width(), r.Height()) == 0;
        // The dots invert what lies beneath, so the expected colour is taken from the picture
        // without them. Which pixels are dots depends on the button's own coordinates, with x + y
        // even, not on where the rectangle starts.
        const TColor under = plain.Canvas()->Pixels(x, y);
        return outline && (x + y) % 2 == 0 ? (under ^ 0xFFFFFF) : under;
    }));

    input::Focus(other);
    EXPECT_EQ(button->Border(), 1);
    ExpectPicture(
        Picture(), [](int x, int y) { return PlainAt(x, y, W, H, 1); }, Caption("Go"), clBlack, 3);
}

TEST_F(ClassicTest, PressedTheBevelTurnsGreyAtTheTopAndLeftAndTheCaptionSinks) {
    button->SetCaption("Go");
    button->SetFocusRect(false);
    input::Focus(other);
    for (bool autoBorder : {false, true}) {
        // Switched while the other button has the focus. Switched on the focused button it would
        // leave Border raised, and the next pass would start from the wrong value.
        button->SetAutoBorder(autoBorder);
        const int border = autoBorder ? 2 : 1;
        input::MouseDown(button, 20, 10);
        SCOPED_TRACE(autoBorder ? "focused with AutoBorder" : "focused without AutoBorder");
        // An inside of 4 serves both borders: with Border 1 the pixels at inset 3 are judged by
        // PressedAt, which gives the face colour there.
        ExpectPicture(
            Picture(), [&](int x, int y) { return PressedAt(x, y, W, H, border); }, Caption("Go", 1), clBlack,
            4);
        input::MouseUp(button, 20, 10);
        input::Focus(other);
    }
}

// A press the mouse is taken from (another window comes to the front, a modal box opens) sees no
// release: the button pops up at once and a later move over it does not push it in again.
TEST_F(ClassicTest, APressWhoseMouseIsTakenAwayPopsUp) {
    TForm second(nullptr);
    auto* elsewhere = new TClassic(&second);
    elsewhere->SetParent(&second);
    second.SetVisible(true);
    // The press would bring the focus and with it a thicker frame. Focusing first makes the
    // picture taken for comparison differ from the held one by the press alone.
    input::Focus(button);
    const TBitmap up = Picture();
    auto popped = [&] {
        return PixelsAre(Picture(), button->ClientRect(), [&](int x, int y) { return up.Canvas()->Pixels(x, y); });
    };
    input::MouseDown(button, 20, 10);
    ASSERT_FALSE(popped()) << "held, it shows pushed in";
    // The second button is on another form. The picture must match the focused one taken before,
    // so the button keeps its raised Border while the other window is in front.
    input::Focus(elsewhere);
    EXPECT_TRUE(popped());
    // The move still reports the left button as down, as it would be in the user's hand; the ended
    // press must not resume from that.
    input::MouseMove(button, 22, 12, ssLeft);
    EXPECT_TRUE(popped());
}

TEST_F(ClassicTest, TheLampSitsInsideTheBevelAndMovesOnlyWhenPressed) {
    button->SetLed(true);
    button->SetFocusRect(false);
    struct Case {
        const char* name;
        bool lit, focus, press;
        int a;
    } cases[] = {
        {"dark", false, false, false, 6},
        {"lit", true, false, false, 6},
        {"focused: it stays", true, true, false, 6},
        {"pressed: one pixel right and down", false, true, true, 7},
    };
    // The cases build on each other: no step takes the focus away in between, so those without
    // focus have to come first.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        button->SetLedStatus(k.lit);
        if (k.focus)
            input::Focus(button);
        if (k.press)
            input::MouseDown(button, 40, 10);
        const TBitmap pic = Picture();
        // At rest the lamp covers columns 6 to 13 and rows 6 to 18, as 25 - 6 - 1 = 18. Pressed,
        // each of the four edges moves by one, to 7 to 14 and 7 to 19.
        const int a = k.a, r = 13 + (k.press ? 1 : 0), b = H - 6 - 1 + (k.press ? 1 : 0);
        EXPECT_TRUE(PixelsAre(pic, Rect(a, a, r + 1, b + 1),
                              [&](int x, int y) { return LedAt(x, y, a, r, b, k.lit ? clRed : clMaroon); }));
        if (k.press)
            input::MouseUp(button, 40, 10);
    }
    // The caption starts at OffText, after the lamp.
    input::Focus(other);
    // The search starts at column 15, to the right of the lamp, whose black frame would otherwise
    // count as caption. The first element is the leftmost pixel, and a glyph may begin one column
    // into its cell, hence 18 or 19.
    const Pixels ink = Within(PixelsOf(Picture(), clBlack), Rect(15, 3, W - 3, H - 3));
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.begin()->first, 18);
    EXPECT_LE(ink.begin()->first, 19);
}

TEST_F(ClassicTest, DisabledTheCaptionIsEngravedGreyWithoutItsUnderline) {
    button->SetEnabled(false);
    EXPECT_FALSE(button->Widget()->isEnabled()) << "the platform's state follows";
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(*button->Font());
    const TSize t = probe.Canvas()->TextExtent("Go");
    const Pixels grey = Ink(*button->Font(), "Go", W / 2 - t.cx / 2, (H - 1) / 2 - t.cy / 2);
    EXPECT_TRUE(PixelsAre(Picture(), Rect(3, 3, W - 3, H - 3), [&](int x, int y) {
        // The light copy lies one pixel right and down and the grey one covers it. Since each
        // pixel of the interior is compared, an underline would fail here.
        return grey.count({x, y}) ? Grey : grey.count({x - 1, y - 1}) ? Light : Face;
    }));
    input::PressKey(other, 'G', ssAlt);
    EXPECT_EQ(clicks, 0) << "nor does its accelerator work";
}

TEST_F(ClassicTest, Font3DEngravesInTheFontsColourAndShowsTheAmpersand) {
    button->SetStyle(stFont3D);
    const struct {
        TColor font, background;
    } cases[] = {{clNavy, clWhite}, {clWhite, clBlack}}; // white text must still show
    for (const auto& k : cases) {
        SCOPED_TRACE(k.font == clWhite ? "white text" : "navy text");
        button->Font()->SetColor(k.font);
        TBitmap probe(1, 1);
        probe.Canvas()->Font()->Assign(*button->Font());
        // Measured with the ampersand, which this style shows as a character, so the text is wider
        // than "Go" and starts further left.
        const TSize t = probe.Canvas()->TextExtent("&Go");
        const Pixels main = Ink(*button->Font(), "&Go", W / 2 - t.cx / 2, (H - 1) / 2 - t.cy / 2);
        EXPECT_TRUE(PixelsAre(Picture(), Rect(3, 3, W - 3, H - 3), [&](int x, int y) {
            return main.count({x, y}) ? k.font : main.count({x - 1, y - 1}) ? Light : Face;
        }));
    }
    input::PressKey(other, 'G', ssAlt);
    EXPECT_EQ(clicks, 0) << "the accelerator key does nothing";
}

TEST_F(ClassicTest, ImprovedBevel) {
    button->SetCaption("");
    button->SetBvlStyle(bsImproved);
    // Plain: light at inset 2 top and left, grey at inset 2 bottom (from column 1), black right and
    // bottom at inset 1, and the outer line black.
    const TBitmap plain = Picture();
    // The points sampled lie away from the corners, where the lines of two sides meet and the
    // colour depends on which was drawn last.
    EXPECT_EQ(plain.Canvas()->Pixels(2, 10), Light);
    EXPECT_EQ(plain.Canvas()->Pixels(10, 2), Light);
    EXPECT_EQ(plain.Canvas()->Pixels(10, H - 3), Grey);
    EXPECT_EQ(plain.Canvas()->Pixels(W - 2, 10), clBlack);
    EXPECT_EQ(plain.Canvas()->Pixels(10, H - 2), clBlack);
    EXPECT_EQ(plain.Canvas()->Pixels(10, 0), clBlack);
    EXPECT_EQ(plain.Canvas()->Pixels(0, 0), Face);
    input::MouseDown(button, 10, 10);
    const TBitmap pressed = Picture();
    EXPECT_EQ(pressed.Canvas()->Pixels(10, 0), Grey) << "grey outer top and left";
    EXPECT_EQ(pressed.Canvas()->Pixels(0, 10), Grey);
    EXPECT_EQ(pressed.Canvas()->Pixels(10, H - 1), Light);
    EXPECT_EQ(pressed.Canvas()->Pixels(W - 1, 10), Light);
    EXPECT_EQ(pressed.Canvas()->Pixels(1, 10), clBlack);
    EXPECT_EQ(pressed.Canvas()->Pixels(2, 10), Grey);
    input::MouseUp(button, 10, 10);
}

TEST_F(ClassicTest, BorderAndBevelTakeOnlyZeroToTwoAndFocusAddsABlackLine) {
    // A value out of range leaves the old one in place. It is not brought to the nearest limit,
    // which would give 2 or 0 for Border.
    for (int bad : {3, -1}) {
        button->SetBorder(bad);
        button->SetBevel(bad);
        EXPECT_EQ(button->Border(), 1);
        EXPECT_EQ(button->Bevel(), 2);
    }
    button->SetBorder(2);
    button->SetFocusRect(false);
    button->SetCaption("");
    input::Focus(button);
    // Focus goes one beyond what the setter accepts. Insets 0 to 2 are then black and the bevel
    // moves to 3 and 4.
    EXPECT_EQ(button->Border(), 3);
    ExpectPicture(
        Picture(), [](int x, int y) { return PlainAt(x, y, W, H, 3); }, {}, clBlack, H);

    // AutoBorder switched while focused: the decrement follows the switch, so Border stays raised.
    button->SetAutoBorder(false);
    input::Focus(other);
    EXPECT_EQ(button->Border(), 3);
}

// ---- The cache -------------------------------------------------------------------------------------

// Changing the desktop's face colour changes no property: the plain picture comes from the cache until
// something that clears it happens.
TEST_F(ClassicTest, ThePlainPictureIsCachedUntilAPropertyChanges) {
    const TColor newFace = RGB(10, 20, 30);
    const struct {
        const char* name;
        std::function<void()> change;
        bool recomposes;
    } cases[] = {
        {"nothing", [] {}, false},
        {"AutoBorder", [&] { button->SetAutoBorder(true); }, false},
        {"FocusRect", [&] { button->SetFocusRect(true); }, false},
        {"HotFocus", [&] { button->SetHotFocus(true); }, false},
        {"Enabled unchanged", [&] { button->SetEnabled(true); }, false},
        {"Caption unchanged", [&] { button->SetCaption("&Go"); }, false},
        {"Caption", [&] { button->SetCaption("&Gone"); }, true},
        {"Font", [&] { button->Font()->SetHeight(-12); }, true},
        {"size", [&] { button->SetWidth(W + 1); }, true},
        {"Bevel, same value", [&] { button->SetBevel(2); }, true},
        {"Border, refused value", [&] { button->SetBorder(7); }, true},
        {"Corners", [&] { button->SetCorners(true); }, true},
        {"Style", [&] { button->SetStyle(stStandard); }, true},
        {"BvlStyle", [&] { button->SetBvlStyle(bsClassic); }, true},
        {"Led", [&] { button->SetLed(false); }, true},
        {"LedStatus", [&] { button->SetLedStatus(false); }, true},
        {"OffLed", [&] { button->SetOffLed(3); }, true},
        {"OffText", [&] { button->SetOffText(18); }, true},
        {"LedWidth", [&] { button->SetLedWidth(13); }, true},
        {"Enabled", [&] { button->SetEnabled(false); }, true},
    };
    for (const auto& k : cases) {
        // Each case starts from the same colours and properties, whatever the one before it
        // changed.
        UseClassicSystemColors();
        button->SetCaption("&Go");
        button->SetWidth(W);
        button->Font()->SetHeight(-11);
        button->SetEnabled(true);
        // Fills the cache with the old face colour. It has to come before the colour change, or
        // the first picture would already show the new one.
        Picture();
        SetSystemColor(COLOR_BTNFACE, newFace);
        k.change();
        // The pixel is past the frame and bevel and left of the centred caption, so it shows plain
        // face.
        EXPECT_EQ(Picture().Canvas()->Pixels(4, 12), k.recomposes ? newFace : Face) << k.name;
    }
}

// Init draws on the control's own canvas with no paint in between, and only the first time.
TEST_F(ClassicTest, InitPaintsTheButtonOnce) {
    Picture(); // sizes the canvas
    TCanvas* canvas = button->Canvas();
    // Red occurs nowhere in this picture, so a pixel still red afterwards was not painted.
    const auto wipe = [&] {
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect(Rect(0, 0, W, H));
    };
    wipe();
    button->Init();
    // Row 1 is used because the corner pixel (0, 0) has the face colour.
    EXPECT_EQ(canvas->Pixels(0, 1), clBlack);
    EXPECT_EQ(canvas->Pixels(1, 1), Light);
    EXPECT_EQ(canvas->Pixels(W / 2, 4), Face);
    wipe();
    button->Init();
    EXPECT_EQ(canvas->Pixels(1, 1), clRed) << "a second Init paints nothing";
}

// ---- Clicks ----------------------------------------------------------------------------------------

TEST_F(ClassicTest, AMouseClickCountsOnlyWhenReleasedInside) {
    struct Step {
        enum { Down, Move, Up } kind;
        int x, y;
        bool pressedAfter; // the picture shows the button pushed in
    };
    // The cases mark where a release counts: not on column 0 or row 0, but on the last column and
    // row. Staying pushed in reaches further than clicking, as x = W still shows the button
    // pressed and yet gives no click.
    const struct {
        const char* name;
        std::vector<Step> steps;
        int clicks;
    } cases[] = {
        {"inside", {{Step::Down, 20, 10, true}, {Step::Up, 20, 10, false}}, 1},
        {"released on column 0", {{Step::Down, 20, 10, true}, {Step::Up, 0, 10, false}}, 0},
        {"released on row 0", {{Step::Down, 20, 10, true}, {Step::Up, 20, 0, false}}, 0},
        {"released on the last column and row",
         {{Step::Down, 20, 10, true}, {Step::Up, W - 1, H - 1, false}},
         1},
        {"moved to x = W still inside, released there",
         {{Step::Down, 20, 10, true}, {Step::Move, W, 10, true}, {Step::Up, W, 10, false}},
         0},
        {"out and released outside",
         {{Step::Down, 20, 10, true}, {Step::Move, W + 5, 10, false}, {Step::Up, W + 5, 10, false}},
         0},
        {"out and back",
         {{Step::Down, 20, 10, true},
          {Step::Move, 20, -3, false},
          {Step::Move, 20, 12, true},
          {Step::Up, 20, 12, false}},
         1},
    };
    button->SetFocusRect(false);
    input::Focus(other); // the window is active: a press may take the focus
    for (const auto& k : cases) {
        // The counter belongs to the fixture and would otherwise carry over from the case before.
        clicks = 0;
        for (const Step& s : k.steps) {
            if (s.kind == Step::Down)
                input::MouseDown(button, s.x, s.y);
            else if (s.kind == Step::Move)
                input::MouseMove(button, s.x, s.y, ssLeft);
            else
                input::MouseUp(button, s.x, s.y);
            // Focused (Border 2): pushed in, inset 2 is grey at the top; else light.
            EXPECT_EQ(Picture().Canvas()->Pixels(30, 2), s.pressedAfter ? Grey : Light) << k.name;
        }
        EXPECT_EQ(clicks, k.clicks) << k.name;
        EXPECT_TRUE(button->Focused()) << k.name << ": the press gave it the focus";
    }
}

TEST_F(ClassicTest, OtherButtonsNeitherPressNorClickNorRaiseTheirRelease) {
    int downs = 0, ups = 0;
    button->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    button->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    input::Focus(other);
    // A right click raises OnMouseDown but neither OnMouseUp nor OnClick, and leaves the focus
    // where it was. The counts below run on, so the left click after it makes two presses and one
    // release.
    input::Click(button, 20, 10, mbRight);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    EXPECT_FALSE(button->Focused());
    input::Click(button, 20, 10);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClassicTest, TwoFastClicksAreTwoClicks) {
    // Qt delivers the second press of a fast pair as a double-click event, which has to work like
    // an ordinary press here.
    input::DoubleClick(button, 20, 10);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ClassicTest, TheSpaceBarClicksOnItsReleaseAndAHeldOneOnlyOnce) {
    input::Focus(button);
    input::PressKey(button, VK_SPACE);
    EXPECT_EQ(clicks, 1);
    input::PressKey(button, VK_RETURN);
    input::PressKey(button, 'X');
    EXPECT_EQ(clicks, 1);

    QWidget* w = button->Widget();
    // Sent by hand because the picture has to be seen between press and release, and because a
    // held key needs events marked as repeats.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(w, &down);
    EXPECT_EQ(Picture().Canvas()->Pixels(30, 2), Grey) << "pushed in while held";
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as an automatic repeat. Such a release must not click;
        // the unmarked one after the loop does, which brings the count from 1 to 2.
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
        QApplication::sendEvent(w, &up);
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
        QApplication::sendEvent(w, &again);
    }
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(w, &up);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ClassicTest, TheAcceleratorClicksWithoutPushingIn) {
    input::Focus(other);
    input::Type(other, "g");
    EXPECT_EQ(clicks, 1) << "a plain character on another button";
    input::PressKey(other, 'G', ssAlt);
    EXPECT_EQ(clicks, 2) << "Alt with the character";
    EXPECT_TRUE(other->Focused()) << "without HotFocus the focus stays";

    int seen = 0;
    // Replaces the counting handler in order to look at the button during the click itself. Inset
    // 2 belongs to the bevel with Border 1 and 2 alike, so light means not pushed in whether or
    // not it has the focus.
    button->OnClick = [&](TObject*) {
        ++seen;
        EXPECT_EQ(Picture().Canvas()->Pixels(30, 2), Light) << "not pushed in";
    };
    button->SetHotFocus(true);
    // The capital finds the same accelerator as the small letter did above.
    input::Type(other, "G");
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(button->Focused()) << "HotFocus takes the focus first";

    button->SetVisible(false);
    // Sent to the form, as a key no control has used would be. A result of 0 means that no button
    // took it.
    EXPECT_EQ(form->Perform(CM_DIALOGCHAR, 'g', 0), 0) << "a hidden button leaves the key to others";
    button->SetVisible(true);
    button->OnClick = nullptr;
    EXPECT_EQ(form->Perform(CM_DIALOGCHAR, 'g', 0), 0) << "so does one without OnClick";
}

TEST(ClassicRegister, OffersTheButtonOnCustomComponents) {
    const CustomComponents palette =
        RegisterOnCustomComponents<TClassic>("TClassic", [] { Classic::Register(); });
    EXPECT_EQ(palette.Page, (std::vector<std::string>{"TClassic"}));
    EXPECT_TRUE(palette.Makes);
}

} // namespace
