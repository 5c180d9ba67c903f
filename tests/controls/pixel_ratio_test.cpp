#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/Classic.h"
#include "controls/Gfader.h"
#include "controls/Gspin.h"
#include "controls/Gxhbar.h"
#include "controls/Label3d.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Gauges.h"
#include "platform/forms/Spin.h"
#include "tests/Blocks.h"

namespace {

// One owner-drawn control on a shown form, its text switched on or off, composed at a pixel ratio.
struct Case {
    const char* Name;
    std::function<TControl*(TForm* form)> Make;
    // Shows the control's text, or takes it away without changing anything else it draws; nullptr
    // for controls that show no text.
    std::function<void(TControl* c, bool text)> Text;
};

template <class T> T* Place(TForm* form, int w, int h) {
    auto* c = new T(form);
    c->SetParent(form);
    c->SetBounds(4, 4, w, h);
    return c;
}

TGFader* Fader(TForm* form, TMarkType marks, bool font3D) {
    auto* f = Place<TGFader>(form, 150, 50);
    f->SetMarkType(marks);
    f->SetFont3D(font3D);
    f->SetValue(37);
    return f;
}

void FaderText(TControl* c, bool text) {
    auto* f = static_cast<TGFader*>(c);
    f->SetLabelMax(text ? "Max" : "");
    f->SetLabelMin(text ? "Min" : "");
}

void CaptionText(TControl* c, bool text) {
    c->SetCaption(text ? "&Go on" : "");
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Name;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"Label3D",
         [](TForm* f) {
             auto* l = Place<TLabel3D>(f, 90, 24);
             l->SetBorder(true);
             return l;
         },
         CaptionText},
        {"Classic",
         [](TForm* f) {
             auto* b = Place<TClassic>(f, 80, 26);
             b->SetBorder(2);
             return b;
         },
         CaptionText},
        {"ClassicLampImproved",
         [](TForm* f) {
             auto* b = Place<TClassic>(f, 80, 26);
             b->SetLed(true);
             b->SetLedStatus(true);
             b->SetBvlStyle(bsImproved);
             return b;
         },
         CaptionText},
        {"ClassicEngraved",
         [](TForm* f) {
             auto* b = Place<TClassic>(f, 80, 26);
             b->SetStyle(stFont3D);
             return b;
         },
         CaptionText},
        {"FaderMarks", [](TForm* f) { return Fader(f, mtMarks, false); }, FaderText},
        {"FaderRamp3D", [](TForm* f) { return Fader(f, mtRamp, true); }, FaderText},
        {"FaderSteps", [](TForm* f) { return Fader(f, mtStepRamp, false); }, FaderText},
        {"FaderVertical",
         [](TForm* f) {
             auto* v = Fader(f, mtRamp, false);
             v->SetFaderKind(fkVertical);
             v->SetHeight(120);
             return v;
         },
         FaderText},
        {"SpinBar",
         [](TForm* f) {
             auto* b = Place<TGXHBar>(f, 120, 17);
             b->SetValue(40);
             return b;
         },
         nullptr},
        {"SpinBarMidZone",
         [](TForm* f) {
             auto* b = Place<TGXHBar>(f, 120, 17);
             b->SetStyle(stMidZoneDraw);
             b->SetValue(70);
             return b;
         },
         nullptr},
        {"Spin", [](TForm* f) { return Place<TGSpin>(f, 0, 0); }, nullptr},
        {"Gauge",
         [](TForm* f) {
             auto* g = Place<TCGauge>(f, 100, 20);
             g->SetProgress(42);
             return g;
         },
         [](TControl* c, bool text) { static_cast<TCGauge*>(c)->SetShowText(text); }},
        {"SpinButton", [](TForm* f) { return Place<TCSpinButton>(f, 20, 25); }, nullptr},
    };
    return cases;
}

TBitmap Compose(TControl* c, double ratio) {
    TBitmap picture;
    if (auto* custom = dynamic_cast<TCustomControl*>(c))
        custom->PaintTo(picture, ratio);
    else
        static_cast<TGraphicControl*>(c)->PaintTo(picture, ratio);
    return picture;
}

