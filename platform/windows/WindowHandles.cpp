#include "platform/windows/WindowHandles.h"

#include <unordered_map>

namespace {

struct Table {
    HWND Last = 0;
    std::unordered_map<HWND, TWinControl*> Windows;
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
    t.Windows[t.Last] = control;
    return t.Last;
}

void ReleaseWindowHandle(HWND handle) { Handles().Windows.erase(handle); }

TWinControl* FindControl(HWND handle) {
    auto it = Handles().Windows.find(handle);
    return it == Handles().Windows.end() ? nullptr : it->second;
}
