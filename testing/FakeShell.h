#pragma once
// The desktop shell for tests: records every notification-icon call with a copy of its record, knows
// which icons are shown, and clicks them: each mouse event goes to the icon's window as its callback
// message, posted, and is delivered before the click returns. Pop-up menus opened meanwhile are
// recorded and answered with MenuChoice instead of opening on a screen.

#include <string>
#include <vector>

#include "platform/forms/Menus.h"
#include "platform/windows/Shell.h"

class FakeShell : public ShellService {
public:
    struct Call {
        DWORD Message;
        NOTIFYICONDATAA Data;
        bool Answer;
    };
    struct Popup {
        TPopupMenu* Menu;
        int X, Y;
        HWND Foreground;   // the foreground window while the menu was open
        int PendingPosted; // messages posted and not yet delivered while the menu was open
    };

    FakeShell();
    ~FakeShell() override;
    FakeShell(const FakeShell&) = delete;
    FakeShell& operator=(const FakeShell&) = delete;

    bool NotifyIcon(DWORD message, const NOTIFYICONDATAA& data) override;
    TPoint CursorPos() override { return Cursor; }
    bool SetForegroundWindow(HWND window) override;

    const std::vector<Call>& Calls() const { return FCalls; }
    // The icon as the shell shows it now, nullptr when it is not shown.
    const TNotifyIcon* Shown(HWND window, UINT id) const { return FIcons.Find(window, id); }
    int ShownCount() const { return static_cast<int>(FIcons.All().size()); }

    // Mouse events on a shown icon, in the order the shell reports them; false (and nothing sent) for
    // an icon not shown. A right click is the press and the release; a double click is press, release,
    // the second press reported as the double click, and its release.
    bool MouseEvent(HWND window, UINT id, UINT event);
    bool RightClick(HWND window, UINT id);
    bool DoubleClick(HWND window, UINT id);
    // Delivers every posted message, including those posted while delivering.
    void DeliverPosted();

    // Where GetCursorPos finds the pointer.
    TPoint Cursor{640, 470};
    HWND Foreground() const { return FForeground; }

    // The index of the item the user chooses in every menu that opens; -1 dismisses it.
    int MenuChoice = -1;
    const std::vector<Popup>& Popups() const { return FPopups; }

private:
    std::vector<Call> FCalls;
    TNotifyIcons FIcons;
    HWND FForeground = 0;
    std::vector<Popup> FPopups;
    ShellService* FPrevious;
    TPopupTracker FPreviousTracker;
};
