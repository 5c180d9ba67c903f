#pragma once
// What a designer needs to see of a form on which the user places and tries controls: every press of
// a mouse button on it or on one of its controls before the control gets it, and every change of the
// control that has the focus inside it.

#include <functional>
#include <memory>

#include "platform/forms/Controls.h"

class TDesignWatch {
public:
    explicit TDesignWatch(TWinControl* surface);
    ~TDesignWatch();
    TDesignWatch(const TDesignWatch&) = delete;
    TDesignWatch& operator=(const TDesignWatch&) = delete;

    TWinControl* Surface() const { return FSurface; }

    // target: the control under the pointer, the surface itself on its bare area; x and y in the
    // surface's client coordinates. A handler that sets handled keeps the press from the control.
    std::function<void(TControl* target, TMouseButton button, int x, int y, bool& handled)> OnMouseDown;
    // A control on the surface (or the surface) took the focus.
    std::function<void(TWinControl* focused)> OnFocus;

private:
    class Filter;
    TWinControl* FSurface;
    std::unique_ptr<Filter> FFilter;
};
