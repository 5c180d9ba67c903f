/*
 * Keeps a notification and its callback at the same index of two lists; Activate runs the callback
 * through the application's dispatch point and throws for an index out of range.
 */
#include "testing/FakeNotifications.h"

#include "platform/forms/Application.h"

FakeNotifications::FakeNotifications() : FPrevious(InstallNotifications(this)) {}
FakeNotifications::~FakeNotifications() {
    InstallNotifications(FPrevious);
}

void FakeNotifications::Present(const TNotification& notification, std::function<void()> activated) {
    FPresented.push_back(notification);
    FActivated.push_back(std::move(activated));
}

void FakeNotifications::Activate(int index) {
    TApplication::Dispatch(FActivated.at(index));
}
