#include "platform/windows/WindowHandles.h"

#include <unordered_map>

namespace {

struct Window {
    TWinControl* Control = nullptr;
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

HWND AllocateWindowHandle(TWinControl* control) {
    Table& t = Handles();
    // Handles count up in steps of four, skipping 0, like the window system's own.
    t.Last += 4;
    if (t.Last == 0)
        t.Last = 4;
    t.Windows[t.Last] = Window{control, 0};
    return t.Last;
}

void ReleaseWindowHandle(HWND handle) {
    Handles().Windows.erase(handle);
}

TWinControl* FindControl(HWND handle) {
    auto it = Handles().Windows.find(handle);
    return it == Handles().Windows.end() ? nullptr : it->second.Control;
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