// The cells where the control's text shows at ratio 1, and two pixels round them: scaled glyphs may
// overhang, and a small font's advances, rounded to whole pixels at each size, add up to a run a
// pixel longer or shorter.
std::vector<bool> TextCells(const TBitmap& with, const TBitmap& without) {
    const int w = with.Width(), h = with.Height();
    std::vector<bool> cells(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (with.Canvas()->Pixels(x, y) != without.Canvas()->Pixels(x, y))
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
                            cells[std::size_t(y + dy) * w + x + dx] = true;
    return cells;
}

class ControlAtRatio : public ::testing::TestWithParam<Case> {
protected:
    ControlAtRatio() {
        UseClassicSystemColors();
        form->SetClientWidth(200);
        form->SetClientHeight(140);
        form->SetVisible(true);
        control = GetParam().Make(form.get());
    }
    ~ControlAtRatio() override { UseClassicSystemColors(); }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TControl* control = nullptr;
};

// Without text, every line, bevel, frame, arrow, mark and fill at whole and fractional ratios is the
// ratio-1 picture with each pixel made a block.
TEST_P(ControlAtRatio, WithoutTextIsTheRatioOnePictureInBlocks) {
    if (GetParam().Text)
        GetParam().Text(control, false);
    const TBitmap one = Compose(control, 1);
    for (double ratio : {2.0, 3.0, 1.5, 1.25, 1.75})
        EXPECT_TRUE(IsBlocksOf(Compose(control, ratio), one)) << ratio;
}

// With text: outside it the picture at 2 is the ratio-1 one in blocks; its text cells are drawn at
// device resolution, not enlarged; at 1.5 the picture holds only the colours of the ratio-1 one.
class ControlTextAtRatio : public ControlAtRatio {};

TEST_P(ControlTextAtRatio, IsSharpAndEverythingElseIsTheRatioOnePicture) {
    GetParam().Text(control, false);
    const TBitmap plain = Compose(control, 1);
    GetParam().Text(control, true);
    const TBitmap one = Compose(control, 1), two = Compose(control, 2), oneHalf = Compose(control, 1.5);
    const std::vector<bool> cells = TextCells(one, plain);
    auto text = [&](int x, int y) { return bool(cells[std::size_t(y) * one.Width() + x]); };
    ASSERT_TRUE(std::count(cells.begin(), cells.end(), true) > 0) << "the text shows nowhere";
    EXPECT_TRUE(IsBlocksOf(two, one, text));
    EXPECT_TRUE(HasMixedBlock(two, text));
    const std::set<TColor> own = DeviceColours(one);
    for (TColor c : DeviceColours(oneHalf))
        EXPECT_TRUE(own.count(c)) << "0x" << std::hex << c << " is none of the control's colours";
}

std::vector<Case> WithText() {
    std::vector<Case> cases;
    for (const Case& c : Cases())
        if (c.Text)
            cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlAtRatio, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Name); });
