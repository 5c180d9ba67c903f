#pragma once
// The handle table: every window of the program gets a 32-bit handle, never reused while it lives.

#include "platform/windows/Messages.h"

class TWinControl;

HWND AllocateWindowHandle(TWinControl* control);
void ReleaseWindowHandle(HWND handle);
// The control a handle names, nullptr for a handle that names no live window.
TWinControl* FindControl(HWND handle);
