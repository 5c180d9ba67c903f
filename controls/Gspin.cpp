#include "controls/Gspin.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "controls/Text3d.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Registry.h"
#include "platform/windows/VirtualKeys.h"

namespace {

constexpr int Middle = TGSpin::BodyHeight / 2; // the divider's row

// Value plus a step of any size, kept inside the 32-bit range: a repeat held at a limit with a large
// step must not wrap round to the other end.
int Stepped(int value, std::int64_t step) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    return int(std::clamp(std::int64_t(value) + step, lowest, highest));
}

// A timer interval from a count of milliseconds; none (no tick) for zero or less.
unsigned Interval(int ms) { return unsigned(std::max(ms, 0)); }

// Line-to each point from where the pen is.
void LineOn(TCanvas& c, TColor colour, std::initializer_list<TPoint> points) {
    c.Pen()->SetColor(colour);
    for (TPoint p : points)
        c.LineTo(p.X, p.Y);
}

void Polyline(TCanvas& c, TColor colour, std::initializer_list<TPoint> points) {
    c.Pen()->SetColor(colour);
    c.Polyline(points);
}

// ---- The face, painted from the state it is given ---------------------------------------------------

// The idle face: the bevelled body, both halves raised, the arrows engraved and still empty.
void PaintNormal(TCanvas& c) {
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(Rect(0, 0, TGSpin::BodyWidth, TGSpin::BodyHeight));
    Polyline(c, clBlack,
             {{3, 0}, {15, 0}, {18, 3}, {18, 11}, {17, 12}, {18, 13}, {18, 21}, {15, 24}, {3, 24}, {0, 21},
              {0, 13}, {1, 12}, {0, 11}, {0, 3}, {3, 0}});
    Polyline(c, clBlack, {{1, 12}, {17, 12}});
    for (TPoint p : {TPoint{0, 2}, {1, 1}, {2, 0}, {16, 0}, {17, 1}, {18, 2}, {0, 22}, {1, 23}, {2, 24},
                     {16, 24}, {17, 23}, {18, 22}})
        c.SetPixels(p.X, p.Y, clBlack);

    Polyline(c, LightGrey, {{3, 1}, {15, 1}, {14, 2}, {2, 2}, {3, 3}, {1, 3}, {1, 10}, {2, 9}, {2, 3}});
    Polyline(c, LightGrey, {{1, 13}, {16, 13}, {15, 14}, {1, 14}, {1, 21}, {2, 20}, {2, 14}});
    Polyline(c, LightGrey, {{4, 9}, {15, 9}});
    Polyline(c, LightGrey, {{4, 16}, {9, 21}, {15, 15}});

    Polyline(c, clGray,
             {{15, 23}, {3, 23}, {4, 22}, {16, 22}, {15, 21}, {17, 21}, {17, 14}, {16, 15}, {16, 21}});
    Polyline(c, clGray, {{2, 11}, {17, 11}, {17, 3}, {16, 4}, {16, 10}, {3, 10}});
    Polyline(c, clGray, {{4, 8}, {9, 3}, {15, 9}});
    Polyline(c, clGray, {{4, 15}, {15, 15}});
}

// A black ring one pixel inside the outline.
void PaintFocus(TCanvas& c) {
    Polyline(c, clBlack, {{1, 13}, {1, 21}, {3, 23}, {15, 23}, {17, 21}, {17, 12}});
    Polyline(c, clBlack, {{1, 11}, {1, 3}, {3, 1}, {15, 1}, {17, 3}, {17, 12}});
}

// The held half, sunken: black where its raised edges were light, grey within.
void PaintPush(TCanvas& c, bool lower) {
    if (lower) {
        Polyline(c, clBlack, {{14, 22}, {15, 22}, {17, 20}});
        Polyline(c, clBlack, {{2, 20}, {2, 21}, {4, 23}});
        Polyline(c, clBlack, {{2, 14}, {2, 13}, {16, 13}, {16, 15}});
        LineOn(c, clGray, {{16, 20}, {14, 22}, {4, 22}, {2, 20}, {2, 15}, {3, 14}, {16, 14}});
    } else {
        Polyline(c, clBlack, {{4, 2}, {3, 2}, {1, 4}});
        Polyline(c, clBlack, {{16, 4}, {16, 3}, {14, 1}});
        Polyline(c, clBlack, {{2, 10}, {2, 11}, {16, 11}, {16, 9}});
        LineOn(c, clGray, {{16, 4}, {14, 2}, {4, 2}, {2, 4}, {2, 9}, {3, 10}, {16, 10}});
    }
}

