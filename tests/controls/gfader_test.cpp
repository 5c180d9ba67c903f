// The fader's model, geometry and paint pipeline: start values, sizes, where the head goes, how it
// looks, the focus rectangle, and which kept image each change rebuilds.

#include <gtest/gtest.h>

#include <QWidget>
#include <climits>
#include <cstdlib>
#include <functional>
#include <limits>

#include "controls/Classic.h"
#include "controls/Label3d.h"
#include "testing/Palette.h"
#include "tests/controls/FaderFixture.h"

namespace {

// Text is measured against the font on a canvas, so a one-pixel bitmap is enough: nothing is
// drawn, and the measure does not depend on the bitmap's size.
int TextHeight(const TFont& font, const std::string& text) {
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(font);
    return probe.Canvas()->TextHeight(text);
}

// ---- Start values ----------------------------------------------------------------------------------

TEST(FaderStart, StartsWithItsDeclaredDefaultsSoAStoredFaderComesBackAsItWas) {
    // That every published property starts at its declared default, the published-properties suite shows
    // for every class on the palette (a new component writes only what is always stored).
    TGFader f(nullptr);
    // The four whose first declarations differed take the start values.
    EXPECT_EQ(TGFader::DefaultFaderSize, fsMediumSize);
    EXPECT_EQ(TGFader::DefaultHeadMarkColor, clGray);
    EXPECT_TRUE(TGFader::DefaultTabStop);
    EXPECT_FALSE(TGFader::DefaultParentCtl3D);

    EXPECT_EQ(f.LabelMax(), "Max");
    EXPECT_EQ(f.LabelMin(), "Min");
    EXPECT_EQ(f.LabelsFont()->Name(), "Small Fonts");
    EXPECT_EQ(f.LabelsFont()->Size(), 6);
    EXPECT_EQ(f.LabelsFont()->Style(), TFontStyles(fsBold));
    EXPECT_EQ(f.LabelsFont()->Color(), clNavy);
    // The whole set is compared, so a style flag too many fails here just as a missing one does.
    EXPECT_EQ(f.ControlStyle(), TControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks |
                                              csOpaque | csFramed | csAcceptsControls));
    // The fitting that the size tests below rely on has not happened yet at this point, although
    // the head already has its measures, as the next test shows on a fader made the same way.
    EXPECT_EQ(f.Width(), 0) << "making a fader sizes nothing";
    EXPECT_EQ(f.Height(), 0);
}

TEST(FaderStart, HeadSizesFollowKindAndSize) {
    const struct {
        TFaderKind kind;
        TFaderSize size;
        int w, h;
    } cases[] = {
        {fkHorizontal, fsBigSize, 22, 14},   {fkHorizontal, fsMediumSize, 20, 13},
        {fkHorizontal, fsSmallSize, 18, 12}, {fkHorizontal, fsSmallest, 17, 11},
        {fkVertical, fsBigSize, 15, 20},     {fkVertical, fsMediumSize, 14, 18},
        {fkVertical, fsSmallSize, 12, 16},   {fkVertical, fsSmallest, 11, 15},
    };
    TGFader f(nullptr);
    // Read before any setter runs: a new fader must already have the measures of the horizontal,
    // medium row, not zeros that wait for the first change.
    EXPECT_EQ(f.HeadWidth(), 20);
    EXPECT_EQ(f.HeadHeight(), 13);
    for (const auto& k : cases) {
        // One fader goes through the whole table, so the rows also check that the measures are
        // worked out again after a switch. The row for fkVertical with fsBigSize, for example,
        // follows fkHorizontal with fsSmallest and must give 15 x 20, with nothing left of 17 x
        // 11.
        f.SetFaderKind(k.kind);
        f.SetFaderSize(k.size);
        EXPECT_EQ(f.HeadWidth(), k.w) << int(k.kind) << "/" << int(k.size);
        EXPECT_EQ(f.HeadHeight(), k.h) << int(k.kind) << "/" << int(k.size);
    }
}

