#pragma once
// Platform-private: fonts and colours as Qt takes them.

#include <QColor>
#include <QFont>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

QFont ToQFont(const TFont& font);
// Any colour, system colours resolved.
QColor ToQColor(TColor color);
