// What a change of the fader's Value costs against a paint that rebuilds its three kept images (base
// layer, head, composed picture): the value change copies the kept base, lays the kept head on it and
// copies the result to the screen; the full paint first draws the face, the scale, the groove, the
// labels and the head. The baseline is the step every paint ends with anyway: one copy of a picture
// the size of the fader. Runs as the other paint benchmarks do (PaintBench.h).

#include <cstdio>

#include "bench/PaintBench.h"
#include "controls/Gfader.h"

namespace {

// The paint a window's paint event runs, callable from here.
class PaintedFader : public TGFader {
public:
    using TGFader::Paint;
    using TGFader::TGFader;
};

constexpr int FaderWidth = 200;

struct Subjects {
    Subjects() {
        fader.SetBounds(0, 0, FaderWidth, 40); // the height follows the content
        picture.SetSize(fader.Width(), fader.Height());
        screen.SetSize(fader.Width(), fader.Height());
        // The platform's paint sizes the control's surface; the first paints also load fonts, none of
        // which belongs to a paint.
        TBitmap shown;
        fader.PaintTo(shown);
        MoveHead();
        RebuildAll();
    }
    // A new Value and the paint that shows it.
    void MoveHead() {
        fader.SetValue(fader.Value() == 30 ? 70 : 30);
        fader.Paint();
    }
    // A size message (the base layer) and a new look of the head (the head) make the paint rebuild
    // all three images.
    void RebuildAll() {
        fader.Perform(WM_SIZE, 0, 0);
        fader.SetHeadRounded(!fader.HeadRounded());
        fader.Paint();
    }
    std::vector<paintbench::Case> Cases() {
        return {
            {"copy", [this] { screen.Canvas()->Draw(0, 0, picture); }},
            {"fader-value", [this] { MoveHead(); }},
            {"fader-rebuild", [this] { RebuildAll(); }},
        };
    }
    void Summary(const paintbench::Times& times) {
        using paintbench::At;
        const double copy = At(times, "copy"), value = At(times, "fader-value"),
                     rebuild = At(times, "fader-rebuild");
        std::printf("%-14s %10.0f ns  one copy of a %dx%d picture (baseline)\n", "copy", copy, FaderWidth,
                    fader.Height());
        std::printf("%-14s %10.0f ns  TGFader, a new Value and its paint\n", "fader-value", value);
        std::printf("%-14s %10.0f ns  TGFader, a paint rebuilding base, head and picture\n", "fader-rebuild",
                    rebuild);
        if (copy > 0)
            std::printf("value / copy = %.1f, rebuild / copy = %.1f\n", value / copy, rebuild / copy);
        if (rebuild > 0)
            std::printf("value / rebuild = %.3f (target: at most 0.25)\n", value / rebuild);
    }

    PaintedFader fader{nullptr};
    TBitmap picture, screen;
};

} // namespace

int main(int argc, char** argv) {
    return paintbench::Main<Subjects>(argc, argv);
}
