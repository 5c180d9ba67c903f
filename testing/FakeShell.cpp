#include "testing/FakeShell.h"

#include "platform/forms/Forms.h"
#include "platform/windows/WindowHandles.h"
#include "platform/windows/WindowProcs.h"

FakeShell::FakeShell() : FPrevious(InstallShell(this)) {
    FPreviousTracker = InstallPopupTracker([this](TPopupMenu* menu, int x, int y) -> TMenuItem* {
        FPopups.push_back({menu, x, y, FForeground, PendingPostedMessages()});
        if (MenuChoice < 0 || MenuChoice >= menu->Count())
            return nullptr;
        return menu->Items(MenuChoice);
    });
}

FakeShell::~FakeShell() {
    InstallPopupTracker(std::move(FPreviousTracker));
    InstallShell(FPrevious);
}

bool FakeShell::NotifyIcon(DWORD message, const NOTIFYICONDATAA& data) {
    bool answer = FIcons.Apply(message, data) != TNotifyIcons::None;
    FCalls.push_back({message, data, answer});
    return answer;
}

bool FakeShell::SetForegroundWindow(HWND window) {
    if (!IsWindow(window))
        return false;
    FForeground = window;
    return true;
}

bool FakeShell::MouseEvent(HWND window, UINT id, UINT event) {
    const TNotifyIcon* icon = FIcons.Find(window, id);
    if (!icon)
        return false;
    if (icon->CallbackMessage)
        PostMessageA(window, icon->CallbackMessage, id, event);
    DeliverPosted();
    return true;
}

// A press may take the icon away; the rest of the click then has nowhere to go.
bool FakeShell::RightClick(HWND window, UINT id) {
    bool shown = MouseEvent(window, id, WM_RBUTTONDOWN);
    MouseEvent(window, id, WM_RBUTTONUP);
    return shown;
}

bool FakeShell::DoubleClick(HWND window, UINT id) {
    bool shown = MouseEvent(window, id, WM_LBUTTONDOWN);
    for (UINT event : {WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        MouseEvent(window, id, event);
    return shown;
}

void FakeShell::DeliverPosted() {
    // Each pass delivers what was posted before it began; a handler that posts again gets another
    // pass. The bound stops a message that posts itself for ever.
    for (int pass = 0; pass < 100 && PendingPostedMessages() > 0; ++pass)
        Application->ProcessMessages();
}
