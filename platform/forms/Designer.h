#pragma once
// What a designer needs to see of a form on which the user places and tries controls: every press of
// a mouse button on it or on one of its controls before the control gets it, the moves and the release
// of a press it keeps, the keys that reach the form while the designer wants them, and every change of
// the control that has the focus inside it.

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
    // surface's client coordinates. A handler that sets handled keeps the press from the control;
    // then the moves until its release, and the release, go to OnMouseMove and OnMouseUp instead, and
    // the surface takes the keyboard focus unless a control on it has it.
    std::function<void(TControl* target, TMouseButton button, TShiftState shift, int x, int y, bool& handled)>
        OnMouseDown;
    // The second press of a double click, after OnMouseDown has kept it.
    std::function<void(TControl* target)> OnDblClick;
    std::function<void(TShiftState shift, int x, int y)> OnMouseMove;
    // While set, the moves of the mouse over the surface never reach its controls either, pressed or not.
    bool KeepMoves = false;
    std::function<void(TMouseButton button, TShiftState shift, int x, int y)> OnMouseUp;
    // A key pressed while the surface or a control on it has the focus, before the control sees it;
    // setting key to 0 keeps it from the control (Tab then moves no focus).
    std::function<void(unsigned short& key, TShiftState shift)> OnKeyDown;
    // A control on the surface (or the surface) took the focus.
    std::function<void(TWinControl* focused)> OnFocus;

private:
    class Filter;
    TWinControl* FSurface;
    std::unique_ptr<Filter> FFilter;
};
