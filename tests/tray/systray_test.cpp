// The tray icon component against a recording shell: the records it sends, the menu it opens, and the
// owner's messages it passes on.

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/forms/Menus.h"
#include "platform/forms/Registry.h"
#include "platform/forms/StdCtrls.h"
#include "testing/FakeShell.h"
#include "testing/Fakes.h"
#include "tray/Systray.h"

namespace {

// An owner window that answers every message with a result of its own and remembers what it got.
class OwnerForm : public TForm {
public:
    OwnerForm() : TForm(nullptr) { AfterConstruction(); }
    // The tray component passes messages on to this procedure, so a result of 7000 plus the
    // message number proves that the owner's own answer came back through the component.
    void WindowProc(TMessage& message) override {
        Got.push_back(message);
        message.Result = 7000 + message.Msg;
    }
    std::vector<TMessage> Got;
};

bool Same(const TMessage& m, UINT msg, WPARAM wParam, LPARAM lParam) {
    return m.Msg == msg && m.WParam == wParam && m.LParam == lParam;
}

// Gives each test an owner window with a two-item menu and a tray component attached to it, and a
// fake shell that records calls and plays the mouse.
class SysTrayTest : public ::testing::Test {
protected:
    // The order of these members matters: the shell exists before the component, and the owner
    // comes before the menu, items and tray that are built with it.
    FakeShell shell;
    OwnerForm* owner = new OwnerForm;
    TPopupMenu* menu = new TPopupMenu(owner);
    TMenuItem* first = new TMenuItem(owner);
    TMenuItem* second = new TMenuItem(owner);
    TSysTray* tray = new TSysTray(owner);
    int firstClicks = 0;
    int secondClicks = 0;

    void SetUp() override {
        menu->Add(first);
        menu->Add(second);
        first->OnClick = [this](TObject*) { ++firstClicks; };
        second->OnClick = [this](TObject*) { ++secondClicks; };
        tray->SetPopupMenu(menu);
    }
    // The owner frees the components it owns, so they are not deleted one by one. Doing it here
    // means the shell is still alive while the tray goes.
    void TearDown() override { delete owner; }

