#include "controls/Gxhbar.h"

#include <algorithm>
#include <cstdlib>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Registry.h"
#include "platform/windows/VirtualKeys.h"

namespace {

constexpr TColor Light = 0xE0E0E0;
// The widest arrow buttons: as wide as a window can be.
constexpr int MaxButtonsSize = TControl::MaxPlace;

void Pen(TCanvas* c, TColor colour) {
    c->Pen()->SetColor(colour);
}

void Fill(TCanvas* c, TColor colour, const TRect& r) {
    c->Brush()->SetColor(colour);
    c->FillRect(r);
}

void Frame(TCanvas* c, TColor colour, const TRect& r) {
    c->Brush()->SetColor(colour);
    c->FrameRect(r);
}

// A solid arrow seven rows high centred on row cy: its flat side on column edge, its tip three columns
// away in direction dir (-1 left, 1 right). It covers exactly the outline the arrow is drawn with and
// what lies inside it, so a button too small for the arrow never leaks a fill over its face.
void Arrow(TCanvas* c, int edge, int cy, int dir, TColor colour) {
    c->Brush()->SetColor(colour);
    for (int dy = -3; dy <= 3; ++dy) {
        const int tip = edge + dir * (3 - std::abs(dy));
        c->FillRect(Rect(std::min(edge, tip), cy + dy, std::max(edge, tip) + 1, cy + dy + 1));
    }
}

void FacePixels(TCanvas* c, TColor face, int left, int right, int h) {
    for (const TPoint p : {Point(left, 0), Point(right - 1, h - 1), Point(right - 1, 0), Point(left, h - 1)})
        c->SetPixels(p.X, p.Y, face);
}

TRect Intersection(const TRect& a, const TRect& b) {
    return Rect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom));
}

} // namespace

// The bar starts at its declared Value, 25, inside the declared range 0 .. 100, rather than one below
// Min: a new bar shows a value it can hold, and a bar saved at 25 (not stored, being the default)
// loads back at 25.
TGXHBar::TGXHBar(TComponent* owner)
    : TValueControl(owner, DefaultMin, DefaultMax, DefaultValue), BackgroundCache(std::make_unique<TBitmap>()) {
    SetControlStyle(ControlStyle() | csOpaque | csDoubleClicks | csFramed);
    SetTabStop(DefaultTabStop);
    SetCtl3D(DefaultCtl3D);
    SetParentCtl3D(DefaultParentCtl3D);
}

TGXHBar::~TGXHBar() = default;

// ---- Properties ------------------------------------------------------------------------------------

// Stores a property and invalidates the control only if the picture changes with it.
template <class T> void TGXHBar::Set(T& field, T value) {
    if (field == value)
        return;
    const TPicture before = Picture();
    field = value;
    if (Picture() != before)
        Invalidate();
}

// Kept to what a window's width can hold, so the geometry's sums of widths never overflow.
void TGXHBar::SetButtonSize(int value) {
    Set(FButtonsSize, std::clamp(value, 0, MaxButtonsSize));
}
void TGXHBar::SetCorners(bool value) {
    Set(FCorners, value);
}
void TGXHBar::SetArrOffset(bool value) {
    Set(FArrOffset, value);
}
void TGXHBar::SetMax(int value) {
    Set(FMax, value);
}
void TGXHBar::SetMin(int value) {
    Set(FMin, value);
}
void TGXHBar::SetSpecial(bool value) {
    Set(FSpecial, value);
}
void TGXHBar::SetColorOff(TColor value) {
    Set(FColorOff, value);
}
void TGXHBar::SetColorOn(TColor value) {
    Set(FColorOn, value);
}
void TGXHBar::SetColorMid(TColor value) {
    Set(FColorMid, value);
}
void TGXHBar::SetStyle(TGSpinStyle value) {
    Set(FStyle, value);
}
void TGXHBar::SetMid(int value) {
    Set(FMid, value);
}

