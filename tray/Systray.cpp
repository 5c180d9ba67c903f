#include "tray/Systray.h"

#include <algorithm>
#include <cstring>

#include "platform/forms/Controls.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Registry.h"
#include "platform/windows/Shell.h"

namespace {

// The tip member holds 63 characters and the terminating zero. A longer hint is cut, never between
// the bytes of one character.
void CopyTip(char (&tip)[64], const std::string& hint) {
    std::size_t length = std::min(hint.size(), sizeof(tip) - 1);
    if (length < hint.size())
        while (length > 0 && (static_cast<unsigned char>(hint[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(tip, hint.data(), length);
    tip[length] = '\0';
}

} // namespace

TSysTray::TSysTray(TComponent* owner) : TComponent(owner) {
    FTrayHint = "SysTray Hint";
    FIcon = std::make_unique<TIcon>();
    if (auto* window = dynamic_cast<TWinControl*>(owner)) {
        OwnerWnd = window->Handle();
        OldWndProc = WNDPROC(GetWindowLongA(OwnerWnd, GWL_WNDPROC));
        WndProcInstance = MakeObjectInstance([this](TMessage& message) { SubWndProc(message); });
        SetWindowLongA(OwnerWnd, GWL_WNDPROC, LONG(WndProcInstance));
    }
}

TSysTray::~TSysTray() {
    FIcon.reset();
    if (OwnerWnd) {
        SetWindowLongA(OwnerWnd, GWL_WNDPROC, LONG(OldWndProc));
        FreeObjectInstance(WndProcInstance);
    }
}

void TSysTray::AddIcon() {
    NotifyIcon(NIM_ADD);
}

void TSysTray::ModifyIcon() {
    NotifyIcon(NIM_MODIFY);
}

void TSysTray::RemoveIcon() {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof(data);
    data.hWnd = OwnerWnd;
    data.uID = TrayIconID;
    Shell_NotifyIconA(NIM_DELETE, &data);
}

void TSysTray::NotifyIcon(DWORD message) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof(data);
    data.hWnd = OwnerWnd;
    data.uID = TrayIconID;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_TRAYNOTIFY;
    data.hIcon = FIcon->Handle();
    CopyTip(data.szTip, FTrayHint);
    Shell_NotifyIconA(message, &data);
}

void TSysTray::SubWndProc(TMessage& message) {
    // Kept aside: a menu item may free this component while its menu is open.
    const HWND owner = OwnerWnd;
    const WNDPROC oldProc = OldWndProc;
    if (message.Msg == WM_TRAYNOTIFY && message.WParam == TrayIconID) {
        const LPARAM event = message.LParam;
        TPopupMenu* menu = FPopupMenu;
        if (event == WM_RBUTTONDOWN && menu) {
            TPoint pointer;
            GetCursorPos(&pointer);
            // The menu closes when the user clicks elsewhere only if the owner is in front.
            SetForegroundWindow(owner);
            menu->Popup(pointer.X, pointer.Y);
            PostMessageA(owner, WM_NULL, 0, 0);
        }
        if (event == WM_LBUTTONDBLCLK && menu && menu->Count() > 0)
            menu->DispatchPopup(menu->Items(0)->Handle());
    }
    message.Result = CallWindowProcA(oldProc, owner, message.Msg, message.WParam, message.LParam);
}

namespace {

// The published properties, in the designer's order. The hint declares no default: it is always
// stored, so an empty hint stays empty instead of coming back as the constructor's.
TPropList PublishedProperties() {
    TPublished<TSysTray> p;
    p.Reference<TPopupMenu>("PopupMenu", "TPopupMenu", &TSysTray::PopupMenu, &TSysTray::SetPopupMenu);
    p.Picture("Icon.Data", [](TSysTray* c) { return c->Icon()->Data(); },
              [](TSysTray* c, const std::string& data) { c->Icon()->SetData(data); });
    p.String("TrayHint", &TSysTray::TrayHint, &TSysTray::SetTrayHint);
    return p.Properties();
}

} // namespace

namespace Systray {

void Register() {
    RegisterComponents("System Tray", {ComponentClass<TSysTray>("TSysTray", PublishedProperties())});
}

} // namespace Systray
