#include "controls/Classic.h"

#include "platform/forms/Registry.h"
#include "platform/windows/VirtualKeys.h"

namespace {

constexpr TColor LightGrey = 0xE0E0E0;

// The caption as the engraved style shows it: every "&" dropped.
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

TClassic::TClassic(TComponent* owner)
    : TCustomControl(owner), BufferBitmap(std::make_unique<TBitmap>()),
      OverlayBitmap(std::make_unique<TBitmap>()), CacheBitmap(std::make_unique<TBitmap>()) {
    // A quick second press is another press: two fast clicks are two clicks.
    SetControlStyle((ControlStyle() | csOpaque | csFramed) & ~csDoubleClicks);
    FBevel = 2;
    FCorners = true;
    FBorder = 1;
    FEnabled = true;
    FOffLed = 3;
    FOffText = 18;
    FLedWidth = 13;
    Font()->SetStyle(Font()->Style() | fsBold);
    FAutoBorder = true;
    FFocusRect = true;
    SetCtl3D(false);
    SetParentCtl3D(false);
    SetTabStop(true);
    FStyle = stStandard;
    FHotFocus = false;
    FBvlStyle = bsClassic;
    CacheValid = Initialized = MouseHeld = Pressed = FFocused = false;
}

TClassic::~TClassic() {
    BufferBitmap.reset();
    OverlayBitmap.reset();
    CacheBitmap.reset();
}

// ---- Properties ------------------------------------------------------------------------------------

void TClassic::SetBevel(int value) {
    if (value >= 0 && value <= 2)
        FBevel = value;
    CacheValid = false;
    Invalidate();
}

void TClassic::SetBorder(int value) {
    if (value >= 0 && value <= 2)
        FBorder = value;
    CacheValid = false;
    Invalidate();
}

void TClassic::SetCorners(bool value) {
    FCorners = value;
    CacheValid = false;
    Invalidate();
}

void TClassic::SetStyle(TClassicStyle value) {
    FStyle = value;
    CacheValid = false;
    Invalidate();
}

void TClassic::SetBvlStyle(TBvlStyle value) {
    FBvlStyle = value;
    CacheValid = false;
    Invalidate();
}

void TClassic::SetEnabled(bool value) {
    if (value == FEnabled)
        return;
    FEnabled = value;
    CacheValid = false;
    TCustomControl::SetEnabled(value);
    Invalidate();
}

void TClassic::SetLed(bool value) {
    CacheValid = false;
    FLed = value;
    Invalidate();
}

void TClassic::SetLedStatus(bool value) {
    CacheValid = false;
    FLedStatus = value;
    Invalidate();
}

void TClassic::SetOffLed(int value) {
    CacheValid = false;
    FOffLed = value;
    Invalidate();
}

void TClassic::SetOffText(int value) {
    CacheValid = false;
    FOffText = value;
    Invalidate();
}

void TClassic::SetLedWidth(int value) {
    CacheValid = false;
    FLedWidth = value;
    Invalidate();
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
        CMTextChanged(message);
        break;
    default:
        TCustomControl::Dispatch(message);
    }
}

void TClassic::WMSize(TMessage&) {
    CacheValid = false;
    Invalidate();
}

void TClassic::CMTextChanged(TMessage&) {
    CacheValid = false;
    Invalidate();
}