void TGXHBar::SetValue(int value) {
    const int old = FValue;
    FValue = Clamped(value);
    if (FValue == old || (ComponentState() & csLoading))
        return;
    RepaintValue(old);
    AccessibleChanged(this, acValue);
    if (OnChange)
        OnChange(this);
}

// A value change that leaves the picture as it was (a range wider than the scale) spares the paint.
void TGXHBar::RepaintValue(int old) {
    if (ValueMark(old) != ValueMark(FValue) || FrameLit(old) != FrameLit(FValue))
        Repaint();
}

// ---- Geometry --------------------------------------------------------------------------------------

TRect TGXHBar::ScaleRect() const {
    const int W = Width(), H = Height(), B = FButtonsSize, S = FSpecial;
    return Rect(B + S + 6, S + 4, W - B - S - 6, H - S - 4);
}

// The columns the value travels: the scale's length, less the needle's width in the needle styles.
// Negative when the bar is too narrow for its buttons, or its scale narrower than the needle.
int TGXHBar::TrackLength() const {
    const int length = ScaleRect().Width();
    return FStyle == stNormal ? length : length - 4;
}

TGXHBar::TZone TGXHBar::ZoneAt(int x) const {
    const int W = Width(), B = FButtonsSize;
    if (B + 3 < x && x < W - B - 3)
        return TZone::Track;
    if (x < B)
        return TZone::LeftArrow;
    if (x > W - B)
        return TZone::RightArrow;
    return TZone::None;
}

// Min maps to 0 and Max to the track's length, exactly, in 64 bits, the quotient truncated toward
// zero; a negative track (a needle on a scale shorter than itself) runs leftward. An empty range and
// an empty track show every value at 0, as Min; a value outside the range (Max lowered below it) is
// drawn at the end of the scale it passed.
int TGXHBar::PositionOf(std::int64_t v) const {
    const std::int64_t track = TrackLength(), range = std::llabs(std::int64_t(FMax) - FMin);
    if (track == 0 || range == 0)
        return 0;
    return int(track * std::clamp(v - FMin, std::int64_t(0), range) / range);
}

// The inverse of PositionOf, a pointer between two values taking the higher one: the scale's left end
// gives Min, its right end Max, beyond them the value runs on (SetValue clamps it). Computed as an
// exact fraction; an empty range or a bar with no track gives Min everywhere.
std::int64_t TGXHBar::ValueAt(int x) const {
    const std::int64_t track = TrackLength(), range = std::llabs(std::int64_t(FMax) - FMin);
    if (track <= 0 || range == 0)
        return FMin;
    const std::int64_t offset = std::int64_t(x) - ScaleRect().Left;
    if (offset <= 0)
        return FMin;
    if (offset >= track)
        return FMax;
    return FMax - (track - offset) * range / track;
}

// ---- Painting --------------------------------------------------------------------------------------

TGXHBar::TFaceLook TGXHBar::Look() const {
    TFaceLook look{};
    look.W = Width();
    look.H = Height();
    look.B = FButtonsSize;
    look.S = FSpecial ? 1 : 0;
    look.A = FArrOffset ? 1 : 0;
    look.Focused = HasFocus();
    look.Corners = FCorners;
    look.Enabled = Enabled();
    look.FrameLit = FrameLit(FValue);
    look.Style = FStyle == stNormal ? stNormal : FStyle == stMidZone ? stMidZone : stMidZoneDraw;
    look.Held =
        PressState == psDrag || PressState == psLeftArrow || PressState == psRightArrow ? PressState : psNone;
    look.Face = ColorToRGB(clBtnFace);
    look.Off = ColorToRGB(FColorOff);
    look.Mid = ColorToRGB(FColorMid);
    look.Ratio = Canvas()->PixelRatio();
    return look;
}