TEST(FaderStart, IsRegisteredAfterTheLabelAndTheButton) {
    // The three registrations run in this order inside the callback, and the page is compared as
    // an ordered list, so a changed order fails as well as a missing name.
    const CustomComponents palette = RegisterOnCustomComponents<TGFader>("TGFader", [] {
        Label3d::Register();
        Classic::Register();
        Gfader::Register();
    });
    EXPECT_EQ(palette.Page, (std::vector<std::string>{"TLabel3D", "TClassic", "TGFader"}));
    EXPECT_TRUE(palette.Makes);
}

// ---- Sizes -----------------------------------------------------------------------------------------

TEST_F(FaderTest, TheSizeAcrossTheTravelFollowsTheContent) {
    // A horizontal fader has its labels in one row, so the height of one line of text is what they
    // add across the travel. It is measured here because it depends on the fonts of the machine
    // that runs the test.
    const int t = TextHeight(*fader->LabelsFont(), "Max");
    EXPECT_EQ(fader->Height(), (5 + 3) + 13 + (t + 4) + 8) << "marks, head, labels, margins";
    EXPECT_EQ(fader->Width(), 200);
    // 12 is less than the 30 pixels needed along the travel, so the fader takes 30 instead. The 31
    // tried next is just above that limit and must be kept as given.
    fader->SetWidth(12);
    EXPECT_EQ(fader->Width(), 20 + 8 + 2) << "at least the head and the margins along it";
    fader->SetWidth(31);
    EXPECT_EQ(fader->Width(), 31);

    // With neither marks nor labels, their gaps of 3 and 4 go too, which leaves the head and the
    // margins: 13 + 8 = 21.
    fader->SetMarkType(mtNone);
    fader->SetLabels(false);
    EXPECT_EQ(fader->Height(), 13 + 8);
    fader->SetShortMarksLen(7); // lengthens the long marks, which count with a scale
    fader->SetMarkType(mtRamp);
    EXPECT_EQ(fader->Height(), 7 + 3 + 13 + 8);

    // Vertical: the wider label counts.
    fader->SetFaderKind(fkVertical);
    // In a vertical fader the labels stand beside the head, so their width counts and not their
    // height. "Minimum" is made the wider of the two, so a fit that looked at LabelMax alone would
    // come out too narrow.
    fader->SetLabels(true);
    fader->SetLabelMin("Minimum");
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(*fader->LabelsFont());
    EXPECT_EQ(fader->Width(), 7 + 3 + 14 + probe.Canvas()->TextWidth("Minimum") + 4 + 8);
    fader->SetHeight(5);
    EXPECT_EQ(fader->Height(), 18 + 8 + 2);
    // The font object is changed directly, without a setter of the fader, so the new width can
    // come only from the fader noticing the change in its font. The probe takes the font again so
    // that the expected width is measured at the new height.
    fader->LabelsFont()->SetHeight(-20);
    probe.Canvas()->Font()->Assign(*fader->LabelsFont());
    EXPECT_EQ(fader->Width(), 7 + 3 + 14 + probe.Canvas()->TextWidth("Minimum") + 4 + 8)
        << "a change of the labels' font fits the size again";
}

TEST_F(FaderTest, TurningTheFaderKeepsItsLengthAlongTheTravel) {
    fader->SetWidth(100);
    const int across = fader->Height();
    fader->SetFaderKind(fkVertical);
    EXPECT_EQ(fader->Height(), 100);
    EXPECT_EQ(fader->Width(), fader->NeededWidth());
    // Guards against a turn that merely swaps the two sizes: the old height must not come back as
    // the width, since a vertical fader needs a different measure across.
    EXPECT_NE(fader->Width(), across);
    fader->SetFaderKind(fkHorizontal);
    EXPECT_EQ(fader->Width(), 100);
    EXPECT_EQ(fader->Height(), across);

    // A square fader is not resized by the turn, and is fitted all the same.
    const int side = fader->Height();
    // With equal sides, swapping width and height changes neither, so a fit that ran only in
    // answer to a resize would be missed. The side is above the minimum length of 30, so SetWidth
    // takes it as it is.
    fader->SetWidth(side);
    fader->SetFaderKind(fkVertical);
    EXPECT_EQ(fader->Height(), side);
    EXPECT_EQ(fader->Width(), fader->NeededWidth());
    EXPECT_NE(fader->Width(), side);
}

// ---- Where the head goes ---------------------------------------------------------------------------

