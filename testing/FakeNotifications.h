#pragma once
// Records the desktop notifications the program presents instead of showing them, and activates them
// as a user's click on one would.

#include <functional>
#include <vector>

#include "platform/forms/Notification.h"

class FakeNotifications : public NotificationService {
public:
    FakeNotifications();
    ~FakeNotifications() override;
    void Present(const TNotification& notification, std::function<void()> activated) override;

    const std::vector<TNotification>& Presented() const { return FPresented; }
    int Count() const { return static_cast<int>(FPresented.size()); }
    // The user activates the notification presented index-th (its default action).
    void Activate(int index);

private:
    std::vector<TNotification> FPresented;
    std::vector<std::function<void()>> FActivated;
    NotificationService* FPrevious;
};
