#include "controls/Classic.h"

#include "platform/forms/Registry.h"
#include "platform/windows/VirtualKeys.h"

namespace {

// The caption without its "&"s: what a standard-style caption measures, and what a disabled one shows
// engraved. The engraved style stFont3D keeps every "&" and draws it as a character.
std::string WithoutAmpersands(const std::string& caption) {
    std::string shown;
    for (char c : caption)
        if (c != '&')
            shown += c;
    return shown;
}

void Line(TCanvas* c, TColor colour, int x, int y) {
    c->Pen()->SetColor(colour);
    c->LineTo(x, y);
}

} // namespace

TClassic::TClassic(TComponent* owner) : TCustomControl(owner) {
    // A quick second press is another press: two fast clicks are two clicks.
    SetControlStyle((ControlStyle() | csOpaque | csFramed) & ~csDoubleClicks);
    Font()->SetStyle(Font()->Style() | fsBold);
    SetCtl3D(false);
    SetParentCtl3D(false);
    SetTabStop(true);
}

void TClassic::InvalidateImage() {
    CacheValid = false;
    Invalidate();
}

// ---- Properties ------------------------------------------------------------------------------------

void TClassic::SetBevel(int value) {
    if (value >= 0 && value <= 2)
        FBevel = value;
    InvalidateImage();
}

void TClassic::SetBorder(int value) {
    if (value >= 0 && value <= 2)
        FBorder = value;
    InvalidateImage();
}

void TClassic::SetCorners(bool value) {
    FCorners = value;
    InvalidateImage();
}

void TClassic::SetStyle(TClassicStyle value) {
    FStyle = value;
    InvalidateImage();
    AccessibleChanged(this, acName);
}

void TClassic::SetBvlStyle(TBvlStyle value) {
    FBvlStyle = value;
    InvalidateImage();
}

void TClassic::SetEnabled(bool value) {
    if (value == Enabled())
        return;
    InvalidateImage();
    TCustomControl::SetEnabled(value);
}

void TClassic::SetLed(bool value) {
    FLed = value;
    InvalidateImage();
}

void TClassic::SetLedStatus(bool value) {
    FLedStatus = value;
    InvalidateImage();
}

// The lamp's and the caption's places are window coordinates, kept to what a window takes, so that the
// geometry's sums of them never overflow.
void TClassic::SetOffLed(int value) {
    FOffLed = std::clamp(value, TControl::MinPlace, TControl::MaxPlace);
    InvalidateImage();
}

void TClassic::SetOffText(int value) {
    FOffText = std::clamp(value, TControl::MinPlace, TControl::MaxPlace);
    InvalidateImage();
}

void TClassic::SetLedWidth(int value) {
    FLedWidth = std::clamp(value, TControl::MinPlace, TControl::MaxPlace);
    InvalidateImage();
}

// ---- Messages --------------------------------------------------------------------------------------

void TClassic::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_SIZE:
        WMSize(message);
        break;
    case CM_DIALOGCHAR:
        CMDialogChar(message);
        break;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
    case CM_LOOKCHANGED:
        CMTextChanged(message);
        break;
    default:
        TCustomControl::Dispatch(message);
    }
}

void TClassic::WMSize(TMessage&) { InvalidateImage(); }

void TClassic::CMTextChanged(TMessage&) {
    InvalidateImage();
    AccessibleChanged(this, acName);
}

void TClassic::CMDialogChar(TMessage& message) {
    if (!Enabled())
        return;
    if (!IsAccel(unsigned(message.WParam), Caption()) || FStyle != stStandard)
        return;
    if (CanFocus() && FHotFocus)
        SetFocus();
    if (CanFocus() && OnClick) {
        OnClick(this);
        message.Result = 1;
    }
}

// ---- Assistive technology --------------------------------------------------------------------------

// The engraved style shows every "&" and has no accelerator.
std::string TClassic::AccessibleName() const {
    return FStyle == stStandard ? AccessibleCaption(Caption()) : Caption();
}

std::string TClassic::AccessibleShortcut() const {
    return FStyle == stStandard ? AccessibleCaptionShortcut(Caption()) : std::string();
}

// Pressing clicks, as the release of a press on the button does.
void TClassic::DoAccessibleAction(TAccessibleAction action) {
    if (action == aaPress && Enabled() && OnClick)
        OnClick(this);
}

void TClassic::SetPressed(bool value) {
    if (value == Pressed)
        return;
    Pressed = value;
    AccessibleChanged(this, acState);
}

// ---- Mouse, keys and focus -------------------------------------------------------------------------

