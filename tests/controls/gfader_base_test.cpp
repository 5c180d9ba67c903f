// The fader's base layer, pixel by pixel: the scale of each kind, the groove and the labels, for both
// orientations and both places of the head's band. The expected pictures are drawn here from the
// layer's own description (its formulas, one orientation at a time), with the head laid on top.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/runtime/Extended.h"
#include "tests/controls/FaderFixture.h"

namespace {

Extended E(std::int64_t v) {
    return Extended::FromInt(v);
}
int T(Extended v) {
    return int(v.Trunc());
}

// Where the scale lies, from the fader's settings.
struct Layout {
    int W, H, HW, HH, EX, EY, MP, LL, SL, ML;
    // Same is true when MR and FP agree. It turns "near the head" or "away from it" into plain
    // coordinates, so the scale functions test Same and not the two settings.
    bool FP, MR, RR, Same, Horizontal;
    // X0 to X1 or Y0 to Y1 is the stretch along the scale. B and R bound it across: B is the lower
    // or right edge, R the upper or left one, whichever side the head is on.
    int X0, X1, Y0, Y1, B, R;
};

Layout LayoutOf(const TGFader& f) {
    Layout l{};
    l.W = f.Width(), l.H = f.Height(), l.HW = f.HeadWidth(), l.HH = f.HeadHeight();
    l.EX = f.EmptyXZone(), l.EY = f.EmptyYZone(), l.MP = f.MarksPos();
    l.LL = f.LongMarksLen(), l.SL = f.ShortMarksLen(), l.ML = std::max(l.LL, l.SL);
    l.FP = f.FaderPlace(), l.MR = f.MarksReverse(), l.RR = f.RampReverse(), l.Same = l.MR == l.FP;
    l.Horizontal = f.FaderKind() == fkHorizontal;
    // X0 is a pixel further out than Y0's formula would give. With a width of 200, a head of 20
    // and a margin of 4, X0 is 10 + 4 - 1 = 13 and X1 is 200 - 10 - 4 = 186.
    l.X0 = l.HW / 2 + l.EX - 1, l.X1 = l.W - l.HW / 2 - l.EX;
    l.Y0 = l.HH / 2 + l.EY, l.Y1 = l.H - l.HH / 2 - l.EY;
    if (l.Horizontal)
        l.B = l.FP ? l.HH + l.MP + l.EY + l.ML : l.H - l.HH - l.MP - l.EY;
    else
        l.B = l.FP ? l.HW + l.MP + l.EX + l.ML : l.W - l.HW - l.MP - l.EX;
    l.R = l.B - l.ML;
    return l;
}

void Pen(TCanvas* c, TColor colour, std::initializer_list<TPoint> points) {
    c->Pen()->SetColor(colour);
    c->Polyline(points);
}

// LineTo starts where the canvas's last line ended, so a call must come straight after the Pen or
// Continue whose path it carries on in another colour.
void Continue(TCanvas* c, TColor colour, std::initializer_list<TPoint> points) {
    c->Pen()->SetColor(colour);
    for (TPoint p : points)
        c->LineTo(p.X, p.Y);
}

// Mark k runs between a and b across the scale: a line in grey from a - 1 up to b - 1, and with Mark3D
// a light one a pixel further along from a up to b.
void ExpectedMarks(TCanvas* c, const TGFader& f, const Layout& l) {
    const int N = f.NumMarks(), A = f.MarkAccent();
    // One less than X1 - X0 for an even head width: 200 - 20 - 8 = 172 against 186 - 13 = 173, so
    // the last mark stands on column 185.
    const int span = l.Horizontal ? l.W - l.HW - 2 * l.EX : l.H - l.HH - 2 * l.EY;
    for (int k = 0; k <= N; ++k) {
        // An accent of 0 leaves mark 0 as the only long one and keeps k % A from dividing by zero.
        const bool isLong = A == 0 ? k == 0 : k % A == 0;
        int a = l.B, b = l.B - l.LL;
        // A short mark shares one end with the long ones. With lengths 5 and 2 it runs from B - 3
        // to B - 5 under Same, touching the long marks' upper or left end, and from B to B - 2
        // otherwise.
        if (!isLong)
            l.Same ? (a = l.B - l.LL + l.SL, b = l.B - l.LL) : (a = l.B, b = l.B - l.SL);
        const int p = T(E(span) / E(N) * E(k) + E(l.Horizontal ? l.X0 : l.Y0));
        const int p1 = T(E(span) / E(N) * E(k) + E(l.Horizontal ? l.X0 : l.Y0) + E(1));
        // Both ends count, so a length of 5 gives six pixels: a = B and b = B - 5 fill B - 6 to B
        // - 1.
        for (int across = b - 1; across <= a - 1; ++across)
            l.Horizontal ? c->SetPixels(p, across, Grey) : c->SetPixels(across, p, Grey);
        if (f.Mark3D())
            for (int across = b; across <= a; ++across)
                l.Horizontal ? c->SetPixels(p1, across, Light) : c->SetPixels(across, p1, Light);
    }
}

void ExpectedRamp(TCanvas* c, const TGFader& f, const Layout& l) {
    const TColor ramp = f.RampColor();
    int fx, fy;
    if (l.Horizontal) {
        int XA = l.X0, XB = l.X1, YA = l.B, YB = l.R;
        if (l.RR)
            std::swap(XA, XB);
        if (!l.Same)
            std::swap(YA, YB);
        if (f.Mark3D()) {
            Pen(c, Grey, {{XA - 1, YA - 1}, {XB - 1, YA - 1}, {XB - 1, YB - 1}, {XA - 1, YA - 1}});
            Pen(c, Light, {{XA + 1, YA + 1}, {XB + 1, YA + 1}, {XB + 1, YB + 1}, {XA + 1, YA + 1}});
        }
        Pen(c, ramp, {{XA, YA}, {XB, YA}, {XB, YB}, {XA, YA}});
        // The seed sits one pixel in from the right-angled corner, where the wedge is deepest.
        // After the swap that corner is at X0, hence X0 + 1.
        fx = l.RR ? l.X0 + 1 : XB - 1;
        fy = l.Same ? YA - 1 : l.R + 1;
    } else {
        int XA = l.B, XB = l.R;
        if (!l.Same)
            std::swap(XA, XB);
        const int YA = l.RR ? l.Y0 : l.Y1, YB = l.RR ? l.Y1 : l.Y0;
        if (f.Mark3D()) {
            Pen(c, Grey, {{XA - 1, YA - 1}, {XA - 1, YB - 1}, {XB - 1, YB - 1}, {XA - 1, YA - 1}});
            Pen(c, Light, {{XA + 1, YA + 1}, {XA + 1, YB + 1}, {XB + 1, YB + 1}, {XA + 1, YA + 1}});
        }
        Pen(c, ramp, {{XA, YA}, {XA, YB}, {XB, YB}, {XA, YA}});
        fx = l.Same ? XA - 1 : l.R + 1;
        fy = l.RR ? YB - 1 : l.Y0 + 1;
    }
    // At a depth of 1 the row B - 1 is already R, so no pixel lies inside the outline. fsBorder
    // fills until it meets the ramp colour, and a seed outside the wedge would spread over the
    // picture.
    if (l.ML > 1) {
        c->Brush()->SetColor(ramp);
        c->FloodFill(fx, fy, ramp, fsBorder);
    }
}

// NumSteps 0 is drawn as a single bar without depth.
void ExpectedSteps(TCanvas* c, const TGFader& f, const Layout& l) {
    // The divisor stays at least 1 for 0 steps. A negative count also gets through here, and the
    // loop below then draws no bar.
    const int S = f.NumSteps(), SW = f.StepsWidth(), ML = l.ML, B = l.B, divisor = std::max(S, 1);
    // The pitch between bar starts, (186 - 13 - 4) / 10 = 16.9 for ten steps of width 4. It is
    // rounded to a double before being multiplied, which can decide a truncation: the double
    // nearest 16.9 lies just below it, so ten of them in a wider type stay short of 169.
    const double D = (E((l.Horizontal ? l.X1 - l.X0 : l.Y1 - l.Y0) - SW) / E(divisor)).ToDouble();
    for (int i = 0; i <= S; ++i) {
        const Extended start = E(l.Horizontal ? l.X0 : l.Y0) + E(i) * Extended::FromDouble(D);
        int left, top, right, bottom;
        // h is the bar's rank by height, from 0 to S. Horizontally it grows to the right,
        // vertically toward the top, where i is 0; RampReverse turns either round.
        const int h = l.Horizontal ? (l.RR ? S - i : i) : (l.RR ? i : S - i);
        // Under Same the bars stand on B and divide ML by S + 1, so the tallest stays short of the
        // full depth before truncation: B - 5 / 11 * 10 is B - 4.55, cut to B - 5. Otherwise they
        // start at R and divide by S, and the tallest ends exactly on B.
        const int near = l.Same ? T(E(B) - E(ML) / E(S + 1) * E(h)) : B - ML;
        const int far = l.Same ? B : T(E(ML) / E(divisor) * E(h) + E(B) - E(ML));
        if (l.Horizontal)
            left = T(start), right = T(start + E(SW)), top = near, bottom = far;
        else
            top = T(start), bottom = T(start + E(SW)), left = near, right = far;
        c->Brush()->SetColor(f.RampColor());
        c->FillRect(Rect(left, top, right, bottom));
        if (f.Mark3D()) {
            Pen(c, Grey, {{left - 1, bottom + 1}, {left - 1, top - 1}, {right + 1, top - 1}});
            Continue(c, Light, {{right + 1, bottom + 1}, {left - 1, bottom + 1}});
        }
    }
}

void ExpectedGroove(TCanvas* c, const TGFader& f, const Layout& l) {
    const int W = l.W, H = l.H;
    const bool smallest = f.FaderSize() == fsSmallest;
    if (l.Horizontal) {
        int gy = l.FP ? l.EY + 4 : H - l.HH - l.EY + 5;
        if (f.FaderSize() == fsBigSize || f.FaderSize() == fsMediumSize)
            ++gy;
        const int gx = l.HW / 2 + l.EX - 3;
        if (smallest) {
            Pen(c, clBlack, {{gx, gy + 1}, {gx, gy}, {W - gx - 2, gy}});
            Continue(c, Light, {{W - gx - 2, gy + 2}, {gx - 1, gy + 2}});
        } else {
            Pen(c, Light, {{gx, gy + 3}, {W - gx - 1, gy + 3}, {W - gx - 1, gy}, {W - gx - 2, gy}});
            Continue(c, clBlack, {{gx, gy}, {gx, gy + 2}, {gx + 1, gy + 2}});
            Continue(c, Grey, {{gx + 1, gy + 1}, {W - gx - 1, gy + 1}});
        }
        return;
    }
    // Here fsBigSize and fsMediumSize have an offset each, unlike the horizontal groove, where
    // they share one. With the band at the left the offset is one less, the same difference as 4
    // against 5 above.
    const int off = f.FaderSize() == fsBigSize ? 7 : f.FaderSize() == fsMediumSize ? 6 : 5;
    const int gx = l.FP ? l.EX + off - 1 : W - l.HW - l.EX + off, gy = l.HH / 2 + l.EY - 2;
    if (smallest) {
        Pen(c, clBlack, {{gx + 1, gy + 1}, {gx, gy + 1}, {gx, H - gy}});
        Continue(c, Light, {{gx + 2, H - gy}, {gx + 2, gy}});
    } else {
        Pen(c, Light, {{gx + 3, gy + 1}, {gx + 3, H - gy + 1}, {gx, H - gy + 1}, {gx, H - gy}});
        Continue(c, clBlack, {{gx, gy + 1}, {gx + 2, gy + 1}, {gx + 2, gy + 2}});
        Continue(c, Grey, {{gx + 1, gy + 2}, {gx + 1, H - gy + 1}});
    }
}

TSize Extent(const TFont& font, const std::string& text) {
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(font);
    return probe.Canvas()->TextExtent(text);
}

// Each label on a face box: with Font3D a light copy one pixel right and down, the letters over it
// clipped to the label's own box; without, only the letters.
void ExpectedLabels(TBitmap& picture, const TGFader& f, const Layout& l) {
    const TFont& font = *f.LabelsFont();
    const TSize max = Extent(font, f.LabelMax()), min = Extent(font, f.LabelMin());
    int maxX, maxY, minX, minY;
    if (l.Horizontal) {
        maxY = minY = l.FP ? l.H - l.EY - min.cy : l.EY;
        maxX = l.W - l.HW / 2 - l.EX - 2 - max.cx / 2;
        minX = l.HW / 2 + l.EX - 1 - min.cx / 2;
    } else {
        maxY = l.Y0 - max.cy / 2;
        minY = l.H - l.Y0 - min.cy / 2;
        const int wider = std::max(max.cx, min.cx);
        // Both labels keep to a column as wide as the wider one: flush left in it when the band is
        // at the left, flush right when it is at the right.
        maxX = l.FP ? l.W - l.EX - wider : l.EX + wider - max.cx;
        minX = l.FP ? l.W - l.EX - wider : l.EX + wider - min.cx;
    }
    TCanvas* c = picture.Canvas();
    auto paint = [&](const Pixels& ink, TColor colour, const TRect& clip) {
        for (auto [x, y] : Within(ink, clip))
            c->SetPixels(x, y, colour);
    };
    const struct {
        std::string text;
        TSize size;
        int x, y;
    } labels[] = {{f.LabelMax(), max, maxX, maxY}, {f.LabelMin(), min, minX, minY}};
    const TRect all = Rect(0, 0, l.W, l.H);
    if (!f.Font3D()) {
        // The order decides which text stays on top where the two boxes overlap: Max here, Min in
        // the 3D loop below.
        for (int i : {1, 0}) { // Min first
            const auto& k = labels[i];
            c->Brush()->SetColor(Face);
            c->FillRect(Rect(k.x, k.y, k.x + k.size.cx, k.y + k.size.cy));
            paint(Ink(font, k.text, k.x, k.y), font.Color(), all);
        }
        return;
    }
    for (const auto& k : labels) {
        c->Brush()->SetColor(Face);
        // The face box moves with the light copy, so the letters' first row and column fall on the
        // bare picture beside it.
        c->FillRect(Rect(k.x + 1, k.y + 1, k.x + 1 + k.size.cx, k.y + 1 + k.size.cy));
        paint(Ink(font, k.text, k.x + 1, k.y + 1), Light, all);
        paint(Ink(font, k.text, k.x, k.y), font.Color(), Rect(k.x, k.y, k.x + k.size.cx, k.y + k.size.cy));
    }
}

// The whole picture as the fader's description draws it, its head laid on the base.
TBitmap ExpectedPicture(const TGFader& f) {
    const Layout l = LayoutOf(f);
    TBitmap picture(l.W, l.H);
    TCanvas* c = picture.Canvas();
    c->Brush()->SetColor(Face);
    c->FillRect(Rect(0, 0, l.W, l.H));
    if (f.MarkType() == mtMarks)
        ExpectedMarks(c, f, l);
    else if (f.MarkType() == mtRamp)
        ExpectedRamp(c, f, l);
    else if (f.MarkType() == mtStepRamp)
        ExpectedSteps(c, f, l);
    ExpectedGroove(c, f, l);
    if (f.Labels())
        ExpectedLabels(picture, f, l);
    // The head's place comes from the fader itself, so these pictures check that the head is drawn
    // there, not that the place suits the Value.
    const int hx = f.GetHeadX(), hy = f.GetHeadY();
    for (int y = 0; y < l.HH; ++y)
        for (int x = 0; x < l.HW; ++x)
            c->SetPixels(hx + x, hy + y, HeadPixel(x, y, l.HW, l.HH, HeadLook{}));
    return picture;
}

class FaderBaseTest : public FaderTest {
protected:
    // set runs before the kind, place and mark type are given, so a variant can only change the
    // settings Check does not set afterwards.
    struct Variant {
        const char* name;
        std::function<void(TGFader*)> set;
    };
    // A fresh fader with the variant's settings, of the kind, place and scale given, against the
    // picture its description draws.
    void Check(const Variant& v, TFaderKind kind, bool place, TMarkType type, bool labels) {
        // Indexed by the enum value, so the names must stand in the order of TMarkType.
        static const char* const types[] = {"none", "marks", "ramp", "steps"};
        SCOPED_TRACE(std::string(v.name) + ": " + (kind == fkHorizontal ? "horizontal" : "vertical") +
                     (place ? ", place" : "") + ", " + types[type]);
        delete fader;
        fader = new TGFader(form.get());
        fader->SetParent(form.get());
        fader->SetLabels(labels);
        v.set(fader);
        fader->SetFaderKind(kind);
        fader->SetFaderPlace(place);
        fader->SetMarkType(type);
        kind == fkHorizontal ? fader->SetWidth(200) : fader->SetHeight(150);
        input::Focus(other); // no focus rectangle
        ExpectSamePicture(Picture(), ExpectedPicture(*fader));
    }
};

// Every scale on both orientations and both places of the band, with the settings that change where
// its parts go.
TEST_F(FaderBaseTest, EachScaleGrooveAndHeadPixelByPixel) {
    // Zero and negative step counts reach the divisor's lower bound in ExpectedSteps, the
    // one-pixel scale the skipped fill in ExpectedRamp, and the smallest and big heads their own
    // groove branches. Reversed marks turn Same round.
    const Variant variants[] = {
        {"start values", [](TGFader*) {}},
        {"reversed", [](TGFader* f) { f->SetMarksReverse(true), f->SetRampReverse(true); }},
        {"flat", [](TGFader* f) { f->SetMark3D(false); }},
        {"big head, long marks", [](TGFader* f) { f->SetFaderSize(fsBigSize), f->SetLongMarksLen(9); }},
        {"smallest head, reversed marks",
         [](TGFader* f) { f->SetFaderSize(fsSmallest), f->SetMarksReverse(true); }},
        {"small head, wide margins",
         [](TGFader* f) {
             f->SetFaderSize(fsSmallSize), f->SetEmptyXZone(9), f->SetEmptyYZone(7), f->SetMarksPos(6);
         }},
        {"accents every mark, one interval, three wide steps",
         [](TGFader* f) { f->SetMarkAccent(1), f->SetNumMarks(1), f->SetNumSteps(3), f->SetStepsWidth(9); }},
        {"one-pixel scale: the wedge unfilled",
         [](TGFader* f) { f->SetShortMarksLen(1), f->SetLongMarksLen(1); }},
        {"no accents, no steps", [](TGFader* f) { f->SetMarkAccent(0), f->SetNumSteps(0); }},
        {"negative steps", [](TGFader* f) { f->SetNumSteps(-2); }},
        {"accent 3 of 7, seventeen steps",
         [](TGFader* f) { f->SetMarkAccent(3), f->SetNumMarks(7), f->SetNumSteps(17), f->SetStepsWidth(2); }},
    };
    for (const Variant& v : variants)
        for (TFaderKind kind : {fkHorizontal, fkVertical})
            for (bool place : {false, true})
                for (TMarkType type : {mtNone, mtMarks, mtRamp, mtStepRamp})
                    Check(v, kind, place, type, false);
}

TEST_F(FaderBaseTest, LabelsPixelByPixel) {
    const Variant variants[] = {
        {"start values", [](TGFader*) {}},
        {"flat letters", [](TGFader* f) { f->SetFont3D(false); }},
        {"Min wider than Max", [](TGFader* f) { f->SetLabelMin("Minimum"); }},
        {"Max wider than Min, flat", [](TGFader* f) { f->SetLabelMax("Maximum"), f->SetFont3D(false); }},
        {"a larger red font",
         [](TGFader* f) { f->LabelsFont()->SetHeight(-15), f->LabelsFont()->SetColor(clRed); }},
        {"no text at one end", [](TGFader* f) { f->SetLabelMax(""); }},
    };
    for (const Variant& v : variants)
        for (TFaderKind kind : {fkHorizontal, fkVertical})
            for (bool place : {false, true})
                Check(v, kind, place, mtMarks, true);
}

// The worked examples, read straight off the picture.
TEST_F(FaderBaseTest, TheScalesWorkedExamples) {
    fader->SetLabels(false);
    const int B = fader->Height() - 13 - 3 - 4;
    // Stops a row past B, which still catches a mark one row too long but keeps out the groove and
    // head, whose pixels may have the same colours.
    auto column = [B](const TBitmap& pic, int x, TColor colour) { // within the scale's rows
        std::vector<int> rows;
        for (int y = 0; y <= B + 1; ++y)
            if (pic.Canvas()->Pixels(x, y) == colour)
                rows.push_back(y);
        return rows;
    };
    auto range = [](int from, int to) { // from down to `to`, inclusive
        std::vector<int> rows;
        for (int y = to; y <= from; ++y)
            rows.push_back(y);
        return rows;
    };
    // Mark 0 at x = 13 is long: rows B - 1 up to B - 6, its light companion on column 14, one row lower.
    // Mark 1 at x = trunc(172 / 25 + 13) = 19 is short: rows B - 4 up to B - 6.
    TBitmap pic = Picture();
    EXPECT_EQ(column(pic, 13, Grey), range(B - 1, B - 6));
    EXPECT_EQ(column(pic, 14, Light), range(B, B - 5));
    EXPECT_EQ(column(pic, 19, Grey), range(B - 4, B - 6));
    fader->SetMarksReverse(true);
    EXPECT_EQ(column(Picture(), 19, Grey), range(B - 1, B - 3)) << "flush with the long marks' near end";

    // Eleven bars standing on B; the last, at the Max end, fills rows B - 5 up to B - 1.
    fader->SetMarkType(mtStepRamp);
    fader->SetMarksReverse(false);
    pic = Picture();
    // 13 + 10 * 16.9 gives column 182. Reading one column further in stays inside the four-pixel
    // bar even if rounding moves its start by a pixel.
    const int lastBar = int(13 + 10 * ((186.0 - 13 - 4) / 10));
    EXPECT_EQ(column(pic, lastBar + 1, clNavy), range(B - 1, B - 5));
    EXPECT_EQ(column(pic, 14, clNavy), std::vector<int>{}) << "bar 0 has no depth";
}

} // namespace
