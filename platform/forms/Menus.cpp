/*
 * Keeps trees of menu items and turns them into Qt menus when they are to be shown. The items hold
 * the state; Qt actions are built from them, by Rebuild for a menu bar and afresh by Track for a
 * pop-up, so a changed item shows only after the next build. A choice made in Qt travels from the
 * action's triggered signal back to the item's Click by way of TApplication::Dispatch. Items and
 * menus point at each other without owning, and Add, Remove and the destructors keep both sides
 * matched.
 */
#include "platform/forms/Menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "platform/forms/Forms.h"
#include "platform/forms/Registry.h"
#include "platform/windows/KeyCodes.h"

namespace {
// Counted up before use: the first item gets 1, so 0 names no item.
HMENU LastMenuHandle = 0;
// While this is empty, Popup opens a real menu through Track.
TPopupTracker Tracker;
} // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FHandle(++LastMenuHandle) {}

void TMenuItem::Click() {
    if (OnClick)
        OnClick(this);
}

// An item can sit in a pop-up menu and under a parent item at once, so both links are undone. Its
// own items are not freed here, only cut loose, so that their destructors do not reach back to it.
TMenuItem::~TMenuItem() {
    if (FMenu)
        FMenu->Remove(this);
    if (FParent)
        FParent->Remove(this);
    for (TMenuItem* item : FItems)
        item->FParent = nullptr;
}

// Adding an item that is already here moves it to the end instead of listing it twice.
void TMenuItem::Add(TMenuItem* item) {
    if (item->FParent)
        item->FParent->Remove(item);
    item->FParent = this;
    FItems.push_back(item);
}

void TMenuItem::Remove(TMenuItem* item) {
    if (item->FParent != this)
        return;
    item->FParent = nullptr;
    std::erase(FItems, item);
}

void TMenuItem::Clear() {
    // The loop ends because the item's destructor calls Remove on its parent, which shortens this
    // list by one each time.
    while (!FItems.empty())
        delete FItems.back(); // leaves the list as it goes
}

TShortCut ShortCut(unsigned short key, TShiftState shift) {
    // Ctrl with key 0x53 gives 0x53 | 0x4000 = 0x4053; KeySequenceOf takes the same bits apart
    // again.
    return TShortCut((key & 0xFF) | (shift & ssShift ? scShift : 0) | (shift & ssCtrl ? scCtrl : 0) |
                     (shift & ssAlt ? scAlt : 0));
}

// ---- TMainMenu ---------------------------------------------------------------------------------------

namespace {

QKeySequence KeySequenceOf(TShortCut shortCut) {
    const int key = QtKeyOf(shortCut & 0xFF);
    // A key that QtKeyOf maps to 0 yields an empty sequence, which leaves the action without a
    // shortcut.
    if (!key)
        return {};
    int modifiers = 0;
    if (shortCut & scShift)
        modifiers |= Qt::ShiftModifier;
    if (shortCut & scCtrl)
        modifiers |= Qt::ControlModifier;
    if (shortCut & scAlt)
        modifiers |= Qt::AltModifier;
    return QKeySequence(key | modifiers);
}

// Walks the tree by recursion; a hidden item takes its whole submenu with it.
void AddItems(QMenu* menu, const TMenuItem* parent) {
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (!item->Visible())
            continue;
        if (item->Caption() == "-") {
            menu->addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            AddItems(menu->addMenu(QString::fromStdString(item->Caption())), item);
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item->Caption()));
        action->setEnabled(item->Enabled());
        action->setShortcut(KeySequenceOf(item->ShortCut()));
        if (item->Checked()) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The lambda keeps the bare item pointer, so after an item is freed the menu needs a
        // Rebuild before its old action can fire.
        QObject::connect(action, &QAction::triggered, [item] { TApplication::Dispatch([item] { item->Click(); }); });
    }
}

} // namespace

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(this)) {}

TMainMenu::~TMainMenu() { delete FBar; }

void TMainMenu::Attach(TWinControl* form) {
    if (!FBar)
        FBar = new QMenuBar(form->Widget());
    // Qt hides a widget when it gets a parent, hence the show at the end. Rebuild comes before the
    // geometry because the height is taken from the filled bar.
    FBar->setParent(form->Widget());
    Rebuild();
    FBar->setGeometry(0, 0, form->Widget()->width(), FBar->sizeHint().height());
    FBar->show();
}

void TMainMenu::Rebuild() {
    if (!FBar)
        return;
    // An item's action may be what runs now: the old menus go once it has returned.
    const QList<QMenu*> old = FBar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    // This takes the actions off the bar but leaves the menu widgets alive. The list of them was
    // taken beforehand, so it holds none of the new menus added below.
    FBar->clear();
    for (QMenu* menu : old)
        menu->deleteLater();
    for (int i = 0; i < FItems->Count(); ++i) {
        TMenuItem* menu = FItems->Items(i);
        if (menu->Visible())
            AddItems(FBar->addMenu(QString::fromStdString(menu->Caption())), menu);
    }
}

int TMainMenu::Height() const { return FBar ? FBar->sizeHint().height() : 0; }

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

// Items may outlive the menu; clearing their link keeps their destructors from calling Remove on
// it.
TPopupMenu::~TPopupMenu() {
    for (TMenuItem* item : FItems)
        item->FMenu = nullptr;
}

void TPopupMenu::Add(TMenuItem* item) {
    if (item->FMenu)
        item->FMenu->Remove(item);
    item->FMenu = this;
    FItems.push_back(item);
}

void TPopupMenu::Remove(TMenuItem* item) {
    if (item->FMenu != this)
        return;
    item->FMenu = nullptr;
    std::erase(FItems, item);
}

void TPopupMenu::Popup(int x, int y) {
    TMenuItem* chosen = Tracker ? Tracker(this, x, y) : Track(x, y);
    // The item runs after the menu has gone, as a message of its own would.
    if (chosen)
        TApplication::Dispatch([chosen] { chosen->Click(); });
}

TMenuItem* TPopupMenu::Track(int x, int y) {
    QMenu menu;
    TMenuItem* chosen = nullptr;
    for (TMenuItem* item : FItems) {
        if (!item->Visible())
            continue;
        QAction* action = menu.addAction(QString::fromStdString(item->Caption()));
        action->setEnabled(item->Enabled());
        if (item->Default()) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            menu.setDefaultAction(action);
        }
        // The signal comes before exec returns, so chosen is set by then; a dismissed menu leaves
        // it nullptr.
        QObject::connect(action, &QAction::triggered, [&chosen, item] { chosen = item; });
    }
    menu.exec(QPoint(x, y));
    return chosen;
}

bool TPopupMenu::DispatchPopup(HMENU handle) {
    for (TMenuItem* item : FItems)
        if (item->Handle() == handle) {
            // Nothing touches the list after Click, since a handler may change it.
            item->Click();
            return true;
        }
    return false;
}

// Passing the returned tracker back in restores the earlier state, an empty one included.
TPopupTracker InstallPopupTracker(TPopupTracker tracker) {
    TPopupTracker before = std::move(Tracker);
    Tracker = std::move(tracker);
    return before;
}

namespace Menus {

// The defaults given here equal the initial values of the fields in TMenuItem; change both
// together.
void Register() {
    TPublished<TMenuItem> item;
    item.String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption).DefaultText("");
    item.Boolean("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
    item.Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
    item.Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
    item.Event("OnClick", &TMenuItem::OnClick);
    RegisterClasses({ComponentClass<TPopupMenu>("TPopupMenu"), ComponentClass<TMenuItem>("TMenuItem", item)});
}

} // namespace Menus
