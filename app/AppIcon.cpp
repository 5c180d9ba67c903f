#include "app/AppIcon.h"

#include <cmath>

#include "platform/graphics/Icon.h"

namespace {
constexpr int Size = 32;
constexpr TColor Face = RGB(255, 255, 127);
constexpr TColor Worked = RGB(120, 150, 220);
constexpr TColor Transparent = clFuchsia;
} // namespace

// Every length is given for the 32-pixel picture and multiplied by scale, so the larger picture has
// the same shapes drawn with more pixels, not the small one enlarged.
std::unique_ptr<TBitmap> DrawAppIcon(int scale) {
    const int size = Size * scale;
    auto icon = std::make_unique<TBitmap>();
    icon->SetSize(size, size);
    TCanvas* c = icon->Canvas();
    c->Brush()->SetColor(Transparent);
    c->FillRect(Rect(0, 0, size, size));

    // Dial: rim, face, and the worked share as a sector from twelve o'clock clockwise.
    const double workedAngle = 2 * M_PI * 0.7, centre = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            double r = std::sqrt(dx * dx + dy * dy);
            if (r > 16 * scale - 0.5)
                continue;
            TColor colour = Face;
            if (r > 13.5 * scale - 0.5)
                colour = clNavy;
            else {
                double angle = std::atan2(dx, -dy); // clockwise from twelve
                if (angle < 0)
                    angle += 2 * M_PI;
                if (angle <= workedAngle)
                    colour = Worked;
            }
            c->SetPixels(x, y, colour);
        }
    auto block = [&](int left, int top, int right, int bottom) {
        c->FillRect(Rect(left * scale, top * scale, right * scale, bottom * scale));
    };
    // Hour marks at twelve, three, six and nine, and the hour hand, two pixels wide.
    c->Brush()->SetColor(clNavy);
    block(15, 3, 17, 6);
    block(26, 15, 29, 17);
    block(15, 26, 17, 29);
    block(3, 15, 6, 17);
    block(15, 7, 17, 17);
    // The minute hand: two lines side by side.
    c->Pen()->SetColor(clNavy);
    for (int k = 0; k < 2 * scale; ++k) {
        c->MoveTo(15 * scale, 15 * scale + k);
        c->LineTo(23 * scale, 21 * scale + k);
    }

    icon->SetTransparent(true);
    icon->SetTransparentColor(Transparent);
    return icon;
}

void LoadAppIcon(TIcon& icon) {
    icon.Assign(*DrawAppIcon(1));
    icon.AddPicture(*DrawAppIcon(2));
}
