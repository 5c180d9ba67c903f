/*
 * Paints the clock icon on a bitmap in layers. The square is first filled with the transparent
 * colour, the loop then colours the dial by each pixel's distance and angle from the centre, and
 * the marks and hands go on last so that they lie on top. Corner pixels the loop skips keep the
 * fill and so stay see-through.
 */
#include "app/AppIcon.h"

#include <cmath>

namespace {
constexpr int Size = 32;
// Halfway between pixels 15 and 16, so the dial is symmetrical.
constexpr double Centre = 15.5;
constexpr TColor Face = RGB(255, 255, 127);
constexpr TColor Worked = RGB(120, 150, 220);
constexpr TColor Transparent = clFuchsia;
} // namespace

std::unique_ptr<TBitmap> DrawAppIcon() {
    auto icon = std::make_unique<TBitmap>();
    icon->SetSize(Size, Size);
    TCanvas* c = icon->Canvas();
    c->Brush()->SetColor(Transparent);
    c->FillRect(Rect(0, 0, Size, Size));

    // Dial: rim, face, and the worked share as a sector from twelve o'clock clockwise.
    const double workedAngle = 2 * M_PI * 0.7;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            double dx = x - Centre, dy = y - Centre;
            double r = std::sqrt(dx * dx + dy * dy);
            if (r > 15.5)
                continue;
            TColor colour = Face;
            if (r > 13)
                colour = clNavy;
            else {
                // Screen y grows downward, hence -dy. The left half comes out negative and gains a
                // full turn: nine o'clock becomes 270 degrees, past the worked sector's end at
                // 252.
                double angle = std::atan2(dx, -dy); // clockwise from twelve
                if (angle < 0)
                    angle += 2 * M_PI;
                if (angle <= workedAngle)
                    colour = Worked;
            }
            c->SetPixels(x, y, colour);
        }
    // Hour marks at twelve, three, six and nine.
    c->Pen()->SetColor(clNavy);
    c->MoveTo(15, 3), c->LineTo(15, 6);
    c->MoveTo(16, 3), c->LineTo(16, 6);
    c->MoveTo(26, 15), c->LineTo(29, 15);
    c->MoveTo(26, 16), c->LineTo(29, 16);
    c->MoveTo(15, 26), c->LineTo(15, 29);
    c->MoveTo(16, 26), c->LineTo(16, 29);
    c->MoveTo(3, 15), c->LineTo(6, 15);
    c->MoveTo(3, 16), c->LineTo(6, 16);
    // Hands, two pixels wide.
    c->MoveTo(15, 16), c->LineTo(15, 6);
    c->MoveTo(16, 16), c->LineTo(16, 6);
    c->MoveTo(15, 15), c->LineTo(23, 21);
    c->MoveTo(15, 16), c->LineTo(23, 22);

    icon->SetTransparent(true);
    icon->SetTransparentColor(Transparent);
    return icon;
}
