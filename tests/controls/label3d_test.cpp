#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <memory>

#include "controls/Label3d.h"
#include "platform/forms/Forms.h"
#include "testing/Palette.h"
#include "tests/Pictures.h"
#include "tests/controls/Ink.h"

namespace {

class CountingLabel : public TLabel3D {
public:
    using TLabel3D::TLabel3D;
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        TLabel3D::Paint();
    }
};

class Label3DTest : public ::testing::Test {
protected:
    Label3DTest() {
        UseClassicSystemColors();
        label = new CountingLabel(form.get());
        label->SetParent(form.get());
        label->SetBounds(10, 10, W, H);
        label->SetCaption("Engraved");
    }
    TBitmap Picture() {
        TBitmap pic;
        label->PaintTo(pic);
        return pic;
    }
    // What every pixel must be: the Color2 copy over the Color1 copy over the background, both clipped
    // to the text rectangle, and the frame (checked elsewhere) left alone. A copy in the background's
    // colour does not show.
    void ExpectCaption(const TBitmap& pic, TColor main, TColor overlay, TColor background, int b) {
        TBitmap probe(1, 1);
        probe.Canvas()->Font()->Assign(*label->Font());
        const std::string caption = label->Caption();
        const int tw = probe.Canvas()->TextWidth(caption), th = probe.Canvas()->TextHeight(caption);
        const int x = W / 2 + b - tw / 2, y = H / 2 + b - th / 2;
        const Pixels first = Ink(*label->Font(), caption, x, y), second = Shifted(first, -1, -1);
        EXPECT_TRUE(PixelsAre(pic, Rect(b, b, W - b, H - b), [&](int px, int py) {
            const bool over = second.count({px, py}) && overlay != background;
            return ColorToRGB(over ? overlay : first.count({px, py}) ? main : background);
        }));
        EXPECT_GT(first.size(), 20u);
    }

    static constexpr int W = 90, H = 24;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    CountingLabel* label;
};

TEST_F(Label3DTest, StartsEngravedInBoldWithoutAFrameOrASize) {
    TLabel3D fresh(nullptr);
    EXPECT_EQ(fresh.Color1(), Light);
    EXPECT_EQ(fresh.Color2(), clBlack);
    EXPECT_FALSE(fresh.Border());
    EXPECT_FALSE(fresh.BorderType());
    EXPECT_TRUE(fresh.Font()->Style() & fsBold);
    EXPECT_EQ(fresh.Width(), 0);
    EXPECT_EQ(fresh.Height(), 0);
    EXPECT_EQ(fresh.ControlStyle(),
              TControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks | csNoStdEvents));
}

// Black text with a light grey copy one pixel right and down, on the parent's colour.
TEST_F(Label3DTest, TheSecondCopyLiesOnePixelUpAndLeftOfTheFirst) {
    form->SetColor(clTeal);
    label->Font()->SetColor(clRed); // the font's colour plays no part
    ExpectCaption(Picture(), Light, clBlack, clTeal, 0);
    EXPECT_TRUE(PixelsOf(Picture(), clRed).empty());
}

TEST_F(Label3DTest, EitherCopyVanishesWhenItsColourIsTheBackground) {
    const struct {
        TColor color1, color2;
        const char* name;
    } cases[] = {{clBtnFace, clNavy, "only Color2"},
                 {clNavy, clBtnFace, "only Color1"},
                 {clWhite, clWhite, "Color2 over Color1"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        label->SetColor1(k.color1);
        label->SetColor2(k.color2);
        ExpectCaption(Picture(), k.color1, k.color2, clBtnFace, 0);
    }
}

// The frame: the first colour on the left edge (bottom-left corner included) and the top edge (top-right
// corner left out), the second on the right and bottom edges; the text one pixel further right and down,
// clipped one pixel inside the frame.
TEST_F(Label3DTest, FrameColoursForBothBorderTypesAndTheTextMovesInside) {
    label->SetCaption("WWWWWWWWWWWWWWWW"); // wider than the label: clipped at the frame
    for (bool raised : {false, true}) {
        label->SetBorder(true);
        label->SetBorderType(raised);
        const TColor first = raised ? Light : clGray, second = raised ? clGray : Light;
        TBitmap pic = Picture();
        SCOPED_TRACE(raised ? "raised" : "sunken");
        EXPECT_TRUE(PixelsAre(pic, Rect(0, 0, 1, H), [&](int, int) { return first; })) << "left";
        EXPECT_TRUE(PixelsAre(pic, Rect(W - 1, 0, W, H), [&](int, int) { return second; })) << "right";
        EXPECT_TRUE(PixelsAre(pic, Rect(0, 0, W, 1), [&](int x, int) { return x < W - 1 ? first : second; }))
            << "top";
        EXPECT_TRUE(PixelsAre(pic, Rect(0, H - 1, W, H), [&](int x, int) { return x == 0 ? first : second; }))
            << "bottom";
        ExpectCaption(pic, Light, clBlack, clBtnFace, 1);
    }
}

// A caption taller and wider than the label may cover the bottom-left pixel: the overlay's background
// must still be left out, or it would wipe the first copy away.
TEST_F(Label3DTest, ACaptionLargerThanTheLabelIsClippedAroundItsCentre) {
    label->Font()->SetHeight(-40);
    label->SetCaption("MMMMMMMMMMMMMMMM");
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(*label->Font());
    const int tw = probe.Canvas()->TextWidth(label->Caption()),
              th = probe.Canvas()->TextHeight(label->Caption());
    bool covered = false;
    for (int w = 20; w < 60 && !covered; ++w) {
        label->SetWidth(w);
        const Pixels first = Ink(*label->Font(), label->Caption(), w / 2 - tw / 2, H / 2 - th / 2);
        covered = first.count({1, H}) > 0; // the Color2 copy then lies on (0, H - 1)
        if (covered) {
            const TBitmap pic = Picture();
            ASSERT_LT(w / 2 - tw / 2, 0) << "the text starts left of the label";
            EXPECT_TRUE(PixelsAre(pic, Rect(0, 0, w, H), [&](int x, int y) {
                return first.count({x + 1, y + 1}) ? clBlack : first.count({x, y}) ? Light : ColorToRGB(clBtnFace);
            }));
        }
    }
    EXPECT_TRUE(covered) << "no width put a stroke on the bottom-left pixel";
}

TEST_F(Label3DTest, EachWriterRepaints) {
    form->SetClientWidth(200);
    form->SetClientHeight(60);
    form->SetVisible(true);
    form->AfterConstruction();
    const std::function<void()> changes[] = {
        [&] { label->SetCaption("Other"); }, [&] { label->SetColor1(clRed); },
        [&] { label->SetColor2(clRed); },    [&] { label->SetBorder(true); },
        [&] { label->SetBorderType(true); }, [&] { label->Font()->SetHeight(-15); },
        [&] { label->SetColor(clAqua); },
    };
    QCoreApplication::processEvents();
    for (const auto& change : changes) {
        const int before = label->Paints;
        change();
        QCoreApplication::processEvents();
        EXPECT_EQ(label->Paints - before, 1);
    }
}

TEST(Label3dRegister, OffersTheLabelOnCustomComponents) {
    const CustomComponents palette = RegisterOnCustomComponents<TLabel3D>("TLabel3D", [] {
        Label3d::Register();
        Label3d::Register();
    });
    EXPECT_EQ(palette.Page, (std::vector<std::string>{"TLabel3D"}));
    EXPECT_TRUE(palette.Makes);
}

} // namespace