TEST_F(FaderTest, TheHeadLiesWhereTheValueAndTheSizePutIt) {
    // The head's travel is the length less 8 for the margins and less the head. For 200 that is
    // 172, so value 50 gives 4 + 86 = 90. For a vertical fader of 150 it is 124, counted down from
    // Max, and the medium head sits one pixel lower: value 50 gives 4 + 1 + 62 = 67. The smallest
    // head has no such extra pixel, hence 4 and 131. With length 81 the travel is 53, but the
    // product ends just below 53 and is cut to 52, which gives 56.
    const struct {
        const char* name;
        TFaderKind kind;
        TFaderSize size;
        int length, value;
        int along;
    } cases[] = {
        {"horizontal, Min", fkHorizontal, fsMediumSize, 200, 0, 4},
        {"horizontal, Max", fkHorizontal, fsMediumSize, 200, 100, 176},
        {"horizontal, middle", fkHorizontal, fsMediumSize, 200, 50, 90},
        {"53 / 100 * 100 falls short of 53", fkHorizontal, fsMediumSize, 81, 100, 56},
        {"vertical, Max at the top", fkVertical, fsMediumSize, 150, 100, 5},
        {"vertical, middle", fkVertical, fsMediumSize, 150, 50, 67},
        {"vertical, Min at the bottom", fkVertical, fsMediumSize, 150, 0, 129},
        {"vertical, smallest, Max", fkVertical, fsSmallest, 150, 100, 4},
        {"vertical, smallest, Min", fkVertical, fsSmallest, 150, 0, 131},
    };
    for (const auto& k : cases) {
        // The kind comes first because it decides whether the length below is a width or a height,
        // and which measures the head has.
        fader->SetFaderKind(k.kind);
        fader->SetFaderSize(k.size);
        k.kind == fkHorizontal ? fader->SetWidth(k.length) : fader->SetHeight(k.length);
        fader->SetValue(k.value);
        EXPECT_EQ(k.kind == fkHorizontal ? fader->GetHeadX() : fader->GetHeadY(), k.along) << k.name;
        // Across the travel: the band at the bottom or right edge, or with FaderPlace at the top or left.
        for (bool place : {false, true}) {
            fader->SetFaderPlace(place);
            if (k.kind == fkHorizontal)
                EXPECT_EQ(fader->GetHeadY(), place ? 4 : fader->Height() - 4 - fader->HeadHeight()) << k.name;
            else
                EXPECT_EQ(fader->GetHeadX(), place ? 4 : fader->Width() - 4 - fader->HeadWidth()) << k.name;
        }
        // The inner loop ends with FaderPlace on, so it is put back for the next case and for the
        // picture check after the loop.
        fader->SetFaderPlace(false);
    }
    // The picture agrees: the head's border starts on the column computed.
    fader->SetFaderKind(fkHorizontal);
    fader->SetFaderSize(fsMediumSize);
    fader->SetWidth(81);
    fader->SetValue(100);
    const TBitmap pic = Picture();
    // Five rows down is clear of the rounded corners, so the border shows in the head's first and
    // last columns, 56 and 56 + 19 for a head 20 wide.
    EXPECT_EQ(pic.Canvas()->Pixels(56, fader->GetHeadY() + 5), Grey);
    EXPECT_EQ(pic.Canvas()->Pixels(56 + 19, fader->GetHeadY() + 5), Grey);
}

// Where the processor's long double is the extended format, it computes the head's place straight
// from the formula for every size and value.
TEST_F(FaderTest, HeadPositionsFollowTheFormulaAtEverySize) {
    // A mantissa of 64 bits marks the extended format. In another format a product near a whole
    // number can round to its other side, and cutting it to an int would then give a neighbouring
    // pixel.
    if constexpr (std::numeric_limits<long double>::digits != 64) {
        GTEST_SKIP() << "no extended long double to compute with";
    } else {
        // The range still spans 100 units, but it starts below zero, so a place reckoned from
        // Value instead of from its distance to Min would be wrong.
        fader->SetMin(-7);
        fader->SetMax(93);
        // 30 is the shortest width a medium horizontal fader accepts, so the widths set here are
        // not raised and length can stand in the formula as it is.
        for (int length = 30; length <= 330; length += 7)
            for (int value = -7; value <= 93; value += 3) {
                fader->SetFaderKind(fkHorizontal);
                fader->SetWidth(length);
                fader->SetValue(value);
                const long double perUnit = (long double)(length - 8 - 20) / 100;
                // For length 30 and value 44 the travel is 2, so 0.02 * 51 + 4 = 5.02 is cut to 5.
                // The cut comes after the margin is added, as in the code under test.
                ASSERT_EQ(fader->GetHeadX(), int(perUnit * (value + 7) + 4)) << length << " " << value;
                fader->SetFaderKind(fkVertical);
                fader->SetHeight(length);
                const long double perUnitV = (long double)(fader->Height() - 8 - 18) / 100;
                // The vertical distance is counted from Max, which lies at the top. For height 30
                // and value 44 that is 0.04 * 49 + 5 = 6.96, cut to 6.
                ASSERT_EQ(fader->GetHeadY(), int(perUnitV * (93 - value) + 4 + 1)) << length << " " << value;
            }
    }
}

