/*
 * Shows a pop-up menu and clicks the item the user picks. Popup gets that item from the installed
 * tracker or, when there is none, from Track, which builds a fresh QMenu from the visible items.
 * DispatchPopup reaches the same Click by handle, with no menu opened.
 */
#include "platform/forms/Menus.h"

#include <QAction>
#include <QMenu>

#include "platform/forms/Forms.h"

namespace {
// Incremented before use, so the first item gets 1.
HMENU LastMenuHandle = 0;
TPopupTracker Tracker;
} // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FHandle(++LastMenuHandle) {}

void TMenuItem::Click() {
    if (OnClick)
        OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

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
        // Capturing the local by reference works because exec blocks until the menu closes; a
        // dismissed menu triggers no action and leaves chosen null.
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
    // Moved out before the overwrite, so the caller can reinstall it later.
    TPopupTracker before = std::move(Tracker);
    Tracker = std::move(tracker);
    return before;
}
