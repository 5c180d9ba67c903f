#pragma once
// Where text lands: the pixels a caption covers when drawn at a position in a font, found by drawing
// it alone, so a test can say what each pixel of a control must be without knowing the glyphs.

#include <string>

#include "platform/graphics/Graphics.h"
#include "tests/Pictures.h"

inline Pixels Shifted(const Pixels& pixels, int dx, int dy) {
    Pixels moved;
    for (auto [x, y] : pixels)
        moved.insert({x + dx, y + dy});
    return moved;
}

inline Pixels Ink(const TFont& font, const std::string& text, int x, int y) {
    constexpr int Margin = 100;
    TBitmap scratch(400, 200);
    TCanvas* c = scratch.Canvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect(Rect(0, 0, 400, 200));
    c->Brush()->SetStyle(bsClear);
    c->Font()->Assign(font);
    c->Font()->SetColor(clWhite);
    c->TextOut(Margin, Margin, text);
    return Shifted(PixelsOf(scratch, clWhite), x - Margin, y - Margin);
}

inline Pixels Within(const Pixels& pixels, const TRect& r) {
    Pixels inside;
    for (auto p : pixels)
        if (r.Contains(Point(p.first, p.second)))
            inside.insert(p);
    return inside;
}
