#pragma once
// TGSpin: a small up/down button, always 19 x 25 pixels: a bevelled body split into an upper half with
// an up arrow and a lower half with a down arrow. Pressing a half steps Value by 1 (left button, Up
// and Down keys) or by LargeChange (right or middle button, Page Up and Page Down, with LargeChanges),
// and a held mouse button repeats the step after Delay ms, then every Speed ms. The control does not
// show the value: the held half's arrow lights in ColorOn, the other shows ColorOff; with AutoDisable
// the arrow whose limit is reached is drawn empty and does not answer.

#include <memory>
#include <optional>

#include "controls/ValueControl.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/graphics/Graphics.h"

class TGSpin : public TValueControl {
public:
    explicit TGSpin(TComponent* owner);
    ~TGSpin() override;

    // Published, in the designer's order: Visible (the platform's), Enabled, OnUpClick, OnDownClick,
    // OnChange, Delay, Speed, Value, Max, Min, Limited, TabStop, TabOrder, Ctl3D, ParentCtl3D (the
    // platform's), AutoDisable, ColorOff, ColorOn, LargeChanges, LargeChange.

    // OnUpClick and OnDownClick come with every step of their half (press, repeat, key); OnChange
    // after every step and every SetValue.
    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;
    TNotifyEvent OnChange;

    // To assistive technology a spin button whose Increase and Decrease click its up and down halves.
    TAccessibleRole AccessibleRole() const override { return arSpinButton; }
    std::vector<TAccessibleAction> AccessibleActions() const override { return {aaIncrease, aaDecrease}; }
    void DoAccessibleAction(TAccessibleAction action) override;

    // Milliseconds from a mouse press to the first repeat (read at the press), and between the later
    // ones (read at each repeat); 0 or less: no further repeat.
    int Delay() const { return FDelay; }
    void SetDelay(int value) { FDelay = value; }
    int Speed() const { return FSpeed; }
    void SetSpeed(int value) { FSpeed = value; }

    // Stores value, brought to Max when above it and to Min when below it (with Min above Max, to
    // Min), then raises OnChange even when nothing changed, except while the control loads; a value
    // loaded from a form file is brought into its range once Max and Min are read too.
    void SetValue(int value) override;
    // The limits accept any numbers; a lowered Max leaves Value where it was.
    void SetMax(int value);
    void SetMin(int value);
    // true: a repeat stops once it reaches a limit; false: it goes on ticking there.
    bool Limited() const { return FLimited; }
    void SetLimited(bool value) { FLimited = value; }
    bool AutoDisable() const { return FAutoDisable; }
    void SetAutoDisable(bool value);
    TColor ColorOff() const { return FColorOff; }
    void SetColorOff(TColor value);
    TColor ColorOn() const { return FColorOn; }
    void SetColorOn(TColor value);
    // true: the right and middle buttons, Page Up and Page Down step by LargeChange; false: they are
    // ignored.
    bool LargeChanges() const { return FLargeChanges; }
    void SetLargeChanges(bool value) { FLargeChanges = value; }
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int value) { FLargeChange = value; }

    // Declared defaults: a value equal to one is not stored with a form. Each equals the value a new
    // control starts with, TabStop's and ParentCtl3D's included, so a control saved with TabStop false
    // or ParentCtl3D true keeps that value.
    static constexpr bool DefaultLimited = true, DefaultTabStop = true, DefaultCtl3D = false,
                          DefaultParentCtl3D = false, DefaultAutoDisable = false, DefaultLargeChanges = false;
    static constexpr int DefaultDelay = 280, DefaultSpeed = 40, DefaultValue = 0, DefaultMax = 100,
                         DefaultMin = 0, DefaultLargeChange = 0;
    static constexpr TColor DefaultColorOff = 0x800000, DefaultColorOn = 0xFF0000;

    // The body's size; the control keeps it whatever size it is given.
    static constexpr int BodyWidth = 19, BodyHeight = 25;

protected:
    void Loaded() override;
    void Paint() override;
    // The control keeps its body's size whatever size it is given.
    void Resized() override;
    // Disabling, the focus lost or the mouse taken away end the press; the mouse taken away, the
    // held button's release will not come.
    void EndPress(TPressEnd reason) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyUp(unsigned short& key, TShiftState shift) override;

private:
    enum class Half { Upper, Lower };
    // Rows 0 to 12 belong to the upper half, the rest to the lower one.
    static Half HalfAt(int y);
    int InRange(int value) const;

    // One step of a press or a repeat, the mouse's order: the step, the half's click event, the clamp
    // to the limit (ending a Limited repeat there), OnChange.
    void MouseStep(Half half, int step, int oldValue);
    void KeyStep(Half half, int step);
    // The press is over: no repeat, neither half held. Returns whether a half was held.
    bool EndHold();
    void TimerExpired();

    std::unique_ptr<TBitmap> OffscreenBitmap;
    TAutoRepeat Repeat{[this] { TimerExpired(); }};
    bool UpPressed = false;
    bool DownPressed = false;
    // The mouse button whose press started the last repeat, until its release.
    std::optional<TMouseButton> PressButton;
    bool FAutoDisable = DefaultAutoDisable;
    int FDelay = DefaultDelay;
    int FSpeed = DefaultSpeed;
    bool FLimited = DefaultLimited;
    bool FLargeChanges = DefaultLargeChanges;
    int FLargeChange = DefaultLargeChange;
    bool StepByOne = false;
    TColor FColorOff = DefaultColorOff;
    TColor FColorOn = DefaultColorOn;
};

namespace Gspin {
// Offers TGSpin to the designer on the palette page "Custom components".
void Register();
} // namespace Gspin
