/*
 * Holds the font's attributes and reports changes: each setter compares first and calls Changed
 * only when the stored value differs, so setting the same value again does not fire OnChange.
 */
#include "platform/graphics/Font.h"

#include <cmath>

TFont::TFont() = default;

void TFont::SetName(const std::string& name) {
    if (name != FName) {
        FName = name;
        Changed();
    }
}

void TFont::SetHeight(int height) {
    if (height != FHeight) {
        FHeight = height;
        Changed();
    }
}

int TFont::Size() const { return int(std::lround(-FHeight * 72.0 / ScreenPixelsPerInch)); }

// Points become a negative height, the character-height form: 8 points are 8 * 96 / 72 = 10.67,
// stored as -11, which Size turns into 8.25 and rounds back to 8.
void TFont::SetSize(int points) { SetHeight(-int(std::lround(points * double(ScreenPixelsPerInch) / 72.0))); }

void TFont::SetStyle(TFontStyles style) {
    if (style != FStyle) {
        FStyle = style;
        Changed();
    }
}

void TFont::SetColor(TColor color) {
    if (color != FColor) {
        FColor = color;
        Changed();
    }
}

void TFont::SetCharset(int charset) {
    if (charset != FCharset) {
        FCharset = charset;
        Changed();
    }
}

// OnChange is not copied, and several differing fields notify once, after the last is stored.
void TFont::Assign(const TFont& source) {
    if (*this == source)
        return;
    FName = source.FName;
    FHeight = source.FHeight;
    FStyle = source.FStyle;
    FColor = source.FColor;
    FCharset = source.FCharset;
    Changed();
}

bool TFont::operator==(const TFont& o) const {
    return FName == o.FName && FHeight == o.FHeight && FStyle == o.FStyle && FColor == o.FColor &&
           FCharset == o.FCharset;
}

void TFont::Changed() {
    if (OnChange)
        OnChange(this);
}
