// What a change of the fader's Value costs against a paint that rebuilds its three kept images (base
// layer, head, composed picture): the value change copies the kept base, lays the kept head on it and
// copies the result to the screen; the full paint first draws the face, the scale, the groove, the
// labels and the head. The baseline is the step every paint ends with anyway: one copy of a picture
// the size of the fader.
//
// Runs as the other paint benchmarks do (PaintBench.h): Google Benchmark by default, --callgrind for
// fader_callgrind.sh. Qt's offscreen platform, no display needed.

#include <cstdio>
#include <memory>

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

struct Subject {
    Subject() {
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
    // A size message (the base layer) and a new head look (the head) make the paint rebuild all three.
    void RebuildAll() {
        fader.Perform(WM_SIZE, 0, 0);
        fader.SetHeadRounded(!fader.HeadRounded());
        fader.Paint();
    }
    PaintedFader fader{nullptr};
    TBitmap picture, screen;
};

Subject* Fader = nullptr;

void BM_Copy(benchmark::State& state) {
    for (auto _ : state)
        Fader->screen.Canvas()->Draw(0, 0, Fader->picture);
}
BENCHMARK(BM_Copy);

void BM_FaderValue(benchmark::State& state) {
    for (auto _ : state)
        Fader->MoveHead();
}
BENCHMARK(BM_FaderValue);

void BM_FaderRebuild(benchmark::State& state) {
    for (auto _ : state)
        Fader->RebuildAll();
}
BENCHMARK(BM_FaderRebuild);

void PrintSummary(const std::map<std::string, double>& times) {
    const double copy = paintbench::At(times, "BM_Copy"), value = paintbench::At(times, "BM_FaderValue"),
                 rebuild = paintbench::At(times, "BM_FaderRebuild");
    const int h = Fader->fader.Height();
    std::printf("\nCPU time per paint (the median when repeated):\n");
    std::printf("%-14s %10.0f ns  one copy of a %dx%d picture (baseline)\n", "Copy", copy, FaderWidth, h);
    std::printf("%-14s %10.0f ns  TGFader, a new Value and its paint\n", "FaderValue", value);
    std::printf("%-14s %10.0f ns  TGFader, a paint rebuilding base, head and picture\n", "FaderRebuild", rebuild);
    if (copy > 0)
        std::printf("value / copy = %.1f, rebuild / copy = %.1f\n", value / copy, rebuild / copy);
    if (rebuild > 0)
        std::printf("value / rebuild = %.3f (target: at most 0.25)\n", value / rebuild);
}

} // namespace

int main(int argc, char** argv) {
    return paintbench::Main(argc, argv,
                            {[] {
                                 auto subject = std::make_shared<Subject>();
                                 Fader = subject.get();
                                 return std::shared_ptr<void>(subject);
                             },
                             [] {
                                 return std::vector<paintbench::Case>{
                                     {"copy", [] { Fader->screen.Canvas()->Draw(0, 0, Fader->picture); }},
                                     {"fader-value", [] { Fader->MoveHead(); }},
                                     {"fader-rebuild", [] { Fader->RebuildAll(); }},
                                 };
                             },
                             PrintSummary});
}
