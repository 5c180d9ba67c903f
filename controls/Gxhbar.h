#pragma once
// TGXHBar: a horizontal spin bar. An arrow button at each end and between them a sunken track showing
// an integer Value between Min and Max: as a lit bar growing from the left (stNormal), or as a needle
// over a scale with a centre mark (stMidZone, stMidZoneDraw, whose track frame lights while Value is
// Mid). The arrows step by one (left button, Left and Right keys) or by LargeChange (other buttons,
// Page Up and Page Down) and repeat while held; the track follows a left drag at one unit per pixel
// and jumps to the pointer under the other buttons.
//
// The face, everything but the value, is composed once for each look (size, settings, focus, what is
// held) and kept; a paint copies it and draws the value over it.

#include <cstdint>
#include <memory>
#include <optional>

#include "controls/ValueControl.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/graphics/Graphics.h"

PUBLISHED_ENUM(TGSpinStyle, std::uint8_t, stNormal, stMidZone, stMidZoneDraw);

class TGXHBar : public TValueControl {
public:
    explicit TGXHBar(TComponent* owner);
    ~TGXHBar() override;

    // Published, in the designer's order: TabStop, TabOrder, Visible, Ctl3D, ParentCtl3D (the
    // platform's), OnChange, ButtonsSize, Enabled, Corners, ArrOffset, Max, Min, Value, Special,
    // ColorOff, ColorOn, ColorMid, LargeChange, Style, Mid, Reset.

    // Width of each arrow button.
    int ButtonsSize() const { return FButtonsSize; }
    void SetButtonSize(int value);
    // False paints the four corner pixels of each button in the face colour.
    bool Corners() const { return FCorners; }
    void SetCorners(bool value);
    // Both arrows one pixel higher.
    bool ArrOffset() const { return FArrOffset; }
    void SetArrOffset(bool value);
    // Neither brings Value back into the range; the value is drawn clamped to the scale until it is set.
    void SetMax(int value);
    void SetMin(int value);
    // Clamps to Max, then to Min (so with Min above Max the result is Min); a change repaints and
    // raises OnChange, except while loading.
    void SetValue(int value) override;
    // A one-pixel face-coloured ring between the inner bevel and the scale.
    bool Special() const { return FSpecial; }
    void SetSpecial(bool value);
    TColor ColorOff() const { return FColorOff; }
    void SetColorOff(TColor value);
    TColor ColorOn() const { return FColorOn; }
    void SetColorOn(TColor value);
    // The centre mark and the lit track frame of stMidZoneDraw.
    TColor ColorMid() const { return FColorMid; }
    void SetColorMid(TColor value);
    // The big step: other buttons on an arrow, Page Up and Page Down.
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int value) { FLargeChange = value; }
    TGSpinStyle Style() const { return FStyle; }
    void SetStyle(TGSpinStyle value);
    // The value a reset returns to; in stMidZoneDraw the track frame lights while Value equals it.
    int Mid() const { return FMid; }
    void SetMid(int value);
    // A double click on the track, or the Clear key, sets Value to Mid.
    bool Reset() const { return FReset; }
    void SetReset(bool value) { FReset = value; }

    // Called after each change of Value, and on each repeat step, even one held at the limit.
    TNotifyEvent OnChange;

    // To assistive technology a slider whose Increase and Decrease step it by 1, as its arrows do.
    TAccessibleRole AccessibleRole() const override { return arSlider; }
    std::vector<TAccessibleAction> AccessibleActions() const override { return {aaIncrease, aaDecrease}; }
    void DoAccessibleAction(TAccessibleAction action) override;

    // Declared defaults: a value equal to one is not stored with a form. ColorOn declares none and is
    // always stored. A new bar starts at the declared Value, which lies inside the declared range, and
    // TabStop and ParentCtl3D declare the values the bar starts with, so a bar saved with any of the
    // three at its start value loads back as it was.
    static constexpr bool DefaultTabStop = true, DefaultParentCtl3D = false, DefaultCtl3D = false;
    static constexpr int DefaultButtonsSize = 17, DefaultMax = 100, DefaultMin = 0, DefaultValue = 25,
                         DefaultLargeChange = 5, DefaultMid = 50;
    static constexpr bool DefaultCorners = true, DefaultArrOffset = false, DefaultSpecial = true,
                          DefaultReset = false;
    static constexpr TColor DefaultColorOff = 0x800000, DefaultColorMid = clBlack;
    static constexpr TGSpinStyle DefaultStyle = stNormal;

    // Auto-repeat of a held arrow button: the first step this long after the press, then one every
    // RepeatInterval.
    static constexpr unsigned InitialRepeatDelay = 285, RepeatInterval = 20;