void TClassic::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        SetPressed(true);
        MouseHeld = true;
        SetFocus();
        Refresh();
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TClassic::MouseMove(TShiftState shift, int x, int y) {
    if (!HoldsPressed(x, y)) {
        if (Pressed) {
            SetPressed(false);
            Refresh();
        }
    } else if (!Pressed && MouseHeld) {
        SetPressed(true);
        Refresh();
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TClassic::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button != mbLeft)
        return;
    SetPressed(false);
    MouseHeld = false;
    Invalidate();
    if (ClicksAt(x, y) && OnClick)
        OnClick(this);
    TCustomControl::MouseUp(button, shift, x, y);
}

void TClassic::KeyDown(unsigned short& key, TShiftState shift) {
    if (key == VK_SPACE && !Pressed) {
        MouseHeld = true;
        SetPressed(true);
        Refresh();
    }
    TCustomControl::KeyDown(key, shift);
}

void TClassic::KeyUp(unsigned short& key, TShiftState shift) {
    if (key == VK_SPACE) {
        MouseHeld = false;
        SetPressed(false);
        Invalidate();
        if (OnClick)
            OnClick(this);
    }
    TCustomControl::KeyUp(key, shift);
}

void TClassic::DoEnter() {
    if (FAutoBorder)
        ++FBorder;
    TCustomControl::DoEnter();
    Refresh();
}

// The press has ended already (EndPress).
void TClassic::DoExit() {
    if (FAutoBorder)
        --FBorder;
    TCustomControl::DoExit();
    Refresh();
}

// Disabled, the focus lost, or the mouse taken away by another window or a modal box: the button no
// longer shows pushed in, and a press by the mouse or the space bar is over.
void TClassic::EndPress(TPressEnd) {
    if (!Pressed && !MouseHeld)
        return;
    SetPressed(false);
    MouseHeld = false;
    Invalidate();
}

// ---- Geometry --------------------------------------------------------------------------------------

int TClassic::CaptionX(int textWidth) const {
    return FLed ? FOffText : Width() / 2 - textWidth / 2;
}

TPoint TClassic::EngravedAt(TSize text) const {
    const int p = PressOffset();
    return Point(CaptionX(text.cx) + p, (Height() - 1) / 2 - text.cy / 2 + p);
}

// The lamp keeps its place when focus raises Border: the margin takes the increment back.
TRect TClassic::LampRect() const {
    const int m = FBorder + FBevel + FOffLed - (FAutoBorder && HasFocus() ? 1 : 0);
    const int p = PressOffset();
    return Rect(m + p, m + p, FLedWidth + p, Height() - m - 1 + p);
}

// Centred on the middle row, not on the row the engraved caption takes; with the lamp off, around the
// caption's centred x even where the text-drawing call centres the caption itself.
TRect TClassic::FocusRectangle(TSize text) const {
    const int x = CaptionX(text.cx) + PressOffset(), middle = Height() / 2 + PressOffset();
    return Rect(x - 3, middle - text.cy / 2 - 2, x + text.cx + 3, middle + text.cy / 2 + 2);
}

// The pushed-in look and the click treat the edges differently. The look is lenient, so that it does
// not flicker while the pointer rides along an edge: the outer lines, and even one pixel past the right
// and bottom edge, hold it. The click is strict, so that a release on the left or top outer line, where
// a slide off the button ends, is not taken as one. Forms built on the button rely on both, so neither
// is evened out.
bool TClassic::HoldsPressed(int x, int y) const {
    return 0 <= x && x <= Width() && 0 <= y && y <= Height();
}

bool TClassic::ClicksAt(int x, int y) const {
    return 0 < x && x < Width() && 0 < y && y < Height();
}

// ---- Painting --------------------------------------------------------------------------------------

void TClassic::Init() {
    if (Initialized)
        return;
    Initialized = true;
    UpdateImage();
    Canvas()->Draw(0, 0, *BufferBitmap);
}

void TClassic::Paint() {
    if (HasFocus() || Pressed) {
        UpdateImage();
        Canvas()->Draw(0, 0, *BufferBitmap);
        return;
    }
    if (!CacheValid)
        UpdateImage();
    Canvas()->Draw(0, 0, *CacheBitmap);
}

