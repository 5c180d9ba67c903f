#pragma once
// The handle table: every window of the program gets a 32-bit handle, never reused while it lives.

#include <cstdint>
#include <functional>

#include "platform/windows/Messages.h"

class QWidget;

// A window as the window system sees it. The windowed controls implement it one layer up; the handle
// table, the window procedures and the shell reach them only through it.
class IWindow {
public:
    // A message that has reached the window's class procedure.
    virtual void ClassWindowProc(TMessage& message) = 0;
    // Runs what the event loop delivers to the window (a posted message) through the program's
    // dispatch point, so that a failure is reported and never unwinds into the loop.
    virtual void DeliverFromEventLoop(const std::function<void()>& delivery) = 0;
    // The top-level widget the window shows in; nullptr when it has none.
    virtual QWidget* TopLevelWidget() const = 0;

protected:
    ~IWindow() = default;
};

HWND AllocateWindowHandle(IWindow* window);
void ReleaseWindowHandle(HWND handle);
// The window a handle names, nullptr for a handle that names no live window.
IWindow* WindowOf(HWND handle);
bool IsWindow(HWND handle);

// The window's procedure slot (see WindowProcs.h): the address of the procedure its messages pass
// through, 0 while it has its class's own. It goes with the handle.
std::uint32_t WindowProcedureSlot(HWND handle);
// False for a handle that names no live window.
bool SetWindowProcedureSlot(HWND handle, std::uint32_t procedure);