protected:
    void Paint() override;
    // The face of the old size is of no more use.
    void Resized() override;
    // A press that will see no release: no repeat, no capture, nothing held.
    void EndPress(TPressEnd) override;
    void DblClick() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyUp(unsigned short& key, TShiftState shift) override;

private:
    // What is held: nothing, a drag on the track (left button, or another button tracking the
    // pointer), or an arrow button (by the mouse or a key).
    enum TPressState : int { psNone = 0, psDrag = 1, psTrack = -1, psLeftArrow = 2, psRightArrow = 3 };
    enum class TZone { None, Track, LeftArrow, RightArrow };

    // Everything the face depends on: the cache holds the face of one look.
    struct TFaceLook {
        int W, H, B, S, A;
        bool Focused, Corners, Enabled, FrameLit;
        TGSpinStyle Style;
        int Held; // psDrag, psLeftArrow or psRightArrow as drawn; psNone otherwise
        TColor Face, Off, Mid;
        double Ratio; // the canvas's pixel ratio
        friend bool operator==(const TFaceLook&, const TFaceLook&) = default;
    };
    // Everything the picture depends on: the face and the value over it.
    struct TPicture {
        TFaceLook Face;
        std::optional<int> Mark;
        TColor On;
        friend bool operator==(const TPicture&, const TPicture&) = default;
    };

    template <class T> void Set(T& field, T value);
    void RepaintValue(int old);

    // Geometry, shared by painting and the mouse.
    TRect ScaleRect() const;
    int TrackLength() const;
    TZone ZoneAt(int x) const;
    // The scale offset of v, between 0 and TrackLength (which is negative for a needle on a scale
    // shorter than the needle).
    int PositionOf(std::int64_t v) const;
    // The value under column x when tracking with a button other than the left.
    std::int64_t ValueAt(int x) const;
    bool FrameLit(int value) const { return FStyle > stMidZone && value == FMid; }

    TFaceLook Look() const;
    // Where the value shows on the scale; none when no value is drawn.
    std::optional<int> ValueMark(int value) const;
    TPicture Picture() const;
    // The painter: each step draws on a canvas from the look it is given.
    static void Init(TCanvas* c, const TFaceLook& look);
    static void PaintPush(TCanvas* c, const TFaceLook& look, bool right);
    static void PaintDis(TCanvas* c, const TFaceLook& look);
    static void DrawZone(TCanvas* c, const TFaceLook& look, int pos, TColor on);

    void PressArrow(TPressState state, std::int64_t step, bool stepByOne);
    void HoldKey(TPressState state, std::int64_t step);
    void ReleasePress();
    void TimerExpired();
    void RepeatStep(std::int64_t delta, bool up);

    std::unique_ptr<TBitmap> BackgroundCache;
    std::optional<TFaceLook> CachedLook; // the look BackgroundCache holds, if any
    int LastMouseX = 0;
    int FButtonsSize = DefaultButtonsSize;
    bool FCorners = DefaultCorners;
    bool FArrOffset = DefaultArrOffset;
    bool FSpecial = DefaultSpecial;
    TColor FColorOff = DefaultColorOff;
    TColor FColorOn = 0xE0E0E0;
    TColor FColorMid = DefaultColorMid;
    TGSpinStyle FStyle = DefaultStyle;
    TPressState PressState = psNone;
    TAutoRepeat Repeat{[this] { TimerExpired(); }};
    int DragStartX = 0;
    int DragStartValue = 0;
    int FLargeChange = DefaultLargeChange;
    bool StepByOne = false;
    int FMid = DefaultMid;
    bool FReset = DefaultReset;
};

namespace Gxhbar {
// Offers TGXHBar to the designer on the palette page "Custom components".
void Register();
} // namespace Gxhbar
