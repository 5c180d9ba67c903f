#include "demo/FaderDemo.h"

#include <functional>
#include <string>

#include "controls/Gfader.h"
#include "platform/forms/StdCtrls.h"

namespace {

constexpr int ValueWidth = 34; // the label that shows a fader's value

// A fader set up by `setup`, its value shown in a label: beside it when horizontal, under it when
// vertical. Its size across the travel is the one its content needs.
TGFader* AddFader(TGroupBox* box, TFaderKind kind, TMarkType type, int left, int top, int length,
                  const std::function<void(TGFader*)>& setup) {
    auto* fader = new TGFader(box);
    fader->SetParent(box);
    fader->SetFaderKind(kind);
    fader->SetMarkType(type);
    setup(fader);
    auto* shown = new TLabel(box);
    shown->SetParent(box);
    if (kind == fkHorizontal) {
        fader->SetBounds(left, top, length, fader->NeededHeight());
        shown->SetBounds(left + length + 4, top + fader->Height() - 18, ValueWidth, 16);
    } else {
        fader->SetBounds(left, top, fader->NeededWidth(), length);
        shown->SetBounds(left + 8, top + length + 2, ValueWidth, 16);
    }
    shown->SetCaption(std::to_string(fader->Value()));
    fader->OnChange = [fader, shown](TObject*) { shown->SetCaption(std::to_string(fader->Value())); };
    return fader;
}

} // namespace

TGroupBox* AddFaderDemo(TWinControl* parent, int left, int top, int width, int height) {
    auto* box = new TGroupBox(parent);
    box->SetParent(parent);
    box->SetBounds(left, top, width, height);
    box->SetCaption("Faders: drag, click beside the head, keys; double-click resets");

    constexpr int VerticalWidth = 58;
    const int length = width - 2 * VerticalWidth - ValueWidth - 24;
    int y = 22;
    y += 4 + AddFader(box, fkHorizontal, mtMarks, 10, y, length, [](TGFader* f) { f->SetValue(30); })->Height();
    y += 4 + AddFader(box, fkHorizontal, mtRamp, 10, y, length, [](TGFader* f) {
                 f->SetPushMode(pmMark); // a held head shows a mark
                 f->SetValue(75);
             })->Height();
    // The head's band along the top, the bars below it.
    y += 4 + AddFader(box, fkHorizontal, mtStepRamp, 10, y, length, [](TGFader* f) {
                 f->SetFaderPlace(true);
                 f->SetRampColor(clGreen);
                 f->SetValue(60);
             })->Height();
    y += 4 + AddFader(box, fkHorizontal, mtNone, 10, y, length, [](TGFader* f) {
                 f->SetFaderSize(fsSmallest);
                 f->SetDarkBorder(dbAlways);
                 f->SetLabelMin("-12 dB");
                 f->SetLabelMax("+12 dB");
                 f->SetMin(-12);
                 f->SetMax(12);
                 f->SetMidValue(0);
                 f->SetLargeChange(3);
                 f->SetValue(0);
             })->Height();
    // A balance: the head along the top, the accents every ten of a hundred marks next to it.
    y += 4 + AddFader(box, fkHorizontal, mtMarks, 10, y, length, [](TGFader* f) {
                 f->SetFaderSize(fsBigSize);
                 f->SetFaderPlace(true);
                 f->SetMarksReverse(true);
                 f->SetNumMarks(20);
                 f->SetMarkAccent(10);
                 f->SetLabelMin("Left");
                 f->SetLabelMax("Right");
                 f->SetMin(-50);
                 f->SetMax(50);
                 f->SetMidValue(0);
                 f->SetValue(-20);
             })->Height();
    // Growing toward the Min end; square head, flat while held, dark while focused; flat labels.
    AddFader(box, fkHorizontal, mtRamp, 10, y, length, [](TGFader* f) {
        f->SetRampReverse(true);
        f->SetRampColor(clTeal);
        f->SetHeadRounded(false);
        f->SetPushMode(pmPress);
        f->SetDarkBorder(dbFocused);
        f->SetFont3D(false);
        f->SetValue(20);
    });

    const int right = width - 2 * VerticalWidth - 4, tall = height - 22 - 24;
    AddFader(box, fkVertical, mtMarks, right, 22, tall, [](TGFader* f) {
        f->SetFaderSize(fsBigSize);
        f->SetValue(80);
    });
    AddFader(box, fkVertical, mtRamp, right + VerticalWidth, 22, tall, [](TGFader* f) {
        f->SetFaderPlace(true);
        f->SetRampColor(clMaroon);
        f->SetValue(40);
    });
    return box;
}
