#pragma once
// Window procedures. Every window has a procedure slot that the messages sent or posted to it pass
// through. A new window's slot holds its class's procedure, which hands each message to the control's
// WindowProc. A program may put a procedure of its own into the slot (subclassing the window) and hand
// the messages on to the one it replaced.

#include <cstdint>
#include <functional>

#include "platform/windows/Messages.h"

// A procedure's address: a 32-bit value from the layer's procedure table, so that it fits the window's
// 32-bit slot. 0 names no procedure.
enum class WNDPROC : std::uint32_t {};

// A method that takes a message and sets its Result.
using TWndMethod = std::function<void(TMessage& message)>;

constexpr int GWL_WNDPROC = -4;

// A procedure that hands every message to method; it lives until FreeObjectInstance.
WNDPROC MakeObjectInstance(TWndMethod method);
// A freed procedure answers nothing more: calling it returns 0.
void FreeObjectInstance(WNDPROC instance);

// GWL_WNDPROC: the window's procedure. 0 for any other index or a handle that names no window.
LONG GetWindowLongA(HWND window, int index);
// Puts value into the window's procedure slot and returns the one it held; 0 and no change for any
// other index or a handle that names no window.
LONG SetWindowLongA(HWND window, int index, LONG value);
// Calls the procedure at proc with the message and returns its result; 0 when proc names none.
LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Delivers the message through the window's procedure now and returns its result (0 for a handle
// that names no window).
LRESULT SendMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues the message and returns; the event loop (nested loops too) delivers it through the window's
// procedure by way of the application's dispatch point. A window gone by then gets nothing. False for a
// handle that names no window.
bool PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// Messages posted and not yet delivered.
int PendingPostedMessages();
