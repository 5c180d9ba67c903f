// What a spin bar's value change costs: the new value and its paint, the face coming from the kept
// picture, beside a paint that composes everything (what a new size leads to). Both styles of value, the
// lit bar and the needle. The baseline is the step every paint takes anyway: one copy of a picture the
// size of the bar. Each case runs at pixel ratio 1 and at 2 (a screen at 200 %). Run as described in
// PaintBench.h; spinbar_callgrind.sh runs it under callgrind.

#include <cstdio>
#include <string>
#include <vector>

#include "bench/PaintBench.h"
#include "controls/Gxhbar.h"

namespace {

// The paint a window's paint event runs, callable from here.
class PaintedBar : public TGXHBar {
public:
    using TGXHBar::Paint;
    using TGXHBar::TGXHBar;
};

constexpr int BarWidth = 200, BarHeight = 20;

// The two bars and their pictures at one pixel ratio.
struct AtRatio {
    explicit AtRatio(double ratio) : Ratio(ratio) {
        needle.SetStyle(stMidZone);
        for (PaintedBar* b : {&bar, &needle}) {
            b->SetBounds(0, 0, BarWidth, BarHeight);
            TBitmap shown;
            b->PaintTo(shown, ratio); // sizes the surface the platform paints on
            b->Paint();
        }
        picture.SetSize(BarWidth, BarHeight, ratio);
        screen.SetSize(BarWidth, BarHeight, ratio);
    }
    // Each run moves the value by a tenth of the range, back and forth, so every paint draws it anew.
    static void ChangeValue(PaintedBar& bar) {
        bar.SetValue(bar.Value() == 40 ? 50 : 40);
        bar.Paint();
    }
    static void Compose(PaintedBar& bar) {
        bar.Perform(WM_SIZE, 0, 0);
        bar.Paint();
    }
    std::string Suffix() const { return "@" + std::to_string(int(Ratio)) + "x"; }
    void AddCases(std::vector<paintbench::Case>& cases) {
        cases.push_back({"copy" + Suffix(), [this] { screen.Canvas()->Draw(0, 0, picture); }});
        cases.push_back({"bar-value" + Suffix(), [this] { ChangeValue(bar); }});
        cases.push_back({"bar-composing" + Suffix(), [this] { Compose(bar); }});
        cases.push_back({"needle-value" + Suffix(), [this] { ChangeValue(needle); }});
        cases.push_back({"needle-composing" + Suffix(), [this] { Compose(needle); }});
    }
    void Summary(const paintbench::Times& times) {
        using paintbench::At;
        const double copy = At(times, "copy" + Suffix());
        std::printf("At pixel ratio %g:\n", Ratio);
        std::printf("%-22s %10.0f ns  one copy of a %dx%d picture (baseline)\n", ("copy" + Suffix()).c_str(), copy,
                    picture.DeviceWidth(), picture.DeviceHeight());
        for (const char* style : {"bar", "needle"}) {
            const std::string name = style;
            const double value = At(times, name + "-value" + Suffix()),
                         composing = At(times, name + "-composing" + Suffix());
            std::printf("%-22s %10.0f ns  a value change and its paint from the kept face\n",
                        (name + "-value" + Suffix()).c_str(), value);
            std::printf("%-22s %10.0f ns  a paint composing everything\n", (name + "-composing" + Suffix()).c_str(),
                        composing);
            if (composing > 0 && copy > 0)
                std::printf("%s: value / composing = %.3f (target: at most 0.25), value / copy = %.1f\n",
                            style, value / composing, value / copy);
        }
    }

    double Ratio;
    PaintedBar bar{nullptr};
    PaintedBar needle{nullptr};
    TBitmap picture, screen;
};

} // namespace

int main(int argc, char** argv) {
    return paintbench::Main<paintbench::AtRatios<AtRatio>>(argc, argv);
}
