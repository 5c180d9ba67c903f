// TGFader's base layer: the face, the scale beside the groove (tick marks, a wedge or stepped bars),
// the groove the head slides in, and the two end labels.
//
// Positions along the travel are real quotients truncated in extended precision, as the head's are.
// The scale is described along the travel and across it, so one drawing serves both orientations.

#include "controls/Gfader.h"

#include <algorithm>
#include <cmath>

#include "controls/Text3d.h"

namespace {

// A point given along the travel and across it.
TPoint Place(TFaderKind kind, int along, int across) {
    return kind == fkHorizontal ? Point(along, across) : Point(across, along);
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

TGFader::TScale TGFader::Scale() const {
    const int W = Width(), H = Height(), EX = FEmptyXZone, EY = FEmptyYZone, HW = FHeadWidth,
              HH = FHeadHeight, MP = FMarksPos, ML = std::max(FLongMarksLen, FShortMarksLen);
    TScale s{};
    if (FFaderKind == fkHorizontal) {
        s.Lo = HW / 2 + EX - 1;
        s.Hi = W - HW / 2 - EX;
        s.Base = FFaderPlace ? HH + MP + EY + ML : H - HH - MP - EY;
    } else {
        s.Lo = HH / 2 + EY;
        s.Hi = H - HH / 2 - EY;
        s.Base = FFaderPlace ? HW + MP + EX + ML : W - HW - MP - EX;
    }
    s.Reach = s.Base - ML;
    s.Depth = ML;
    s.Same = FMarksReverse == FFaderPlace;
    return s;
}

void TGFader::PaintBase() {
    const int W = Width(), H = Height();
    TCanvas* c = BaseBitmap->Canvas();
    BaseBitmap->SetSize(W, H, Canvas()->PixelRatio());
    c->Font()->Assign(*FLabelsFont);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(Rect(0, 0, W, H));

    const TScale s = Scale();
    if (FMarkType == mtMarks)
        PaintMarks(s);
    else if (FMarkType == mtRamp)
        PaintRamp(s);
    else if (FMarkType == mtStepRamp)
        PaintSteps(s);
    PaintGroove();

    if (FLabels) {
        c->Brush()->SetColor(clBtnFace);
        const TSize max = LabelExtent(FLabelMax), min = LabelExtent(FLabelMin);
        const int EX = FEmptyXZone, EY = FEmptyYZone;
        if (FFaderKind == fkHorizontal) {
            // Each centred on its end of the track, along the edge away from the head's band.
            const int y = FFaderPlace ? H - EY - min.cy : EY;
            PaintLabels(W - FHeadWidth / 2 - EX - 2 - max.cx / 2, y, FHeadWidth / 2 + EX - 1 - min.cx / 2, y);
        } else {
            // Each centred on its end of the track; both end at one x on the left, or start at one x
            // on the right.
            const int wider = std::max(max.cx, min.cx);
            const int maxX = FFaderPlace ? W - EX - wider : EX + wider - max.cx;
            const int minX = FFaderPlace ? W - EX - wider : EX + wider - min.cx;
            PaintLabels(maxX, s.Lo - max.cy / 2, minX, H - s.Lo - min.cy / 2);
        }
    }
    BaseValid = true;
}

// NumMarks + 1 marks from the track's low end; long ones run the scale's depth from B, short ones
// lie at the edge Same names. Each has a light companion one pixel further along and one across.
void TGFader::PaintMarks(const TScale& s) {
    TCanvas* c = BaseBitmap->Canvas();
    const int N = std::max<int>(FNumMarks, 1), LL = FLongMarksLen, SL = FShortMarksLen, B = s.Base;
    const TTravel travel = Travel(); // the marks are spaced as the head's places are
    for (int k = 0; k <= N; ++k) {
        // k is a multiple of MarkAccent; of 0, only 0 itself is.
        const bool isLong = FMarkAccent == 0 ? k == 0 : k % FMarkAccent == 0;
        const int a = isLong || !s.Same ? B : B - LL + SL;
        const int b = isLong ? B - LL : s.Same ? B - LL : B - SL;
        const Extended along = travel.PerPart(N) * Ext(k) + Ext(s.Lo);
        const int p = Pixel(along), p1 = Pixel(along + Ext(1));
        c->Pen()->SetColor(clGray);
        c->Polyline({Place(FFaderKind, p, a - 1), Place(FFaderKind, p, b - 2)});
        if (FMark3D) {
            c->Pen()->SetColor(LightGrey);
            c->Polyline({Place(FFaderKind, p1, a), Place(FFaderKind, p1, b - 1)});
        }
    }
}

// A right triangle: its base on one scale edge along the whole track, its height growing from nothing
// at the Min end (the Max end with RampReverse) to the scale's depth at the other.
void TGFader::PaintRamp(const TScale& s) {
    TCanvas* c = BaseBitmap->Canvas();
    const int minEnd = FFaderKind == fkHorizontal ? s.Lo : s.Hi,
              maxEnd = FFaderKind == fkHorizontal ? s.Hi : s.Lo;
    const int a0 = FRampReverse ? maxEnd : minEnd, a1 = FRampReverse ? minEnd : maxEnd; // point, deep end
    const int c0 = s.Same ? s.Base : s.Reach, c1 = s.Same ? s.Reach : s.Base;           // base, far edge
    auto outline = [&](TColor colour, int d) {
        c->Pen()->SetColor(colour);
        c->Polyline({Place(FFaderKind, a0 + d, c0 + d), Place(FFaderKind, a1 + d, c0 + d),
                     Place(FFaderKind, a1 + d, c1 + d), Place(FFaderKind, a0 + d, c0 + d)});
    };
    if (FMark3D) {
        outline(clGray, -1);
        outline(LightGrey, 1);
    }
    outline(FRampColor, 0);
    if (s.Depth > 1) {
        c->Brush()->SetColor(FRampColor);
        const TPoint inside = Place(FFaderKind, a1 + Sign(a0 - a1), c0 + Sign(c1 - c0));
        c->FloodFill(inside.X, inside.Y, FRampColor, fsBorder);
    }
}

// NumSteps + 1 bars StepsWidth wide, spread along the track, each deeper than the one before toward
// the Max end (the Min end with RampReverse). With Same they stand on B; otherwise they hang from the
// far edge. A NumSteps of 0 divides as 1 does: its one bar has no depth.
void TGFader::PaintSteps(const TScale& s) {
    TCanvas* c = BaseBitmap->Canvas();
    const int S = FNumSteps, SW = FStepsWidth, ML = s.Depth, B = s.Base, divisor = std::max(S, 1);
    const double D = (Ext(s.Hi - s.Lo - SW) / Ext(divisor)).ToDouble();
    const bool shallowFirst = (FFaderKind == fkHorizontal) != FRampReverse;
    c->Brush()->SetColor(FRampColor);
    for (std::int64_t i = 0; i <= S; ++i) {
        const std::int64_t h = shallowFirst ? i : S - i;
        const Extended start = Ext(s.Lo) + Ext(i) * Extended::FromDouble(D);
        const int along0 = Pixel(start), along1 = Pixel(start + Ext(SW));
        const int across0 = s.Same ? Pixel(Ext(B) - Ext(ML) / Ext(std::int64_t(S) + 1) * Ext(h)) : B - ML;
        const int across1 = s.Same ? B : Pixel(Ext(ML) / Ext(divisor) * Ext(h) + Ext(B) - Ext(ML));
        const TPoint p0 = Place(FFaderKind, along0, across0), p1 = Place(FFaderKind, along1, across1);
        const int l = p0.X, t = p0.Y, r = p1.X, b = p1.Y;
        c->FillRect(Rect(l, t, r, b));
        if (FMark3D) {
            c->Pen()->SetColor(clGray);
            c->Polyline({{l - 1, b + 1}, {l - 1, t - 1}, {r + 1, t - 1}});
            c->Pen()->SetColor(LightGrey);
            c->LineTo(r + 1, b + 1);
            c->LineTo(l - 1, b + 1);
        }
    }
}

// A sunken slot along the head's band: light below and to the right, black and grey above and to the
// left; the smallest head gets a narrower one.
void TGFader::PaintGroove() {
    TCanvas* c = BaseBitmap->Canvas();
    const int W = Width(), H = Height(), EX = FEmptyXZone, EY = FEmptyYZone;
    auto pen = [c](TColor colour) { c->Pen()->SetColor(colour); };
    if (FFaderKind == fkHorizontal) {
        int gy = FFaderPlace ? EY + 4 : H - FHeadHeight - EY + 5;
        if (FFaderSize == fsBigSize || FFaderSize == fsMediumSize)
            ++gy;
        const int gx = FHeadWidth / 2 + EX - 3;
        if (FFaderSize == fsSmallest) {
            pen(clBlack);
            c->Polyline({{gx, gy + 1}, {gx, gy}, {W - gx - 2, gy}});
            pen(LightGrey);
            c->LineTo(W - gx - 2, gy + 2);
            c->LineTo(gx - 1, gy + 2);
            return;
        }
        pen(LightGrey);
        c->Polyline({{gx, gy + 3}, {W - gx - 1, gy + 3}, {W - gx - 1, gy}, {W - gx - 2, gy}});
        pen(clBlack);
        c->LineTo(gx, gy);
        c->LineTo(gx, gy + 2);
        c->LineTo(gx + 1, gy + 2);
        pen(clGray);
        c->LineTo(gx + 1, gy + 1);
        c->LineTo(W - gx - 1, gy + 1);
        return;
    }
    const int off = FFaderSize == fsBigSize ? 7 : FFaderSize == fsMediumSize ? 6 : 5;
    const int gx = FFaderPlace ? EX + off - 1 : W - FHeadWidth - EX + off;
    const int gy = FHeadHeight / 2 + EY - 2;
    if (FFaderSize == fsSmallest) {
        pen(clBlack);
        c->Polyline({{gx + 1, gy + 1}, {gx, gy + 1}, {gx, H - gy}});
        pen(LightGrey);
        c->LineTo(gx + 2, H - gy);
        c->LineTo(gx + 2, gy);
        return;
    }
    pen(LightGrey);
    c->Polyline({{gx + 3, gy + 1}, {gx + 3, H - gy + 1}, {gx, H - gy + 1}, {gx, H - gy}});
    pen(clBlack);
    c->LineTo(gx, gy + 1);
    c->LineTo(gx + 2, gy + 1);
    c->LineTo(gx + 2, gy + 2);
    pen(clGray);
    c->LineTo(gx + 1, gy + 2);
    c->LineTo(gx + 1, H - gy + 1);
}

// The labels at their top-left corners. With Font3D each shows over a light copy one pixel right and
// down: the copy is written on the base, the letters come through LabelBitmap, whose face is left out.
// LabelBitmap must lie on the base's device pixels one for one, or columns and rows of the letters,
// drawn at device resolution, are lost or doubled. At a whole ratio a picture of the label's size does
// wherever it goes; at a fractional one the blocks' sizes depend on the place, so the picture is the
// base's size and the letters stand at the label's place in it.
void TGFader::PaintLabels(int maxX, int maxY, int minX, int minY) {
    TCanvas* c = BaseBitmap->Canvas();
    if (!FFont3D) {
        c->TextOut(minX, minY, FLabelMin);
        c->TextOut(maxX, maxY, FLabelMax);
        return;
    }
    if (!LabelBitmap)
        LabelBitmap = std::make_unique<TBitmap>();
    TCanvas* l = LabelBitmap->Canvas();
    l->Brush()->SetColor(clBtnFace);
    LabelBitmap->SetTransparentColor(clBtnFace);
    const bool whole = c->PixelRatio() == std::floor(c->PixelRatio());
    const struct {
        const std::string& text;
        int x, y;
    } labels[] = {{FLabelMax, maxX, maxY}, {FLabelMin, minX, minY}};
    for (const auto& label : labels) {
        const TPoint at = whole ? Point(label.x, label.y) : Point(0, 0);
        const TSize size = whole ? LabelExtent(label.text) : TSize{BaseBitmap->Width(), BaseBitmap->Height()};
        LabelBitmap->SetSize(size.cx, size.cy, c->PixelRatio());
        l->FillRect(Rect(0, 0, size.cx, size.cy));
        l->Font()->Assign(*FLabelsFont);
        c->Font()->SetColor(LightGrey);
        c->TextOut(label.x + 1, label.y + 1, label.text);
        LabelBitmap->SetTransparent(true);
        l->TextOut(label.x - at.X, label.y - at.Y, label.text);
        c->Draw(at.X, at.Y, *LabelBitmap);
    }
}
