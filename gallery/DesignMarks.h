#pragma once
// The marks the designer draws on the design form: the handles around the selected controls and the
// snapping grid's dots. They belong to the gallery, not to the form, so no form file holds them.

#include "gallery/Arrange.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Graphics.h"

// One of the eight squares around a selected control, by which it is resized. The selected component
// shows them filled, the others of the selection hollow.
class TGrabHandle : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TComponent* Target = nullptr;
    THandle Which = THandle::TopLeft;
    bool Primary = true;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clHighlight);
        Canvas()->FillRect(ClientRect());
        if (!Primary) {
            Canvas()->Brush()->SetColor(clWindow);
            Canvas()->FillRect(Rect(1, 1, Width() - 1, Height() - 1));
        }
    }
};

// The lines of the snapping grid, as a dot where they cross.
class TGridDots : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    int Step = 8;

protected:
    void Paint() override {
        for (int y = Step; y < Height(); y += Step)
            for (int x = Step; x < Width(); x += Step)
                Canvas()->SetPixel(x, y, clBtnShadow);
    }
};