TEST_F(FaderTest, AnEmptyOrExtremeRangeNeitherFailsNorOverflows) {
    // Max equal to Min: the head rests at the Min end, left or at the bottom.
    fader->SetMin(30);
    // The span is now zero, so the length of one unit cannot be found by dividing by it, yet both
    // kinds must still give the head a place and paint.
    fader->SetMax(30);
    fader->SetValue(30);
    EXPECT_EQ(fader->GetHeadX(), 4);
    Picture();
    fader->SetFaderKind(fkVertical);
    fader->SetHeight(150);
    EXPECT_EQ(fader->GetHeadY(), 150 - 4 - 18 + 1);
    Picture();

    // The whole 32-bit range: the head stays on the track.
    fader->SetFaderKind(fkHorizontal);
    // The span from INT_MIN to INT_MAX is 4294967295, which a 32-bit int cannot hold, so neither
    // it nor a value's distance from Min can be reckoned in int. The limits below are the two ends
    // of the travel, 4 and 176.
    fader->SetMin(INT_MIN);
    fader->SetMax(INT_MAX);
    for (int value : {INT_MIN, -1, 0, INT_MAX}) {
        fader->SetValue(value);
        EXPECT_GE(fader->GetHeadX(), 4) << value;
        EXPECT_LE(fader->GetHeadX(), 200 - 4 - 20) << value;
    }
    // A Value left far outside a new range puts the head far off, out of the picture: what shows
    // differs from the picture with the head at the Min end only where that head lies.
    for (int max : {1, -1}) {
        // The order matters: Value has to reach INT_MAX while Max still allows it, and Max is
        // lowered afterwards. The check on the head's place shows that Value is not pulled back
        // into the new range.
        fader->SetMin(0);
        fader->SetMax(INT_MAX);
        fader->SetValue(INT_MAX);
        fader->SetMax(max);
        // At 172 pixels a unit the exact place would lie far beyond what an int holds, so the test
        // asks just for a great distance. It takes the absolute value because a Max of -1 makes
        // the span negative.
        EXPECT_GT(std::abs(fader->GetHeadX()), 1 << 28) << max;
        const TBitmap off = Picture();
        fader->SetMax(100);
        fader->SetValue(0);
        const TBitmap atMin = Picture();
        int differ = 0;
        for (int y = 0; y < off.Height(); ++y)
            for (int x = 0; x < off.Width(); ++x)
                if (off.Canvas()->Pixels(x, y) != atMin.Canvas()->Pixels(x, y)) {
                    ++differ;
                    // Head() is read after Value has gone back to 0, so it gives the rectangle at
                    // the Min end, not the far place that was in force when the first picture was
                    // taken.
                    ASSERT_TRUE(Head().Contains(Point(x, y))) << x << "," << y;
                }
        // Without a difference the loop above would pass for nothing: it would mean that the head
        // still showed at the Min end in both pictures.
        EXPECT_GT(differ, 0) << max;
    }
}

// ---- How the head looks ----------------------------------------------------------------------------

