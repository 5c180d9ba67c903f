#pragma once
// The desktop shell: icons in the notification area, the mouse pointer and the foreground window.
// They go through a service, so that tests can record the calls and click the icons.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/runtime/Types.h"
#include "platform/windows/Messages.h"

// The notification record in its first form: six 32-bit members and a 64-byte tip.
struct NOTIFYICONDATAA {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    char szTip[64];
};
static_assert(sizeof(NOTIFYICONDATAA) == 88, "the notification record keeps its 88-byte layout");
static_assert(offsetof(NOTIFYICONDATAA, szTip) == 24);

constexpr DWORD NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2;
constexpr UINT NIF_MESSAGE = 1, NIF_ICON = 2, NIF_TIP = 4;

// Adds, changes or deletes the icon that the record's window and identifier name. An icon's mouse
// events come back to its window as the record's callback message, posted, with WParam the identifier
// and LParam the event (WM_RBUTTONDOWN, WM_LBUTTONDBLCLK ...). False when the record is missing or of
// another size, or names an icon not shown for a modify or delete (which then change nothing).
bool Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data);
// The mouse pointer's position on the screen.
bool GetCursorPos(TPoint* point);
// Makes the window the one the user works with; false for a handle that names no window.
bool SetForegroundWindow(HWND window);

// One icon as the shell shows it.
struct TNotifyIcon {
    HWND Window = 0;
    UINT ID = 0;
    UINT CallbackMessage = 0; // 0: the icon's mouse events go nowhere
    HICON Icon = 0;
    std::string Tip;
};

// The icons shown, keyed by window and identifier. An add of an icon already shown changes it as a
// modify does; a modify takes only the members its flags name.
class TNotifyIcons {
public:
    using Key = std::pair<HWND, UINT>;
    enum Change { None, Added, Modified, Deleted };

    Change Apply(DWORD message, const NOTIFYICONDATAA& data);
    const TNotifyIcon* Find(HWND window, UINT id) const;
    const std::map<Key, TNotifyIcon>& All() const { return FIcons; }
    void Erase(HWND window, UINT id) { FIcons.erase({window, id}); }

private:
    std::map<Key, TNotifyIcon> FIcons;
};

// The tip of a record: its text up to the first zero byte, never more than the 63 characters the
// member holds before its terminator.
std::string TipText(const NOTIFYICONDATAA& data);

class ShellService {
public:
    virtual ~ShellService() = default;
    // data is a record of the right size.
    virtual bool NotifyIcon(DWORD message, const NOTIFYICONDATAA& data) = 0;
    virtual TPoint CursorPos() = 0;
    virtual bool SetForegroundWindow(HWND window) = 0;
};

ShellService& CurrentShell();
// nullptr puts the desktop's shell back.
ShellService* InstallShell(ShellService* shell); // returns the one installed before

// The desktop's shell looks for a notification area with probe instead of asking the desktop
// (nullptr asks the desktop again), then looks again at once: for tests of the desktop's own shell.
void SetNotificationAreaProbe(std::function<bool()> probe);
// Looks for a notification area now, as the desktop's shell does once a second while it shows icons.
void RecheckNotificationArea();
