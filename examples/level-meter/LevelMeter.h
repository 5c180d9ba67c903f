#pragma once
// TLevelMeter: a control of one's own, as a control package brings it to the gallery. A row of
// Segments lamps shows a level, like the meter of a mixing desk: the first Level lamps are lit, green
// up to Warning and red above it, the others dark. A press of the left button sets the level to the
// lamp under the pointer.

#include "platform/forms/Controls.h"
#include "platform/graphics/Graphics.h"

class TLevelMeter : public TGraphicControl {
public:
    explicit TLevelMeter(TComponent* owner);

    // Published, in the designer's order: the bounds, Visible, Segments, Level, Warning, ColorOn,
    // ColorWarn, ColorOff, OnChange, the mouse events.
    int Segments() const { return FSegments; }
    // 1 to 64; a level above the new count comes down to it.
    void SetSegments(int value);
    int Level() const { return FLevel; }
    // Brought into 0..Segments; a change raises OnChange, except while loading.
    void SetLevel(int value);
    // The last green lamp; the lamps above it light red.
    int Warning() const { return FWarning; }
    void SetWarning(int value);
    TColor ColorOn() const { return FColorOn; }
    void SetColorOn(TColor value);
    TColor ColorWarn() const { return FColorWarn; }
    void SetColorWarn(TColor value);
    TColor ColorOff() const { return FColorOff; }
    void SetColorOff(TColor value);

    TNotifyEvent OnChange;

    static constexpr int DefaultSegments = 10, DefaultLevel = 0, DefaultWarning = 7;
    static constexpr TColor DefaultColorOn = clLime, DefaultColorWarn = clRed, DefaultColorOff = clGreen;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    // The lamp i (0 for the leftmost) takes the i-th part of the width, less a pixel of gap.
    TRect LampRect(int i) const;

    int FSegments = DefaultSegments;
    int FLevel = DefaultLevel;
    int FWarning = DefaultWarning;
    TColor FColorOn = DefaultColorOn;
    TColor FColorWarn = DefaultColorWarn;
    TColor FColorOff = DefaultColorOff;
};

namespace LevelMeter {
// Offers TLevelMeter on the palette page "Samples".
void Register();
} // namespace LevelMeter