TEST_F(FaderTest, TheHeadsLooks) {
    // The expected look names just what departs from the plain one; fields left out keep their
    // defaults in HeadLook, so an empty pair of braces is a raised, rounded head with a light
    // border and no mark.
    const struct {
        const char* name;
        TDarkBorder dark;
        TPushMode push;
        bool rounded, focused, pressed;
        int markDist;
        HeadLook look;
    } cases[] = {
        {"plain", dbPushed, pmNone, true, false, false, 4, {}},
        {"held: black border", dbPushed, pmNone, true, false, true, 4, {.Dark = true}},
        {"never dark", dbNever, pmNone, true, true, true, 4, {}},
        {"always dark", dbAlways, pmNone, true, false, false, 4, {.Dark = true}},
        {"dark while focused", dbFocused, pmNone, true, true, false, 4, {.Dark = true}},
        {"not while unfocused", dbFocused, pmNone, true, false, false, 4, {}},
        {"held flat", dbPushed, pmPress, true, false, true, 4, {.Raised = false, .Dark = true}},
        {"not held, not flat", dbPushed, pmPress, true, false, false, 4, {}},
        {"held and marked", dbNever, pmMark, true, false, true, 4, {.Marked = true}},
        {"marked to the edges: the corners take the mark",
         dbNever,
         pmMark,
         true,
         false,
         true,
         0,
         {.Marked = true, .MarkDist = 0}},
        {"marked to the edges under a dark border",
         dbAlways,
         pmMark,
         true,
         false,
         true,
         0,
         {.Dark = true, .Marked = true, .MarkDist = 0}},
        {"square corners", dbPushed, pmNone, false, false, false, 4, {.Rounded = false}},
        {"square and dark", dbAlways, pmNone, false, false, false, 4, {.Dark = true, .Rounded = false}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Focus is given to the other control in the unfocused rows, since the fader may still
        // hold it from an earlier row, where a press can have brought it.
        k.focused ? input::Focus(fader) : input::Focus(other);
        fader->SetDarkBorder(k.dark);
        fader->SetPushMode(k.push);
        fader->SetHeadRounded(k.rounded);
        fader->SetHeadMarkDist(std::uint16_t(k.markDist));
        // Keeps the inverted dots out of the pictures, as some rows have the focus and a press
        // takes it too.
        fader->SetFocusRect(false);
        const TPoint p = OnHead();
        if (k.pressed)
            input::MouseDown(fader, p.X, p.Y);
        // The picture has to be taken between press and release, because the held looks last no
        // longer than the button is down. The release then lets the next row start with a head
        // that is not held.
        ExpectHead(Picture(), k.look);
        if (k.pressed)
            input::MouseUp(fader, p.X, p.Y);
    }
    // A held mark 12 x 5 at (4, 4) of the 20 x 13 head, in HeadMarkColor.
    fader->SetDarkBorder(dbNever);
    fader->SetPushMode(pmMark);
    fader->SetHeadMarkDist(4);
    fader->SetHeadMarkColor(clRed);
    input::MouseDown(fader, OnHead().X, OnHead().Y);
    const Pixels red = PixelsOf(Picture(), clRed);
    // The count runs over the whole picture, so a red pixel outside the mark fails too. A distance
    // of 4 on every side leaves 20 - 8 = 12 by 13 - 8 = 5.
    EXPECT_EQ(red.size(), 12u * 5u);
    EXPECT_EQ(*red.begin(), std::make_pair(Head().Left + 4, Head().Top + 4));
}

TEST_F(FaderTest, DisablingDoesNotChangeTheLook) {
    const TBitmap before = Picture();
    fader->SetEnabled(false);
    EXPECT_FALSE(fader->Widget()->isEnabled()) << "the platform's state follows";
    ExpectSamePicture(Picture(), before);
}

// ---- The focus rectangle ---------------------------------------------------------------------------

TEST_F(FaderTest, ExactlyOneFocusRectangleWhetherOrNotThePaintRecomposes) {
    // Taken before the fader gets the focus. It serves both as the colours beneath the dots and as
    // the picture that must come back when the rectangle goes.
    const TBitmap plain = Picture();
    for (int dist : {0, 3}) {
        SCOPED_TRACE(dist);
        fader->SetFocusRectDist(std::uint16_t(dist));
        input::Focus(fader);
        const int W = fader->Width(), H = fader->Height();
        const TRect r = Rect(dist, dist, W - dist, H - dist);
        // A dot is the colour beneath it inverted, so drawing the rectangle twice would restore
        // that colour and look like no rectangle at all. Only outline pixels with an even x + y
        // are inverted: with a distance of 3, (3, 3) is and (4, 3) is not. Right and Bottom lie
        // just outside the rectangle, hence the - 1.
        auto expectOne = [&](const TBitmap& pic) {
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const bool outline = r.Contains(Point(x, y)) &&
                                         (x == r.Left || y == r.Top || x == r.Right - 1 || y == r.Bottom - 1);
                    const TColor under = plain.Canvas()->Pixels(x, y);
                    ASSERT_EQ(pic.Canvas()->Pixels(x, y),
                              outline && (x + y) % 2 == 0 ? under ^ 0xFFFFFF : under)
                        << x << "," << y;
                }
        };
        expectOne(Picture());
        // If the rectangle had been drawn into the kept image, this second paint would invert the
        // dots back and they would vanish.
        fader->Invalidate(); // uncovered: painted from the kept image
        expectOne(Picture());
        fader->SetValue(fader->Value()); // nothing changes, nothing is composed anew
        expectOne(Picture());
        input::Focus(other);
        ExpectSamePicture(Picture(), plain); // none once the focus has left
    }
    // The other way to lose the rectangle: here the fader does have the focus, and the property
    // alone keeps the dots away.
    fader->SetFocusRect(false);
    input::Focus(fader);
    ExpectSamePicture(Picture(), plain);
}

