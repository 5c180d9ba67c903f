#pragma once
// The program's picture: the window's and the tray's icon.

#include <memory>

#include "platform/graphics/Graphics.h"

// A 32 x 32 clock face with a navy rim, its hands at a quarter to the end of the day, and the part of
// the dial already worked filled in.
std::unique_ptr<TBitmap> DrawAppIcon();
