// The main window and its tray icon: Hide, the icon's double click and menu, and the time-over state
// that brings a hidden window back.

#include <QWidget>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/Main.h"
#include "app/Options.h"
#include "platform/graphics/Icon.h"
#include "platform/windows/Shell.h"
#include "platform/windows/WindowProcs.h"
#include "testing/FakeClock.h"
#include "testing/FakeShell.h"
#include "testing/Fakes.h"
#include "testing/Input.h"
#include "tests/app/ProgramFixture.h"

namespace {

TDateTime At(int h, int n, int s = 0) {
    return EncodeDate(2024, 4, 16) + EncodeTime(h, n, s, 0);
}

class TrayTest : public ProgramTest {
protected:
    FakeShell shell;

    HWND Window() const { return MainForm->Handle(); }
    const TNotifyIcon* Icon() const { return shell.Shown(Window(), TrayIconID); }
    void Hide() { input::Click(MainForm->HideButton, 5, 5); }
};

TEST_F(TrayTest, HideShowsTheIconAndADoubleClickBringsTheWindowBackFresh) {
    Start(At(12, 0));
    std::remove(ini.c_str());
    Hide();
    EXPECT_FALSE(MainForm->Visible());
    EXPECT_NE(ReadFile(ini).find("LastHours=08.60"), std::string::npos); // saved first
    ASSERT_NE(Icon(), nullptr);
    EXPECT_EQ(Icon()->Tip, "Remaining Time: 04:36:00 | Precent Done: 46%");
    EXPECT_EQ(Icon()->CallbackMessage, WM_TRAYNOTIFY);
    const TIcon* picture = FindIcon(Icon()->Icon);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 32);
    ASSERT_EQ(picture->Pictures().size(), 2u); // and the 2x picture for a screen at 200 %
    EXPECT_EQ(picture->Pictures()[1]->Width(), 64);

    // The countdown goes on, but the icon keeps the tip it was added with.
    clock.Advance(5000);
    EXPECT_EQ(MainForm->DovraneTrayIcon->TrayHint(), "Remaining Time: 04:35:55 | Precent Done: 46%");
    EXPECT_EQ(Icon()->Tip, "Remaining Time: 04:36:00 | Precent Done: 46%");

    // Coming back counts the days and ticks before the next second is due.
    VarnelDate = EncodeDate(2024, 4, 23);
    clock.Set(At(12, 0, 30));
    ASSERT_TRUE(shell.DoubleClick(Window(), TrayIconID));
    EXPECT_TRUE(MainForm->Visible());
    EXPECT_EQ(Icon(), nullptr);
    EXPECT_EQ(MainForm->TotalDayzMaskEdit->Text(), "5");
    EXPECT_EQ(MainForm->ElapseLabel->Text(), "04:00:30");
    EXPECT_EQ(shell.Calls().back().Message, NIM_DELETE);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(TrayTest, AHiddenWindowComesBackWithABeepOnceTheTimeIsOver) {
    Start(At(16, 35, 59));
    Hide();
    ASSERT_NE(Icon(), nullptr);
    clock.Advance(1000); // 16:36:00: no time left
    EXPECT_TRUE(MainForm->Visible());
    EXPECT_EQ(Icon(), nullptr);
    EXPECT_EQ(MainForm->RemTimeLabel->Text(), "00:00:00");
    EXPECT_EQ(sound.Beeps(), 2); // the tick, and the tick that showing the window runs

    // Hidden while the time is over, it is back at the next tick.
    Hide();
    EXPECT_FALSE(MainForm->Visible());
    ASSERT_NE(Icon(), nullptr);
    EXPECT_EQ(Icon()->Tip, "--:--");
    clock.Advance(1000);
    EXPECT_TRUE(MainForm->Visible());
    EXPECT_EQ(Icon(), nullptr);
    EXPECT_EQ(sound.Beeps(), 4);
}

TEST_F(TrayTest, TheMenuShowsTheWindowAndItsCloseSavesAndEnds) {
    Start(At(12, 0));
    Hide();
    shell.Cursor = {1000, 700};
    shell.MenuChoice = 0;
    ASSERT_TRUE(shell.RightClick(Window(), TrayIconID));
    ASSERT_EQ(shell.Popups().size(), 1u);
    EXPECT_EQ(shell.Popups()[0].Menu, MainForm->TrayPopupMenu);
    EXPECT_EQ(shell.Popups()[0].X, 1000);
    EXPECT_EQ(shell.Popups()[0].Y, 700);
    EXPECT_TRUE(MainForm->Visible());
    EXPECT_EQ(Icon(), nullptr);

    Hide();
    std::remove(ini.c_str());
    shell.MenuChoice = 1;
    shell.RightClick(Window(), TrayIconID);
    EXPECT_EQ(Icon(), nullptr);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_NE(ReadFile(ini).find("LastStartTime=08:00:00"), std::string::npos);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(TrayTest, AMenuCloseThatCannotSaveGivesTheIconBack) {
    Start(At(12, 0));
    Hide();
    // A folder where the file should be: the save fails, even as root.
    std::remove(ini.c_str());
    ASSERT_EQ(mkdir(ini.c_str(), 0755), 0);
    shell.MenuChoice = 1;
    ASSERT_TRUE(shell.RightClick(Window(), TrayIconID));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Boxes()[0].Text, "Unable to write to " + ini + ".");
    EXPECT_FALSE(Application->Terminated());
    EXPECT_FALSE(MainForm->Visible());
    ASSERT_NE(Icon(), nullptr);

    // The window is reached through the icon as before.
    ASSERT_TRUE(shell.DoubleClick(Window(), TrayIconID));
    EXPECT_TRUE(MainForm->Visible());
    EXPECT_EQ(Icon(), nullptr);
}

// Without a notification area the desktop's own shell iconifies the window; bringing it back from the
// task bar is the menu's Show.
TEST_F(TrayTest, WithoutANotificationAreaTheWindowWaitsInTheTaskBar) {
    ShellService* fake = InstallShell(nullptr);
    SetNotificationAreaProbe([] { return false; });
    Start(At(12, 0));
    Hide();
    QWidget* window = MainForm->Widget();
    EXPECT_FALSE(MainForm->Visible());
    EXPECT_TRUE(window->isMinimized());

    clock.Set(At(12, 0, 30));
    window->showNormal();
    shell.DeliverPosted();
    EXPECT_TRUE(MainForm->Visible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(MainForm->ElapseLabel->Text(), "04:00:30");

    SetNotificationAreaProbe(nullptr);
    InstallShell(fake);
}

} // namespace
