/*
 * Drives a horizontal TGXHBar with simulated mouse, keys and time and checks its value, its change
 * events, its repeat timer and its picture. A picture is captured from the control, turned into
 * one letter a pixel and joined with newlines, so a pixel of the small bar is found at row times
 * 43 plus column. Tests that read ScaleRow or such fixed offsets call MakeSmall first, because the
 * offsets hold only for that size. The fixture records the value at an OnChange of the main bar,
 * and the fake clock moves when a test advances it, so the expected times are exact.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "controls/Gxhbar.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Registry.h"
#include "platform/runtime/Exception.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/FakeClock.h"
#include "testing/Fakes.h"
#include "testing/Input.h"
#include "testing/Palette.h"
#include "tests/Pictures.h"

namespace {

constexpr TColor Navy = 0x800000, On = clRed, MidColour = clLime;

// A picture as text, one character a pixel: '.' face, '#' black, 'g' grey, 'w' light grey, 'n' the off
// colour, 'R' the on colour, 'm' the mid colour; '?' anything else.
std::vector<std::string> Art(const TBitmap& pic) {
    static const Legend legend = {{Face, '.'}, {clBlack, '#'}, {Grey, 'g'},     {Light, 'w'},
                                  {Navy, 'n'}, {On, 'R'},      {MidColour, 'm'}};
    return Letters(pic, legend);
}

// The newline after each row, the last one included, makes a row one longer than the bar is wide:
// 42 columns take 43 characters, the stride that the tests multiply by.
std::string Joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const auto& r : rows)
        text += r + "\n";
    return text;
}

class GxhbarTest : public ::testing::Test {
protected:
    GxhbarTest() {
        // The pictures compare exact colours, so the system colours are fixed before the bars are
        // made and painted.
        UseClassicSystemColors();
        form->SetClientWidth(260);
        form->SetClientHeight(80);
        bar = Add(10, 10, 200, 20);
        other = Add(10, 40, 200, 20);
        elsewhere = new TGXHBar(secondForm.get());
        elsewhere->SetParent(secondForm.get());
        secondForm->SetVisible(true);
        bar->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, bar);
            changes.push_back(bar->Value());
        };
        form->SetVisible(true);
        form->AfterConstruction();
    }

    TGXHBar* Add(int left, int top, int w, int h) {
        auto* b = new TGXHBar(form.get());
        b->SetParent(form.get());
        b->SetBounds(left, top, w, h);
        // The default on and mid colours are light grey and black, the letters of bevel and
        // outline; replacing them keeps the value readable in the picture.
        b->SetColorOn(On);
        b->SetColorMid(MidColour);
        return b;
    }
    // A small bar whose whole picture reads as text: buttons 9 wide, a scale of 10 columns and 6 rows.
    void MakeSmall() {
        // The width works out as 2 x 9 for the buttons, 2 x 1 for the ring Special adds, 12 for
        // frames and gaps, and 10 for the scale: 42. The scale starts at column 9 + 1 + 6 = 16.
        bar->SetBounds(10, 10, 42, 16);
        bar->SetButtonSize(9);
    }
    std::string Picture() { return Joined(Art(input::Capture(bar))); }

    FakeClock clock;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    std::unique_ptr<TForm> secondForm = std::make_unique<TForm>(nullptr);
    TGXHBar* bar;
    TGXHBar* other;
    TGXHBar* elsewhere; // on another window
    std::vector<int> changes;
};

// The scale's row 7, columns 16 to 25, of the small bar.
std::string ScaleRow(const std::string& picture) {
    // Row 7 starts at 7 x 43 = 301 and the scale at 301 + 16 = 317; the offsets are right only
    // after MakeSmall.
    return picture.substr(7 * 43 + 16, 10);
}

// ---- Pictures --------------------------------------------------------------------------------------

TEST_F(GxhbarTest, StartsInsideItsRangeWithTheDeclaredDefaults) {
    TGXHBar fresh(nullptr);
    EXPECT_EQ(fresh.Value(), 25);
    EXPECT_EQ(fresh.Min(), 0);
    EXPECT_EQ(fresh.Max(), 100);
    EXPECT_EQ(fresh.Mid(), 50);
    EXPECT_EQ(fresh.LargeChange(), 5);
    EXPECT_EQ(fresh.ButtonsSize(), 17);
    EXPECT_EQ(fresh.ColorOff(), clNavy);
    EXPECT_EQ(fresh.ColorOn(), Light);
    EXPECT_EQ(fresh.ColorMid(), clBlack);
    EXPECT_EQ(fresh.Style(), stNormal);
    EXPECT_TRUE(fresh.Enabled() && fresh.Corners() && fresh.Special() && fresh.TabStop());
    EXPECT_FALSE(fresh.ArrOffset() || fresh.Reset() || fresh.Ctl3D() || fresh.ParentCtl3D());
    // A property at its start value is not stored with a form and so must come back as it was.
    EXPECT_EQ(fresh.Value(), TGXHBar::DefaultValue);
    EXPECT_EQ(fresh.TabStop(), TGXHBar::DefaultTabStop);
    EXPECT_EQ(fresh.ParentCtl3D(), TGXHBar::DefaultParentCtl3D);
    EXPECT_EQ(fresh.ButtonsSize(), TGXHBar::DefaultButtonsSize);
    EXPECT_EQ(fresh.Max(), TGXHBar::DefaultMax);
    EXPECT_EQ(fresh.Min(), TGXHBar::DefaultMin);
    EXPECT_EQ(fresh.ColorOff(), TGXHBar::DefaultColorOff);
    EXPECT_EQ(fresh.ColorMid(), TGXHBar::DefaultColorMid);
}

TEST_F(GxhbarTest, TheFaceAndTheLitBar) {
    MakeSmall();
    // Half of the range lights half of the scale: 10 columns x 50 / 100 = 5 'R', then 5 'n'. The
    // scale fills rows 5 to 10; the rows around it are ring, bevel and frame.
    bar->SetValue(50);
    EXPECT_EQ(Picture(), "gggggggg#........................gggggggg#\n"
                         "gwwwwwwg#...gggggggggggggggggw...gwwwwww.#\n"
                         "gw.....g#...g################w...gw.....g#\n"
                         "gw.....g#...g#wwwwwwwwwwwwwg#w...gw.....g#\n"
                         "gw.....g#...g#w............g#w...gw.....g#\n"
                         "gw...#.g#...g#w.RRRRRnnnnn.g#w...gw.#...g#\n"
                         "gw..##.g#...g#w.RRRRRnnnnn.g#w...gw.##..g#\n"
                         "gw.###.g#...g#w.RRRRRnnnnn.g#w...gw.###.g#\n"
                         "gw####.g#...g#w.RRRRRnnnnn.g#w...gw.####g#\n"
                         "gw.###.g#...g#w.RRRRRnnnnn.g#w...gw.###.g#\n"
                         "gw..##.g#...g#w.RRRRRnnnnn.g#w...gw.##..g#\n"
                         "gw...#.g#...g#w............g#w...gw.#...g#\n"
                         "gw.....g#...g#wggggggggggggg#w...gw.....g#\n"
                         "gw.....g#...g################w...gw.....g#\n"
                         "gggggggg#...gwwwwwwwwwwwwwwwww...gggggggg#\n"
                         "g########........................g########\n");
}

// The needle travels four columns less than the scale: a light column, two in the on colour, one in
// the face colour; the centre mark stays at the middle of the control.
TEST_F(GxhbarTest, EachStyleAtMinMaxAndBetween) {
    MakeSmall();
    // Lit columns are rounded down: 37 gives 3.7, so 3, and 99 gives 9.9, so 9. The needle has 10
    // - 4 = 6 columns to travel: 17 gives 1.02, so it starts in column 1 and hides one half of the
    // mark in columns 4 and 5, while 50 gives 3 and hides both. At 51 the scale is the same as at
    // 50, but stMidZoneDraw no longer lights the frame, as the value is not Mid.
    const struct {
        TGSpinStyle style;
        int value;
        const char* scale;
        char trackFrame;
    } cases[] = {
        {stNormal, 0, "nnnnnnnnnn", '#'},       {stNormal, 100, "RRRRRRRRRR", '#'},
        {stNormal, 37, "RRRnnnnnnn", '#'},      {stNormal, 99, "RRRRRRRRRn", '#'},
        {stMidZone, 0, "wRR.mmnnnn", '#'},      {stMidZone, 100, "nnnnmmwRR.", '#'},
        {stMidZone, 50, "nnnwRR.nnn", '#'},     {stMidZone, 17, "nwRR.mnnnn", '#'},
        {stMidZoneDraw, 0, "wRR.mmnnnn", '#'},  {stMidZoneDraw, 50, "nnnwRR.nnn", 'm'},
        {stMidZoneDraw, 51, "nnnwRR.nnn", '#'}, {stMidZoneDraw, 100, "nnnnmmwRR.", '#'},
    };
    for (const auto& k : cases) {
        bar->SetStyle(k.style);
        bar->SetValue(k.value);
        const std::string pic = Picture();
        EXPECT_EQ(ScaleRow(pic), k.scale) << int(k.style) << " at " << k.value;
        EXPECT_EQ(pic[7 * 43 + 13], k.trackFrame) << int(k.style) << " at " << k.value;
    }
}

TEST_F(GxhbarTest, FocusedTheFrameIsBlackAndADragSinksTheTrack) {
    MakeSmall();
    bar->SetValue(50);
    input::Focus(other);
    // Column 20 is on the track, so the left button starts a drag and leaves the value at 50: the
    // picture differs from the idle one only by the wider black focus frame and by the changed
    // shading of the sunken track.
    input::MouseDown(bar, 20, 8);
    EXPECT_TRUE(bar->Focused()) << "the press takes the focus";
    EXPECT_EQ(Picture(), "gggggggg#..gggggggggggggggggggw..gggggggg#\n"
                         "gwwwwwwg#..g##################w..gwwwwww.#\n"
                         "gw.....g#..g#################gw..gw.....g#\n"
                         "gw.....g#..g##gggggggggggggw#gw..gw.....g#\n"
                         "gw.....g#..g##g............w#gw..gw.....g#\n"
                         "gw...#.g#..g##g.RRRRRnnnnn.w#gw..gw.#...g#\n"
                         "gw..##.g#..g##g.RRRRRnnnnn.w#gw..gw.##..g#\n"
                         "gw.###.g#..g##g.RRRRRnnnnn.w#gw..gw.###.g#\n"
                         "gw####.g#..g##g.RRRRRnnnnn.w#gw..gw.####g#\n"
                         "gw.###.g#..g##g.RRRRRnnnnn.w#gw..gw.###.g#\n"
                         "gw..##.g#..g##g.RRRRRnnnnn.w#gw..gw.##..g#\n"
                         "gw...#.g#..g##g............w#gw..gw.#...g#\n"
                         "gw.....g#..g##gwwwwwwwwwwwww#gw..gw.....g#\n"
                         "gw.....g#..g#################gw..gw.....g#\n"
                         "gggggggg#..gggggggggggggggggggw..gggggggg#\n"
                         "g########..gwwwwwwwwwwwwwwwwwww..g########\n");
    input::MouseUp(bar, 20, 8);
    const std::string focused = Picture();
    EXPECT_EQ(focused.substr(2 * 43, 43), "gw.....g#..g##################w..gw.....g#\n") << "raised again";
    EXPECT_EQ(focused.substr(3 * 43, 43), "gw.....g#..g##wwwwwwwwwwwwwg##w..gw.....g#\n");
    input::Focus(other);
    EXPECT_EQ(Picture().substr(2 * 43, 43), "gw.....g#...g################w...gw.....g#\n") << "unfocused";
}

TEST_F(GxhbarTest, AHeldArrowButtonIsFlatWithItsArrowMovedAndItsCornersKept) {
    MakeSmall();
    bar->SetStyle(stMidZone);
    bar->SetValue(50);
    bar->SetCorners(false);
    input::Focus(other);
    // The right button covers columns 42 - 9 = 33 to 41, so 38 presses it. It steps 50 to 51,
    // which leaves the needle where it was: 6 x 51 / 100 is still 3 after rounding down.
    input::MouseDown(bar, 38, 8);
    EXPECT_EQ(Picture(), ".ggggggg...gggggggggggggggggggw...ggggggg.\n"
                         "gwwwwwwg#..g##################w..g.......g\n"
                         "gw.....g#..g##################w..g.......g\n"
                         "gw.....g#..g##wwwwwwwwwwwwwg##w..g.......g\n"
                         "gw.....g#..g##w............g##w..g.......g\n"
                         "gw...#.g#..g##w.nnnwRR.nnn.g##w..g.......g\n"
                         "gw..##.g#..g##w.nnnwRR.nnn.g##w..g...#...g\n"
                         "gw.###.g#..g##w.nnnwRR.nnn.g##w..g...##..g\n"
                         "gw####.g#..g##w.nnnwRR.nnn.g##w..g...###.g\n"
                         "gw.###.g#..g##w.nnnwRR.nnn.g##w..g...####g\n"
                         "gw..##.g#..g##w.nnnwRR.nnn.g##w..g...###.g\n"
                         "gw...#.g#..g##w....wRR.....g##w..g...##..g\n"
                         "gw.....g#..g##wggggggggggggg##w..g...#...g\n"
                         "gw.....g#..g##################w..g.......g\n"
                         "gggggggg#..g##################w..g.......g\n"
                         ".#######...gwwwwwwwwwwwwwwwwwww...ggggggg.\n");
    EXPECT_EQ(bar->Value(), 51);
    input::MouseUp(bar, 38, 8);
    // The widest row of the arrow is row 8 when raised and row 9 when held, a pixel lower and
    // further right; the tests tell the two states apart by these rows.
    EXPECT_EQ(Picture().substr(8 * 43 + 33, 9), "gw.####g#") << "raised again";
}

TEST_F(GxhbarTest, DisabledGreysOutAndReEnablingBringsTheValueBack) {
    MakeSmall();
    bar->SetStyle(stMidZone);
    bar->SetCorners(false);
    bar->SetValue(50);
    bar->SetEnabled(false);
    EXPECT_EQ(Picture(), ".ggggggg..........................ggggggg.\n"
                         "gwwwwwwg#...gggggggggggggggggw...gwwwwww.#\n"
                         "gw.....g#...g################w...gw.....g#\n"
                         "gw.....g#...g#wwwwwwwwwwwwwg#w...gw.....g#\n"
                         "gw.....g#...g#w............g#w...gw.....g#\n"
                         "gw...g.g#...g#w............g#w...gw.g...g#\n"
                         "gw..ggwg#...g#w............g#w...gw.gg..g#\n"
                         "gw.gggwg#...g#w............g#w...gw.ggg.g#\n"
                         "gwggggwg#...g#w............g#w...gw.ggggg#\n"
                         "gw.gggwg#...g#w............g#w...gw.gggww#\n"
                         "gw..ggwg#...g#w............g#w...gw.ggwwg#\n"
                         "gw...gwg#...g#w............g#w...gw.gww.g#\n"
                         "gw....wg#...g#wggggggggggggg#w...gw..w..g#\n"
                         "gw.....g#...g################w...gw.....g#\n"
                         "gggggggg#...gwwwwwwwwwwwwwwwww...gggggggg#\n"
                         ".#######..........................#######.\n");
    bar->SetEnabled(true);
    EXPECT_EQ(ScaleRow(Picture()), "nnnwRR.nnn");
}

// stMidZoneDraw lights the track frame while Value is Mid; ArrOffset raises the arrows; without Special
// the scale fills the inner bevel and the needle reaches over its bottom line.
TEST_F(GxhbarTest, MidZoneDrawLitRaisedArrowsAndNoSpecialRing) {
    MakeSmall();
    bar->SetStyle(stMidZoneDraw);
    bar->SetValue(50);
    bar->SetArrOffset(true);
    // Without Special the ring is gone and the scale gains a column at each side, 12 instead of
    // 10, and a row above and below. The needle then travels 12 - 4 = 8 columns and stands at
    // column 4 of the scale for 50.
    bar->SetSpecial(false);
    EXPECT_EQ(Picture(), "gggggggg#........................gggggggg#\n"
                         "gwwwwwwg#...gggggggggggggggggw...gwwwwww.#\n"
                         "gw.....g#...gmmmmmmmmmmmmmmmmw...gw.....g#\n"
                         "gw.....g#...gmwwwwwwwwwwwwwgmw...gw.....g#\n"
                         "gw...#.g#...gmwnnnnwRR.nnnngmw...gw.#...g#\n"
                         "gw..##.g#...gmwnnnnwRR.nnnngmw...gw.##..g#\n"
                         "gw.###.g#...gmwnnnnwRR.nnnngmw...gw.###.g#\n"
                         "gw####.g#...gmwnnnnwRR.nnnngmw...gw.####g#\n"
                         "gw.###.g#...gmwnnnnwRR.nnnngmw...gw.###.g#\n"
                         "gw..##.g#...gmwnnnnwRR.nnnngmw...gw.##..g#\n"
                         "gw...#.g#...gmwnnnnwRR.nnnngmw...gw.#...g#\n"
                         "gw.....g#...gmwnnnnwRR.nnnngmw...gw.....g#\n"
                         "gw.....g#...gmwggggwRR.gggggmw...gw.....g#\n"
                         "gw.....g#...gmmmmmmmmmmmmmmmmw...gw.....g#\n"
                         "gggggggg#...gwwwwwwwwwwwwwwwww...gggggggg#\n"
                         "g########........................g########\n");
    bar->SetMid(40);
    EXPECT_EQ(Picture()[2 * 43 + 13], '#') << "Mid moved away from the value";
}

// Lowering Max below Value (or raising Min above it) leaves Value alone; the picture shows it at the
// end of the scale it passed, never beyond.
TEST_F(GxhbarTest, AValueOutsideTheRangeIsDrawnAtTheEndOfTheScale) {
    MakeSmall();
    const struct {
        TGSpinStyle style;
        int min, max;
        const char* scale;
    } cases[] = {
        {stNormal, 0, 50, "RRRRRRRRRR"},
        {stMidZone, 0, 50, "nnnnmmwRR."},
        {stNormal, 90, 100, "nnnnnnnnnn"},
        {stMidZone, 90, 100, "wRR.mmnnnn"},
    };
    for (const auto& k : cases) {
        // The full range comes back before SetValue, which would otherwise clamp 80 to the limits
        // of the case before. Narrowing comes last, because setting a limit does not touch Value.
        bar->SetMin(0);
        bar->SetMax(100);
        bar->SetValue(80);
        bar->SetStyle(k.style);
        bar->SetMax(k.max);
        bar->SetMin(k.min);
        EXPECT_EQ(bar->Value(), 80);
        const std::string pic = Picture();
        EXPECT_EQ(ScaleRow(pic), k.scale) << k.min << ".." << k.max;
        EXPECT_EQ(pic.substr(7 * 43 + 26, 3), ".g#") << "the inner bevel stays whole";
    }
}

// Max equal to Min, Min above Max, or a bar narrower than its buttons and bevels: nothing divides by
// zero; the value shows at the start of the scale, as Min, and a bar with no scale shows no value at
// all.
TEST_F(GxhbarTest, AnEmptyRangeOrANarrowBarDrawsAndTracksSafely) {
    MakeSmall();
    bar->SetMin(5);
    bar->SetMax(5);
    // SetValue clamps, though setting the limits did not: 7 becomes 5, the only value left. The
    // scale then shows nothing lit, as for a value at Min.
    bar->SetValue(7);
    EXPECT_EQ(bar->Value(), 5);
    EXPECT_EQ(ScaleRow(Picture()), "nnnnnnnnnn");
    bar->SetStyle(stMidZone);
    EXPECT_EQ(ScaleRow(Picture()), "wRR.mmnnnn");
    input::Click(bar, 22, 8, mbRight);
    EXPECT_EQ(bar->Value(), 5);

    bar->SetMax(-5);
    // Cutting 0 to Max gives -5 and raising that to Min gives 5; the other order would end at -5,
    // so Min has to be applied last.
    bar->SetValue(0);
    EXPECT_EQ(bar->Value(), 5) << "with Min above Max, Min wins";
    EXPECT_EQ(ScaleRow(Picture()), "wRR.mmnnnn");

    bar->SetMax(100);
    bar->SetMin(0);
    // With 9-pixel buttons a scale of length 0 needs 2 x 9 + 2 + 12 = 32 columns, so 31 is the
    // first width without room for it; 4 and 1 are narrower than one button. The clicks ask for a
    // value from a track that has no length.
    for (int width : {31, 30, 20, 4, 1}) {
        for (TGSpinStyle style : {stNormal, stMidZone}) {
            bar->SetStyle(style);
            bar->SetWidth(width);
            const std::string pic = Picture();
            EXPECT_EQ(pic.find('R'), std::string::npos) << width << ": no room for a value";
            EXPECT_EQ(pic.find('m'), std::string::npos) << width << ": no room for the centre mark";
            input::Click(bar, width / 2, 8, mbRight);
            input::Click(bar, width / 2, 8, mbMiddle);
        }
    }
    EXPECT_EQ(changes.back(), 0) << "a bar with no track tracks to Min";
}

// Exactly as wide as its buttons and bevels (2B + 2S + 12: a scale of length 0) or a little wider, so
// that the needle's track is negative: the needle styles still draw the centre mark, two columns at
// the middle, and the needle, moving leftward from the scale's start as the value grows.
TEST_F(GxhbarTest, AScaleShorterThanTheNeedleStillShowsTheNeedleAndTheCentreMark) {
    bar->SetHeight(20); // ButtonsSize 17, Special
    bar->SetMin(0);
    bar->SetMax(100);
    const struct {
        int width;
        TGSpinStyle style;
        int value;
        const char* row; // columns 19 to 29 of row 9
    } cases[] = {
        // 48: B + S + 6 = 24 and W - B - S - 6 = 24, so no scale column; the mark on columns 23 and 24.
        {48, stMidZone, 0, ".g#wmwRR..."},
        {48, stMidZone, 50, ".g#wRR.#w.."},
        {48, stMidZone, 100, ".wRR.mg#w.."},
        {48, stMidZoneDraw, 50, ".gmwRR.mw.."},
        {48, stNormal, 100, ".g#w..g#w.."},
        // 50: scale columns 24 and 25, where the mark lies; the needle's track is -2.
        {50, stMidZone, 0, ".g#w.wRR.#w"},
        {50, stMidZone, 100, ".g#wRR..g#w"},
        {50, stMidZoneDraw, 50, ".gmwwRR.gmw"},
        {50, stNormal, 100, ".g#w.RR.g#w"},
    };
    // The needle's travel is the scale's length less 4: -4 columns at width 48 and -2 at width 50.
    // So at 48 the needle starts at column 24 for 0, 24 - 2 = 22 for 50 and 24 - 4 = 20 for 100,
    // which are positions 5, 3 and 1 of the texts.
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.width) + " wide, style " + std::to_string(int(k.style)) + " at " +
                     std::to_string(k.value));
        bar->SetWidth(k.width);
        bar->SetStyle(k.style);
        bar->SetValue(k.value);
        const std::vector<std::string> art = Art(input::Capture(bar));
        EXPECT_EQ(art[9].substr(19, 11), k.row);
    }
}

// The face is kept between paints; whatever it shows, changed in any way, shows at the next paint just
// as on a bar that never painted before.
TEST_F(GxhbarTest, TheKeptFaceNeverOutlivesWhatItShows) {
    // A case names something the picture depends on. Two of them need stMidZoneDraw, where the
    // frame's colour depends on Value and Mid being equal; the starting values are 25 and 50, so
    // one case moves Value to 50 and the other Mid to 25.
    const struct {
        const char* name;
        std::function<void(TGXHBar*)> change;
    } cases[] = {
        {"ButtonsSize", [](TGXHBar* b) { b->SetButtonSize(12); }},
        {"Corners", [](TGXHBar* b) { b->SetCorners(false); }},
        {"ArrOffset", [](TGXHBar* b) { b->SetArrOffset(true); }},
        {"Special", [](TGXHBar* b) { b->SetSpecial(false); }},
        {"ColorOff", [](TGXHBar* b) { b->SetColorOff(clTeal); }},
        {"ColorOn", [](TGXHBar* b) { b->SetColorOn(clYellow); }},
        {"ColorMid", [](TGXHBar* b) { b->SetColorMid(clBlue); }},
        {"Style", [](TGXHBar* b) { b->SetStyle(stMidZone); }},
        {"Value onto Mid",
         [](TGXHBar* b) {
             b->SetStyle(stMidZoneDraw);
             b->SetValue(50);
         }},
        {"Mid onto Value",
         [](TGXHBar* b) {
             b->SetStyle(stMidZoneDraw);
             b->SetMid(25);
         }},
        {"Max", [](TGXHBar* b) { b->SetMax(30); }},
        {"Min", [](TGXHBar* b) { b->SetMin(20); }},
        {"Enabled", [](TGXHBar* b) { b->SetEnabled(false); }},
        {"size", [](TGXHBar* b) { b->SetBounds(10, 10, 120, 24); }},
        {"the desktop's face colour", [](TGXHBar*) { SetSystemColor(COLOR_BTNFACE, RGB(10, 20, 30)); }},
        {"the off colour's system colour",
         [](TGXHBar* b) {
             // The bar painted goes through this before fresh does, so only painted has been drawn
             // with the earlier highlight colour; fresh makes its first picture with the new one.
             b->SetColorOff(clHighlight);
             input::Capture(b);
             SetSystemColor(COLOR_HIGHLIGHT, RGB(1, 2, 3));
         }},
    };
    for (const auto& k : cases) {
        // A case that sets a system colour would otherwise leak into the next one; the same call
        // after the loop does this for the tests that follow.
        UseClassicSystemColors();
        TGXHBar painted(form.get()), fresh(form.get());
        for (TGXHBar* b : {&painted, &fresh}) {
            b->SetParent(form.get());
            b->SetBounds(10, 10, 100, 20);
        }
        // This picture is thrown away on purpose: it gives painted a kept face that the change has
        // to replace.
        input::Capture(&painted);
        k.change(&painted);
        k.change(&fresh);
        EXPECT_EQ(Joined(Art(input::Capture(&painted))), Joined(Art(input::Capture(&fresh)))) << k.name;
    }
    UseClassicSystemColors();
}

// ---- Value -----------------------------------------------------------------------------------------

// A new value repaints the bar at once, but only when the picture changes: a range wider than the
// scale moves the bar only every few values. OnChange comes with every change all the same.
TEST_F(GxhbarTest, AValueChangeRepaintsOnlyWhenThePictureChanges) {
    struct CountingBar : TGXHBar {
        using TGXHBar::TGXHBar;
        void Paint() override {
            ++Paints;
            TGXHBar::Paint();
        }
        int Paints = 0;
    };
    auto* counted = new CountingBar(form.get());
    counted->SetParent(form.get());
    counted->SetBounds(10, 10, 200, 20);
    counted->SetMax(1000000);
    counted->SetValue(0);
    int changed = 0;
    counted->OnChange = [&](TObject*) { ++changed; };
    // The scale has 152 columns for a million values, so a column stands for about 6579. 6578 x
    // 152 is 999856 and still lights none; 6579 x 152 is 1000008 and lights the first; 500000
    // lights 76. The repeated 500000 is no change at all, so OnChange comes 5 times in 6 steps.
    const struct {
        int value;
        bool paints;
    } steps[] = {{1, false}, {6578, false}, {6579, true}, {6580, false}, {500000, true}, {500000, false}};
    // Paints queued by the setup are handled first, so that the first step counts only its own.
    QCoreApplication::processEvents();
    for (const auto& k : steps) {
        const int before = counted->Paints;
        counted->SetValue(k.value);
        QCoreApplication::processEvents();
        EXPECT_EQ(counted->Paints - before, k.paints ? 1 : 0) << k.value;
    }
    EXPECT_EQ(changed, 5);
}

// ---- Mouse -----------------------------------------------------------------------------------------

// On the 200 x 20 bar: buttons at 0..16 and 183..199, the track's zone 21..179, the scale 24..175.
TEST_F(GxhbarTest, ClickOnTheRightArrowAtMaxMinusOne) {
    bar->SetValue(99);
    changes.clear();
    // The press reaches Max and still starts the timer; only a repeat ends it at the limit. So 285
    // ms later one more step is tried, cut to 100 and reported.
    input::MouseDown(bar, 190, 10);
    EXPECT_EQ(bar->Value(), 100);
    EXPECT_EQ(changes, (std::vector<int>{100}));
    EXPECT_EQ(clock.RunningTimers(), 1) << "the repeat starts";
    clock.Advance(284);
    EXPECT_EQ(changes.size(), 1u);
    clock.Advance(1);
    EXPECT_EQ(changes, (std::vector<int>{100, 100})) << "the first tick clamps and reports once more";
    EXPECT_EQ(clock.RunningTimers(), 0) << "and ends the repeat";
    clock.Advance(1000);
    input::MouseUp(bar, 190, 10);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(GxhbarTest, ClickOnTheLeftArrowAtMinShowsItHeldWithoutAChange) {
    MakeSmall();
    bar->SetValue(0);
    changes.clear();
    // A press already at the limit changes nothing, so no repeat is started, unlike the press from
    // 99 above that reached Max. The button is drawn held all the same, for as long as the mouse
    // button is down.
    input::MouseDown(bar, 3, 8);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(clock.RunningTimers(), 0);
    EXPECT_EQ(Picture().substr(9 * 43, 9), "g..####.g") << "held: flat, the arrow one pixel right and down";
    clock.Advance(1000);
    input::MouseUp(bar, 3, 8);
    EXPECT_EQ(Picture().substr(8 * 43, 9), "gw####.g#");
    EXPECT_TRUE(changes.empty());
}

// The value steps at the press, again 285 ms later, then every 20 ms until the release or the limit;
// the left button steps by one, the others by LargeChange.
TEST_F(GxhbarTest, HoldingAnArrowRepeats) {
    const struct {
        int x;
        TMouseButton button;
        std::vector<int> expected; // at the press, at 284, 285, 304, 305, 325 ms
    } cases[] = {
        {190, mbLeft, {41, 41, 42, 42, 43, 44}},
        {5, mbLeft, {39, 39, 38, 38, 37, 36}},
        {190, mbRight, {45, 45, 50, 50, 55, 60}},
        {5, mbMiddle, {35, 35, 30, 30, 25, 20}},
    };
    for (const auto& k : cases) {
        bar->SetValue(40);
        std::vector<int> seen;
        input::MouseDown(bar, k.x, 10, k.button);
        seen.push_back(bar->Value());
        // The advances add up to 284, 285, 304, 305 and 325 ms. The first two repeats are thus
        // looked at just before and when they are due, the third at its time only: 41 steps to 42
        // at 285, 43 at 305 and 44 at 325.
        for (int ms : {284, 1, 19, 1, 20}) {
            clock.Advance(ms);
            seen.push_back(bar->Value());
        }
        input::MouseUp(bar, k.x, 10, k.button);
        EXPECT_EQ(clock.RunningTimers(), 0);
        clock.Advance(1000);
        seen.push_back(bar->Value());
        auto expected = k.expected;
        expected.push_back(expected.back());
        EXPECT_EQ(seen, expected) << k.x << " " << int(k.button);
        EXPECT_FALSE(bar->MouseCapture());
    }
}

TEST_F(GxhbarTest, HeldToTheLimitTheRepeatStopsThere) {
    bar->SetValue(5);
    changes.clear();
    input::MouseDown(bar, 5, 10, mbRight);
    clock.Advance(285);
    EXPECT_EQ(changes, (std::vector<int>{0, 0}));
    EXPECT_EQ(clock.RunningTimers(), 0);
    input::MouseUp(bar, 5, 10, mbRight);
}

TEST_F(GxhbarTest, ALeftDragFollowsThePointerOneUnitAPixel) {
    bar->SetValue(40);
    input::MouseMove(bar, 50, 10);
    input::MouseDown(bar, 50, 10);
    EXPECT_EQ(bar->Value(), 40) << "the press itself changes nothing";
    // A drag adds the pointer's way since the press to the value at the press: 40 + 10 = 50, then
    // 40 - 5 = 35. The row plays no part, as the move to 30, below the 20-pixel bar, shows; 400
    // and -400 end at the limits.
    input::MouseMove(bar, 60, 10, ssLeft);
    EXPECT_EQ(bar->Value(), 50);
    input::MouseMove(bar, 45, 30, ssLeft);
    EXPECT_EQ(bar->Value(), 35);
    input::MouseMove(bar, 400, 10, ssLeft);
    EXPECT_EQ(bar->Value(), 100);
    input::MouseMove(bar, -400, 10, ssLeft);
    EXPECT_EQ(bar->Value(), 0);
    input::MouseUp(bar, -400, 10);
    input::MouseMove(bar, 90, 10);
    EXPECT_EQ(bar->Value(), 0) << "released: moves change nothing";
    EXPECT_EQ(clock.RunningTimers(), 0);
}

// Other buttons set the value under the pointer: the scale's 152 columns for 0 to 100, a pointer
// between two values taking the higher one.
TEST_F(GxhbarTest, OtherButtonsOnTheTrackSetTheValueUnderThePointer) {
    // The value is the offset from column 24 times 100 / 152, rounded up: column 25 gives 0.66, so
    // 1, column 100 gives 76 x 100 / 152 = 50 and column 175 gives 99.3, so 100. Columns 21 and
    // 179 are in the track's zone but beside the scale and take its nearer end.
    const struct {
        int x;
        int value;
    } cases[] = {{24, 0},    {25, 1},    {26, 2}, {100, 50}, {174, 99},
                 {175, 100}, {176, 100}, {21, 0}, {179, 100}};
    for (const auto& k : cases) {
        bar->SetValue(60);
        input::MouseDown(bar, k.x, 10, mbRight);
        EXPECT_EQ(bar->Value(), k.value) << k.x;
        input::MouseUp(bar, k.x, 10, mbRight);
    }
    // The value follows the pointer while the button is held, also outside the bar.
    input::MouseDown(bar, 100, 10, mbMiddle);
    input::MouseMove(bar, 25, 50, ssMiddle);
    EXPECT_EQ(bar->Value(), 1);
    input::MouseMove(bar, 500, 50, ssMiddle);
    EXPECT_EQ(bar->Value(), 100);
    input::MouseUp(bar, 500, 50, mbMiddle);
    EXPECT_FALSE(bar->MouseCapture());
    input::MouseMove(bar, 30, 10);
    EXPECT_EQ(bar->Value(), 100);
}

TEST_F(GxhbarTest, PressesBetweenAButtonAndTheTrackDoNothing) {
    bar->SetValue(60);
    // Column 183 is in the list too: the right button is drawn from there, but a press on that
    // column takes no step. The one entry in changes is the SetValue above.
    for (int x : {17, 18, 19, 20, 180, 181, 182, 183}) {
        input::Click(bar, x, 10);
        input::Click(bar, x, 10, mbRight);
    }
    EXPECT_TRUE(changes.size() == 1u && bar->Value() == 60);
    EXPECT_EQ(clock.RunningTimers(), 0);
}

TEST_F(GxhbarTest, ADoubleClickOnTheTrackResetsToMid) {
    // With Reset a double click on the track gives Mid, 50, and so does one in the gap. On a
    // button it stays two presses, 30 - 2 = 28 or 30 + 2 = 32. Without Reset both presses on the
    // track start a drag that goes nowhere, and 30 stays.
    const struct {
        bool reset;
        int x;
        int value;
    } cases[] = {
        {true, 100, 50},
        {true, 18, 50}, // between the button and the track: a reset, though a press there does nothing
        {true, 5, 28},  // on a button: two presses, two steps
        {true, 190, 32},
        {false, 100, 30},
    };
    for (const auto& k : cases) {
        bar->SetReset(k.reset);
        bar->SetValue(30);
        input::MouseMove(bar, k.x, 10);
        input::DoubleClick(bar, k.x, 10);
        EXPECT_EQ(bar->Value(), k.value) << k.reset << " " << k.x;
        EXPECT_EQ(clock.RunningTimers(), 0);
    }
}

// ---- Keys and focus --------------------------------------------------------------------------------

TEST_F(GxhbarTest, KeysStepTheValue) {
    input::Focus(bar);
    // The keys run the other way from TGSpin's: Page Up lowers the value and Home goes to Min. The
    // page keys step by LargeChange without a switch to allow it. Clear resets to Mid only with
    // Reset on.
    const struct {
        const char* name;
        unsigned short key;
        bool reset;
        int value;
    } cases[] = {
        {"Left", VK_LEFT, false, 39},          {"Right", VK_RIGHT, false, 41},
        {"Page Up", VK_PRIOR, false, 35},      {"Page Down", VK_NEXT, false, 45},
        {"Home", VK_HOME, false, 0},           {"End", VK_END, false, 100},
        {"Up", VK_UP, false, 40},              {"Down", VK_DOWN, false, 40},
        {"Clear without Reset", VK_CLEAR, false, 40}, {"Clear with Reset", VK_CLEAR, true, 50},
        {"a letter", 'A', true, 40},
    };
    for (const auto& k : cases) {
        bar->SetReset(k.reset);
        bar->SetValue(40);
        input::PressKey(bar, k.key);
        EXPECT_EQ(bar->Value(), k.value) << k.name;
    }
    bar->SetValue(100);
    bar->SetLargeChange(INT_MAX);
    input::PressKey(bar, VK_PRIOR);
    EXPECT_EQ(bar->Value(), 0);
    // 0 minus INT_MIN would be 2147483648, one more than an int holds, so a plain int subtraction
    // would overflow; the true result is cut to Max, 100.
    bar->SetLargeChange(INT_MIN);
    input::PressKey(bar, VK_PRIOR);
    EXPECT_EQ(bar->Value(), 100) << "a negative big step, without overflow";
}

// A held key holds its arrow button down, also at the limit, until its own release; the keyboard's
// repeat steps it, no timer does.
TEST_F(GxhbarTest, AHeldKeyHoldsItsArrowButton) {
    MakeSmall();
    input::Focus(bar);
    bar->SetValue(99);
    for (int repeats = 0; repeats < 3; ++repeats)
        input::KeyDown(bar, VK_RIGHT);
    EXPECT_EQ(bar->Value(), 100);
    EXPECT_EQ(clock.RunningTimers(), 0);
    EXPECT_EQ(Picture().substr(9 * 43 + 33, 9), "g...####g") << "held";
    input::KeyUp(bar, VK_LEFT);
    EXPECT_EQ(Picture().substr(9 * 43 + 33, 9), "g...####g") << "another key's release";
    input::KeyUp(bar, VK_RIGHT);
    EXPECT_EQ(Picture().substr(8 * 43 + 33, 9), "gw.####g#") << "released";
    input::KeyDown(bar, VK_NEXT);
    EXPECT_EQ(Picture().substr(9 * 43 + 33, 9), "g...####g") << "held at the limit";
    input::KeyUp(bar, VK_NEXT);
}

TEST_F(GxhbarTest, AModalWindowOpenedByThePressItselfStartsNoRepeat) {
    FakeMessageBoxes boxes;
    // A modal window becomes the active one, as it does on a desktop, until it is cancelled.
    boxes.ModalAction = [](TForm* dialog) {
        input::Focus(dialog);
        dialog->SetModalResult(mrCancel);
    };
    // The dialog opens and closes inside the OnChange that the press raises, and takes the focus
    // meanwhile. The press then continues and has to notice this, or it would start a repeat on a
    // bar that lost the focus on the way.
    bar->OnChange = [](TObject*) { TForm(nullptr).ShowModal(); };
    input::Focus(other);
    input::MouseDown(bar, 190, 10);
    EXPECT_EQ(bar->Value(), 26);
    EXPECT_EQ(clock.RunningTimers(), 0);
    clock.Advance(1000);
    EXPECT_EQ(bar->Value(), 26);
    input::MouseUp(bar, 190, 10);
}

// ---- The ends of the integer range ----------------------------------------------------------------

TEST_F(GxhbarTest, TheWholeIntegerRangeWithoutOverflow) {
    MakeSmall();
    // From INT_MIN to INT_MAX is 4294967295, more than an int holds. 0 lies 2147483648 above Min,
    // which on 10 columns gives a little over 5, so five are lit.
    bar->SetMin(INT_MIN);
    bar->SetMax(INT_MAX);
    bar->SetValue(INT_MAX);
    EXPECT_EQ(ScaleRow(Picture()), "RRRRRRRRRR");
    bar->SetValue(0);
    EXPECT_EQ(ScaleRow(Picture()), "RRRRRnnnnn");
    bar->SetValue(INT_MIN);
    EXPECT_EQ(ScaleRow(Picture()), "nnnnnnnnnn");

    // Column 26 is one past the scale and has offset 10 of 10, so it gives Max; column 16 has
    // offset 0. Column 21 gives 5 x 4294967295 / 10 = 2147483647.5, rounded up to 2147483648 above
    // Min, which is 0.
    input::Click(bar, 26, 8, mbRight);
    EXPECT_EQ(bar->Value(), INT_MAX) << "the scale's right end";
    input::Click(bar, 16, 8, mbRight);
    EXPECT_EQ(bar->Value(), INT_MIN) << "its left end";
    input::Click(bar, 21, 8, mbRight);
    EXPECT_EQ(bar->Value(), 0) << "halfway, a pointer between values taking the higher";

    bar->SetLargeChange(INT_MAX);
    // The first two starts are 3 from a limit, so a step of INT_MAX is cut at once. -10 plus
    // INT_MAX still fits, as INT_MAX - 10, and only the repeat meets the limit.
    for (const auto& [x, start, after] :
         {std::tuple{38, INT_MAX - 3, INT_MAX}, std::tuple{3, INT_MIN + 3, INT_MIN},
          std::tuple{38, -10, INT_MAX - 10}}) {
        bar->SetValue(start);
        input::MouseDown(bar, x, 8, mbRight);
        EXPECT_EQ(bar->Value(), after);
        clock.Advance(285);
        EXPECT_EQ(bar->Value(), x > 20 ? INT_MAX : INT_MIN) << "the repeat stops at the limit";
        input::MouseUp(bar, x, 8, mbRight);
    }
    // Both pointer moves are measured from the press at 100: +200 is cut to INT_MAX, and -400
    // gives INT_MAX - 5 - 400 = INT_MAX - 405. The cut in between leaves no trace.
    bar->SetWidth(400);
    bar->SetValue(INT_MAX - 5);
    input::MouseDown(bar, 100, 8);
    input::MouseMove(bar, 300, 8, ssLeft);
    EXPECT_EQ(bar->Value(), INT_MAX);
    input::MouseMove(bar, -300, 8, ssLeft);
    EXPECT_EQ(bar->Value(), INT_MAX - 405);
    input::MouseUp(bar, -300, 8);
}

TEST(GxhbarRegister, OffersTheBarOnCustomComponentsAfterTheOthers) {
    // TLabel3D is registered first so that the check sees where Register puts its own entry: after
    // the one already on the page.
    const CustomComponents palette = RegisterOnCustomComponents<TGXHBar>("TGXHBar", [] {
        RegisterComponents("Custom components", {ComponentClass<TGXHBar>("TLabel3D")});
        Gxhbar::Register();
    });
    EXPECT_EQ(palette.Page, (std::vector<std::string>{"TLabel3D", "TGXHBar"}));
    EXPECT_TRUE(palette.Makes);
}

} // namespace
