#pragma once
// The tray icon component: one icon with a tool-tip in the notification area on behalf of the window
// that owns it. It watches the owner's messages by putting its own procedure in front of the owner's:
// a right press on the icon opens the pop-up menu at the pointer, a double click runs the menu's first
// item. When the icon is shown is the owner's business.

#include <memory>
#include <string>

#include "platform/forms/Classes.h"
#include "platform/graphics/Icon.h"
#include "platform/windows/Messages.h"
#include "platform/windows/WindowProcs.h"

class TPopupMenu;

// The icon's identifier and the message its mouse events come back as: one component, one icon.
constexpr UINT TrayIconID = WM_USER + 1;
constexpr UINT WM_TRAYNOTIFY = WM_USER + 2;

class TSysTray : public TComponent {
public:
    // Subclasses the owner's window when the owner is a windowed control; any other owner, or none,
    // leaves the component without a window.
    explicit TSysTray(TComponent* owner);
    // Puts the owner's procedure back. A shown icon stays: the owner removes it first.
    ~TSysTray() override;

    // Not owned; the menu must outlive the component or be unset first.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu) { FPopupMenu = menu; }
    TIcon* Icon() const { return FIcon.get(); }
    // Copies the picture; nullptr empties the icon.
    void SetIcon(const TIcon* icon) { FIcon->Assign(icon); }
    // Reaches the shell only with the next AddIcon or ModifyIcon.
    const std::string& TrayHint() const { return FTrayHint; }
    void SetTrayHint(const std::string& hint) { FTrayHint = hint; }

    void AddIcon();
    void ModifyIcon();
    // Changes nothing when the icon is not shown.
    void RemoveIcon();

    // Every message for the owner's window passes through here, and on to the owner's own procedure.
    void SubWndProc(TMessage& message);

private:
    void NotifyIcon(DWORD message);

    TPopupMenu* FPopupMenu = nullptr;
    std::unique_ptr<TIcon> FIcon;
    std::string FTrayHint;
    HWND OwnerWnd = 0;
    WNDPROC OldWndProc{};
    WNDPROC WndProcInstance{};
};

namespace Systray {
// Puts TSysTray on the designer's palette, on a page of its own.
void Register();
} // namespace Systray
