#pragma once
// The program's picture: the window's and the tray's icon, and the icons the desktop's menus show.

#include <memory>
#include <string>

#include "platform/graphics/Graphics.h"

class TIcon;

// A clock face with a navy rim, its hands at a quarter to the end of the day, and the part of the dial
// already worked filled in, drawn on a grid of 32 x 32 units. DrawAppIcon paints it size pixels square
// (each pixel takes the colour of the shape under its centre, so lines stay crisp at every size);
// AppIconSvg writes the same shapes as a scalable picture.
std::unique_ptr<TBitmap> DrawAppIcon(int size = 32);
std::string AppIconSvg();
// The window's and the tray's icon in its 1x and 2x pictures (32 and 64 pixels).
void LoadAppIcon(TIcon& icon);
