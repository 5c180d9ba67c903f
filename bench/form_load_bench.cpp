// Loading and showing a form from text, beside Qt's own loader in the same run: a form file of 1,000
// components (the five controls and labels, in nested panels) against a .ui file of 1,000 comparable
// widgets that QUiLoader loads (push buttons, sliders, scroll bars, spin boxes, labels, in nested
// frames); and the same form of 10,000 components, to see how loading grows.
//
//   bench_form_load       Google Benchmark, CPU time; prints the ratios and their targets
//   bench_form_load --snapshot FILE.png
//                         loads and shows the 1,000 components once and writes what the first paint
//                         left in the window, so that pictures before and after a change of the paint
//                         can be compared
//
// Each run makes the form, loads it, shows it and lets the event loop paint it; taking it down again is
// outside the time on both sides. Runs on Qt's offscreen platform, so it needs no display.

#include <QApplication>
#include <QBackingStore>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QUiLoader>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

#include "KeepingReporter.h"
#include "gallery/Palette.h"
#include "platform/forms/Application.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormFiles.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Registry.h"
#include "platform/forms/StdCtrls.h"

namespace {

// The form is made of groups of twenty: a panel holding a panel, each with nine controls.
constexpr int GroupSize = 20, PerPanel = 9, GroupsPerRow = 10;

std::string Bounds(const std::string& indent, int left, int top, int width, int height) {
    return indent + "Left = " + std::to_string(left) + "\n" + indent + "Top = " + std::to_string(top) + "\n" +
           indent + "Width = " + std::to_string(width) + "\n" + indent + "Height = " + std::to_string(height) + "\n";
}

// Nine controls of a panel: each of the five controls and four labels.
std::string Controls(const std::string& indent, const std::string& prefix) {
    static const char* const classes[PerPanel] = {"TLabel3D", "TClassic", "TGFader", "TGXHBar", "TGSpin",
                                                  "TLabel",   "TLabel",   "TLabel",  "TLabel"};
    std::string text;
    for (int k = 0; k < PerPanel; ++k) {
        text += indent + "object " + prefix + "_" + std::to_string(k) + ": " + classes[k] + "\n";
        text += Bounds(indent + "  ", 4, 4 + k * 27, 140, 24);
        if (k == 0 || k == 1 || k >= 5)
            text += indent + "  Caption = 'Item " + std::to_string(k) + "'\n";
        text += indent + "end\n";
    }
    return text;
}

std::string FormFileText(int components) {
    std::string text = "object Form1: TForm\n  ClientWidth = 3100\n  ClientHeight = 2600\n";
    for (int g = 0; g < components / GroupSize; ++g) {
        const std::string n = std::to_string(g);
        text += "  object Outer" + n + ": TPanel\n" +
                Bounds("    ", g % GroupsPerRow * 310, g / GroupsPerRow * 260, 300, 250);
        text += "    object Inner" + n + ": TPanel\n" + Bounds("      ", 150, 0, 150, 250);
        text += Controls("      ", "I" + n) + "    end\n" + Controls("    ", "O" + n) + "  end\n";
    }
    return text + "end\n";
}

std::string UiGeometry(int x, int y, int width, int height) {
    return "<property name=\"geometry\"><rect><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) +
           "</y><width>" + std::to_string(width) + "</width><height>" + std::to_string(height) +
           "</height></rect></property>";
}

std::string UiControls(const std::string& prefix) {
    static const char* const classes[PerPanel] = {"QLabel",    "QPushButton", "QSlider", "QScrollBar", "QSpinBox",
                                                  "QLabel",    "QLabel",      "QLabel",  "QLabel"};
    std::string text;
    for (int k = 0; k < PerPanel; ++k) {
        const std::string cls = classes[k];
        text += "<widget class=\"" + cls + "\" name=\"" + prefix + "_" + std::to_string(k) + "\">" +
                UiGeometry(4, 4 + k * 27, 140, 24);
        if (cls == "QLabel" || cls == "QPushButton")
            text += "<property name=\"text\"><string>Item " + std::to_string(k) + "</string></property>";
        if (cls == "QSlider" || cls == "QScrollBar")
            text += "<property name=\"orientation\"><enum>Qt::Horizontal</enum></property>";
        text += "</widget>";
    }
    return text;
}

std::string UiText(int widgets) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ui version=\"4.0\"><class>Form1</class>"
                       "<widget class=\"QWidget\" name=\"Form1\">" +
                       UiGeometry(0, 0, 3100, 2600);
    const std::string panel = "<property name=\"frameShape\"><enum>QFrame::Panel</enum></property>"
                              "<property name=\"frameShadow\"><enum>QFrame::Raised</enum></property>";
    for (int g = 0; g < widgets / GroupSize; ++g) {
        const std::string n = std::to_string(g);
        text += "<widget class=\"QFrame\" name=\"Outer" + n + "\">" +
                UiGeometry(g % GroupsPerRow * 310, g / GroupsPerRow * 260, 300, 250) + panel;
        text += "<widget class=\"QFrame\" name=\"Inner" + n + "\">" + UiGeometry(150, 0, 150, 250) + panel +
                UiControls("I" + n) + "</widget>" + UiControls("O" + n) + "</widget>";
    }
    return text + "</widget><resources/><connections/></ui>";
}

