#include "platform/forms/Spin.h"

#include <QWidget>

#include "platform/forms/ExtCtrls.h"
#include "platform/graphics/Graphics.h"

TCSpinButton::TCSpinButton(TComponent* owner)
    : TCustomControl(owner), FUpGlyph(std::make_unique<TBitmap>()), FDownGlyph(std::make_unique<TBitmap>()),
      FImage(std::make_unique<TBitmap>()), FGlyphScratch(std::make_unique<TBitmap>()) {
    SetControlStyle((ControlStyle() | csOpaque) & ~csDoubleClicks); // a quick second press is a press
    SetBounds(Left(), Top(), 20, 25);
    // Stepping is for the mouse; the keyboard focus stays where the user is typing.
    if (Widget())
        Widget()->setFocusPolicy(Qt::NoFocus);
}

TCSpinButton::~TCSpinButton() = default;

void TCSpinButton::SetUpGlyph(const TBitmap* glyph) {
    glyph ? FUpGlyph->Assign(*glyph) : FUpGlyph->SetSize(0, 0);
    Invalidate();
}

void TCSpinButton::SetDownGlyph(const TBitmap* glyph) {
    glyph ? FDownGlyph->Assign(*glyph) : FDownGlyph->SetSize(0, 0);
    Invalidate();
}

// The up arrow takes the upper half, rounded down; the down arrow the rest.
TRect TCSpinButton::ArrowRect(Arrow arrow) const {
    const int half = Height() / 2;
    return arrow == Arrow::Up ? Rect(0, 0, Width(), half) : Rect(0, half, Width(), Height());
}

TCSpinButton::Arrow TCSpinButton::ArrowAt(int x, int y) const {
    if (ArrowRect(Arrow::Up).Contains(Point(x, y)))
        return Arrow::Up;
    if (ArrowRect(Arrow::Down).Contains(Point(x, y)))
        return Arrow::Down;
    return Arrow::None;
}

// ---- The mouse -------------------------------------------------------------------------------------

void TCSpinButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || FPressed != Arrow::None)
        return;
    FPressed = ArrowAt(x, y);
    if (FPressed == Arrow::None)
        return;
    FOver = true;
    Invalidate();
    AccessibleChanged(this, acState);
    FRepeat.Start(InitialRepeatDelay, RepeatInterval);
}

void TCSpinButton::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    if (FPressed == Arrow::None)
        return;
    // Off the arrow the repeats pause and the arrow pops up; back on it they go on.
    const bool over = ArrowRect(FPressed).Contains(Point(x, y));
    if (over != FOver) {
        FOver = over;
        Invalidate();
        AccessibleChanged(this, acState);
    }
}

void TCSpinButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && FPressed != Arrow::None) {
        const Arrow arrow = FPressed;
        const bool over = ArrowRect(arrow).Contains(Point(x, y));
        EndHold();
        if (over)
            Step(arrow);
    }
    TCustomControl::MouseUp(button, shift, x, y);
}

void TCSpinButton::RepeatTimerTimer() {
    if (FPressed == Arrow::None || !FOver)
        return;
    try {
        Step(FPressed);
    } catch (...) {
        // The error box takes the mouse: the release would never come, so stop repeating now.
        EndHold();
        throw;
    }
}

void TCSpinButton::EndHold() {
    const bool pressed = FPressed != Arrow::None && FOver;
    FPressed = Arrow::None;
    FOver = false;
    FRepeat.Stop();
    Invalidate();
    if (pressed)
        AccessibleChanged(this, acState);
}

void TCSpinButton::Step(Arrow arrow) {
    const TNotifyEvent& event = arrow == Arrow::Up ? OnUpClick : OnDownClick;
    if (event)
        event(this);
}

// ---- Assistive technology --------------------------------------------------------------------------

unsigned TCSpinButton::AccessibleState() const { return FPressed != Arrow::None && FOver ? asPressed : 0; }

// The action clicks the arrow, as a press and release on it do.
void TCSpinButton::DoAccessibleAction(TAccessibleAction action) {
    if (action == aaIncrease || action == aaDecrease)
        Step(action == aaIncrease ? Arrow::Up : Arrow::Down);
}

// ---- Painting --------------------------------------------------------------------------------------

void TCSpinButton::Paint() {
    FImage->SetSize(Width(), Height(), Canvas()->PixelRatio());
    PaintButton(Arrow::Up, FPressed == Arrow::Up && FOver);
    PaintButton(Arrow::Down, FPressed == Arrow::Down && FOver);
    Canvas()->Draw(0, 0, *FImage);
}

// A bevelled button: raised with light top and left edges and dark bottom and right ones, two pixels
// deep; pressed, the other way round and the arrow one pixel down and right.
void TCSpinButton::PaintButton(Arrow arrow, bool pressed) {
    TCanvas* c = FImage->Canvas();
    const TRect r = ArrowRect(arrow);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);

    // Each ring: the top-left colour on the left column and top row, the bottom-right colour on the
    // right column and bottom row (both corners where they meet included).
    auto ring = [c](const TRect& k, TColor topLeft, TColor bottomRight) {
        if (k.Width() < 2 || k.Height() < 2)
            return;
        c->Pen()->SetColor(topLeft);
        c->Polyline({{k.Left, k.Bottom - 2}, {k.Left, k.Top}, {k.Right - 1, k.Top}});
        c->Pen()->SetColor(bottomRight);
        c->Polyline({{k.Right - 1, k.Top}, {k.Right - 1, k.Bottom - 1}, {k.Left - 1, k.Bottom - 1}});
    };
    const TRect inner = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    if (pressed) {
        ring(r, clBtnShadow, clBtnHighlight);
        ring(inner, cl3DDkShadow, cl3DLight);
    } else {
        ring(r, cl3DLight, cl3DDkShadow);
        ring(inner, clBtnHighlight, clBtnShadow);
    }

    const int shift = pressed ? 1 : 0;
    const TBitmap& glyph = arrow == Arrow::Up ? *FUpGlyph : *FDownGlyph;
    if (!glyph.Empty()) {
        FGlyphScratch->Assign(glyph);
        FGlyphScratch->SetTransparent(true);
        c->Draw(r.Left + (r.Width() - glyph.Width()) / 2 + shift,
                r.Top + (r.Height() - glyph.Height()) / 2 + shift, *FGlyphScratch);
        return;
    }
    // No picture: a triangle seven pixels wide and four high, point up or down.
    const int x = r.Left + (r.Width() - 7) / 2 + shift, y = r.Top + (r.Height() - 4) / 2 + shift;
    c->Pen()->SetColor(Enabled() ? clBtnText : clGrayText);
    for (int row = 0; row < 4; ++row) {
        const int half = arrow == Arrow::Up ? row : 3 - row;
        c->MoveTo(x + 3 - half, y + row);
        c->LineTo(x + 4 + half, y + row);
    }
}
