#pragma once
// The handle table: every window of the program gets a 32-bit handle, never reused while it lives.

#include <cstdint>

#include "platform/windows/Messages.h"

class TWinControl;

HWND AllocateWindowHandle(TWinControl* control);
void ReleaseWindowHandle(HWND handle);
// The control a handle names, nullptr for a handle that names no live window.
TWinControl* FindControl(HWND handle);

// The window's procedure slot (see WindowProcs.h): the address of the procedure its messages pass
// through, 0 while it has its class's own. It goes with the handle.
std::uint32_t WindowProcedureSlot(HWND handle);
// False for a handle that names no live window.
bool SetWindowProcedureSlot(HWND handle, std::uint32_t procedure);
