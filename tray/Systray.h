#pragma once
// The tray icon component: one icon with a tool-tip in the notification area on behalf of its owner
// window, whose pop-up menu it opens.
//
// For now the notification area is not reached: AddIcon iconifies the owner window instead, as the
// program does on a desktop without one, so that a hidden window can always be brought back.

#include <string>

#include "platform/forms/Classes.h"

class TPopupMenu;

class TSysTray : public TComponent {
public:
    explicit TSysTray(TComponent* owner);
    ~TSysTray() override;

    const std::string& TrayHint() const { return FTrayHint; }
    void SetTrayHint(const std::string& hint) { FTrayHint = hint; }
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu) { FPopupMenu = menu; }

    void AddIcon();
    void ModifyIcon();
    void RemoveIcon();

private:
    std::string FTrayHint;
    TPopupMenu* FPopupMenu = nullptr;
};
