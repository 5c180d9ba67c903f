// TGFader: construction, properties, geometry and the paint pipeline with the head. The base layer is
// drawn in GfaderBase.cpp, the mouse, the keys and the auto-repeat live in GfaderInput.cpp.

#include "controls/Gfader.h"

#include <algorithm>
#include <limits>

#include "controls/Text3d.h"
#include "platform/forms/Registry.h"

namespace {

int ToInt(std::int64_t value) {
    return int(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void CutCorners(TCanvas* c, int w, int h) {
    for (TPoint corner : {Point(0, 0), Point(w - 1, h - 1), Point(w - 1, 0), Point(0, h - 1)})
        c->SetPixels(corner.X, corner.Y, clBtnFace);
}

// ---- The head, painted from the look it is given ---------------------------------------------------

struct THeadLook {
    bool Raised; // the inner light and black lines
    bool Dark;   // a black border
    bool Rounded;
    bool Marked; // the held head's mark
    TColor MarkColor;
    int MarkDist;
};

void PaintBFocus(TBitmap& head, bool rounded) {
    const int w = head.Width(), h = head.Height();
    TCanvas* c = head.Canvas();
    c->Pen()->SetColor(clBlack);
    c->Polyline({{0, h}, {0, 0}, {w + 1, 0}});
    if (rounded)
        CutCorners(c, w, h);
}

// A face with a light line on column 2 and row 2 and a black one on the last column and row but one
// (unless the head is held flat), a grey or black border, and optionally cut corners and a mark.
void PaintHeadImage(TBitmap& head, const THeadLook& look) {
    const int w = head.Width(), h = head.Height();
    TCanvas* c = head.Canvas();
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(Rect(0, 0, w, h));
    if (look.Raised) {
        c->Brush()->SetColor(LightGrey);
        c->FrameRect(Rect(2, 2, w + 1, h + 1));
        c->Brush()->SetColor(clBlack);
        c->FrameRect(Rect(-1, -1, w - 1, h - 1));
    }
    c->Brush()->SetColor(look.Dark ? clBlack : clGray);
    c->FrameRect(Rect(0, 0, w, h));
    c->SetPixels(w - 3, 2, clBtnFace);
    if (look.Rounded)
        CutCorners(c, w, h);
    if (look.Marked) {
        const int d = look.MarkDist;
        c->Brush()->SetColor(look.MarkColor);
        c->FillRect(Rect(d, d, w - d, h - d));
    }
    // A dark border stays whole over a mark that reaches the edges.
    if (look.Dark)
        PaintBFocus(head, look.Rounded);
}

} // namespace

int TGFader::Pixel(Extended position) {
    // Half the range of int leaves room to add the size of anything drawn there.
    constexpr std::int64_t Far = std::numeric_limits<int>::max() / 2;
    return int(std::clamp<std::int64_t>(position.Trunc(), -Far, Far));
}

TGFader::TGFader(TComponent* owner)
    : TValueControl(owner, DefaultMin, DefaultMax, DefaultValue), BaseBitmap(std::make_unique<TBitmap>()), HeadBitmap(std::make_unique<TBitmap>()),
      OffscreenBitmap(std::make_unique<TBitmap>()), FLabelsFont(std::make_unique<TFont>()) {
    SetControlStyle(ControlStyle() | csOpaque | csFramed | csAcceptsControls);
    // The labels' font is set before its changes are heard, so that making a fader sizes nothing.
    FLabelsFont->SetName("Small Fonts");
    FLabelsFont->SetSize(6);
    FLabelsFont->SetStyle(FLabelsFont->Style() | fsBold);
    FLabelsFont->SetColor(clNavy);
    FLabelsFont->OnChange = [this](TFont*) { OnLabelsFontChange(this); };
    BaseBitmap->Canvas()->Font()->Assign(*FLabelsFont);
    SetTabStop(DefaultTabStop);
    SetCtl3D(DefaultCtl3D);
    SetParentCtl3D(DefaultParentCtl3D);
    UpdateHeadSizes();
}

TGFader::~TGFader() = default;

// ---- Properties ------------------------------------------------------------------------------------

void TGFader::Rebuild(unsigned images, bool fit) {
    if (images & imBase)
        BaseValid = false;
    if (images & imHead)
        HeadValid = false;
    if (images & imComposite)
        CompositeValid = false;
    if (fit && !Loading())
        GetSizes();
    Invalidate();
}

void TGFader::SetMarkType(TMarkType value) {
    if (Store(FMarkType, value))
        Rebuild(imBase, Fit);
}

void TGFader::SetNumMarks(std::uint16_t value) {
    if (value == FNumMarks)
        return;
    FNumMarks = std::max<std::uint16_t>(value, 1);
    Rebuild(imBase);
}

void TGFader::SetFaderPlace(bool value) {
    if (Store(FFaderPlace, value))
        Rebuild(imBase);
}

void TGFader::SetLongMarksLen(std::uint16_t value) {
    if (!Store(FLongMarksLen, value))
        return;
    FShortMarksLen = std::min(FShortMarksLen, FLongMarksLen);
    Rebuild(imBase, Fit);
}

void TGFader::SetShortMarksLen(std::uint16_t value) {
    if (!Store(FShortMarksLen, value))
        return;
    FLongMarksLen = std::max(FLongMarksLen, FShortMarksLen);
    Rebuild(imBase, Fit);
}

void TGFader::SetMarksReverse(bool value) {
    if (Store(FMarksReverse, value))
        Rebuild(imBase);
}

void TGFader::SetMarkAccent(std::uint16_t value) {
    if (Store(FMarkAccent, value))
        Rebuild(imBase);
}

void TGFader::SetMarksPos(std::uint16_t value) {
    if (Store(FMarksPos, value))
        Rebuild(imBase, Fit);
}

void TGFader::SetFaderSize(TFaderSize value) {
    if (!Store(FFaderSize, value))
        return;
    UpdateHeadSizes();
    Rebuild(imBase | imHead, Fit);
}

void TGFader::SetLabels(bool value) {
    if (Store(FLabels, value))
        Rebuild(imBase, Fit);
}

// Taking the attributes is a change of the font, which OnLabelsFontChange answers.
void TGFader::SetLabelsFont(const TFont* value) {
    if (value)
        FLabelsFont->Assign(*value);
}

void TGFader::SetFaderKind(TFaderKind value) {
    const int oldWidth = Width(), oldHeight = Height();
    if (!Store(FFaderKind, value))
        return;
    UpdateHeadSizes();
    // Turned round, the length along the travel stays and the size across it is fitted (again after
    // the resize, for a square control that the turn does not resize).
    if (Loading())
        GetSizes();
    else
        value == fkVertical ? SetHeight(oldWidth) : SetWidth(oldHeight);
    Rebuild(imBase | imHead, Fit);
}

void TGFader::SetLabelMax(const std::string& value) {
    if (Store(FLabelMax, value))
        Rebuild(imBase, Fit);
}

void TGFader::SetLabelMin(const std::string& value) {
    if (Store(FLabelMin, value))
        Rebuild(imBase, Fit);
}

void TGFader::SetLabelsPos(std::uint16_t value) {
    if (Store(FLabelsPos, value))
        Rebuild(imBase, Fit);
}

void TGFader::SetEmptyXZone(std::uint16_t value) {
    if (Store(FEmptyXZone, value))
        Rebuild(imBase, Fit);
}

void TGFader::SetEmptyYZone(std::uint16_t value) {
    if (Store(FEmptyYZone, value))
        Rebuild(imBase, Fit);
}

void TGFader::SetMax(int value) {
    if (Store(FMax, value))
        Rebuild(imComposite);
}

void TGFader::SetMin(int value) {
    if (Store(FMin, value))
        Rebuild(imComposite);
}

void TGFader::SetValue(int value) {
    ChangeValue(value);
}

void TGFader::ChangeValue(std::int64_t value) {
    if (!Store(FValue, Clamped(value)))
        return;
    Rebuild(imComposite);
    AccessibleChanged(this, acValue);
    if (!Loading() && OnChange)
        OnChange(this);
}

void TGFader::SetRampColor(TColor value) {
    if (Store(FRampColor, value))
        Rebuild(imBase);
}

void TGFader::SetMark3D(bool value) {
    if (Store(FMark3D, value))
        Rebuild(imBase);
}

void TGFader::SetRampReverse(bool value) {
    if (Store(FRampReverse, value))
        Rebuild(imBase);
}

void TGFader::SetFont3D(bool value) {
    if (!Store(FFont3D, value))
        return;
    if (!value)
        LabelBitmap.reset();
    else if (!LabelBitmap)
        LabelBitmap = std::make_unique<TBitmap>();
    Rebuild(imBase);
}

void TGFader::SetHeadRounded(bool value) {
    if (Store(FHeadRounded, value))
        Rebuild(imHead);
}

void TGFader::SetDarkBorder(TDarkBorder value) {
    if (Store(FDarkBorder, value))
        Rebuild(imHead);
}

void TGFader::SetNumSteps(int value) {
    if (Store(FNumSteps, value))
        Rebuild(imBase);
}

void TGFader::SetStepsWidth(int value) {
    if (Store(FStepsWidth, value))
        Rebuild(imBase);
}

// ---- Messages and lifecycle ------------------------------------------------------------------------

void TGFader::Resized() {
    Rebuild(imBase, Fit);
}

void TGFader::LookChanged() {
    Rebuild(imBase | imHead | imComposite);
}

void TGFader::OnLabelsFontChange(TObject*) {
    BaseBitmap->Canvas()->Font()->Assign(*FLabelsFont);
    Rebuild(imBase, Fit);
}

// Runs while the fader still loads, then leaves the loading state through the inherited Loaded.
void TGFader::Loaded() {
    UpdateHeadSizes();
    GetSizes();
    TValueControl::Loaded();
}

// ---- Geometry --------------------------------------------------------------------------------------

void TGFader::UpdateHeadSizes() {
    // Width x height of the head for each size, horizontal and vertical.
    static constexpr std::int8_t Sizes[4][2][2] = {
        {{22, 14}, {15, 20}}, {{20, 13}, {14, 18}}, {{18, 12}, {12, 16}}, {{17, 11}, {11, 15}}};
    FHeadWidth = Sizes[FFaderSize][FFaderKind][0];
    FHeadHeight = Sizes[FFaderSize][FFaderKind][1];
}

TSize TGFader::LabelExtent(const std::string& text) const {
    // The base layer's canvas keeps the labels' font (its colour aside, which no size depends on).
    return BaseBitmap->Canvas()->TextExtent(text);
}

int TGFader::NeededWidth() const {
    return FFaderKind == fkHorizontal ? Width() : NeededAcross();
}

int TGFader::NeededHeight() const {
    return FFaderKind == fkVertical ? Height() : NeededAcross();
}

// Across a horizontal fader the labels take the height of LabelMax, across a vertical one the width
// of the wider label.
int TGFader::NeededAcross() const {
    const bool horizontal = FFaderKind == fkHorizontal;
    const int labels = (horizontal ? LabelExtent(FLabelMax).cy
                                   : std::max(LabelExtent(FLabelMax).cx, LabelExtent(FLabelMin).cx)) +
                       FLabelsPos;
    return (FMarkType != mtNone ? std::max(FLongMarksLen, FShortMarksLen) + FMarksPos : 0) +
           (horizontal ? FHeadHeight : FHeadWidth) + (FLabels ? labels : 0) +
           2 * (horizontal ? FEmptyYZone : FEmptyXZone);
}

void TGFader::GetSizes() {
    if (FFaderKind == fkHorizontal) {
        SetHeight(NeededHeight());
        if (Width() < FHeadWidth + 2 * FEmptyXZone + 2)
            SetWidth(FHeadWidth + 2 * FEmptyXZone + 2);
    } else {
        SetWidth(NeededWidth());
        if (Height() < FHeadHeight + 2 * FEmptyYZone + 2)
            SetHeight(FHeadHeight + 2 * FEmptyYZone + 2);
    }
}

// Along the travel: the margin and the head at both ends; the vertical head, all but the smallest,
// sits one pixel lower.
TGFader::TTravel TGFader::Travel() const {
    if (FFaderKind == fkHorizontal)
        return {true, FEmptyXZone, Width() - 2 * FEmptyXZone - FHeadWidth, 0};
    return {false, FEmptyYZone, Height() - 2 * FEmptyYZone - FHeadHeight, FFaderSize == fsSmallest ? 0 : 1};
}

// The quotient of travel and range is taken first, in extended precision, so some values land a
// pixel short of where exact arithmetic would put them. An empty range (Max equal to Min) puts the
// head at the Min end; Value outside the range (after Max or Min changed) puts it beyond the ends.
TPoint TGFader::HeadPos(std::int64_t value) const {
    const int W = Width(), H = Height(), EX = FEmptyXZone, EY = FEmptyYZone;
    const TTravel t = Travel();
    const std::int64_t range = std::int64_t(FMax) - FMin;
    if (t.Horizontal) {
        const int x = range == 0 ? t.Margin : Pixel(t.PerPart(range) * Ext(value - FMin) + Ext(t.Margin));
        return {x, FFaderPlace ? EY : H - EY - FHeadHeight};
    }
    const int y = range == 0 ? t.Margin + t.Length + t.Shift
                             : Pixel(t.PerPart(range) * Ext(FMax - value) + Ext(t.Margin) + Ext(t.Shift));
    return {FFaderPlace ? EX : W - EX - FHeadWidth, y};
}

bool TGFader::IsButton(int x, int y, int headX, int headY) const {
    return headX < x && x < headX + FHeadWidth && headY < y && y < headY + FHeadHeight;
}

bool TGFader::IsCtrlZone(int x, int y) const {
    const int EX = FEmptyXZone, EY = FEmptyYZone;
    if (FFaderKind == fkHorizontal)
        return FFaderPlace ? EY < y && y < EY + FHeadHeight
                           : Height() - EY - FHeadHeight < y && y < Height() - EY;
    return FFaderPlace ? EX < x && x < EX + FHeadWidth : Width() - EX - FHeadWidth < x && x < Width() - EX;
}

// The value that keeps the grabbed point of the head under the pointer. The pixels-per-unit quotient
// is taken first, as the head's position takes it (the vertical head's lower pixel left out); an
// empty range or track gives Min.
int TGFader::DragValue(int x, int y) const {
    const std::int64_t range = std::int64_t(FMax) - FMin;
    if (range == 0)
        return FMin;
    const TTravel t = Travel();
    const Extended perUnit = t.PerPart(range);
    const std::int64_t units = (Ext((t.Horizontal ? x : y) - Press.GrabOffset - t.Margin) / perUnit).Trunc();
    return ToInt(t.Horizontal ? FMin + units : FMax - units);
}

// ---- Painting --------------------------------------------------------------------------------------

void TGFader::Paint() {
    bool repainted = false;
    if (!BaseValid) {
        PaintBase();
        repainted = true;
    }
    if (!HeadValid) {
        PaintHead();
        repainted = true;
    }
    // The focus rectangle inverts what lies under it, so it goes only onto a freshly composed image: a
    // paint that reuses the kept one shows the rectangle already in it, and never two.
    if (repainted || !CompositeValid) {
        TempPaint();
        if (HasFocus() && FFocusRect)
            PaintFocusRect();
    }
    Canvas()->Draw(0, 0, *OffscreenBitmap);
}

void TGFader::TempPaint() {
    OffscreenBitmap->SetSize(Width(), Height(), Canvas()->PixelRatio());
    OffscreenBitmap->Canvas()->Draw(0, 0, *BaseBitmap);
    const TPoint head = HeadPos(FValue);
    OffscreenBitmap->Canvas()->Draw(head.X, head.Y, *HeadBitmap); // the cut corners show as face
    CompositeValid = true;
}

void TGFader::PaintFocusRect() {
    const int d = FFocusRectDist;
    OffscreenBitmap->Canvas()->DrawFocusRect(Rect(d, d, Width() - d, Height() - d));
}

void TGFader::PaintHead() {
    const bool held = Press.HeadPressed;
    const THeadLook look{!(held && FPushMode == pmPress),
                         FDarkBorder == dbAlways || (FDarkBorder == dbPushed && held) ||
                             (FDarkBorder == dbFocused && HasFocus()),
                         FHeadRounded,
                         FPushMode == pmMark && held,
                         FHeadMarkColor,
                         FHeadMarkDist};
    HeadBitmap->SetSize(FHeadWidth, FHeadHeight, Canvas()->PixelRatio());
    PaintHeadImage(*HeadBitmap, look);
    HeadValid = true;
}

namespace {

// The published properties, in the designer's order: Max and Min before Value, so a value read from a
// form file finds its range.
TPropList PublishedProperties() {
    using F = TGFader;
    TPublished<F> p;
    p.Bounds();
    p.TabStop().Default();
    p.TabOrder();
    p.Ctl3D().Default();
    p.ParentCtl3D().Default();
    p.Event("OnEnter", &F::OnEnter);
    p.Event("OnExit", &F::OnExit);
    p.MouseEvents();
    p.DragMode();
    p.DragCursor();
    p.DragEvents();
    p.Enumeration("MarkType", &F::MarkType, &F::SetMarkType).Default();
    p.Integer("NumMarks", &F::NumMarks, &F::SetNumMarks).Default();
    p.Boolean("FaderPlace", &F::FaderPlace, &F::SetFaderPlace).Default();
    p.Integer("LongMarksLen", &F::LongMarksLen, &F::SetLongMarksLen).Default();
    p.Integer("ShortMarksLen", &F::ShortMarksLen, &F::SetShortMarksLen).Default();
    p.Boolean("MarksReverse", &F::MarksReverse, &F::SetMarksReverse).Default();
    p.Integer("MarkAccent", &F::MarkAccent, &F::SetMarkAccent).Default();
    p.Integer("MarksPos", &F::MarksPos, &F::SetMarksPos).Default();
    p.Enumeration("FaderSize", &F::FaderSize, &F::SetFaderSize).Default();
    p.Boolean("Labels", &F::Labels, &F::SetLabels).Default();
    p.Font("LabelsFont", [](F* c) { return c->LabelsFont(); });
    p.Enumeration("FaderKind", &F::FaderKind, &F::SetFaderKind).Default();
    p.String("LabelMax", &F::LabelMax, &F::SetLabelMax);
    p.String("LabelMin", &F::LabelMin, &F::SetLabelMin);
    p.Integer("LabelsPos", &F::LabelsPos, &F::SetLabelsPos).Default();
    p.Integer("EmptyXZone", &F::EmptyXZone, &F::SetEmptyXZone).Default();
    p.Integer("EmptyYZone", &F::EmptyYZone, &F::SetEmptyYZone).Default();
    p.Integer("Max", &F::Max, &F::SetMax).Default();
    p.Integer("Min", &F::Min, &F::SetMin).Default();
    p.Integer("Value", &F::Value, &F::SetValue).Default();
    p.Event("OnChange", &F::OnChange);
    p.Color("RampColor", &F::RampColor, &F::SetRampColor).Default();
    p.Boolean("Mark3D", &F::Mark3D, &F::SetMark3D).Default();
    p.Boolean("RampReverse", &F::RampReverse, &F::SetRampReverse).Default();
    p.Boolean("Font3D", &F::Font3D, &F::SetFont3D).Default();
    p.Boolean("HeadRounded", &F::HeadRounded, &F::SetRounded).Default();
    p.Enumeration("DarkBorder", &F::DarkBorder, &F::SetDarkBorder).Default();
    p.Boolean("FocusRect", &F::FocusRect, &F::SetFocusRect).Default();
    p.Integer("FocusRectDist", &F::FocusRectDist, &F::SetFocusRectDist).Default();
    p.Integer("LargeChange", &F::LargeChange, &F::SetLargeChange).Default();
    p.Integer("MidValue", &F::MidValue, &F::SetMidValue).Default();
    p.Boolean("DblClkResets", &F::DblClkResets, &F::SetDblClkResets).Default();
    p.Enumeration("PushMode", &F::PushMode, &F::SetPushMode).Default();
    p.Integer("NumSteps", &F::NumSteps, &F::SetNumSteps).Default();
    p.Integer("StepsWidth", &F::StepsWidth, &F::SetStepsWidth).Default();
    p.Enabled().Default();
    p.Color("HeadMarkColor", &F::HeadMarkColor, &F::SetHeadMarkColor).Default();
    p.Boolean("AllowAbs", &F::AllowAbs, &F::SetAllowAbs).Default();
    p.Integer("HeadMarkDist", &F::HeadMarkDist, &F::SetHeadMarkDist).Default();
    return p.Properties();
}

} // namespace

namespace Gfader {
void Register() {
    RegisterComponents("Custom components", {ComponentClass<TGFader>("TGFader", PublishedProperties())});
}
} // namespace Gfader
