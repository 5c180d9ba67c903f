#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "controls/Classic.h"
#include "controls/Gfader.h"
#include "platform/forms/Forms.h"
#include "tests/Blocks.h"

namespace {

// A fader that counts what it hears of a changed look and how often it paints.
class CountingFader : public TGFader {
public:
    using TGFader::TGFader;
    int LookChanges = 0, Paints = 0;

protected:
    void Dispatch(TMessage& message) override {
        if (message.Msg == CM_LOOKCHANGED)
            ++LookChanges;
        TGFader::Dispatch(message);
    }
    void Paint() override {
        ++Paints;
        TGFader::Paint();
    }
};

// What the widget shows, through Qt's own paint of it.
TBitmap Shown(TControl* c) {
    return TBitmap(c->Widget()->grab().toImage());
}

// A window moved from the screen at ratio 1 to the one at 2 is painted at 2 through the widget's own
// paint: its pictures are made anew once, then kept, and show the ratio-1 picture in 2 by 2 blocks,
// with text drawn at the new resolution.
TEST(ScreenMove, AWindowMovedToAScreenOfRatio2PaintsAt2AndRebuildsOnce) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    UseClassicSystemColors();
    TForm form(nullptr);
    form.SetClientWidth(300);
    form.SetClientHeight(120);
    auto* fader = new CountingFader(&form);
    fader->SetParent(&form);
    fader->SetBounds(10, 10, 150, 50);
    fader->SetLabels(false);
    auto* button = new TClassic(&form);
    button->SetParent(&form);
    button->SetBounds(10, 70, 80, 26);
    button->SetCaption("Go");
    form.SetVisible(true);
    QWidget* window = form.Widget()->window();
    window->move(100, 100);
    QApplication::processEvents();
    ASSERT_EQ(window->screen()->name(), "one");

    const TBitmap one = Shown(fader), buttonOne = Shown(button);
    EXPECT_EQ(one.PixelRatio(), 1);
    EXPECT_EQ(fader->LookChanges, 0);

    window->move(900, 100);
    QApplication::processEvents();
    ASSERT_EQ(window->screen()->name(), "two");
    const TBitmap two = Shown(fader);
    EXPECT_EQ(two.PixelRatio(), 2);
    EXPECT_EQ(two.DeviceWidth(), 300);
    EXPECT_TRUE(IsBlocksOf(two, one));
    // The caption is drawn at the new resolution, not enlarged: its blocks are not of one colour.
    const TBitmap buttonTwo = Shown(button);
    EXPECT_EQ(buttonTwo.PixelRatio(), 2);
    EXPECT_TRUE(HasMixedBlock(buttonTwo, [](int, int) { return true; }));
    EXPECT_EQ(fader->LookChanges, 1);
    const int paints = fader->Paints;
    EXPECT_TRUE(IsBlocksOf(Shown(fader), one));
    EXPECT_EQ(fader->Paints, paints + 1);
    EXPECT_EQ(fader->LookChanges, 1); // a paint at the same ratio keeps the pictures

    window->move(100, 100);
    QApplication::processEvents();
    EXPECT_TRUE(IsBlocksOf(Shown(fader), one));
    EXPECT_EQ(fader->LookChanges, 2);
}

} // namespace
