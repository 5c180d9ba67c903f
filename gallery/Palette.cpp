#include "gallery/Palette.h"

#include "controls/Register.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Registry.h"
#include "tray/Systray.h"

// The control library in the order of its units.
void RegisterPalette() {
    Forms::Register();
    Menus::Register();
    RegisterControls();
    Systray::Register();
    // The tray icon's menu is made in the designer too.
    RegisterComponents("Standard", {*FindComponentClass("TPopupMenu")});
}