// A bar at least as wide as its buttons and bevels (a scale of length 0 or more) draws its value, a
// needle too, even where the scale is shorter than the needle; a narrower one draws none.
std::optional<int> TGXHBar::ValueMark(int value) const {
    if (!Enabled() || ScaleRect().Width() < 0)
        return std::nullopt;
    return PositionOf(value);
}

TGXHBar::TPicture TGXHBar::Picture() const {
    const std::optional<int> mark = ValueMark(FValue);
    return {Look(), mark, mark ? ColorToRGB(FColorOn) : 0};
}

void TGXHBar::Paint() {
    const TFaceLook look = Look();
    if (CachedLook != look) {
        BackgroundCache->SetSize(look.W, look.H, look.Ratio);
        Init(BackgroundCache->Canvas(), look);
        CachedLook = look;
    }
    // The control's canvas is itself an off-screen picture that reaches the screen in one copy: the
    // face goes onto it and the value over it.
    Canvas()->Draw(0, 0, *BackgroundCache);
    if (const std::optional<int> mark = ValueMark(FValue))
        DrawZone(Canvas(), look, *mark, FColorOn);
}

// The face: buttons, track, bevels, arrows, scale and centre mark, and over them a held button or the
// greyed-out look.
void TGXHBar::Init(TCanvas* c, const TFaceLook& k) {
    const int W = k.W, H = k.H, B = k.B, S = k.S, F = k.Focused ? 1 : 0, cy = H / 2 - k.A;
    const bool sunken = k.Held == psDrag;
    Fill(c, k.Face, Rect(0, 0, W, H));
    Frame(c, clBlack, Rect(0, 0, B, H));
    Frame(c, clBlack, Rect(W - B, 0, W, H));

    // The buttons' bevels: light inside at the top and left, grey at the right, bottom and outside.
    Pen(c, Light);
    c->Polyline({{1, H - 2}, {1, 1}, {B - 2, 1}});
    Pen(c, clGray);
    c->LineTo(B - 2, H - 2);
    c->LineTo(0, H - 2);
    c->Polyline({{0, H - 1}, {0, 0}, {B - 1, 0}});
    Pen(c, Light);
    c->Polyline({{W - 3, 1}, {W - B + 1, 1}, {W - B + 1, H - 2}});
    Pen(c, clGray);
    c->LineTo(W - 2, H - 2);
    c->LineTo(W - 2, 1);
    c->Polyline({{W - B, H - 1}, {W - B, 0}, {W - 1, 0}});
    if (!k.Corners) {
        FacePixels(c, k.Face, 0, B, H);
        FacePixels(c, k.Face, W - B, W, H);
    }

    Frame(c, k.FrameLit ? k.Mid : clBlack, Rect(B + 4, 2, W - B - 4, H - 2));
    if (F)
        Frame(c, clBlack, Rect(B + 3, 1, W - B - 3, H - 1));
    // The inner bevel is raised, and sunken during a drag; the outer one is always sunken and moves
    // out by one for the focus frame.
    Pen(c, sunken ? clGray : Light);
    c->Polyline({{B + 5, H - 4}, {B + 5, 3}, {W - B - 6, 3}});
    Pen(c, sunken ? Light : clGray);
    c->LineTo(W - B - 6, H - 4);
    c->LineTo(B + 5, H - 4);
    Pen(c, clGray);
    c->Polyline({{B + 3 - F, H - 2 + F}, {B + 3 - F, 1 - F}, {W - B - 4 + F, 1 - F}});
    Pen(c, Light);
    c->LineTo(W - B - 4 + F, H - 2 + F);
    c->LineTo(B + 3 - F, H - 2 + F);
    if (sunken) {
        Pen(c, clGray);
        c->Polyline({{B + 4 - F, H - 3 + F}, {W - B - 5 + F, H - 3 + F}, {W - B - 5 + F, 2 - F}});
    }

    Arrow(c, B / 2 + 1, cy, -1, clBlack);
    Arrow(c, W - B / 2 - 2, cy, 1, clBlack);

    const TRect scale = Rect(B + S + 6, S + 4, W - B - S - 6, H - S - 4);
    Fill(c, k.Off, scale);
    // The centre mark sits in the middle of the control whatever Mid is, two columns wide even on a
    // shorter scale; a bar too narrow for its buttons and bevels keeps it to the scale, so it shows
    // none over its bevels.
    if (k.Style != stNormal) {
        const TRect mark = Rect(W / 2 - 1, S + 4, W / 2 + 1, H - S - 4);
        Fill(c, k.Mid, scale.Width() >= 0 ? mark : Intersection(mark, scale));
    }

    if (k.Held == psLeftArrow || k.Held == psRightArrow)
        PaintPush(c, k, k.Held == psRightArrow);
    if (!k.Enabled)
        PaintDis(c, k);
}

