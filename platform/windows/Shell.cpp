#include "platform/windows/Shell.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/graphics/Icon.h"
#include "platform/windows/WindowHandles.h"
#include "platform/windows/WindowProcs.h"

// ---- The record and the icons shown ----------------------------------------------------------------

std::string TipText(const NOTIFYICONDATAA& data) {
    return std::string(data.szTip, strnlen(data.szTip, sizeof(data.szTip) - 1));
}

TNotifyIcons::Change TNotifyIcons::Apply(DWORD message, const NOTIFYICONDATAA& data) {
    const Key key{data.hWnd, data.uID};
    auto it = FIcons.find(key);
    if (message == NIM_DELETE) {
        if (it == FIcons.end())
            return None;
        FIcons.erase(it);
        return Deleted;
    }
    if (message != NIM_ADD && message != NIM_MODIFY)
        return None;
    if (message == NIM_MODIFY && it == FIcons.end())
        return None;
    const bool added = it == FIcons.end();
    TNotifyIcon& icon = FIcons[key];
    icon.Window = data.hWnd;
    icon.ID = data.uID;
    if (data.uFlags & NIF_MESSAGE)
        icon.CallbackMessage = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON)
        icon.Icon = data.hIcon;
    if (data.uFlags & NIF_TIP)
        icon.Tip = TipText(data);
    return added ? Added : Modified;
}

const TNotifyIcon* TNotifyIcons::Find(HWND window, UINT id) const {
    auto it = FIcons.find({window, id});
    return it == FIcons.end() ? nullptr : &it->second;
}

// ---- The desktop's shell ---------------------------------------------------------------------------

namespace {

QWidget* TopLevelWidget(HWND window) {
    IWindow* target = WindowOf(window);
    return target ? target->TopLevelWidget() : nullptr;
}

// The picture as it stands now: the shell keeps its own copy, as the notification area does.
QIcon IconPicture(HICON handle) {
    const TIcon* icon = FindIcon(handle);
    if (icon && !icon->Empty()) {
        QIcon sizes;
        for (const TBitmap* picture : icon->Pictures())
            sizes.addPixmap(QPixmap::fromImage(picture->AlphaImage()));
        return sizes;
    }
    // An icon without a picture would leave nothing to click on.
    if (!QApplication::windowIcon().isNull())
        return QApplication::windowIcon();
    QPixmap plain(16, 16);
    plain.fill(Qt::darkBlue);
    return QIcon(plain);
}

// The mouse events the notification area reports, as the window system numbers them.
std::vector<LPARAM> MouseEvents(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Context:
        return {WM_RBUTTONDOWN, WM_RBUTTONUP};
    case QSystemTrayIcon::DoubleClick:
        return {WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    case QSystemTrayIcon::Trigger:
        return {WM_LBUTTONDOWN, WM_LBUTTONUP};
    case QSystemTrayIcon::MiddleClick:
        return {WM_MBUTTONDOWN, WM_MBUTTONUP};
    default:
        return {};
    }
}

class SystemShell;

// Tells the shell when the user brings an iconified window back.
class RestoreWatcher : public QObject {
public:
    explicit RestoreWatcher(SystemShell* shell) : QObject(qApp), FShell(shell) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SystemShell* FShell;
};

// Icons go into the desktop's notification area. Where the desktop has none, the icon's window is
// iconified in its stead (on Wayland it stays on the screen), and bringing the window back from the task
// bar counts as a double click on the icon, so the window can always be reached. While icons are shown the shell looks for the
// notification area once a second: one that appears later (a session still starting) takes the icons
// over, and when it goes away the windows are iconified again.
class SystemShell : public ShellService {
public:
    bool NotifyIcon(DWORD message, const NOTIFYICONDATAA& data) override {
        const TNotifyIcons::Change change = FIcons.Apply(message, data);
        const Key key{data.hWnd, data.uID};
        if (change == TNotifyIcons::None)
            return false;
        if (change == TNotifyIcons::Deleted) {
            Withdraw(key);
        } else {
            Place& place = FPlaces[key];
            place.Picture = IconPicture(FIcons.Find(data.hWnd, data.uID)->Icon);
            if (place.At == Where::Released)
                place.At = Where::None;
            Arrange(key, place, true);
        }
        UpdateWatch();
        return true;
    }

    TPoint CursorPos() override {
        QPoint p = QCursor::pos();
        return {p.x(), p.y()};
    }

    bool SetForegroundWindow(HWND window) override {
        if (!IsWindow(window))
            return false;
        QWidget* w = TopLevelWidget(window);
        if (w && w->isVisible() && !w->isMinimized()) {
            w->raise();
            w->activateWindow();
        }
        return true;
    }

    void SetProbe(std::function<bool()> probe) { FProbe = std::move(probe); }

    void Recheck() {
        // Icons of windows gone can no longer be answered.
        std::vector<Key> gone;
        for (const auto& [key, icon] : FIcons.All())
            if (!IsWindow(key.first))
                gone.push_back(key);
        for (const Key& key : gone) {
            FIcons.Erase(key.first, key.second);
            Withdraw(key);
        }
        for (auto& [key, place] : FPlaces)
            Arrange(key, place, false);
        UpdateWatch();
    }

