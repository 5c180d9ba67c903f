// The desktop's own shell, without a display: where there is no notification area the icon's window
// is iconified in its stead; a notification area that turns up later takes the icon over.

#include <QApplication>
#include <QLoggingCategory>
#include <QSystemTrayIcon>
#include <QWidget>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/graphics/Icon.h"
#include "platform/windows/Shell.h"
#include "platform/windows/WindowProcs.h"
#include "testing/FakeShell.h"

namespace {

class OwnerForm : public TForm {
public:
    OwnerForm() : TForm(nullptr) { AfterConstruction(); }
    void WindowProc(TMessage& message) override {
        if (message.Msg == 1026)
            Events.push_back(message.LParam);
    }
    std::vector<LPARAM> Events;
};

QList<QSystemTrayIcon*> TrayIcons() {
    QList<QSystemTrayIcon*> shown;
    for (QSystemTrayIcon* icon : qApp->findChildren<QSystemTrayIcon*>())
        if (icon->isVisible())
            shown.push_back(icon);
    return shown;
}

class DesktopShellTest : public ::testing::Test {
protected:
    bool areaThere = false;
    OwnerForm form;
    TIcon icon;

    void SetUp() override {
        // Without a display Qt's own icon cannot watch for a notification area, and says so.
        QLoggingCategory::setFilterRules("qt.core.qobject.connect.warning=false");
        SetNotificationAreaProbe([this] { return areaThere; });
        TBitmap picture(32, 32);
        icon.Assign(picture);
        form.Hide(); // as the program does before it adds its icon
    }
    void TearDown() override {
        NOTIFYICONDATAA data = Record();
        Shell_NotifyIconA(NIM_DELETE, &data);
        SetNotificationAreaProbe(nullptr);
        Application->ProcessMessages();
        QLoggingCategory::setFilterRules("");
    }

    NOTIFYICONDATAA Record(const char* tip = "Remaining Time: 04:36:00") {
        NOTIFYICONDATAA data{};
        data.cbSize = sizeof(data);
        data.hWnd = form.Handle();
        data.uID = 1025;
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = 1026;
        data.hIcon = icon.Handle();
        std::strcpy(data.szTip, tip);
        return data;
    }
    QWidget* Window() { return form.Widget(); }
    void Deliver() {
        for (int pass = 0; pass < 10 && PendingPostedMessages() > 0; ++pass)
            Application->ProcessMessages();
    }
};

TEST_F(DesktopShellTest, WithoutANotificationAreaTheWindowIsIconifiedAndComesBackAsADoubleClick) {
    NOTIFYICONDATAA data = Record();
    ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &data));
    EXPECT_TRUE(TrayIcons().isEmpty());
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(Window()->isMinimized());
    EXPECT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &data));
    EXPECT_TRUE(Window()->isMinimized());

    // The user brings it back from the task bar.
    Window()->showNormal();
    Deliver();
    EXPECT_EQ(form.Events, (std::vector<LPARAM>{WM_LBUTTONDBLCLK, WM_LBUTTONUP}));

    // Once only: the window is the user's again until the icon is added anew.
    Window()->showMinimized();
    Window()->showNormal();
    Deliver();
    EXPECT_EQ(form.Events.size(), 2u);
    EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));
    EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &data));
}

TEST_F(DesktopShellTest, ANotificationAreaThatAppearsLaterTakesTheIconOver) {
    NOTIFYICONDATAA data = Record();
    Shell_NotifyIconA(NIM_ADD, &data);
    ASSERT_TRUE(Window()->isMinimized());

    areaThere = true;
    RecheckNotificationArea();
    EXPECT_FALSE(Window()->isVisible()); // out of the task bar again
    EXPECT_FALSE(Window()->isMinimized());
    ASSERT_EQ(TrayIcons().size(), 1);
    QSystemTrayIcon* tray = TrayIcons()[0];
    EXPECT_EQ(tray->toolTip(), "Remaining Time: 04:36:00");
    EXPECT_FALSE(tray->icon().isNull());
    EXPECT_TRUE(form.Events.empty());

    // Its clicks come back as the window's callback message.
    emit tray->activated(QSystemTrayIcon::Context);
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    Deliver();
    EXPECT_EQ(form.Events,
              (std::vector<LPARAM>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));

    // A modify changes the tip in place.
    std::strcpy(data.szTip, "--:--");
    Shell_NotifyIconA(NIM_MODIFY, &data);
    ASSERT_EQ(TrayIcons().size(), 1);
    EXPECT_EQ(TrayIcons()[0]->toolTip(), "--:--");

    // When the area goes away the window is not lost.
    areaThere = false;
    RecheckNotificationArea();
    EXPECT_TRUE(TrayIcons().isEmpty());
    EXPECT_TRUE(Window()->isMinimized());

    Shell_NotifyIconA(NIM_DELETE, &data);
    areaThere = true;
    RecheckNotificationArea();
    EXPECT_TRUE(TrayIcons().isEmpty());
}

TEST_F(DesktopShellTest, ADeletedIconTakesItsPlaceInTheAreaWithIt) {
    areaThere = true;
    NOTIFYICONDATAA data = Record();
    Shell_NotifyIconA(NIM_ADD, &data);
    ASSERT_EQ(TrayIcons().size(), 1);
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));
    EXPECT_TRUE(TrayIcons().isEmpty());
    EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &data));
    EXPECT_TRUE(TrayIcons().isEmpty());
}

TEST(ShellRecords, OnlyARecordOfTheRightSizeReachesTheShell) {
    FakeShell shell;
    NOTIFYICONDATAA data{};
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, nullptr));
    data.cbSize = 64;
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &data));
    data.cbSize = 88;
    EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &data));
    EXPECT_EQ(shell.Calls().size(), 1u);

    // A tip without its terminator is read to the member's 63rd character and no further.
    std::memset(data.szTip, 'q', sizeof(data.szTip));
    EXPECT_EQ(TipText(data), std::string(63, 'q'));
}

} // namespace