void TClassic::UpdateImage() {
    const int W = Width(), H = Height(), p = PressOffset();
    TCanvas* c = BufferBitmap->Canvas();

    BufferBitmap->SetSize(W, H, Canvas()->PixelRatio());
    c->Font()->Assign(*Font());
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(Rect(0, 0, W, H));

    const std::string shown = FStyle == stStandard ? WithoutAmpersands(Caption()) : Caption();
    const TSize text{c->TextWidth(shown), c->TextHeight(shown)};

    if (FStyle == stFont3D || !Enabled())
        PaintEngraved(shown, EngravedAt(text));
    else
        PaintCaption(Caption(), CaptionX(text.cx));

    c->Font()->SetColor(clBlack);
    if (FLed)
        PaintLed();

    if (FBorder > 0 && FBvlStyle == bsClassic)
        PaintFrame();
    PaintBevel(p);

    if (FCorners) {
        c->SetPixels(0, 0, clBtnFace);
        c->SetPixels(W - 1, 0, clBtnFace);
        c->SetPixels(W - 1, H - 1, clBtnFace);
        c->SetPixels(0, H - 1, clBtnFace);
    }

    if (FFocusRect && HasFocus()) {
        c->Brush()->SetColor(clSilver);
        c->DrawFocusRect(FocusRectangle(text));
    }

    if (!HasFocus() && !Pressed) {
        CacheBitmap->Assign(*BufferBitmap);
        CacheValid = true;
    }
}

// Plain text in the font's colour, its accelerator underlined, vertically centred: from x when the lamp
// shows, else centred.
void TClassic::PaintCaption(const std::string& caption, int x) {
    const int W = Width(), H = Height(), p = PressOffset();
    const unsigned format = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
    TRect r = FLed ? Rect(x + p, p, W + p, H + p) : Rect(p, p, W + p, H + p);
    BufferBitmap->Canvas()->DrawText(caption, r, format | (FLed ? DT_LEFT : DT_CENTER));
}

// The caption twice: a light grey copy one pixel right and down, under the copy in the font's colour
// (grey when disabled). The overlay's background is white; white text takes a black one so that it
// still shows.
void TClassic::PaintEngraved(const std::string& shown, TPoint at) {
    const TColor ink = Enabled() ? Font()->Color() : clGray;
    const TColor background = ColorToRGB(ink) == clWhite ? clBlack : clWhite;
    DrawTextTwice(*BufferBitmap, *OverlayBitmap, Rect(0, 0, Width(), Height()), shown,
                  {Point(at.X + 1, at.Y + 1), LightGrey}, {at, ink}, background);
}

// The lamp: a sunken grey and light grey edge, a black frame inside it, and the red or maroon light.
void TClassic::PaintLed() {
    const TRect lamp = LampRect();
    const int a = lamp.Left, r = lamp.Right, b = lamp.Bottom;
    TCanvas* c = BufferBitmap->Canvas();
    c->Pen()->SetColor(clGray);
    c->MoveTo(a, b);
    c->LineTo(a, a);
    c->LineTo(r, a);
    c->Pen()->SetColor(LightGrey);
    c->LineTo(r, b);
    c->LineTo(a, b);
    c->Brush()->SetColor(clBlack);
    c->FrameRect(Rect(a + 1, a + 1, r, b));
    c->Brush()->SetColor(FLedStatus ? clRed : clMaroon);
    c->FillRect(Rect(a + 2, a + 2, r - 1, b - 1));
}

// Black lines at insets 0 and 1 for every Border from 1 up, and, for the Border of 3 that focus gives
// a Border of 2, at inset 2 as well, so that each step of Border adds one black line.
void TClassic::PaintFrame() {
    const int W = Width(), H = Height();
    TCanvas* c = BufferBitmap->Canvas();
    c->Brush()->SetColor(clBlack);
    c->Pen()->SetColor(clBlack);
    c->FrameRect(Rect(0, 0, W, H));
    c->FrameRect(Rect(1, 1, W - 1, H - 1));
    for (int k = 2; k < FBorder; ++k)
        c->FrameRect(Rect(k, k, W - k, H - k));
}

