// What a change of the fader's Value costs against a paint that rebuilds its three kept images (base
// layer, head, composed picture): the value change copies the kept base, lays the kept head on it and
// copies the result to the screen; the full paint first draws the face, the scale, the groove, the
// labels and the head. The baseline is the step every paint ends with anyway: one copy of a picture
// the size of the fader. Each case runs at pixel ratio 1 and at 2 (a screen at 200 %, where every
// picture holds four times the pixels). Runs as the other paint benchmarks do (PaintBench.h).

#include <cstdio>
#include <string>
#include <vector>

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

// One fader and its pictures at one pixel ratio.
struct AtRatio {
    explicit AtRatio(double ratio) : Ratio(ratio) {
        fader.SetBounds(0, 0, FaderWidth, 40); // the height follows the content
        picture.SetSize(fader.Width(), fader.Height(), ratio);
        screen.SetSize(fader.Width(), fader.Height(), ratio);
        // The platform's paint sizes the control's surface at the ratio; the first paints also load
        // fonts, none of which belongs to a paint.
        TBitmap shown;
        fader.PaintTo(shown, ratio);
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
    std::string Suffix() const { return "@" + std::to_string(int(Ratio)) + "x"; }
    void AddCases(std::vector<paintbench::Case>& cases) {
        cases.push_back({"copy" + Suffix(), [this] { screen.Canvas()->Draw(0, 0, picture); }});
        cases.push_back({"fader-value" + Suffix(), [this] { MoveHead(); }});
        cases.push_back({"fader-rebuild" + Suffix(), [this] { RebuildAll(); }});
    }
    void Summary(const paintbench::Times& times) {
        using paintbench::At;
        const double copy = At(times, "copy" + Suffix()), value = At(times, "fader-value" + Suffix()),
                     rebuild = At(times, "fader-rebuild" + Suffix());
        std::printf("At pixel ratio %g:\n", Ratio);
        std::printf("%-18s %10.0f ns  one copy of a %dx%d picture (baseline)\n", ("copy" + Suffix()).c_str(), copy,
                    picture.DeviceWidth(), picture.DeviceHeight());
        std::printf("%-18s %10.0f ns  TGFader, a new Value and its paint\n", ("fader-value" + Suffix()).c_str(),
                    value);
        std::printf("%-18s %10.0f ns  TGFader, a paint rebuilding base, head and picture\n",
                    ("fader-rebuild" + Suffix()).c_str(), rebuild);
        if (copy > 0)
            std::printf("value / copy = %.1f, rebuild / copy = %.1f\n", value / copy, rebuild / copy);
        if (rebuild > 0)
            std::printf("value / rebuild = %.3f (target: at most 0.25)\n", value / rebuild);
    }

    double Ratio;
    PaintedFader fader{nullptr};
    TBitmap picture, screen;
};

} // namespace

int main(int argc, char** argv) {
    return paintbench::Main<paintbench::AtRatios<AtRatio>>(argc, argv);
}