void LoadForm(benchmark::State& state, int components, bool show = true) {
    const std::string text = FormFileText(components);
    for (auto _ : state) {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetName("Form1");
        form->AfterConstruction();
        LoadComponentText(text, form.get(), "bench.dfm");
        if (show) {
            form->Show();
            QApplication::processEvents();
        }
        state.PauseTiming();
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void LoadUi(benchmark::State& state, int widgets, bool show = true) {
    const QByteArray text = QByteArray::fromStdString(UiText(widgets));
    QUiLoader loader;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        std::unique_ptr<QWidget> form(loader.load(&buffer));
        if (!form) {
            state.SkipWithError("QUiLoader refused the .ui text");
            return;
        }
        if (show) {
            form->show();
            QApplication::processEvents();
        }
        state.PauseTiming();
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void Form1000(benchmark::State& state) { LoadForm(state, 1000); }
void Ui1000(benchmark::State& state) { LoadUi(state, 1000); }
void Form10000(benchmark::State& state) { LoadForm(state, 10000); }
BENCHMARK(Form1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Ui1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Form10000)->Unit(benchmark::kMillisecond);
// For information: the loads alone, without showing.
void FormLoadOnly1000(benchmark::State& state) { LoadForm(state, 1000, false); }
void UiLoadOnly1000(benchmark::State& state) { LoadUi(state, 1000, false); }
BENCHMARK(FormLoadOnly1000)->Unit(benchmark::kMillisecond);
BENCHMARK(UiLoadOnly1000)->Unit(benchmark::kMillisecond);

// Panels and plain labels, which the gallery's palette does not offer, as a form file names them.
void RegisterPanelsAndLabels() {
    TPublished<TPanel> panel;
    panel.Bounds();
    panel.Caption();
    TPublished<TLabel> label;
    label.Bounds();
    label.Caption();
    RegisterClasses({ComponentClass<TPanel>("TPanel", panel), ComponentClass<TLabel>("TLabel", label)});
}

double At(const std::map<std::string, double>& times, const std::string& name) {
    const auto it = times.find(name);
    return it == times.end() ? 0.0 : it->second;
}

// What the first paint of the shown form left in the window's backing store (offscreen, an image),
// into a PNG file.
int Snapshot(const char* file) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName("Form1");
    form->AfterConstruction();
    LoadComponentText(FormFileText(1000), form.get(), "bench.dfm");
    form->Show();
    QApplication::processEvents();
    QBackingStore* store = form->Widget()->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) {
        std::fprintf(stderr, "the window's backing store is not an image\n");
        return 1;
    }
    if (!static_cast<QImage*>(device)->save(QString::fromLocal8Bit(file), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", file);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir runtimeDir;
    setenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit().constData(), 1);
    TApplication application(argc, argv);
    RegisterPalette();
    RegisterPanelsAndLabels();
    if (argc == 3 && std::string(argv[1]) == "--snapshot")
        return Snapshot(argv[2]);

    if (!InitializeBenchmarks(std::vector<char*>(argv, argv + argc)))
        return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double form = At(reporter.Times, "Form1000"), ui = At(reporter.Times, "Ui1000"),
                 large = At(reporter.Times, "Form10000");
    std::printf("\nCPU time per run (the median when repeated):\n");
    if (form > 0 && ui > 0)
        std::printf("form file / QUiLoader, 1,000 components = %.3f (target: at most 1.0)\n", form / ui);
    if (form > 0 && large > 0)
        std::printf("10,000 / 1,000 components = %.2f (target: under 10)\n", large / form);
    benchmark::Shutdown();
    return 0;
}
