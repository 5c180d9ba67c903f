/*
 * Maps each window handle to its window and to the procedure address set for it. All lookups go
 * through one static table that does not own the windows, so a window must release its handle
 * before it is destroyed.
 */
#include "platform/windows/WindowHandles.h"

#include <unordered_map>

namespace {

struct Window {
    IWindow* Target = nullptr;
    std::uint32_t Procedure = 0;
};

struct Table {
    HWND Last = 0;
    std::unordered_map<HWND, Window> Windows;
};

Table& Handles() {
    static Table table;
    return table;
}

} // namespace

HWND AllocateWindowHandle(IWindow* window) {
    Table& t = Handles();
    // Handles count up in steps of four, skipping 0, like the window system's own.
    t.Last += 4;
    if (t.Last == 0)
        t.Last = 4;
    t.Windows[t.Last] = Window{window, 0};
    return t.Last;
}

void ReleaseWindowHandle(HWND handle) {
    Handles().Windows.erase(handle);
}

IWindow* WindowOf(HWND handle) {
    auto it = Handles().Windows.find(handle);
    return it == Handles().Windows.end() ? nullptr : it->second.Target;
}

// A handle allocated for a null window counts as no window here, although its procedure slot can
// still be read and set.
bool IsWindow(HWND handle) {
    return WindowOf(handle) != nullptr;
}

std::uint32_t WindowProcedureSlot(HWND handle) {
    auto it = Handles().Windows.find(handle);
    return it == Handles().Windows.end() ? 0 : it->second.Procedure;
}

bool SetWindowProcedureSlot(HWND handle, std::uint32_t procedure) {
    auto it = Handles().Windows.find(handle);
    if (it == Handles().Windows.end())
        return false;
    it->second.Procedure = procedure;
    return true;
}