void TClassic::PaintBevel(int p) {
    const int W = Width(), H = Height();
    TCanvas* c = BufferBitmap->Canvas();
    if (FBvlStyle == bsImproved) {
        if (!p) {
            c->Pen()->SetColor(LightGrey);
            c->MoveTo(2, H - 3);
            c->LineTo(2, 2);
            c->LineTo(W - 3, 2);
            c->Pen()->SetColor(clGray);
            c->MoveTo(W - 3, H - 3);
            c->LineTo(2, H - 3);
            c->LineTo(1, H - 2);
            Line(c, clBlack, W - 2, H - 2);
            c->LineTo(W - 2, 0);
            c->Brush()->SetColor(clGray);
            c->FrameRect(Rect(0, 0, W, H));
        } else {
            c->Pen()->SetColor(clBlack);
            c->MoveTo(1, H - 2);
            c->LineTo(1, 1);
            c->LineTo(W - 2, 1);
            c->Brush()->SetColor(clGray);
            c->FrameRect(Rect(2, 2, W - 2, H - 2));
            c->Pen()->SetColor(LightGrey);
            c->MoveTo(0, H - 1);
            c->LineTo(W - 1, H - 1);
            c->LineTo(W - 1, 0);
        }
        // Only the top and left edges of the grey frame fall inside the picture.
        if (FBorder < 1 || p) {
            c->Brush()->SetColor(clGray);
            c->FrameRect(Rect(0, 0, W + 1, H + 1));
        } else {
            c->Brush()->SetColor(clBlack);
            c->FrameRect(Rect(0, 0, W, H));
        }
        return;
    }
    if (FBevel <= 0 || FBevel >= 10)
        return;
    if (!p) {
        // Rings light at the top and left, grey at the right and bottom.
        for (int k = FBorder; k <= FBorder + FBevel - 1; ++k) {
            c->Pen()->SetColor(LightGrey);
            c->MoveTo(k, k);
            c->LineTo(W - 1 - k, k);
            Line(c, clGray, W - 1 - k, H - 1 - k);
            c->LineTo(k, H - 1 - k);
            Line(c, LightGrey, k, k);
        }
        return;
    }
    // Pushed in: grey at the top and left only; with Border 1 one pixel short, so that the inner black
    // line stays whole at the right and bottom.
    const int e = FBorder == 1 ? 1 : 0;
    c->Pen()->SetColor(clGray);
    for (int l = FBorder; l <= FBorder + FBevel - 1; ++l) {
        c->MoveTo(l, H - FBorder - 1 - e);
        c->LineTo(l, l);
        c->LineTo(W - FBorder - e, l);
    }
}

namespace {

// The published properties, in the designer's order.
TPropList PublishedProperties() {
    TPublished<TClassic> p;
    p.Bounds();
    p.Ctl3D().Default();
    p.ParentCtl3D().Default();
    p.Integer("Bevel", &TClassic::Bevel, &TClassic::SetBevel).Default();
    // The designed frame: the one-pixel raise that focus gives with AutoBorder is a run-time look.
    p.Integer(
         "Border", [](TClassic* c) { return c->Border() - (c->AutoBorder() && c->Focused() ? 1 : 0); },
         &TClassic::SetBorder)
        .Default();
    p.Boolean("Corners", &TClassic::Corners, &TClassic::SetCorners).Default();
    p.Boolean("AutoBorder", &TClassic::AutoBorder, &TClassic::SetAutoBorder).Default();
    p.Boolean("FocusRect", &TClassic::FocusRect, &TClassic::SetFocusRect).Default();
    p.Caption();
    p.Font("Font", [](TClassic* c) { return c->Font(); });
    p.Enumeration("Style", &TClassic::Style, &TClassic::SetStyle).Default();
    p.Enumeration("BvlStyle", &TClassic::BvlStyle, &TClassic::SetBvlStyle).Default();
    p.Event("OnClick", &TClassic::OnClick);
    p.Event("OnEnter", &TClassic::OnEnter);
    p.Event("OnExit", &TClassic::OnExit);
    p.MouseEvents();
    p.Visible();
    p.Enabled();
    p.DragMode();
    p.DragCursor();
    p.DragEvents();
    p.Boolean("Led", &TClassic::Led, &TClassic::SetLed).Default();
    p.Boolean("LedStatus", &TClassic::LedStatus, &TClassic::SetLedStatus).Default();
    p.Integer("OffLed", &TClassic::OffLed, &TClassic::SetOffLed)
        .Range(TControl::MinPlace, TControl::MaxPlace)
        .Default();
    p.Integer("OffText", &TClassic::OffText, &TClassic::SetOffText)
        .Range(TControl::MinPlace, TControl::MaxPlace)
        .Default();
    p.Integer("LedWidth", &TClassic::LedWidth, &TClassic::SetLedWidth)
        .Range(TControl::MinPlace, TControl::MaxPlace)
        .Default();
    p.TabStop().Default();
    p.TabOrder();
    p.Boolean("HotFocus", &TClassic::HotFocus, &TClassic::SetHotFocus).Default();
    return p.Properties();
}

} // namespace

namespace Classic {
void Register() {
    RegisterComponents("Custom components", {ComponentClass<TClassic>("TClassic", PublishedProperties())});
}
} // namespace Classic
