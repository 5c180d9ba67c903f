#include "platform/forms/Menus.h"

#include <QAction>
#include <QMenu>

#include "platform/forms/Forms.h"
#include "platform/forms/Registry.h"

namespace {
HMENU LastMenuHandle = 0;
TPopupTracker Tracker;
} // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FHandle(++LastMenuHandle) {}

void TMenuItem::Click() {
    if (OnClick)
        OnClick(this);
}

TMenuItem::~TMenuItem() {
    if (FMenu)
        FMenu->Remove(this);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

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
        QObject::connect(action, &QAction::triggered, [&chosen, item] { chosen = item; });
    }
    menu.exec(QPoint(x, y));
    return chosen;
}

bool TPopupMenu::DispatchPopup(HMENU handle) {
    for (TMenuItem* item : FItems)
        if (item->Handle() == handle) {
            item->Click();
            return true;
        }
    return false;
}

TPopupTracker InstallPopupTracker(TPopupTracker tracker) {
    TPopupTracker before = std::move(Tracker);
    Tracker = std::move(tracker);
    return before;
}

namespace Menus {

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