INSTANTIATE_TEST_SUITE_P(Controls, ControlTextAtRatio, ::testing::ValuesIn(WithText()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Raised labels (Font3D) have the flat labels' letters at every ratio, wherever a label lands on the
// device grid (two widths put the right-hand label on either parity): the light copy only shows beside
// and below them, and no column or row of a letter is lost or doubled.
TEST(FaderLabelsAtRatio, RaisedLettersAreTheFlatOnes) {
    UseClassicSystemColors();
    TForm form(nullptr);
    form.SetVisible(true);
    for (int width : {150, 151}) {
        auto* fader = Place<TGFader>(&form, width, 50);
        fader->SetLabelMin("-12 dB");
        fader->SetLabelMax("+12 dB");
        const TColor ink = ColorToRGB(fader->LabelsFont()->Color());
        for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            fader->SetFont3D(false);
            const TBitmap flat = Compose(fader, ratio);
            fader->SetFont3D(true);
            const TBitmap raised = Compose(fader, ratio);
            int letters = 0, differing = 0;
            for (int y = 0; y < flat.DeviceHeight(); ++y)
                for (int x = 0; x < flat.DeviceWidth(); ++x) {
                    const bool a = flat.DevicePixel(x, y) == ink, b = raised.DevicePixel(x, y) == ink;
                    letters += a;
                    differing += a != b;
                }
            EXPECT_GT(letters, 0) << width << " at " << ratio;
            EXPECT_EQ(differing, 0) << "of " << letters << " letter pixels, width " << width << " at " << ratio;
        }
        delete fader;
    }
}

// A fader that counts what it hears of a changed look.
class CountingFader : public TGFader {
public:
    using TGFader::TGFader;
    int LookChanges = 0;

protected:
    void Dispatch(TMessage& message) override {
        if (message.Msg == CM_LOOKCHANGED)
            ++LookChanges;
        TGFader::Dispatch(message);
    }
};

// A move to a screen of another ratio rebuilds the pictures once; paints at the same ratio reuse them.
TEST(PixelRatioChange, RebuildsThePicturesOnceAndShowsTheNewRatio) {
    UseClassicSystemColors();
    TForm form(nullptr);
    form.SetVisible(true);
    auto* fader = new CountingFader(&form);
    fader->SetParent(&form);
    fader->SetBounds(0, 0, 150, 50);
    fader->SetLabels(false);
    const TBitmap one = Compose(fader, 1);
    Compose(fader, 1);
    EXPECT_EQ(fader->LookChanges, 0);
    const TBitmap two = Compose(fader, 2);
    Compose(fader, 2);
    Compose(fader, 2);
    EXPECT_EQ(fader->LookChanges, 1);
    EXPECT_TRUE(IsBlocksOf(two, one));
    EXPECT_TRUE(IsBlocksOf(Compose(fader, 1), one));
    EXPECT_EQ(fader->LookChanges, 2);

    // Qt telling the widget it is on another screen: the change is heard before the paint, once.
    Compose(fader, 2);
    EXPECT_EQ(fader->LookChanges, 3);
    QEvent moved(QEvent::ScreenChangeInternal); // the screen the offscreen platform has is at ratio 1
    QCoreApplication::sendEvent(fader->Widget(), &moved);
    EXPECT_EQ(fader->LookChanges, 4);
    EXPECT_TRUE(IsBlocksOf(Compose(fader, 1), one));
    EXPECT_EQ(fader->LookChanges, 4);
}

// The desktop switching to a dark palette while the program runs: the system colours follow, every
// owner-drawn control drops what it kept and shows the new face, and the captions stay readable.
class DesktopPalette : public ::testing::Test {
protected:
    DesktopPalette() {
        UseDesktopSystemColors();
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        form->SetVisible(true);
        fader = Place<TGFader>(form.get(), 150, 50);
        button = Place<TClassic>(form.get(), 80, 26);
        button->SetTop(70);
        button->SetCaption("Go");
        bar = Place<TGXHBar>(form.get(), 120, 17);
        bar->SetTop(110);
    }
    ~DesktopPalette() override {
        QApplication::setPalette(light);
        UseClassicSystemColors();
    }
    static QPalette Dark() {
        QPalette p;
        for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
            p.setColor(role, QColor(45, 45, 48));
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(role, QColor(230, 230, 230));
        return p;
    }
    static double Luminance(TColor c) {
        auto ch = [](int v) {
            const double x = v / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * ch(GetRValue(c)) + 0.7152 * ch(GetGValue(c)) + 0.0722 * ch(GetBValue(c));
    }
    // The contrast of the picture's colour farthest from the face against the face, inside area.
    static double Contrast(const TBitmap& picture, const TRect& area, TColor face) {
        double best = 1;
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x) {
                const double a = Luminance(picture.Canvas()->Pixels(x, y)), b = Luminance(face);
                best = std::max(best, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
            }
        return best;
    }

    QPalette light = QApplication::palette();
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TGFader* fader;
    TClassic* button;
    TGXHBar* bar;
};

TEST_F(DesktopPalette, ADarkPaletteDropsThePicturesKeptAndCaptionsStayReadable) {
    const TColor lightFace = ColorToRGB(clBtnFace);
    EXPECT_EQ(Compose(fader, 1).Canvas()->Pixels(1, 1), lightFace);
    EXPECT_EQ(Compose(button, 1).Canvas()->Pixels(10, 13), lightFace);
    EXPECT_TRUE(DeviceColours(Compose(bar, 1)).count(lightFace));

    QApplication::setPalette(Dark());
    const TColor dark = RGB(45, 45, 48);
    EXPECT_EQ(ColorToRGB(clBtnFace), dark);
    EXPECT_EQ(ColorToRGB(clBtnText), RGB(230, 230, 230));
    const TBitmap f = Compose(fader, 1), b = Compose(button, 1);
    EXPECT_EQ(f.Canvas()->Pixels(1, 1), dark);
    EXPECT_EQ(b.Canvas()->Pixels(10, 13), dark);
    EXPECT_TRUE(DeviceColours(Compose(bar, 1)).count(dark));
    EXPECT_FALSE(DeviceColours(Compose(bar, 1)).count(lightFace));
    // The navy labels, and the caption in the desktop's text colour.
    EXPECT_GE(Contrast(f, Rect(0, 0, 150, 12), dark), 3);
    EXPECT_GE(Contrast(b, Rect(20, 5, 60, 21), dark), 3);

    QApplication::setPalette(light);
    EXPECT_EQ(Compose(fader, 1).Canvas()->Pixels(1, 1), lightFace);
}

// Tests and programs that fill the table themselves keep their colours; the controls still repaint.
TEST_F(DesktopPalette, AFixedTableStaysFixed) {
    UseClassicSystemColors();
    QApplication::setPalette(Dark());
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(192, 192, 192));
    EXPECT_EQ(Compose(fader, 1).Canvas()->Pixels(1, 1), RGB(192, 192, 192));
}

} // namespace