    HWND Window() const { return owner->Handle(); }
    // Needs at least one recorded call, as back() on an empty list is undefined.
    const NOTIFYICONDATAA& LastRecord() const { return shell.Calls().back().Data; }
};

// Sends the three kinds of record in turn and compares them field by field, since a real shell
// reads this exact layout.
TEST_F(SysTrayTest, AddModifyAndRemoveSendTheirRecords) {
    TBitmap picture(32, 32);
    TIcon icon;
    icon.Assign(picture);
    tray->SetIcon(&icon);
    EXPECT_NE(tray->Icon(), &icon); // a copy: the caller keeps its own
    EXPECT_EQ(tray->TrayHint(), "SysTray Hint");

    tray->AddIcon();
    tray->ModifyIcon();
    tray->RemoveIcon();
    ASSERT_EQ(shell.Calls().size(), 3u);
    for (int i = 0; i < 2; ++i) {
        const FakeShell::Call& call = shell.Calls()[i];
        EXPECT_EQ(call.Message, i == 0 ? NIM_ADD : NIM_MODIFY);
        // The size of the 32-bit ANSI record: six fields of 4 bytes and a tip of 64 make 88.
        EXPECT_EQ(call.Data.cbSize, 88u);
        EXPECT_EQ(call.Data.hWnd, Window());
        EXPECT_EQ(call.Data.uID, 1025u);
        // The sum of the message, icon and tip flags, 1 + 2 + 4, which tells the shell that all
        // three fields are filled in.
        EXPECT_EQ(call.Data.uFlags, 7u);
        EXPECT_EQ(call.Data.uCallbackMessage, 1026u);
        EXPECT_NE(call.Data.hIcon, 0u);
        // The handle must come from the component's own copy of the icon, so the caller's icon may
        // go away while this one is shown.
        EXPECT_EQ(call.Data.hIcon, tray->Icon()->Handle());
        EXPECT_STREQ(call.Data.szTip, "SysTray Hint");
        EXPECT_TRUE(call.Answer);
    }
    const FakeShell::Call& remove = shell.Calls()[2];
    EXPECT_EQ(remove.Message, NIM_DELETE);
    EXPECT_EQ(remove.Data.cbSize, 88u);
    EXPECT_EQ(remove.Data.hWnd, Window());
    EXPECT_EQ(remove.Data.uID, 1025u);
    // Nothing else is filled in.
    NOTIFYICONDATAA blank{};
    // The comparison runs from uFlags to the end of the record. The three fields before it were
    // checked one by one above.
    EXPECT_EQ(
        std::memcmp(&remove.Data.uFlags, &blank.uFlags, sizeof(blank) - offsetof(NOTIFYICONDATAA, uFlags)),
        0);
    EXPECT_EQ(shell.ShownCount(), 0);

    // An empty icon has no handle to send.
    tray->SetIcon(nullptr);
    // Setting null leaves an empty icon object and not a null pointer, so callers can go on using
    // Icon(). The add is still sent, with a zero handle.
    EXPECT_TRUE(tray->Icon()->Empty());
    tray->AddIcon();
    EXPECT_EQ(LastRecord().hIcon, 0u);
}

// The tip field has 64 bytes and the last one is the terminator. With 62 letters before it, a
// two-byte character would end on byte 64 and is dropped whole; with 61 it ends on byte 63 and
// fits, and the "b" is cut.
TEST_F(SysTrayTest, TheTipHoldsAtMost63Characters) {
    struct {
        const char* name;
        std::string hint;
        std::string tip;
    } cases[] = {
        {"empty", "", ""},
        {"exactly 63", std::string(63, 'x'), std::string(63, 'x')},
        {"64 is cut", std::string(64, 'y'), std::string(63, 'y')},
        {"far longer", std::string(300, 'z'), std::string(63, 'z')},
        // A two-byte character across the limit is left out whole.
        {"character across the end", std::string(62, 'a') + "\xC3\xA9" + "b", std::string(62, 'a')},
        {"character just inside", std::string(61, 'a') + "\xC3\xA9" + "b", std::string(61, 'a') + "\xC3\xA9"},
    };
    // The icon is not removed between the rows, so later adds go out for an icon already shown and
    // must still bring the new tip.
    for (const auto& c : cases) {
        tray->SetTrayHint(c.hint);
        tray->AddIcon();
        const NOTIFYICONDATAA& data = LastRecord();
        EXPECT_EQ(std::string(data.szTip), c.tip) << c.name;
        EXPECT_EQ(data.szTip[63], '\0') << c.name;
        EXPECT_EQ(shell.Shown(Window(), TrayIconID)->Tip, c.tip) << c.name;
    }
}

TEST_F(SysTrayTest, ANewHintReachesTheShownIconOnlyWithTheNextAddOrModify) {
    tray->SetTrayHint("Remaining Time: 04:36:00");
    tray->AddIcon();
    tray->SetTrayHint("Remaining Time: 04:35:59");
    // Still one call: setting the hint just stores it and sends nothing, so a caller that updates
    // it every second has to call ModifyIcon as well.
    EXPECT_EQ(shell.Calls().size(), 1u);
    EXPECT_EQ(shell.Shown(Window(), TrayIconID)->Tip, "Remaining Time: 04:36:00");

    tray->ModifyIcon();
    EXPECT_EQ(shell.Shown(Window(), TrayIconID)->Tip, "Remaining Time: 04:35:59");

    tray->SetTrayHint("--:--");
    tray->RemoveIcon();
    EXPECT_EQ(shell.Shown(Window(), TrayIconID), nullptr);
    // The hint was changed while the icon was still shown, and the add after the removal must pick
    // up that latest text.
    tray->AddIcon();
    EXPECT_EQ(shell.Shown(Window(), TrayIconID)->Tip, "--:--");
}

TEST_F(SysTrayTest, RemovingAnIconNotShownChangesNothing) {
    tray->RemoveIcon();
    tray->AddIcon();
    tray->RemoveIcon();
    tray->RemoveIcon();
    // All four calls reach the shell, because the component does not filter out a removal it could
    // know to be pointless. The shell's answers tell them apart: removals 0 and 3 find no icon,
    // removal 2 does.
    ASSERT_EQ(shell.Calls().size(), 4u);
    EXPECT_FALSE(shell.Calls()[0].Answer);
    EXPECT_TRUE(shell.Calls()[2].Answer);
    EXPECT_FALSE(shell.Calls()[3].Answer);
    EXPECT_EQ(shell.ShownCount(), 0);
}

TEST_F(SysTrayTest, ARightPressOpensTheMenuAtThePointerWithTheOwnerInFront) {
    tray->AddIcon();
    shell.Cursor = {1203, 745};
    ASSERT_TRUE(shell.RightClick(Window(), TrayIconID));

    ASSERT_EQ(shell.Popups().size(), 1u);
    const FakeShell::Popup& popup = shell.Popups()[0];
    EXPECT_EQ(popup.Menu, menu);
    EXPECT_EQ(popup.X, 1203);
    EXPECT_EQ(popup.Y, 745);
    // Windows closes a tray menu on a click elsewhere only if its owner is the foreground window,
    // and the WM_NULL posted afterwards belongs to the same rule.
    EXPECT_EQ(popup.Foreground, Window());
    EXPECT_EQ(popup.PendingPosted, 0); // WM_NULL comes only once the menu has closed
    // No choice has been set on the shell yet, so this menu closes without running an item.
    EXPECT_EQ(firstClicks + secondClicks, 0);

    // The owner sees the press itself, then the WM_NULL, then the release.
    ASSERT_EQ(owner->Got.size(), 3u);
    EXPECT_TRUE(Same(owner->Got[0], WM_TRAYNOTIFY, TrayIconID, WM_RBUTTONDOWN));
    EXPECT_TRUE(Same(owner->Got[1], WM_NULL, 0, 0));
    EXPECT_TRUE(Same(owner->Got[2], WM_TRAYNOTIFY, TrayIconID, WM_RBUTTONUP));

    // An item chosen in the menu runs once.
    shell.MenuChoice = 1;
    shell.RightClick(Window(), TrayIconID);
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(firstClicks, 0);
}

TEST_F(SysTrayTest, ADoubleClickRunsTheFirstItemOnce) {
    tray->AddIcon();
    ASSERT_TRUE(shell.DoubleClick(Window(), TrayIconID));
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(secondClicks, 0);
    EXPECT_TRUE(shell.Popups().empty());
    // The usual Windows sequence for a double click has a full first click before it. The item
    // runs on WM_LBUTTONDBLCLK alone; acting on the presses as well would run it twice. No WM_NULL
    // appears, as no menu was opened.
    std::vector<LPARAM> events;
    for (const TMessage& m : owner->Got) {
        EXPECT_EQ(m.Msg, WM_TRAYNOTIFY);
        events.push_back(m.LParam);
    }
    EXPECT_EQ(events, (std::vector<LPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

TEST_F(SysTrayTest, OtherMessagesPassToTheOwnerUntouched) {
    // Most rows differ from a handled message in a single part: the icon's id, the mouse event or
    // the message number. A component that checked just two of the three would act on one of them.
    struct {
        const char* name;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {"another icon's right press", WM_TRAYNOTIFY, TrayIconID + 1, WM_RBUTTONDOWN},
        {"another icon's double click", WM_TRAYNOTIFY, 0, WM_LBUTTONDBLCLK},
        {"a move", WM_TRAYNOTIFY, TrayIconID, WM_MOUSEMOVE},
        {"a left press", WM_TRAYNOTIFY, TrayIconID, WM_LBUTTONDOWN},
        {"a right release", WM_TRAYNOTIFY, TrayIconID, WM_RBUTTONUP},
        {"a right double click", WM_TRAYNOTIFY, TrayIconID, WM_RBUTTONDBLCLK},
        {"the middle button", WM_TRAYNOTIFY, TrayIconID, WM_MBUTTONDOWN},
        {"a right press as another message", WM_USER + 3, TrayIconID, WM_RBUTTONDOWN},
        {"a plain message", WM_CLOSE, 5, -6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so a size of one means the message was neither lost nor passed on
        // twice.
        owner->Got.clear();
        EXPECT_EQ(SendMessageA(Window(), c.msg, c.wParam, c.lParam), LRESULT(7000 + c.msg));
        EXPECT_EQ(owner->Got.size(), 1u);
        // The size check above does not stop the test, so reading the first message needs a guard
        // of its own.
        if (!owner->Got.empty()) {
            EXPECT_TRUE(Same(owner->Got[0], c.msg, c.wParam, c.lParam));
        }
    }
    EXPECT_TRUE(shell.Popups().empty());
    EXPECT_EQ(firstClicks + secondClicks, 0);
    // Nothing pending means that no WM_NULL was posted, which would follow an opened menu.
    EXPECT_EQ(PendingPostedMessages(), 0);
    // The messages it acts on reach the owner too, with the owner's result.
    EXPECT_EQ(SendMessageA(Window(), WM_TRAYNOTIFY, TrayIconID, WM_LBUTTONDBLCLK),
              LRESULT(7000 + WM_TRAYNOTIFY));
    // Running the item does not use up the message: the owner gets it and its result still goes
    // back to the sender.
    EXPECT_EQ(firstClicks, 1);
}

TEST_F(SysTrayTest, WithoutAMenuTheIconsClicksOnlyReachTheOwner) {
    tray->SetPopupMenu(nullptr);
    tray->AddIcon();
    shell.RightClick(Window(), TrayIconID);
    shell.DoubleClick(Window(), TrayIconID);
    EXPECT_TRUE(shell.Popups().empty());
    // Two messages from the right click and four from the double click. A seventh would be a
    // WM_NULL posted for a menu that was never opened.
    EXPECT_EQ(owner->Got.size(), 6u);

    // A menu without items is a case of its own, because the double click then has no first item
    // to run.
    TPopupMenu empty(nullptr);
    tray->SetPopupMenu(&empty);
    shell.DoubleClick(Window(), TrayIconID);
    EXPECT_EQ(firstClicks, 0);
    // The menu lives on the stack and dies before the tray does, so it is taken off the tray
    // first.
    tray->SetPopupMenu(nullptr);
}

TEST_F(SysTrayTest, DestructionPutsTheOwnersProcedureBack) {
    // The fixture's tray has already replaced the procedure, so it has to go before the owner's
    // plain one can be read.
    delete tray;
    const LONG plain = GetWindowLongA(Window(), GWL_WNDPROC);
    tray = new TSysTray(owner);
    // With a menu attached, a component that was still listening would run the first item. Without
    // one, the final check would pass for the wrong reason.
    tray->SetPopupMenu(menu);
    EXPECT_NE(GetWindowLongA(Window(), GWL_WNDPROC), plain);

    delete tray;
    EXPECT_EQ(GetWindowLongA(Window(), GWL_WNDPROC), plain);
    EXPECT_EQ(SendMessageA(Window(), WM_TRAYNOTIFY, TrayIconID, WM_LBUTTONDBLCLK),
              LRESULT(7000 + WM_TRAYNOTIFY));
    EXPECT_EQ(firstClicks, 0); // the component no longer sees the owner's messages
}

// Stands outside the fixture, whose owner always has a window. A missing owner and a label, which
// has no window of its own, must both work and send records with window 0.
TEST(SysTrayOwner, WithoutAWindowedOwnerNothingIsSubclassed) {
    FakeShell shell;
    TForm form(nullptr);
    form.AfterConstruction();
    const LONG plain = GetWindowLongA(form.Handle(), GWL_WNDPROC);
    auto* label = new TLabel(&form);
    label->SetParent(&form);

    for (TComponent* owner : {static_cast<TComponent*>(nullptr), static_cast<TComponent*>(label)}) {
        auto* tray = new TSysTray(owner);
        tray->AddIcon();
        tray->RemoveIcon();
        EXPECT_EQ(shell.Calls().back().Data.hWnd, 0u);
        // The label sits on the form, but the component must not reach through it and subclass the
        // parent's window.
        EXPECT_EQ(GetWindowLongA(form.Handle(), GWL_WNDPROC), plain);
        if (!owner)
            delete tray; // the label frees its own
    }
    // Two owners with one add and one remove each.
    EXPECT_EQ(shell.Calls().size(), 4u);
}

TEST(SysTrayRegistration, ItHasAPalettePageOfItsOwn) {
    // The palette is shared by the whole test program. Clearing it first makes the exact lists
    // below possible, and clearing it at the end keeps the entries from later tests.
    ClearPalette();
    Systray::Register();
    EXPECT_EQ(PalettePages(), (std::vector<std::string>{"System Tray"}));
    EXPECT_EQ(PaletteClasses("System Tray"), (std::vector<std::string>{"TSysTray"}));
    // Created by name and without an owner, so the test has to free it itself. The cast then
    // checks that the name leads to the right class.
    std::unique_ptr<TComponent> made(CreateComponent("TSysTray", nullptr));
    EXPECT_NE(dynamic_cast<TSysTray*>(made.get()), nullptr);
    ClearPalette();
}

} // namespace