// The inside of an arrow's engraved outline, one span per row: the up arrow widens from its tip at
// (9, 4) down to its base line, the down arrow narrows from its top line to its tip at (9, 20).
struct Span {
    int Y, Left, Right; // Left <= x < Right
};

std::vector<Span> ArrowInside(bool lower) {
    std::vector<Span> spans;
    for (int row = 0; row < 5; ++row) {
        const int half = lower ? 4 - row : row;
        spans.push_back({(lower ? 16 : 4) + row, 9 - half, 10 + half});
    }
    return spans;
}

// Colours exactly the inside of an arrow, whatever colours the outline or the inside have: a flood
// fill of the inside would run over an outline of the same colour.
void FillBtn(TCanvas& c, bool lower, TColor colour) {
    c.Brush()->SetColor(colour);
    for (const Span& s : ArrowInside(lower))
        c.FillRect(Rect(s.Left, s.Y, s.Right, s.Y + 1));
}

} // namespace

TGSpin::TGSpin(TComponent* owner)
    : TValueControl(owner, DefaultMin, DefaultMax, DefaultValue), OffscreenBitmap(std::make_unique<TBitmap>()) {
    // Opaque: the face covers every pixel. A quick second press is another press.
    SetControlStyle((ControlStyle() | csOpaque | csFixedWidth | csFixedHeight | csFramed) & ~csDoubleClicks);
    SetBounds(Left(), Top(), BodyWidth, BodyHeight);
    SetCtl3D(DefaultCtl3D);
    SetParentCtl3D(DefaultParentCtl3D);
    SetTabStop(DefaultTabStop);
}

TGSpin::~TGSpin() = default;

// ---- Properties ------------------------------------------------------------------------------------

void TGSpin::SetValue(int value) {
    const int old = FValue;
    // A form file holds Value before Max and Min: while loading, the value waits for its range and
    // Loaded brings it into it, so a saved value outside the starting range comes back whole.
    FValue = ComponentState() & csLoading ? value : InRange(value);
    if (FAutoDisable && FValue != old)
        Invalidate();
    AccessibleChanged(this, acValue);
    if (OnChange && !(ComponentState() & csLoading))
        OnChange(this);
}

// Unlike the shared clamp, both limits are tested on the value itself: with Min above Max a value
// above Max goes to Max, any other to Min.
int TGSpin::InRange(int value) const {
    int result = value;
    if (value > FMax)
        result = FMax;
    if (value < FMin)
        result = FMin;
    return result;
}

void TGSpin::Loaded() {
    TCustomControl::Loaded();
    // With Min above Max, InRange sends a value between them to one limit and that limit to the
    // other: such a value was saved from a value InRange gave, and stays, so that each save of a
    // loaded form writes the same Value.
    if (!(FMin > FMax && FValue >= FMax && FValue <= FMin))
        FValue = InRange(FValue);
    Invalidate();
}

void TGSpin::SetMax(int value) {
    if (Store(FMax, value) && FAutoDisable)
        Invalidate();
}

void TGSpin::SetMin(int value) {
    if (Store(FMin, value) && FAutoDisable)
        Invalidate();
}

void TGSpin::SetAutoDisable(bool value) {
    if (Store(FAutoDisable, value))
        Invalidate();
}

void TGSpin::SetColorOff(TColor value) {
    if (Store(FColorOff, value))
        Invalidate();
}

void TGSpin::SetColorOn(TColor value) {
    if (Store(FColorOn, value))
        Invalidate();
}

// ---- Messages --------------------------------------------------------------------------------------

void TGSpin::Resized() {
    SetBounds(Left(), Top(), BodyWidth, BodyHeight);
}

void TGSpin::EndPress(TPressEnd reason) {
    if (reason != TPressEnd::CaptureLost) {
        EndHold();
        return;
    }
    PressButton.reset();
    if (EndHold())
        Invalidate();
}

