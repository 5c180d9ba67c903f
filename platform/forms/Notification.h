#pragma once
// Desktop notifications: a short message that the desktop shows apart from the program's windows,
// through the freedesktop notification service on the session bus. Where no such service runs,
// presenting one does nothing and says nothing.

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/Classes.h"

struct TNotification {
    std::string Name;      // the program's own name for it, handed back when it is activated
    std::string Title;     // the summary line
    std::string AlertBody; // the text below it
};

// Where notifications go: the desktop's service, or a test's fake.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Shows the notification; activated runs from the message loop when the user activates it (its
    // default action), at most once.
    virtual void Present(const TNotification& notification, std::function<void()> activated) = 0;
};

NotificationService& CurrentNotifications();
// nullptr puts the desktop's service back; returns the one installed before.
NotificationService* InstallNotifications(NotificationService* service);

class TNotificationCenter : public TComponent {
public:
    explicit TNotificationCenter(TComponent* owner);
    ~TNotificationCenter() override;

    void PresentNotification(const TNotification& notification);
    // The user activated a notification this centre presented.
    std::function<void(TObject* sender, const TNotification& notification)> OnReceiveLocalNotification;

private:
    // Lets a notification outlive its centre: activating it then does nothing.
    std::shared_ptr<TNotificationCenter*> FSelf;
};
