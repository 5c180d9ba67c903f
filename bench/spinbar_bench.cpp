// What a spin bar's value change costs: the new value and its paint, the face coming from the kept
// picture, beside a paint that composes everything (what a new size leads to). Both styles of value, the
// lit bar and the needle. The baseline is the step every paint takes anyway: one copy of a picture the
// size of the bar. Run as described in PaintBench.h; spinbar_callgrind.sh runs it under callgrind.

#include <cstdio>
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

struct SpinBars {
    SpinBars() {
        needle.SetStyle(stMidZone);
        for (PaintedBar* b : {&bar, &needle}) {
            b->SetBounds(0, 0, BarWidth, BarHeight);
            TBitmap shown;
            b->PaintTo(shown); // sizes the surface the platform paints on
            b->Paint();
        }
        picture.SetSize(BarWidth, BarHeight);
        screen.SetSize(BarWidth, BarHeight);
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
    std::vector<paintbench::Case> Cases() {
        return {
            {"copy", [this] { screen.Canvas()->Draw(0, 0, picture); }},
            {"bar-value", [this] { ChangeValue(bar); }},
            {"bar-composing", [this] { Compose(bar); }},
            {"needle-value", [this] { ChangeValue(needle); }},
            {"needle-composing", [this] { Compose(needle); }},
        };
    }
    void Summary(const paintbench::Times& times) {
        using paintbench::At;
        const double copy = At(times, "copy");
        std::printf("%-18s %10.0f ns  one copy of a %dx%d picture (baseline)\n", "copy", copy, BarWidth,
                    BarHeight);
        for (const char* style : {"bar", "needle"}) {
            const std::string name = style;
            const double value = At(times, name + "-value"), composing = At(times, name + "-composing");
            std::printf("%-18s %10.0f ns  a value change and its paint from the kept face\n",
                        (name + "-value").c_str(), value);
            std::printf("%-18s %10.0f ns  a paint composing everything\n", (name + "-composing").c_str(),
                        composing);
            if (composing > 0 && copy > 0)
                std::printf("%s: value / composing = %.3f (target: at most 0.25), value / copy = %.1f\n",
                            style, value / composing, value / copy);
        }
    }

    PaintedBar bar{nullptr};
    PaintedBar needle{nullptr};
    TBitmap picture, screen;
};

} // namespace

int main(int argc, char** argv) {
    return paintbench::Main<SpinBars>(argc, argv);
}