    void Restored(QWidget* window) {
        for (auto& [key, place] : FPlaces)
            if (place.At == Where::TaskBar && place.Iconified == window) {
                place.At = Where::Released;
                place.Iconified = nullptr;
                Post(key, {WM_LBUTTONDBLCLK, WM_LBUTTONUP});
            }
    }

private:
    using Key = TNotifyIcons::Key;
    enum class Where {
        None,
        Tray,     // in the notification area
        TaskBar,  // the window iconified in its stead
        Released, // the user brought the window back; nothing shows the icon until it is added again
    };
    struct Place {
        Where At = Where::None;
        QIcon Picture;
        QPointer<QSystemTrayIcon> Tray;
        QPointer<QWidget> Iconified;
    };

    bool Available() const { return FProbe ? FProbe() : QSystemTrayIcon::isSystemTrayAvailable(); }

    // Shows the icon where the desktop can show it now; changed: its picture or tip are new.
    void Arrange(const Key& key, Place& place, bool changed) {
        if (place.At == Where::Released)
            return;
        const TNotifyIcon* icon = FIcons.Find(key.first, key.second);
        if (Available()) {
            if (place.At == Where::TaskBar)
                Deiconify(place);
            if (!place.Tray) {
                place.Tray = MakeTray(key);
                changed = true;
            }
            place.At = Where::Tray;
            if (changed) {
                place.Tray->setIcon(place.Picture);
                place.Tray->setToolTip(QString::fromUtf8(icon->Tip));
                place.Tray->show();
            }
        } else if (place.At != Where::TaskBar) {
            DropTray(place);
            if (CanIconify()) {
                place.At = Where::TaskBar;
                Iconify(key, place);
            } else {
                // Nowhere to wait: the window comes straight back, as if the icon had been clicked.
                place.At = Where::Released;
                Post(key, {WM_LBUTTONDBLCLK, WM_LBUTTONUP});
            }
        }
    }

    // Wayland tells a program neither whether its minimised window can be brought back (weston has no
    // task bar) nor when the user brings it back, so there the window is not iconified.
    static bool CanIconify() { return !QGuiApplication::platformName().startsWith("wayland"); }

    QSystemTrayIcon* MakeTray(const Key& key) {
        auto* tray = new QSystemTrayIcon(qApp);
        QObject::connect(
            tray, &QSystemTrayIcon::activated, tray,
            [this, key](QSystemTrayIcon::ActivationReason reason) { Post(key, MouseEvents(reason)); });
        return tray;
    }

    static void DropTray(Place& place) {
        if (!place.Tray)
            return;
        place.Tray->hide();
        // Not at once: the icon may be the one whose signal is being handled.
        place.Tray->deleteLater();
        place.Tray = nullptr;
    }

    void Iconify(const Key& key, Place& place) {
        QWidget* w = TopLevelWidget(key.first);
        if (!w)
            return;
        if (!FWatcher)
            FWatcher = new RestoreWatcher(this);
        w->removeEventFilter(FWatcher);
        w->installEventFilter(FWatcher);
        place.Iconified = w;
        w->showMinimized();
    }

    // The notification area takes over: the window leaves the task bar again, as it was before.
    static void Deiconify(Place& place) {
        QWidget* w = place.Iconified;
        place.Iconified = nullptr;
        place.At = Where::None;
        if (!w)
            return;
        // In this order: on X, leaving the minimised state maps the window, so it is hidden after.
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->hide();
    }

    // The window is left as it is: whoever removes the icon shows the window.
    void Withdraw(const Key& key) {
        auto it = FPlaces.find(key);
        if (it == FPlaces.end())
            return;
        DropTray(it->second);
        FPlaces.erase(it);
    }

    void Post(const Key& key, const std::vector<LPARAM>& events) {
        const TNotifyIcon* icon = FIcons.Find(key.first, key.second);
        if (!icon || !icon->CallbackMessage)
            return;
        for (LPARAM event : events)
            PostMessageA(key.first, icon->CallbackMessage, key.second, event);
    }

    void UpdateWatch() {
        if (FPlaces.empty()) {
            if (FWatch)
                FWatch->stop();
            return;
        }
        if (!FWatch) {
            FWatch = new QTimer(qApp);
            FWatch->setInterval(1000);
            QObject::connect(FWatch, &QTimer::timeout, FWatch, [this] { Recheck(); });
        }
        if (!FWatch->isActive())
            FWatch->start();
    }

    TNotifyIcons FIcons;
    std::map<Key, Place> FPlaces;
    std::function<bool()> FProbe;
    QPointer<QTimer> FWatch;
    QPointer<RestoreWatcher> FWatcher;
};

bool RestoreWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        auto* change = static_cast<QWindowStateChangeEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (change->oldState() & Qt::WindowMinimized) && !(w->windowState() & Qt::WindowMinimized))
            FShell->Restored(w);
    }
    return false;
}

SystemShell& DesktopShell() {
    static SystemShell shell;
    return shell;
}

ShellService* Installed = nullptr;

} // namespace

ShellService& CurrentShell() {
    return Installed ? *Installed : DesktopShell();
}

ShellService* InstallShell(ShellService* shell) {
    return std::exchange(Installed, shell);
}

void SetNotificationAreaProbe(std::function<bool()> probe) {
    DesktopShell().SetProbe(std::move(probe));
    DesktopShell().Recheck();
}

void RecheckNotificationArea() {
    DesktopShell().Recheck();
}

bool Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) {
    if (!data || data->cbSize != sizeof(NOTIFYICONDATAA))
        return false;
    return CurrentShell().NotifyIcon(message, *data);
}

bool GetCursorPos(TPoint* point) {
    if (!point)
        return false;
    *point = CurrentShell().CursorPos();
    return true;
}

bool SetForegroundWindow(HWND window) {
    return CurrentShell().SetForegroundWindow(window);
}
