#include "controls/Label3d.h"

#include "platform/forms/Registry.h"

TLabel3D::TLabel3D(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() | csNoStdEvents);
    Font()->SetStyle(Font()->Style() | fsBold);
}

void TLabel3D::SetColor1(TColor value) {
    FColor1 = value;
    Invalidate();
}

void TLabel3D::SetColor2(TColor value) {
    FColor2 = value;
    Invalidate();
}

void TLabel3D::SetBorder(bool value) {
    FBorder = value;
    Invalidate();
}

void TLabel3D::SetBorderType(bool value) {
    FBorderType = value;
    Invalidate();
}

void TLabel3D::CMTextChanged(TMessage&) {
    Invalidate();
    AccessibleChanged(this, acName);
}

void TLabel3D::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CM_TEXTCHANGED:
        CMTextChanged(message);
        break;
    default:
        TGraphicControl::Dispatch(message);
    }
}

void TLabel3D::Paint() {
    const int W = Width(), H = Height(), b = FBorder ? 1 : 0;
    TCanvas* buffer = BufferBitmap->Canvas();

    BufferBitmap->SetSize(W, H, Canvas()->PixelRatio());
    buffer->Brush()->SetColor(Color());
    buffer->FillRect(Rect(0, 0, W, H));
    if (FBorder)
        PaintBorder(W, H);
    buffer->Font()->Assign(*Font());

    const std::string caption = Caption();
    const int tw = buffer->TextWidth(caption), th = buffer->TextHeight(caption);
    const int x = W / 2 + b - tw / 2, y = H / 2 + b - th / 2;
    // The text stays inside the frame.
    DrawTextTwice(*BufferBitmap, *OverlayBitmap, Rect(b, b, W - b, H - b), caption, {Point(x, y), FColor1},
                  {Point(x - 1, y - 1), FColor2}, Color());
    Canvas()->Draw(0, 0, *BufferBitmap);
}

// Raised: light at the top and left, grey at the right and bottom; sunken the other way round.
void TLabel3D::PaintBorder(int width, int height) {
    TCanvas* buffer = BufferBitmap->Canvas();
    buffer->Pen()->SetWidth(1);
    buffer->Pen()->SetColor(FBorderType ? LightGrey : clGray);
    buffer->MoveTo(0, height - 1);
    buffer->LineTo(0, 0);
    buffer->LineTo(width - 1, 0);
    buffer->Pen()->SetColor(FBorderType ? clGray : LightGrey);
    // Continues from the top-right corner where the pen stopped, so the two halves must stay in
    // this order.
    buffer->LineTo(width - 1, height - 1);
    buffer->LineTo(0, height - 1);
}

namespace {

// The published properties, in the designer's order.
TPropList PublishedProperties() {
    TPublished<TLabel3D> p;
    p.Bounds();
    p.Caption();
    p.Font("Font", [](TLabel3D* c) { return c->Font(); });
    // Stored once set: a label that follows its parent's colour has none of its own to store. A
    // colour set to clWindow, the declared default, is stored too, or it would come back as the
    // parent's.
    p.Color("Color", &TLabel3D::Color, &TLabel3D::SetColor).StoredIf([](TComponent* c) {
        return !static_cast<TLabel3D*>(c)->ParentColor();
    });
    p.Color("Color1", &TLabel3D::Color1, &TLabel3D::SetColor1).Default();
    p.Color("Color2", &TLabel3D::Color2, &TLabel3D::SetColor2);
    p.Visible();
    p.Boolean("Border", &TLabel3D::Border, &TLabel3D::SetBorder).Default();
    p.Boolean("BorderType", &TLabel3D::BorderType, &TLabel3D::SetBorderType).Default();
    return p.Properties();
}

} // namespace

namespace Label3d {

void Register() {
    RegisterComponents("Custom components", {ComponentClass<TLabel3D>("TLabel3D", PublishedProperties())});
}

} // namespace Label3d
