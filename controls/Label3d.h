#pragma once
// TLabel3D: a windowless label that shows its caption centred with a one-pixel 3D effect: the caption
// in Color1, and a second copy in Color2 one pixel up and to the left, over the control's Color,
// optionally inside a one-pixel raised or sunken frame. Composed off screen, shown in one copy.

#include <memory>
#include <string>

#include "controls/Text3d.h"
#include "platform/forms/Accessibility.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Graphics.h"

class TLabel3D : public TGraphicControl, public TAccessibleControl {
public:
    explicit TLabel3D(TComponent* owner);

    // Published, in the designer's order: Caption, Font, Color (the platform's), then these, Visible.
    TColor Color1() const { return FColor1; }
    void SetColor1(TColor value);
    TColor Color2() const { return FColor2; }
    void SetColor2(TColor value);
    bool Border() const { return FBorder; }
    void SetBorder(bool value);
    // false: sunken (dark top and left edges); true: raised (light top and left edges).
    bool BorderType() const { return FBorderType; }
    void SetBorderType(bool value);

    // Declared defaults: a value equal to one is not stored with a form. Color1's is its initial
    // light grey, so a black Color1 is stored and comes back black; Color2 declares none and is
    // always stored.
    static constexpr TColor DefaultColor1 = LightGrey;
    static constexpr bool DefaultBorder = false, DefaultBorderType = false;

    // To assistive technology a label with its caption.
    TAccessibleRole AccessibleRole() const override { return arLabel; }
    std::string AccessibleName() const override { return Caption(); }

protected:
    void Paint() override;
    void Dispatch(TMessage& message) override;

private:
    void CMTextChanged(TMessage& message);

    void PaintBorder(int width, int height);

    bool FBorder = false;
    bool FBorderType = false;
    std::unique_ptr<TBitmap> BufferBitmap = std::make_unique<TBitmap>();
    std::unique_ptr<TBitmap> OverlayBitmap = std::make_unique<TBitmap>();
    TColor FColor1 = LightGrey;
    TColor FColor2 = clBlack;
};

namespace Label3d {
// Offers TLabel3D to the designer on the palette page "Custom components".
void Register();
} // namespace Label3d