// ---- What each change rebuilds ---------------------------------------------------------------------

// The desktop's face colour changes without telling the fader: a kept image still shows the old face,
// one rebuilt shows the new.
TEST_F(FaderTest, EachChangeRebuildsOnlyTheImagesItTouches) {
    const TColor newFace = RGB(10, 20, 30);
    // The values are bits, so Both is Base and HeadImage together, and the checks below test each
    // image by itself.
    enum { None = 0, Base = 1, HeadImage = 2, Both = 3 };
    // Differs from the labels' font in colour alone, so the labels keep their size and the row
    // that uses it expects a new base layer but no move of the head.
    TFont red;
    red.Assign(*fader->LabelsFont());
    red.SetColor(clRed);
    // The changes reach the fader through the fixture's member when they run, so they act on the
    // fader made for their row and not on the one present while the table is built. Value 60 moves
    // the head from 90 to 107 but rebuilds neither kept image, as both are just put together anew.
    // Longer long marks make the fader higher, which shifts a head lying at its bottom edge. The
    // release row has no press before it and still expects a new head image.
    const struct {
        const char* name;
        std::function<void()> change;
        int rebuilt;
        bool moves = false;   // the head lands elsewhere: the composed image is rebuilt
        bool focused = false; // the fader has the focus before the change
    } cases[] = {
        {"nothing", [] {}, None},
        {"Value", [&] { fader->SetValue(60); }, None, true},
        {"Max", [&] { fader->SetMax(200); }, None, true},
        {"Min", [&] { fader->SetMin(-100); }, None, true},
        {"Value unchanged", [&] { fader->SetValue(50); }, None},
        {"Max unchanged", [&] { fader->SetMax(100); }, None},
        {"MarkType", [&] { fader->SetMarkType(mtRamp); }, Base},
        {"NumMarks", [&] { fader->SetNumMarks(10); }, Base},
        {"NumMarks unchanged", [&] { fader->SetNumMarks(25); }, None},
        {"FaderPlace", [&] { fader->SetFaderPlace(true); }, Base, true},
        {"LongMarksLen", [&] { fader->SetLongMarksLen(6); }, Base, true},
        {"ShortMarksLen", [&] { fader->SetShortMarksLen(1); }, Base},
        {"MarksReverse", [&] { fader->SetMarksReverse(true); }, Base},
        {"MarkAccent", [&] { fader->SetMarkAccent(2); }, Base},
        {"MarksPos", [&] { fader->SetMarksPos(1); }, Base, true},
        {"Labels", [&] { fader->SetLabels(false); }, Base, true},
        {"LabelsFont", [&] { fader->SetLabelsFont(&red); }, Base},
        {"LabelsFont unchanged", [&] { fader->SetLabelsFont(fader->LabelsFont()); }, None},
        {"an attribute of LabelsFont", [&] { fader->LabelsFont()->SetCharset(HEBREW_CHARSET); }, Base},
        {"LabelMax", [&] { fader->SetLabelMax("Top"); }, Base},
        {"LabelMin", [&] { fader->SetLabelMin("Low"); }, Base},
        {"LabelMin unchanged", [&] { fader->SetLabelMin("Min"); }, None},
        {"LabelsPos", [&] { fader->SetLabelsPos(2); }, Base, true},
        {"EmptyXZone", [&] { fader->SetEmptyXZone(6); }, Base}, // the middle stays the middle
        {"EmptyYZone", [&] { fader->SetEmptyYZone(5); }, Base, true},
        {"RampColor", [&] { fader->SetRampColor(clRed); }, Base},
        {"Mark3D", [&] { fader->SetMark3D(false); }, Base},
        {"RampReverse", [&] { fader->SetRampReverse(true); }, Base},
        {"Font3D", [&] { fader->SetFont3D(false); }, Base},
        {"NumSteps", [&] { fader->SetNumSteps(3); }, Base},
        {"StepsWidth", [&] { fader->SetStepsWidth(2); }, Base},
        {"size", [&] { fader->SetWidth(220); }, Base, true},
        {"FaderSize", [&] { fader->SetFaderSize(fsBigSize); }, Both, true},
        {"FaderKind", [&] { fader->SetFaderKind(fkVertical); }, Both, true},
        {"HeadRounded", [&] { fader->SetHeadRounded(false); }, HeadImage},
        {"DarkBorder", [&] { fader->SetDarkBorder(dbAlways); }, HeadImage},
        {"DarkBorder unchanged", [&] { fader->SetDarkBorder(dbPushed); }, None},
        {"focus", [&] { input::Focus(fader); }, Both},
        {"a press on the head, which takes the focus",
         [&] { input::MouseDown(fader, OnHead().X, OnHead().Y); }, Both},
        {"a press on the focused head", [&] { input::MouseDown(fader, OnHead().X, OnHead().Y); }, HeadImage,
         false, true},
        {"a release", [&] { input::MouseUp(fader, 1, 1); }, HeadImage},
        {"Enabled", [&] { fader->SetEnabled(false); }, None},
        {"FocusRect", [&] { fader->SetFocusRect(false); }, None},
        {"FocusRectDist", [&] { fader->SetFocusRectDist(2); }, None},
        {"LargeChange", [&] { fader->SetLargeChange(3); }, None},
        {"MidValue", [&] { fader->SetMidValue(3); }, None},
        {"DblClkResets", [&] { fader->SetDblClkResets(false); }, None},
        {"PushMode", [&] { fader->SetPushMode(pmPress); }, None},
        {"HeadMarkColor", [&] { fader->SetHeadMarkColor(clRed); }, None},
        {"AllowAbs", [&] { fader->SetAllowAbs(true); }, None},
        {"HeadMarkDist", [&] { fader->SetHeadMarkDist(1); }, None},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The previous row left the new face colour in force, so it is undone before the new fader
        // is made and painted.
        UseClassicSystemColors();
        // A fresh fader each time, painted once with the classic face.
        delete fader;
        fader = new TGFader(form.get());
        fader->SetParent(form.get());
        fader->SetBounds(10, 10, 200, 40);
        // Set before the first picture, so that a rebuild caused by gaining the focus here is over
        // before the colour changes and is not taken for the work of the row's change.
        k.focused ? input::Focus(fader) : input::Focus(other);
        const TRect before = Head();
        // Painted for its effect alone: it fills the kept images with the old face. The colour
        // must change after this and before the row's change, or old and rebuilt images could not
        // be told apart.
        Picture();
        SetSystemColor(COLOR_BTNFACE, newFace);
        k.change();
        const TBitmap pic = Picture();
        EXPECT_EQ(pic.Canvas()->Pixels(1, 1), k.rebuilt & Base ? newFace : Face) << "the base layer";
        // Asked for again because the change may have moved the head; the pixel tested lies on the
        // head's face, inside its border.
        const TRect head = Head();
        EXPECT_EQ(pic.Canvas()->Pixels(head.Left + 4, head.Top + 5), k.rebuilt & HeadImage ? newFace : Face)
            << "the head";
        // Whole rectangles are compared, so a head of a new size counts as moved even if its
        // corner stays put.
        EXPECT_EQ(head != before, k.moves) << "the composed image";
    }
}

} // namespace
