/*
 * Draws the first copy directly and the second through a colour-keyed overlay, leaving target's
 * font in the first colour.
 */
#include "controls/Text3d.h"

void DrawTextTwice(TBitmap& target, TBitmap& overlay, const TRect& clip, const std::string& text,
                   const TTextCopy& first, const TTextCopy& second, TColor background) {
    TCanvas* t = target.Canvas();
    t->Font()->SetColor(first.Color);
    t->TextRect(clip, first.At.X, first.At.Y, text);

    TCanvas* o = overlay.Canvas();
    overlay.SetSize(target.Width(), target.Height(), target.PixelRatio());
    o->Font()->Assign(*t->Font());
    // Must follow Assign, which brings the first copy's colour along with the font. A second
    // colour equal to background would be left out with it.
    o->Font()->SetColor(second.Color);
    o->Brush()->SetColor(background);
    o->FillRect(Rect(0, 0, overlay.Width(), overlay.Height()));
    overlay.SetTransparent(true);
    overlay.SetTransparentColor(background);
    o->TextRect(clip, second.At.X, second.At.Y, text);
    t->Draw(0, 0, overlay);
}