// One arrow button held: flat, framed grey, its arrow one pixel right and down.
void TGXHBar::PaintPush(TCanvas* c, const TFaceLook& k, bool right) {
    const int W = k.W, H = k.H, B = k.B, cy = H / 2 - k.A;
    const int left = right ? W - B : 0;
    Fill(c, k.Face, Rect(left, 0, left + B, H));
    Frame(c, clGray, Rect(left, 0, left + B, H));
    if (right)
        Arrow(c, W - B / 2 - 1, cy + 1, 1, clBlack);
    else
        Arrow(c, B / 2 + 2, cy + 1, -1, clBlack);
    if (!k.Corners)
        FacePixels(c, k.Face, left, left + B, H);
}

// Greyed out: grey arrows with a light edge below and right, an empty scale.
void TGXHBar::PaintDis(TCanvas* c, const TFaceLook& k) {
    const int W = k.W, H = k.H, B = k.B, S = k.S, cy = H / 2 - k.A;
    Arrow(c, B / 2 + 1, cy, -1, clGray);
    Pen(c, Light);
    c->Polyline({{B / 2 + 2, cy - 2}, {B / 2 + 2, cy + 5}});
    Arrow(c, W - B / 2 - 2, cy, 1, clGray);
    c->Polyline(
        {{W - B / 2 + 1, cy + 1}, {W - B / 2 - 1, cy + 3}, {W - B / 2 - 1, cy + 4}, {W - B / 2 + 3, cy}});
    Fill(c, k.Face, Rect(B + S + 6, S + 4, W - B - S - 6, H - S - 4));
}

// The value at scale offset pos: a lit bar from the scale's left end, or a needle of a light column,
// two columns in the on colour and a face-coloured column.
void TGXHBar::DrawZone(TCanvas* c, const TFaceLook& k, int pos, TColor on) {
    const int H = k.H, B = k.B, S = k.S;
    if (k.Style == stNormal) {
        Fill(c, on, Rect(B + S + 6, S + 4, B + S + 6 + pos, H - S - 4));
        return;
    }
    const int x = B + S + 7 + pos, top = S + 4, bottom = H - S - 4;
    Pen(c, Light);
    c->Polyline({{x - 1, top}, {x - 1, bottom}, {x, bottom}});
    Pen(c, on);
    c->LineTo(x, top);
    c->LineTo(x + 1, top);
    c->LineTo(x + 1, bottom);
    c->LineTo(x + 2, bottom);
    Pen(c, k.Face);
    c->LineTo(x + 2, top - 1);
}

// ---- Messages --------------------------------------------------------------------------------------

void TGXHBar::Resized() {
    CachedLook.reset();
    Invalidate();
}

// ---- Mouse, keys and focus -------------------------------------------------------------------------

void TGXHBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    switch (ZoneAt(x)) {
    case TZone::Track:
        if (button == mbLeft) {
            PressState = psDrag;
            SetFocus();
            Repaint();
            DragStartValue = FValue;
            DragStartX = x;
        } else {
            PressState = psTrack;
            SetFocus();
            SetMouseCapture(true);
            SetValue(Clamped(ValueAt(x)));
        }
        break;
    case TZone::LeftArrow:
        PressArrow(psLeftArrow, button == mbLeft ? -1 : -std::int64_t(FLargeChange), button == mbLeft);
        break;
    case TZone::RightArrow:
        PressArrow(psRightArrow, button == mbLeft ? 1 : std::int64_t(FLargeChange), button == mbLeft);
        break;
    case TZone::None:
        break;
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

// One step at the press; the repeat follows only if the value moved.
void TGXHBar::PressArrow(TPressState state, std::int64_t step, bool stepByOne) {
    PressState = state;
    SetFocus();
    SetMouseCapture(true);
    Invalidate(); // the button shows held even when the value's picture stays the same
    const int old = FValue;
    SetValue(Clamped(std::int64_t(FValue) + step));
    StepByOne = stepByOne;
    if (PressState != state)
        return; // the change handler took the mouse away (a modal window opened)
    if (FValue == old)
        Repaint();
    else
        Repeat.Start(InitialRepeatDelay, RepeatInterval);
}

void TGXHBar::DoAccessibleAction(TAccessibleAction action) {
    if (action == aaIncrease || action == aaDecrease)
        SetValue(Clamped(std::int64_t(FValue) + (action == aaIncrease ? 1 : -1)));
}

void TGXHBar::MouseMove(TShiftState shift, int x, int y) {
    LastMouseX = x;
    if (PressState == psDrag)
        SetValue(Clamped(std::int64_t(x) - DragStartX + DragStartValue));
    else if (PressState == psTrack)
        SetValue(Clamped(ValueAt(x)));
    TCustomControl::MouseMove(shift, x, y);
}

void TGXHBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    ReleasePress();
    TCustomControl::MouseUp(button, shift, x, y);
    Repeat.Stop();
    if (button != mbLeft)
        SetMouseCapture(false); // the platform gives back only the left button's capture
}

void TGXHBar::DblClick() {
    if (FReset && FButtonsSize < LastMouseX && LastMouseX < Width() - FButtonsSize)
        SetValue(FMid);
}

void TGXHBar::KeyDown(unsigned short& key, TShiftState) {
    switch (key) {
    case VK_CLEAR:
        if (FReset)
            SetValue(FMid);
        break;
    case VK_PRIOR:
        HoldKey(psLeftArrow, -std::int64_t(FLargeChange));
        break;
    case VK_NEXT:
        HoldKey(psRightArrow, FLargeChange);
        break;
    case VK_END:
        SetValue(FMax);
        break;
    case VK_HOME:
        SetValue(FMin);
        break;
    case VK_LEFT:
        HoldKey(psLeftArrow, -1);
        break;
    case VK_RIGHT:
        HoldKey(psRightArrow, 1);
        break;
    default:
        break;
    }
}

// A key holds its arrow button down; the keyboard's own repeat steps it again. The button shows held
// at the limit too, where the value cannot move.
void TGXHBar::HoldKey(TPressState state, std::int64_t step) {
    if (PressState != state) {
        PressState = state;
        Invalidate();
    }
    SetValue(Clamped(std::int64_t(FValue) + step));
}

void TGXHBar::KeyUp(unsigned short& key, TShiftState) {
    const bool left = key == VK_PRIOR || key == VK_LEFT, right = key == VK_NEXT || key == VK_RIGHT;
    if ((left && PressState == psLeftArrow) || (right && PressState == psRightArrow))
        ReleasePress();
}

void TGXHBar::DoEnter() {
    Invalidate();
}

// Losing the focus has ended the press too: whatever took the focus may keep the release from coming.
void TGXHBar::DoExit() {
    Invalidate();
}

// Nothing held any more; repainted at once when a held button or the sunken track shows.
void TGXHBar::ReleasePress() {
    const TFaceLook before = Look();
    PressState = psNone;
    if (Look() != before)
        Repaint();
}