void TClassic::CMDialogChar(TMessage& message) {
    if (!FEnabled)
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

// ---- Mouse, keys and focus -------------------------------------------------------------------------

void TClassic::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        Pressed = true;
        MouseHeld = true;
        SetFocus();
        Refresh();
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TClassic::MouseMove(TShiftState shift, int x, int y) {
    if (x > Width() || x < 0 || y > Height() || y < 0) {
        if (Pressed) {
            Pressed = false;
            Refresh();
        }
    } else if (!Pressed && MouseHeld) {
        Pressed = true;
        Refresh();
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TClassic::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button != mbLeft)
        return;
    Pressed = false;
    MouseHeld = false;
    Invalidate();
    if (0 < x && x < Width() && 0 < y && y < Height() && OnClick)
        OnClick(this);
    TCustomControl::MouseUp(button, shift, x, y);
}

void TClassic::KeyDown(unsigned short& key, TShiftState shift) {
    if (key == VK_SPACE && !Pressed) {
        MouseHeld = true;
        Pressed = true;
        Refresh();
    }
    TCustomControl::KeyDown(key, shift);
}

void TClassic::KeyUp(unsigned short& key, TShiftState shift) {
    if (key == VK_SPACE) {
        MouseHeld = false;
        Pressed = false;
        Invalidate();
        if (OnClick)
            OnClick(this);
    }
    TCustomControl::KeyUp(key, shift);
}

void TClassic::DoEnter() {
    FFocused = true;
    if (FAutoBorder)
        ++FBorder;
    TCustomControl::DoEnter();
    Refresh();
}

void TClassic::DoExit() {
    FFocused = false;
    Pressed = false;
    MouseHeld = false;
    if (FAutoBorder)
        --FBorder;
    TCustomControl::DoExit();
    Refresh();
}

// ---- Painting --------------------------------------------------------------------------------------

void TClassic::Init() {
    if (Initialized)
        return;
    PaintRect = ClientRect();
    Initialized = true;
    UpdateImage();
    Canvas()->Draw(0, 0, *BufferBitmap);
}

void TClassic::Paint() {
    PaintRect = Rect(0, 0, Width(), Height());
    if (FFocused || Pressed) {
        UpdateImage();
        Canvas()->Draw(0, 0, *BufferBitmap);
        return;
    }
    if (!CacheValid)
        UpdateImage();
    Canvas()->Draw(0, 0, *CacheBitmap);
}

void TClassic::UpdateImage() {
    const int W = Width(), H = Height(), p = Pressed ? 1 : 0;
    TCanvas* c = BufferBitmap->Canvas();

    BufferBitmap->SetSize(W, H);
    c->Font()->Assign(*Font());
    OverlayBitmap->Canvas()->Font()->Assign(*Font());
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(PaintRect);

    const std::string shown = FStyle == stStandard ? WithoutAmpersands(Caption()) : Caption();
    const int tw = c->TextWidth(shown), th = c->TextHeight(shown);
    const int tx = FLed ? FOffText : W / 2 - tw / 2;

    if (FStyle == stFont3D || !FEnabled)
        PaintEngraved(shown, tx, th, p);
    else
        PaintCaption(Caption(), tx, p);

    c->Font()->SetColor(clBlack);
    if (FLed)
        PaintLed(p);

    PaintRect = Rect(0, 0, W, H);
    if (FBorder > 0 && FBvlStyle == bsClassic)
        PaintFrame();
    PaintBevel(p);

    if (FCorners) {
        c->SetPixels(0, 0, clBtnFace);
        c->SetPixels(W - 1, 0, clBtnFace);
        c->SetPixels(W - 1, H - 1, clBtnFace);
        c->SetPixels(0, H - 1, clBtnFace);
    }

    if (FFocusRect && FFocused) {
        c->Brush()->SetColor(clSilver);
        c->DrawFocusRect(Rect(tx + p - 3, H / 2 - th / 2 + p - 2, tx + tw + p + 3, H / 2 + th / 2 + p + 2));
    }

    if (!FFocused && !Pressed) {
        CacheBitmap->Assign(*BufferBitmap);
        CacheValid = true;
    }
}

// Plain text in the font's colour, its accelerator underlined, vertically centred.
void TClassic::PaintCaption(const std::string& caption, int tx, int p) {
    const int W = Width(), H = Height();
    const unsigned format = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
    TRect r = FLed ? Rect(tx + p, p, W + p, H + p) : Rect(p, p, W + p, H + p);
    BufferBitmap->Canvas()->DrawText(caption, r, format | (FLed ? DT_LEFT : DT_CENTER));
}

// The caption twice: a light grey copy one pixel right and down, under the copy in the font's colour
// (grey when disabled), which comes through a white overlay laid on transparently.
void TClassic::PaintEngraved(const std::string& shown, int tx, int th, int p) {
    const int W = Width(), H = Height();
    const int y = (H - 1) / 2 - th / 2 + p;
    TCanvas* c = BufferBitmap->Canvas();
    c->Font()->SetColor(LightGrey);
    c->TextRect(PaintRect, tx + p + 1, y + 1, shown);

    TCanvas* o = OverlayBitmap->Canvas();
    OverlayBitmap->SetSize(W, H);
    if (!FEnabled)
        o->Font()->SetColor(clGray);
    // The overlay's background is white and left out by colour, not by its bottom-left pixel, which a
    // large caption may cover; white text takes a black background so that it still shows.
    const bool whiteText = ColorToRGB(o->Font()->Color()) == clWhite;
    o->Brush()->SetColor(whiteText ? clBlack : clWhite);
    o->FillRect(PaintRect);
    OverlayBitmap->SetTransparent(true);
    OverlayBitmap->SetTransparentColor(whiteText ? clBlack : clWhite);
    o->TextRect(PaintRect, tx + p, y, shown);
    c->Draw(0, 0, *OverlayBitmap);
}

// The lamp: a sunken grey and light grey edge, a black frame inside it, and the red or maroon light.
void TClassic::PaintLed(int p) {
    const int H = Height();
    const int m = FBorder + FBevel + FOffLed - (FAutoBorder && FFocused ? 1 : 0);
    const int a = m + p, r = FLedWidth + p, b = H - m - 1 + p;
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
    p.Ctl3D().Default(false);
    p.ParentCtl3D().Default(TClassic::DefaultParentCtl3D);
    p.Integer("Bevel", &TClassic::Bevel, &TClassic::SetBevel).Default(2);
    p.Integer("Border", &TClassic::Border, &TClassic::SetBorder).Default(1);
    p.Boolean("Corners", &TClassic::Corners, &TClassic::SetCorners).Default(true);
    p.Boolean("AutoBorder", &TClassic::AutoBorder, &TClassic::SetAutoBorder).Default(true);
    p.Boolean("FocusRect", &TClassic::FocusRect, &TClassic::SetFocusRect).Default(true);
    p.Caption();
    p.Font("Font", [](TClassic* c) { return c->Font(); });
    p.Enumeration("Style", &TClassic::Style, &TClassic::SetStyle, {"stStandard", "stFont3D"}).Default(stStandard);
    p.Enumeration("BvlStyle", &TClassic::BvlStyle, &TClassic::SetBvlStyle, {"bsClassic", "bsImproved"})
        .Default(bsClassic);
    p.Event("OnClick", &TClassic::OnClick);
    p.Event("OnEnter", &TClassic::OnEnter);
    p.Event("OnExit", &TClassic::OnExit);
    p.MouseEvents();
    p.Visible();
    p.Enabled();
    p.DragMode();
    p.DragCursor();
    p.DragEvents();
    p.Boolean("Led", &TClassic::Led, &TClassic::SetLed).Default(false);
    p.Boolean("LedStatus", &TClassic::LedStatus, &TClassic::SetLedStatus).Default(false);
    p.Integer("OffLed", &TClassic::OffLed, &TClassic::SetOffLed).Default(3);
    p.Integer("OffText", &TClassic::OffText, &TClassic::SetOffText).Default(18);
    p.Integer("LedWidth", &TClassic::LedWidth, &TClassic::SetLedWidth).Default(13);
    p.TabStop().Default(TClassic::DefaultTabStop);
    p.TabOrder();
    p.Boolean("HotFocus", &TClassic::HotFocus, &TClassic::SetHotFocus).Default(false);
    return p.Properties();
}

} // namespace

namespace Classic {
void Register() {
    RegisterComponents("Custom components", {ComponentClass<TClassic>("TClassic", PublishedProperties())});
}
} // namespace Classic
