// What painting the owner-drawn controls costs: a TClassic in its plain state drawn from its cache
// beside the same picture composed anew, and a TLabel3D, which composes at every paint. The baseline is
// the step every paint ends with anyway: one copy of a picture the size of the control.
//
// Two ways to run it:
//   bench_controls                 Google Benchmark, CPU time, ratios against the baseline.
//   bench_controls --callgrind     each case run a fixed number of times between callgrind client
//                                  requests, for instruction counts that repeat exactly; see
//                                  controls_callgrind.sh, which runs it under valgrind.
//
// Runs on Qt's offscreen platform, so it needs no display.

#include <cstdio>
#include <vector>

#include "bench/PaintBench.h"
#include "controls/Classic.h"
#include "controls/Label3d.h"

namespace {

// The paint a window's paint event runs, callable from here.
class PaintedClassic : public TClassic {
public:
    using TClassic::Paint;
    using TClassic::TClassic;
};

class PaintedLabel : public TLabel3D {
public:
    using TLabel3D::Paint;
    using TLabel3D::TLabel3D;
};

constexpr int ButtonWidth = 75, ButtonHeight = 25, LabelWidth = 120, LabelHeight = 24;

struct Controls {
    Controls() {
        button.SetBounds(0, 0, ButtonWidth, ButtonHeight);
        button.SetCaption("&Go");
        label.SetBounds(0, 0, LabelWidth, LabelHeight);
        label.SetCaption("Engraved");
        picture.SetSize(ButtonWidth, ButtonHeight);
        screen.SetSize(ButtonWidth, ButtonHeight);
        // The platform's paint sizes each control's surface; the first paints also load fonts and fill
        // caches, none of which belongs to a paint.
        TBitmap shown;
        button.PaintTo(shown);
        label.PaintTo(shown);
        button.Paint();
        ComposeButton();
        label.Paint();
    }
    // The plain picture composed anew: what any change of the button's text, font, size or settings
    // leads to.
    void ComposeButton() {
        button.Perform(CM_TEXTCHANGED, 0, 0);
        button.Paint();
    }
    std::vector<paintbench::Case> Cases() {
        return {
            {"copy", [this] { screen.Canvas()->Draw(0, 0, picture); }},
            {"classic-cached", [this] { button.Paint(); }},
            {"classic-composing", [this] { ComposeButton(); }},
            {"label3d", [this] { label.Paint(); }},
        };
    }
    void Summary(const paintbench::Times& times) {
        using paintbench::At;
        const double copy = At(times, "copy"), cached = At(times, "classic-cached"),
                     composing = At(times, "classic-composing"), label3d = At(times, "label3d");
        std::printf("%-18s %10.0f ns  one copy of a %dx%d picture (baseline)\n", "copy", copy, ButtonWidth,
                    ButtonHeight);
        std::printf("%-18s %10.0f ns  TClassic, plain, from the cache\n", "classic-cached", cached);
        std::printf("%-18s %10.0f ns  TClassic, plain, composed anew\n", "classic-composing", composing);
        std::printf("%-18s %10.0f ns  TLabel3D, %dx%d\n", "label3d", label3d, LabelWidth, LabelHeight);
        if (copy > 0)
            std::printf("cached / copy = %.1f, composing / copy = %.1f, label / copy = %.1f\n", cached / copy,
                        composing / copy, label3d / copy);
        if (composing > 0)
            std::printf("cached / composing = %.3f (target: at most 0.25)\n", cached / composing);
    }

    PaintedClassic button{nullptr};
    PaintedLabel label{nullptr};
    TBitmap picture, screen;
};

} // namespace

int main(int argc, char** argv) {
    return paintbench::Main<Controls>(argc, argv);
}