// ---- Geometry --------------------------------------------------------------------------------------

// The divider's row counts to the upper half.
TGSpin::Half TGSpin::HalfAt(int y) {
    return y > Middle ? Half::Lower : Half::Upper;
}

// ---- Mouse -----------------------------------------------------------------------------------------

void TGSpin::MouseDown(TMouseButton button, TShiftState, int, int y) {
    if (button != mbLeft && !FLargeChanges)
        return;
    if (button != mbLeft)
        SetMouseCapture(true);
    SetFocus();
    // The divider's row is in neither test: pressed there at a limit, the value still steps (and
    // comes back to the limit).
    if (FAutoDisable && ((y > Middle && FValue <= FMin) || (y < Middle && FValue >= FMax)))
        return;
    if (UpPressed || DownPressed)
        return;
    const Half half = HalfAt(y);
    (half == Half::Lower ? DownPressed : UpPressed) = true;
    PressButton = button;
    StepByOne = button == mbLeft;
    MouseStep(half, StepByOne ? 1 : FLargeChange, FValue);
    // Started anew, the repeat counts Delay from now whatever it counted before.
    Repeat.Start(Interval(FDelay), Interval(FSpeed));
    Repaint();
}

void TGSpin::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
}

void TGSpin::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // The release of the button that started the press is never ignored, even when LargeChanges was
    // switched off while it was held, or the press ended early: it gives the capture back.
    if (button != mbLeft && !FLargeChanges && button != PressButton)
        return;
    if (button == PressButton)
        PressButton.reset();
    Repeat.Stop();
    if (button != mbLeft)
        SetMouseCapture(false);
    TCustomControl::MouseUp(button, shift, x, y);
    if (EndHold())
        Repaint();
}

void TGSpin::MouseStep(Half half, int step, int oldValue) {
    const bool up = half == Half::Upper;
    FValue = Stepped(FValue, up ? std::int64_t(step) : -std::int64_t(step));
    if (const TNotifyEvent& click = up ? OnUpClick : OnDownClick)
        click(this);
    if (up ? FValue >= FMax : FValue <= FMin) {
        FValue = up ? FMax : FMin;
        // A Limited repeat stops here (at a press, before it has started).
        if (FLimited)
            Repeat.Stop();
        if (FAutoDisable && FValue != oldValue)
            Invalidate();
    }
    AccessibleChanged(this, acValue);
    if (OnChange)
        OnChange(this);
}

// As a click on the half: a press and its release, without the repeat.
void TGSpin::DoAccessibleAction(TAccessibleAction action) {
    if (action != aaIncrease && action != aaDecrease)
        return;
    const bool up = action == aaIncrease;
    if (FAutoDisable && (up ? FValue >= FMax : FValue <= FMin))
        return; // the emptied arrow takes no press
    MouseStep(up ? Half::Upper : Half::Lower, 1, FValue);
    Repaint();
}

// ---- Auto-repeat -----------------------------------------------------------------------------------

// Speed is read at each repeat.
void TGSpin::TimerExpired() {
    const int old = FValue;
    Repeat.SetInterval(Interval(FSpeed));
    const int step = StepByOne ? 1 : FLargeChange;
    if (UpPressed)
        MouseStep(Half::Upper, step, old);
    if (DownPressed)
        MouseStep(Half::Lower, step, old);
}

bool TGSpin::EndHold() {
    Repeat.Stop();
    const bool held = UpPressed || DownPressed;
    UpPressed = DownPressed = false;
    return held;
}

// ---- Keys and focus --------------------------------------------------------------------------------

void TGSpin::KeyDown(unsigned short& key, TShiftState) {
    switch (key) {
    case VK_UP:
        KeyStep(Half::Upper, 1);
        break;
    case VK_DOWN:
        KeyStep(Half::Lower, 1);
        break;
    case VK_PRIOR:
        if (FLargeChanges)
            KeyStep(Half::Upper, FLargeChange);
        break;
    case VK_NEXT:
        if (FLargeChanges)
            KeyStep(Half::Lower, FLargeChange);
        break;
    case VK_HOME:
        SetValue(FMax);
        break;
    case VK_END:
        SetValue(FMin);
        break;
    default:
        break;
    }
}

