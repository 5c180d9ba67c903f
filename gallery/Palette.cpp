#include "gallery/Palette.h"

#include "controls/Classic.h"
#include "controls/Gfader.h"
#include "controls/Gspin.h"
#include "controls/Gxhbar.h"
#include "controls/Label3d.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Registry.h"
#include "tray/Systray.h"

// The control library in the order of its units.
void RegisterPalette() {
    Forms::Register();
    Menus::Register();
    Label3d::Register();
    Classic::Register();
    Gfader::Register();
    Gxhbar::Register();
    Gspin::Register();
    Systray::Register();
    // The tray icon's menu is made in the designer too.
    RegisterComponents("Standard", {*FindComponentClass("TPopupMenu")});
}
