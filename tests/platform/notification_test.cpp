// Desktop notifications through the freedesktop service, against a fake service on a private session
// bus of the test's own (dbus-daemon) that records every call and activates as a click would.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Notification.h"
#include "tests/platform/EventWait.h"

namespace {

const char* const Path = "/org/freedesktop/Notifications";
const char* const Interface = "org.freedesktop.Notifications";

// The notification service: answers Notify with a new id, and records each call.
class RecordingService : public QDBusVirtualObject {
public:
    explicit RecordingService(QDBusConnection bus) : FBus(bus) {}
    std::vector<QDBusMessage> Calls;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        Calls.push_back(message);
        if (message.member() == "Notify")
            connection.send(message.createReply(QVariant::fromValue(++FLastId)));
        else
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
        return true;
    }
    // The user clicks the notification id (the default action), or chooses another action.
    void Invoke(uint id, const QString& action = "default") {
        FBus.send(QDBusMessage::createSignal(Path, Interface, "ActionInvoked") << id << action);
    }
    void Close(uint id) {
        FBus.send(QDBusMessage::createSignal(Path, Interface, "NotificationClosed") << id << 2u);
    }

private:
    QDBusConnection FBus;
    uint FLastId = 0;
};

class NotificationTest : public ::testing::Test {
protected:
    QProcess daemon;
    QByteArray savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    NotificationService* quiet = nullptr;
    std::unique_ptr<RecordingService> service;
    QString address;

    void SetUp() override {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            GTEST_SKIP() << "dbus-daemon is missing (apt-get install dbus-daemon)";
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        ASSERT_TRUE(daemon.waitForStarted());
        ASSERT_TRUE(RunUntil([&] { return daemon.canReadLine(); }));
        address = QString::fromUtf8(daemon.readLine().trimmed());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        quiet = InstallNotifications(nullptr); // the desktop's service, on the private bus
    }
    void TearDown() override {
        InstallNotifications(quiet);
        if (savedAddress.isEmpty())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", savedAddress);
        if (daemon.state() != QProcess::NotRunning) {
            daemon.kill();
            daemon.waitForFinished();
        }
    }

    // The fake service takes the name on a connection of its own.
    void RunService() {
        QDBusConnection bus = QDBusConnection::connectToBus(address, "fake service " + address);
        ASSERT_TRUE(bus.isConnected());
        service = std::make_unique<RecordingService>(bus);
        ASSERT_TRUE(bus.registerVirtualObject(Path, service.get()));
        ASSERT_TRUE(bus.registerService("org.freedesktop.Notifications"));
    }

    static TNotification Notice(const char* title) { return {"EndOfDay", title, "It ended at 16:36:00."}; }
};

TEST_F(NotificationTest, PresentingCallsNotifyWithTheTextsAndADefaultAction) {
    RunService();
    QGuiApplication::setDesktopFileName("org.dovrane.Test");
    TNotificationCenter centre(nullptr);
    centre.PresentNotification(Notice("The working day is over"));
    ASSERT_TRUE(RunUntil([&] { return service->Calls.size() == 1; }));
    QGuiApplication::setDesktopFileName(QString());

    const QDBusMessage& call = service->Calls[0];
    EXPECT_EQ(call.interface(), Interface);
    EXPECT_EQ(call.member(), "Notify");
    const QList<QVariant> args = call.arguments();
    ASSERT_EQ(args.size(), 8);
    EXPECT_EQ(args[0].toString(), "Varnel"); // the application's title
    EXPECT_EQ(args[1].toUInt(), 0u);
    EXPECT_EQ(args[2].toString(), "org.dovrane.Test"); // the icon: the desktop entry's
    EXPECT_EQ(args[3].toString(), "The working day is over");
    EXPECT_EQ(args[4].toString(), "It ended at 16:36:00.");
    EXPECT_TRUE(args[5].toStringList().contains("default"));
    EXPECT_EQ(args[7].toInt(), -1);
}

TEST_F(NotificationTest, TheDefaultActionReachesTheCentreOnce) {
    RunService();
    TNotificationCenter centre(nullptr);
    std::vector<std::string> received;
    centre.OnReceiveLocalNotification = [&](TObject* sender, const TNotification& n) {
        EXPECT_EQ(sender, &centre);
        received.push_back(n.Title);
    };
    centre.PresentNotification(Notice("first"));  // id 1
    centre.PresentNotification(Notice("second")); // id 2
    ASSERT_TRUE(RunUntil([&] { return service->Calls.size() == 2; }));

    service->Invoke(2, "other"); // not the default action
    service->Invoke(7);          // not ours
    service->Close(1);           // closed unread: no longer activates
    service->Invoke(1);
    service->Invoke(2);
    ASSERT_TRUE(RunUntil([&] { return !received.empty(); }));
    service->Invoke(2); // once only
    // A round trip to the service: every signal sent before its answer has been handled by then.
    centre.PresentNotification(Notice("third"));
    ASSERT_TRUE(RunUntil([&] { return service->Calls.size() == 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(received, std::vector<std::string>{"second"});
}

TEST_F(NotificationTest, WithoutAServiceNothingHappens) {
    TNotificationCenter centre(nullptr);
    bool received = false;
    centre.OnReceiveLocalNotification = [&](TObject*, const TNotification&) { received = true; };
    centre.PresentNotification(Notice("unheard"));
    // Without a bus at all, too.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    centre.PresentNotification(Notice("unheard"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(received);
}

} // namespace