// Disabled, the focus lost or the mouse taken away (a modal window opened, the window went to the
// background): the release will not come, so the press ends now.
void TGXHBar::EndPress(TPressEnd) {
    Repeat.Stop();
    if (MouseCapture())
        SetMouseCapture(false);
    if (PressState != psNone) {
        PressState = psNone;
        Invalidate();
    }
}

// ---- Auto-repeat -----------------------------------------------------------------------------------

void TGXHBar::TimerExpired() {
    if (PressState == psRightArrow)
        RepeatStep(StepByOne ? 1 : std::int64_t(FLargeChange), true);
    else if (PressState == psLeftArrow)
        RepeatStep(StepByOne ? -1 : -std::int64_t(FLargeChange), false);
}

// One step of the repeat, on the value itself, in 64 bits. It stops at the limit it runs to (and at the
// other one, which only a negative LargeChange reaches); OnChange follows every step, even one that
// found the value already at the limit.
void TGXHBar::RepeatStep(std::int64_t delta, bool up) {
    const int old = FValue;
    const std::int64_t next = std::int64_t(FValue) + delta;
    if (up ? next >= FMax : next <= FMin) {
        FValue = up ? FMax : FMin;
        Repeat.Stop();
    } else if (up ? next <= FMin : next >= FMax) {
        FValue = up ? FMin : FMax;
        Repeat.Stop();
    } else {
        FValue = int(next);
    }
    if (FValue != old) {
        RepaintValue(old);
        AccessibleChanged(this, acValue);
    }
    if (OnChange)
        OnChange(this);
}

namespace {

// The published properties, in the designer's order: Max and Min before Value, so a value read from a
// form file finds its range.
TPropList PublishedProperties() {
    TPublished<TGXHBar> p;
    p.Bounds();
    p.TabStop().Default();
    p.TabOrder();
    p.Visible();
    p.Ctl3D().Default();
    p.ParentCtl3D().Default();
    p.Event("OnChange", &TGXHBar::OnChange);
    p.Integer("ButtonsSize", &TGXHBar::ButtonsSize, &TGXHBar::SetButtonSize)
        .Range(0, MaxButtonsSize)
        .Default();
    p.Enabled().Default();
    p.Boolean("Corners", &TGXHBar::Corners, &TGXHBar::SetCorners).Default();
    p.Boolean("ArrOffset", &TGXHBar::ArrOffset, &TGXHBar::SetArrOffset).Default();
    p.Integer("Max", &TGXHBar::Max, &TGXHBar::SetMax).Default();
    p.Integer("Min", &TGXHBar::Min, &TGXHBar::SetMin).Default();
    p.Integer("Value", &TGXHBar::Value, &TGXHBar::SetValue).Default();
    p.Boolean("Special", &TGXHBar::Special, &TGXHBar::SetSpecial).Default();
    p.Color("ColorOff", &TGXHBar::ColorOff, &TGXHBar::SetColorOff).Default();
    p.Color("ColorOn", &TGXHBar::ColorOn, &TGXHBar::SetColorOn);
    p.Color("ColorMid", &TGXHBar::ColorMid, &TGXHBar::SetColorMid).Default();
    p.Integer("LargeChange", &TGXHBar::LargeChange, &TGXHBar::SetLargeChange).Default();
    p.Enumeration("Style", &TGXHBar::Style, &TGXHBar::SetStyle).Default();
    p.Integer("Mid", &TGXHBar::Mid, &TGXHBar::SetMid).Default();
    p.Boolean("Reset", &TGXHBar::Reset, &TGXHBar::SetReset).Default();
    return p.Properties();
}

} // namespace

namespace Gxhbar {
void Register() {
    RegisterComponents("Custom components", {ComponentClass<TGXHBar>("TGXHBar", PublishedProperties())});
}
} // namespace Gxhbar
