#pragma once
// The program's picture: the window's and the tray's icon.

#include <memory>

#include "platform/graphics/Graphics.h"

class TIcon;

// A 32 x 32 clock face with a navy rim, its hands at a quarter to the end of the day, and the part of
// the dial already worked filled in; at scale 2 the same face drawn 64 x 64.
std::unique_ptr<TBitmap> DrawAppIcon(int scale = 1);
// The icon in its 1x and 2x pictures.
void LoadAppIcon(TIcon& icon);
