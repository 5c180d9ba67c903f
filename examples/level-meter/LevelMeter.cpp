/*
 * Paints a row of lamps, turns a left press into a level and offers the control to the gallery.
 * Setters store their value and invalidate, and Paint later derives every lamp from the stored
 * fields. Presses and a shrinking segment count both go through SetLevel, so clamping and OnChange
 * have one path.
 */
#include "LevelMeter.h"

#include <algorithm>

#include "platform/forms/Packages.h"
#include "platform/forms/Registry.h"

TLevelMeter::TLevelMeter(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(Left(), Top(), 121, 17);
}

void TLevelMeter::SetSegments(int value) {
    FSegments = std::clamp(value, 1, 64);
    // The new count must already be stored, because SetLevel clamps to it: going from 10 segments
    // to 5 at level 8 gives level 5 and raises OnChange.
    if (FLevel > FSegments)
        SetLevel(FSegments);
    Invalidate();
}

void TLevelMeter::SetLevel(int value) {
    value = std::clamp(value, 0, FSegments);
    // An unchanged level neither repaints nor raises OnChange, so a handler that sets the same
    // level again does not recurse.
    if (value == FLevel)
        return;
    FLevel = value;
    Invalidate();
    if (OnChange && !(ComponentState() & csLoading))
        OnChange(this);
}

void TLevelMeter::SetWarning(int value) {
    FWarning = value;
    Invalidate();
}

void TLevelMeter::SetColorOn(TColor value) {
    FColorOn = value;
    Invalidate();
}

void TLevelMeter::SetColorWarn(TColor value) {
    FColorWarn = value;
    Invalidate();
}

void TLevelMeter::SetColorOff(TColor value) {
    FColorOff = value;
    Invalidate();
}

TRect TLevelMeter::LampRect(int i) const {
    // Multiplying before dividing spreads the remainder over the row: at width 121 with 10
    // segments, lamp 0 spans 0 to 11 and lamp 1 starts at 12.
    return Rect(i * Width() / FSegments, 0, (i + 1) * Width() / FSegments - 1, Height());
}

void TLevelMeter::Paint() {
    TCanvas* canvas = Canvas();
    for (int i = 0; i < FSegments; ++i) {
        const TRect lamp = LampRect(i);
        // With level 9 and warning 7, lamps 0 to 6 take ColorOn, 7 and 8 ColorWarn, and 9
        // ColorOff.
        canvas->Brush()->SetColor(i >= FLevel ? FColorOff : i < FWarning ? FColorOn : FColorWarn);
        canvas->FillRect(lamp);
        canvas->Brush()->SetColor(clBlack);
        canvas->FrameRect(lamp);
    }
}

void TLevelMeter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // A width of zero would divide by zero. At width 121 with 10 segments, x = 50 gives 500 / 121
    // = 4, so level 5; a press never gives level 0.
    if (button == mbLeft && Width() > 0)
        SetLevel(std::clamp(x, 0, Width() - 1) * FSegments / Width() + 1);
    TGraphicControl::MouseDown(button, shift, x, y);
}

namespace LevelMeter {

void Register() {
    TPublished<TLevelMeter> p;
    p.Bounds();
    p.Visible();
    // Segments comes before Level because a Level of 40 set while the count is still 10 would be
    // cut to 10.
    p.Integer("Segments", &TLevelMeter::Segments, &TLevelMeter::SetSegments)
        .Range(1, 64)
        .Default(TLevelMeter::DefaultSegments);
    p.Integer("Level", &TLevelMeter::Level, &TLevelMeter::SetLevel).Range(0, 64).Default(TLevelMeter::DefaultLevel);
    p.Integer("Warning", &TLevelMeter::Warning, &TLevelMeter::SetWarning).Default(TLevelMeter::DefaultWarning);
    p.Color("ColorOn", &TLevelMeter::ColorOn, &TLevelMeter::SetColorOn).Default(TLevelMeter::DefaultColorOn);
    p.Color("ColorWarn", &TLevelMeter::ColorWarn, &TLevelMeter::SetColorWarn).Default(TLevelMeter::DefaultColorWarn);
    p.Color("ColorOff", &TLevelMeter::ColorOff, &TLevelMeter::SetColorOff).Default(TLevelMeter::DefaultColorOff);
    p.Event("OnChange", &TLevelMeter::OnChange);
    p.MouseEvents();
    RegisterComponents("Samples", {ComponentClass<TLevelMeter>("TLevelMeter", p)});
}

} // namespace LevelMeter

// The one function the gallery looks for in a control package.
extern "C" void DovraneRegisterPackage() {
    LevelMeter::Register();
}
