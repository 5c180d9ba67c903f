#pragma once
// Pop-up menus, a form's menu bar, and their items.

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Classes.h"
#include "platform/windows/Messages.h"

class TPopupMenu;
class QMenuBar;
class TWinControl;

// A key with its shift keys, as a menu item's shortcut shows it: the key code in the low byte.
using TShortCut = unsigned short;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
TShortCut ShortCut(unsigned short key, TShiftState shift);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    // Leaves the menu it is on.
    ~TMenuItem() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption) { FCaption = caption; }
    // The default item is drawn bold.
    bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool value) { FChecked = value; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut shortCut) { FShortCut = shortCut; }

    // The items of a submenu (on a menu bar), in order; they belong to their owner. An item captioned
    // "-" is a separator.
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    void Clear(); // frees the items
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const { return FItems.at(index); }
    TMenuItem* Parent() const { return FParent; }

    TNotifyEvent OnClick;
    virtual void Click();

    // The item's handle, unique in the program, by which its menu finds it.
    HMENU Handle() const { return FHandle; }

private:
    friend class TPopupMenu;
    TPopupMenu* FMenu = nullptr;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
    HMENU FHandle;
    std::string FCaption;
    bool FDefault = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    TShortCut FShortCut = 0;
};

// A form's menu bar: each item is a menu of its own items. Their shortcuts work while the form is
// the active window. After items change, Rebuild shows them.
class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    TMenuItem* Items() const { return FItems; } // the bar itself: its items are the menus
    // Puts the bar at the top of the form's window, across its width.
    void Attach(TWinControl* form);
    void Rebuild();
    // The bar's height on the form, 0 before it is attached.
    int Height() const;

private:
    TMenuItem* FItems;
    QMenuBar* FBar = nullptr;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    // Items belong to their owner; the menu lists them in order, until they go or it goes.
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const { return FItems.at(index); }

    // Opens the menu at a screen position and returns once it has closed; a chosen item is clicked.
    void Popup(int x, int y);

    // Clicks the item of this menu that the handle names, as choosing it would; false when none has it.
    bool DispatchPopup(HMENU handle);

private:
    // Opens the menu on the screen until it closes; the item chosen, or nullptr.
    TMenuItem* Track(int x, int y);

    std::vector<TMenuItem*> FItems;
};

// How an open pop-up menu is tracked: given the menu and the screen position, returns the item the user
// chose, nullptr when the menu was dismissed. Tests answer with an item instead of opening a menu.
using TPopupTracker = std::function<TMenuItem*(TPopupMenu* menu, int x, int y)>;
// An empty tracker puts the menu on the screen again; returns the one installed before.
TPopupTracker InstallPopupTracker(TPopupTracker tracker);

namespace Menus {
// Makes the pop-up menu and its items known to form files; a menu's items are written inside it.
void Register();
} // namespace Menus
