/*
 * Fills a group box with five spin buttons. AddSpin lays out one column of name, button and value
 * label and returns the button, on which AddSpinDemo then sets what makes that kind different.
 * From then on the OnChange handler keeps the value label current.
 */
#include "demo/SpinDemo.h"

#include <string>

#include "controls/Gspin.h"
#include "platform/forms/StdCtrls.h"

namespace {

constexpr int Column = 60; // the width each spin button takes with its labels

// One spin button with the name of its kind above it and its value beside it, in column `index`.
TGSpin* AddSpin(TGroupBox* box, int index, const char* kind, int min, int max, int value) {
    // The fifth column, index 4, starts at 10 + 4 * 60 = 250 and ends at 310, the width the main
    // form passes.
    const int left = 10 + index * Column;
    auto* name = new TLabel(box);
    name->SetParent(box);
    name->SetBounds(left, 20, Column - 4, 16);
    name->SetCaption(kind);

    auto* spin = new TGSpin(box);
    spin->SetParent(box);
    spin->SetBounds(left, 40, TGSpin::BodyWidth, TGSpin::BodyHeight);
    // The range goes in before the value, so that the value is set against it and not against the
    // range the button started with.
    spin->SetMin(min);
    spin->SetMax(max);
    spin->SetValue(value);
    name->SetFocusControl(spin);

    auto* shown = new TLabel(box);
    shown->SetParent(box);
    shown->SetBounds(left + TGSpin::BodyWidth + 5, 45, Column - TGSpin::BodyWidth - 8, 16);
    // Shows the argument rather than the button's Value, so pass a value the button takes
    // unchanged.
    shown->SetCaption(std::to_string(value));
    spin->OnChange = [spin, shown](TObject*) { shown->SetCaption(std::to_string(spin->Value())); };
    return spin;
}

} // namespace

TGroupBox* AddSpinDemo(TWinControl* parent, int left, int top, int width) {
    auto* box = new TGroupBox(parent);
    box->SetParent(parent);
    box->SetBounds(left, top, width, 76);
    box->SetCaption("Spin buttons: left button by 1, right button and Page keys by 10");

    AddSpin(box, 0, "Plain", 0, 100, 0);
    TGSpin* paging = AddSpin(box, 1, "Paging", 0, 1000, 500);
    paging->SetLargeChanges(true);
    paging->SetLargeChange(10);
    TGSpin* limits = AddSpin(box, 2, "Limits", -5, 5, 5);
    limits->SetAutoDisable(true);
    TGSpin* around = AddSpin(box, 3, "Green", 0, 9, 9);
    around->SetLimited(false);
    around->SetColorOff(clGreen);
    around->SetColorOn(clLime);
    TGSpin* off = AddSpin(box, 4, "Off", 0, 100, 42);
    off->SetEnabled(false);
    return box;
}
