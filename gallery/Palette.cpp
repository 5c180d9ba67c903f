#include "gallery/Palette.h"

#include "controls/Classic.h"
#include "controls/Gspin.h"
#include "controls/Label3d.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "tray/Systray.h"

void RegisterPalette() {
    Forms::Register();
    Menus::Register();
    Label3d::Register();
    Classic::Register();
    Gspin::Register();
    Systray::Register();
}
