/*
 * Calls one Register function per control unit, each in its own namespace, which keeps the
 * identical names apart.
 */
#include "controls/Register.h"

#include "controls/Classic.h"
#include "controls/Gfader.h"
#include "controls/Gspin.h"
#include "controls/Gxhbar.h"
#include "controls/Label3d.h"

void RegisterControls() {
    Label3d::Register();
    Classic::Register();
    Gfader::Register();
    Gxhbar::Register();
    Gspin::Register();
}
