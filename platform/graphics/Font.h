#pragma once
// Fonts: a face name, a size (pixels or points), style and colour, with a change notification.

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;
// The styles' names by bit, as a published set of them shows them.
inline const std::vector<std::string>& FontStyleNames() {
    static const std::vector<std::string> names = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    return names;
}

enum TFontCharset : int { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, HEBREW_CHARSET = 177 };

class TFont {
public:
    TFont();

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    // Height in pixels: negative for the character height, positive for the cell height (leading
    // included). Size is in points.
    int Height() const { return FHeight; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int Charset() const { return FCharset; }
    void SetCharset(int charset);

    void Assign(const TFont& source);
    bool operator==(const TFont& other) const;

    std::function<void(TFont*)> OnChange;

private:
    void Changed();

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TFontStyles FStyle = 0;
    TColor FColor = clWindowText;
    int FCharset = DEFAULT_CHARSET;
};

// Font sizes are given for 96 pixels per inch.
constexpr int ScreenPixelsPerInch = 96;
