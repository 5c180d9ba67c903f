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
#include <memory>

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
    PaintedClassic button{nullptr};
    PaintedLabel label{nullptr};
    TBitmap picture, screen;
};

Controls* Subjects = nullptr;

void BM_Copy(benchmark::State& state) {
    for (auto _ : state)
        Subjects->screen.Canvas()->Draw(0, 0, Subjects->picture);
}
BENCHMARK(BM_Copy);

void BM_ClassicCached(benchmark::State& state) {
    for (auto _ : state)
        Subjects->button.Paint();
}
BENCHMARK(BM_ClassicCached);

void BM_ClassicComposing(benchmark::State& state) {
    for (auto _ : state)
        Subjects->ComposeButton();
}
BENCHMARK(BM_ClassicComposing);

void BM_Label3D(benchmark::State& state) {
    for (auto _ : state)
        Subjects->label.Paint();
}
BENCHMARK(BM_Label3D);

void PrintSummary(const std::map<std::string, double>& times) {
    auto at = [&](const char* name) { return paintbench::At(times, name); };
    const double copy = at("BM_Copy"), cached = at("BM_ClassicCached"), composing = at("BM_ClassicComposing"),
                 label = at("BM_Label3D");
    std::printf("\nCPU time per paint (the median when repeated):\n");
    std::printf("%-18s %10.0f ns  one copy of a %dx%d picture (baseline)\n", "Copy", copy, ButtonWidth,
                ButtonHeight);
    std::printf("%-18s %10.0f ns  TClassic, plain, from the cache\n", "ClassicCached", cached);
    std::printf("%-18s %10.0f ns  TClassic, plain, composed anew\n", "ClassicComposing", composing);
    std::printf("%-18s %10.0f ns  TLabel3D, %dx%d\n", "Label3D", label, LabelWidth, LabelHeight);
    if (copy > 0)
        std::printf("cached / copy = %.1f, composing / copy = %.1f, label / copy = %.1f\n", cached / copy,
                    composing / copy, label / copy);
    if (composing > 0)
        std::printf("cached / composing = %.3f (target: at most 0.25)\n", cached / composing);
}

} // namespace

int main(int argc, char** argv) {
    return paintbench::Main(argc, argv,
                            {[] {
                                 auto controls = std::make_shared<Controls>();
                                 Subjects = controls.get();
                                 return std::shared_ptr<void>(controls);
                             },
                             [] {
                                 return std::vector<paintbench::Case>{
                                     {"copy", [] { Subjects->screen.Canvas()->Draw(0, 0, Subjects->picture); }},
                                     {"classic-cached", [] { Subjects->button.Paint(); }},
                                     {"classic-composing", [] { Subjects->ComposeButton(); }},
                                     {"label3d", [] { Subjects->label.Paint(); }},
                                 };
                             },
                             PrintSummary});
}