// The keyboard's order: the step, the clamp, then the events; nothing at the limit already.
void TGSpin::KeyStep(Half half, int step) {
    const bool up = half == Half::Upper;
    if (up ? FValue >= FMax : FValue <= FMin)
        return;
    (up ? UpPressed : DownPressed) = true;
    FValue = Stepped(FValue, up ? std::int64_t(step) : -std::int64_t(step));
    if (up ? FValue > FMax : FValue < FMin)
        FValue = up ? FMax : FMin;
    AccessibleChanged(this, acValue);
    if (const TNotifyEvent& click = up ? OnUpClick : OnDownClick)
        click(this);
    if (OnChange)
        OnChange(this);
    Repaint();
}

void TGSpin::KeyUp(unsigned short& key, TShiftState) {
    bool* held = key == VK_UP || key == VK_PRIOR ? &UpPressed : key == VK_DOWN || key == VK_NEXT ? &DownPressed : nullptr;
    if (!held || !*held)
        return;
    *held = false;
    Repaint();
}

void TGSpin::DoEnter() {
    Invalidate();
}

void TGSpin::DoExit() {
    Invalidate();
}

// ---- Painting --------------------------------------------------------------------------------------

void TGSpin::Paint() {
    OffscreenBitmap->SetSize(BodyWidth, BodyHeight, Canvas()->PixelRatio());
    TCanvas& c = *OffscreenBitmap->Canvas();
    PaintNormal(c);
    if (HasFocus())
        PaintFocus(c);
    if (DownPressed || UpPressed) {
        if (DownPressed) {
            PaintPush(c, true);
            FillBtn(c, true, FColorOn);
            FillBtn(c, false, FColorOff);
        }
        if (UpPressed) {
            PaintPush(c, false);
            FillBtn(c, false, FColorOn);
            FillBtn(c, true, FColorOff);
        }
    } else {
        FillBtn(c, false, FColorOff);
        FillBtn(c, true, FColorOff);
    }
    if (FAutoDisable && FValue >= FMax)
        FillBtn(c, false, clBtnFace);
    if (FAutoDisable && FValue <= FMin)
        FillBtn(c, true, clBtnFace);
    if (!Enabled()) {
        FillBtn(c, false, clBtnFace);
        FillBtn(c, true, clBtnFace);
    }
    Canvas()->Draw(0, 0, *OffscreenBitmap);
}

namespace {

// The published properties, in the designer's order.
TPropList PublishedProperties() {
    TPublished<TGSpin> p;
    p.Bounds();
    p.Visible();
    p.Enabled().Default();
    p.Event("OnUpClick", &TGSpin::OnUpClick);
    p.Event("OnDownClick", &TGSpin::OnDownClick);
    p.Event("OnChange", &TGSpin::OnChange);
    p.Integer("Delay", &TGSpin::Delay, &TGSpin::SetDelay).Default();
    p.Integer("Speed", &TGSpin::Speed, &TGSpin::SetSpeed).Default();
    p.Integer("Value", &TGSpin::Value, &TGSpin::SetValue).Default();
    p.Integer("Max", &TGSpin::Max, &TGSpin::SetMax).Default();
    p.Integer("Min", &TGSpin::Min, &TGSpin::SetMin).Default();
    p.Boolean("Limited", &TGSpin::Limited, &TGSpin::SetLimited).Default();
    p.TabStop().Default();
    p.TabOrder();
    p.Ctl3D().Default();
    p.ParentCtl3D().Default();
    p.Boolean("AutoDisable", &TGSpin::AutoDisable, &TGSpin::SetAutoDisable).Default();
    p.Color("ColorOff", &TGSpin::ColorOff, &TGSpin::SetColorOff).Default();
    p.Color("ColorOn", &TGSpin::ColorOn, &TGSpin::SetColorOn).Default();
    p.Boolean("LargeChanges", &TGSpin::LargeChanges, &TGSpin::SetLargeChanges).Default();
    p.Integer("LargeChange", &TGSpin::LargeChange, &TGSpin::SetLargeChange).Default();
    return p.Properties();
}

} // namespace

namespace Gspin {

void Register() {
    RegisterComponents("Custom components", {ComponentClass<TGSpin>("TGSpin", PublishedProperties())});
}

} // namespace Gspin
