#pragma once
// A rubber band: the frame a drag over a window draws to show what it will select, in the desktop's
// own look, above the window's controls and never in the way of the mouse.

#include <memory>

#include "platform/runtime/Types.h"

class TWinControl;

class TRubberBand {
public:
    // The band lies over the parent's client area, in its coordinates.
    explicit TRubberBand(TWinControl* parent);
    ~TRubberBand();
    TRubberBand(const TRubberBand&) = delete;
    TRubberBand& operator=(const TRubberBand&) = delete;

    // Shows the band over the rectangle; an empty rectangle hides it.
    void SetBoundsRect(const TRect& rect);
    TRect BoundsRect() const { return FRect; }
    bool Visible() const;
    void Hide();

private:
    class Band;
    std::unique_ptr<Band> FBand;
    TRect FRect;
};
