/*
 * Shows notifications through the desktop's D-Bus service and brings the user's activation back to
 * the notification centre that sent them. PresentNotification wraps the centre's event in a
 * callback and hands it to the current service, either an installed one or the desktop's. The
 * desktop one sends Notify without waiting, files the callback under the id in the reply, and runs
 * it through TApplication::Dispatch when the service signals that id as activated.
 */
#include "platform/forms/Notification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QGuiApplication>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <map>

#include "platform/forms/Application.h"

namespace {

const char* const Service = "org.freedesktop.Notifications";
const char* const ObjectPath = "/org/freedesktop/Notifications";
const char* const Interface = "org.freedesktop.Notifications";
// Sent with the Notify call and compared again in ActionInvoked, so both must use the same key.
const char* const DefaultAction = "default";

// The session bus named by the environment when the notification is sent, else the one a systemd
// session keeps in the runtime folder. Nothing is started to find one.
QString SessionBusAddress() {
    const QString named = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!named.isEmpty())
        return named;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // With XDG_RUNTIME_DIR set to /run/user/1000 this gives unix:path=/run/user/1000/bus, provided
    // that socket exists.
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + "/bus"))
        return "unix:path=" + runtime + "/bus";
    return {};
}

} // namespace

// The desktop's notification service: the Notify call, and the service's signals for the activated
// and the closed notifications.
class DesktopNotifications : public QObject, public NotificationService {
    Q_OBJECT
public:
    // Without a reachable bus it returns silently, and activated is never called.
    void Present(const TNotification& notification, std::function<void()> activated) override {
        const QString address = SessionBusAddress();
        if (address.isEmpty())
            return;
        QDBusConnection bus = Connect(address);
        if (!bus.isConnected())
            return;
        QDBusMessage call = QDBusMessage::createMethodCall(Service, ObjectPath, Interface, "Notify");
        QVariantMap hints;
        const QString entry = QGuiApplication::desktopFileName();
        if (!entry.isEmpty())
            hints["desktop-entry"] = entry;
        // D-Bus derives the argument types from the C++ types, so the 0 has to be unsigned: it
        // means a new notification, not the replacement of an earlier one. The -1 leaves the
        // display time to the service.
        call << QCoreApplication::applicationName() << 0u << entry
             << QString::fromStdString(notification.Title) << QString::fromStdString(notification.AlertBody)
             << QStringList{DefaultAction, "Show"} << hints << -1;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, activated = std::move(activated)](QDBusPendingCallWatcher* w) {
                    QDBusPendingReply<uint> reply = *w;
                    // The id is known only from the reply, so the callback is filed here. A failed
                    // call files nothing; the watcher is freed either way.
                    if (!reply.isError())
                        FActivated[reply.value()] = activated;
                    w->deleteLater();
                });
    }

private slots:
    // The service may also signal ids of other programs' notifications; those are not in the map
    // and are ignored.
    void ActionInvoked(uint id, const QString& action) {
        auto it = FActivated.find(id);
        if (it == FActivated.end() || action != DefaultAction)
            return;
        // Taken out of the map before it is dispatched, so it runs at most once and may itself
        // present a new notification.
        const std::function<void()> activated = std::move(it->second);
        FActivated.erase(it);
        TApplication::Dispatch(activated);
    }
    void NotificationClosed(uint id, uint) { FActivated.erase(id); }

private:
    // One connection per bus address, its signals followed from the first notification on.
    QDBusConnection Connect(const QString& address) {
        // Qt hands back the existing connection for a known name. With the address in the name, a
        // changed address gets a connection of its own.
        const QString name = "dovrane-notifications " + address;
        QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        // Connecting the signals again for the same name would call the slots twice for one
        // signal.
        if (bus.isConnected() && name != FFollowed) {
            bus.connect(Service, ObjectPath, Interface, "ActionInvoked", this,
                        SLOT(ActionInvoked(uint, QString)));
            bus.connect(Service, ObjectPath, Interface, "NotificationClosed", this,
                        SLOT(NotificationClosed(uint, uint)));
            FFollowed = name;
        }
        return bus;
    }

    QString FFollowed;
    // Callbacks by notification id, each kept until its notification is activated or closed.
    std::map<uint, std::function<void()>> FActivated;
};

namespace {
// Returned by reference so that InstallNotifications can assign to it; nullptr selects the desktop
// service.
NotificationService*& Installed() {
    static NotificationService* service = nullptr;
    return service;
}
} // namespace

NotificationService& CurrentNotifications() {
    if (!Installed()) {
        static DesktopNotifications* desktop = new DesktopNotifications; // lives to the end of the process
        return *desktop;
    }
    return *Installed();
}

// Takes no ownership: the service must live as long as it is installed. Passing the returned
// pointer back, nullptr included, restores the former state.
NotificationService* InstallNotifications(NotificationService* service) {
    NotificationService* previous = Installed();
    Installed() = service;
    return previous;
}

TNotificationCenter::TNotificationCenter(TComponent* owner)
    : TComponent(owner), FSelf(std::make_shared<TNotificationCenter*>(this)) {}

// A notification can be activated after its centre has gone; the callback then finds no centre and
// does nothing.
TNotificationCenter::~TNotificationCenter() {
    *FSelf = nullptr;
}

void TNotificationCenter::PresentNotification(const TNotification& notification) {
    // The callback holds a weak pointer, so it does not keep FSelf alive, and its own copy of the
    // notification to hand to the event.
    std::weak_ptr<TNotificationCenter*> self = FSelf;
    CurrentNotifications().Present(notification, [self, notification] {
        const auto centre = self.lock();
        if (centre && *centre && (*centre)->OnReceiveLocalNotification)
            (*centre)->OnReceiveLocalNotification(*centre, notification);
    });
}

#include "Notification.moc"
