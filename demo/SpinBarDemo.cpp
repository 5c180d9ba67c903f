#include "demo/SpinBarDemo.h"

#include <string>

#include "controls/Gxhbar.h"
#include "platform/forms/StdCtrls.h"

namespace {

constexpr int NameWidth = 70, ValueWidth = 40, Row = 28, BarHeight = 20;

// One spin bar in row `index`: the name of its look at the left, its value at the right.
TGXHBar* AddBar(TGroupBox* box, int index, const char* look, TGSpinStyle style, int min, int max, int value) {
    const int top = 22 + index * Row, barWidth = box->Width() - NameWidth - ValueWidth - 30;
    auto* name = new TLabel(box);
    name->SetParent(box);
    name->SetBounds(10, top + 3, NameWidth, 16);
    name->SetCaption(look);

    auto* bar = new TGXHBar(box);
    bar->SetParent(box);
    bar->SetBounds(10 + NameWidth + 5, top, barWidth, BarHeight);
    bar->SetStyle(style);
    bar->SetMin(min);
    bar->SetMax(max);
    bar->SetValue(value);
    name->SetFocusControl(bar);

    auto* shown = new TLabel(box);
    shown->SetParent(box);
    shown->SetBounds(box->Width() - ValueWidth - 10, top + 3, ValueWidth, 16);
    shown->SetCaption(std::to_string(bar->Value()));
    bar->OnChange = [bar, shown](TObject*) { shown->SetCaption(std::to_string(bar->Value())); };
    return bar;
}

} // namespace

TGroupBox* AddSpinBarDemo(TWinControl* parent, int left, int top, int width) {
    auto* box = new TGroupBox(parent);
    box->SetParent(parent);
    box->SetBounds(left, top, width, 30 + 4 * Row);
    box->SetCaption("Spin bars: arrows by 1, right button by 5, drag the track");

    AddBar(box, 0, "Normal", stNormal, 0, 100, 25);
    // The needle styles return to Mid on a double click on the track; the last lights its frame there.
    TGXHBar* needle = AddBar(box, 1, "Mid zone", stMidZone, -50, 50, -20);
    needle->SetMid(0);
    needle->SetReset(true);
    TGXHBar* lit = AddBar(box, 2, "Mid draw", stMidZoneDraw, 0, 100, 50);
    lit->SetReset(true);
    lit->SetColorMid(clRed);
    lit->SetColorOn(clYellow);
    TGXHBar* off = AddBar(box, 3, "Off", stNormal, 0, 100, 60);
    off->SetEnabled(false);
    return box;
}
