#pragma once
// A fader on a shown form, beside a second control to take the focus away, and the head's look as
// the fader's documentation states it, pixel by pixel.

#include <gtest/gtest.h>

#include <memory>

#include "controls/Gfader.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "testing/Input.h"
#include "tests/Pictures.h"
#include "tests/controls/Ink.h"

// What the head shows at (x, y) of its w x h picture.
struct HeadLook {
    bool Raised = true;  // the inner light and black lines
    bool Dark = false;   // black border
    bool Rounded = true; // corners cut away
    bool Marked = false; // the held head's mark
    TColor MarkColour = clGray;
    int MarkDist = 4;
};

inline TColor HeadPixel(int x, int y, int w, int h, const HeadLook& k) {
    // From what is drawn last: a dark border's left column and top row again over a mark that reaches
    // them, its corners cut once more; the mark; the corners; the face pixel beside the light line.
    const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
    if (k.Dark && k.Rounded && corner)
        return Face;
    if (k.Dark && (x == 0 || y == 0))
        return clBlack;
    if (k.Marked && x >= k.MarkDist && x < w - k.MarkDist && y >= k.MarkDist && y < h - k.MarkDist)
        return k.MarkColour;
    if (k.Rounded && corner)
        return Face;
    if (x == w - 3 && y == 2)
        return Face;
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
        return k.Dark ? clBlack : Grey;
    if (k.Raised && ((x == w - 2 && y <= h - 2) || (y == h - 2 && x <= w - 2)))
        return clBlack;
    if (k.Raised && ((x == 2 && y >= 2) || (y == 2 && x >= 2)))
        return Light;
    return Face;
}

class FaderTest : public ::testing::Test {
protected:
    FaderTest() {
        UseClassicSystemColors();
        form->SetClientWidth(420);
        form->SetClientHeight(320);
        fader = new TGFader(form.get());
        fader->SetParent(form.get());
        other = new TButton(form.get());
        other->SetParent(form.get());
        other->SetBounds(300, 280, 60, 24);
        form->SetVisible(true);
        form->AfterConstruction();
        fader->SetBounds(10, 10, 200, 40);
    }
    ~FaderTest() override { UseClassicSystemColors(); }

    TBitmap Picture() { return input::Capture(fader); }
    // The head's rectangle where the current Value puts it.
    TRect Head() const {
        const int x = fader->GetHeadX(), y = fader->GetHeadY();
        return Rect(x, y, x + fader->HeadWidth(), y + fader->HeadHeight());
    }
    // A point in the middle of the head, and one in its band beside it.
    TPoint OnHead() const {
        return Point((Head().Left + Head().Right) / 2, (Head().Top + Head().Bottom) / 2);
    }

    void ExpectHead(const TBitmap& pic, const HeadLook& look) {
        const TRect r = Head();
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                ASSERT_EQ(pic.Canvas()->Pixels(x, y),
                          HeadPixel(x - r.Left, y - r.Top, r.Width(), r.Height(), look))
                    << "head pixel " << x - r.Left << "," << y - r.Top;
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TGFader* fader;
    TButton* other;
};
