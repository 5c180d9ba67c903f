#pragma once
// The user's hands and eyes for tests: mouse, keys and focus go through the same Qt events a real
// desktop sends, and Capture reads what a control paints.

#include <string>

#include "platform/forms/Classes.h"
#include "platform/graphics/Graphics.h"

class TControl;
class TWinControl;

namespace input {

void MouseDown(TControl* control, int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
// A press at (x, y) of the control that lands where the pointer is, on the innermost control there
// (one drawn over it included), as on a desktop.
void MouseDownAt(TControl* control, int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
// A move with the given buttons held (ssLeft, ssRight ... in shift).
void MouseMove(TControl* control, int x, int y, TShiftState shift = 0);
void MouseUp(TControl* control, int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
void Click(TControl* control, int x, int y, TMouseButton button = mbLeft);
// Press, release, then the second press as a double click, and its release.
void DoubleClick(TControl* control, int x, int y, TMouseButton button = mbLeft);

// A key press and release (a virtual key code: VK_RETURN, 'A' ...) sent to the control's widget, or to
// the widget that has the focus inside it; unused keys travel up to the form as on a desktop. While a
// pop-up is open the keys go to it instead.
void PressKey(TControl* control, unsigned short key, TShiftState shift = 0);
// The two halves of PressKey, for a key held down while other things happen.
void KeyDown(TControl* control, unsigned short key, TShiftState shift = 0);
void KeyUp(TControl* control, unsigned short key, TShiftState shift = 0);
// While a key is held down (after KeyDown): the presses the keyboard repeats, each after the
// auto-repeat release X11 sends before it.
void KeyRepeat(TControl* control, unsigned short key, int times = 1, TShiftState shift = 0);
// Types each character of text.
void Type(TControl* control, const std::string& text);

// Gives the control the keyboard focus (its form becomes the active window).
void Focus(TWinControl* control);

// What the control shows now, pixel for pixel.
TBitmap Capture(TControl* control);

} // namespace input
