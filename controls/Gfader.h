#pragma once
// TGFader: a fader, like the slider of a mixing desk. A head slides along a groove and shows an integer
// Value between Min and Max; beside the groove lie a scale (tick marks, a filled wedge or stepped
// bars) and the texts LabelMin and LabelMax at the two ends of the travel. Horizontal or vertical, with
// the head's band along the bottom or right edge, or, with FaderPlace, along the top or left edge.
//
// The picture is kept in three off-screen images: the base layer (face, scale, groove, labels), the
// head, and the two composed. A change rebuilds only the images it touches, so moving the head costs
// one copy of the base and one small draw.
//
// The user drags the head (left button; the right button nudges it a unit per pixel with AllowAbs),
// pages by LargeChange with a press beside the head (by 1 with the right button), repeating while
// held, steps with the keys, and resets to MidValue with a double-click on the head or the Clear key.

#include <cstdint>
#include <memory>
#include <string>

#include "controls/ValueControl.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/graphics/Graphics.h"
#include "platform/runtime/Extended.h"

PUBLISHED_ENUM(TMarkType, std::uint8_t,
               mtNone,    // nothing beside the groove
               mtMarks,   // tick marks
               mtRamp,    // a filled wedge
               mtStepRamp // stepped bars
);
PUBLISHED_ENUM(TFaderSize, std::uint8_t, fsBigSize, fsMediumSize, fsSmallSize, fsSmallest);
PUBLISHED_ENUM(TFaderKind, std::uint8_t, fkHorizontal, fkVertical);
// When the head's border is black instead of grey.
PUBLISHED_ENUM(TDarkBorder, std::uint8_t, dbNever, dbAlways, dbFocused, dbPushed);
// The look of a held head: flat (pmPress), marked with HeadMarkColor (pmMark), or unchanged.
PUBLISHED_ENUM(TPushMode, std::uint8_t, pmPress, pmMark, pmNone);
// What the mouse is doing.
enum TMouseAction : std::int32_t { maNone, maNudge, maDrag, maStepInc, maStepDec, maPageInc, maPageDec };

class TGFader : public TValueControl {
public:
    explicit TGFader(TComponent* owner);
    ~TGFader() override;

    // Published, in the designer's order: TabStop, TabOrder, Ctl3D, ParentCtl3D (the platform's),
    // OnEnter, OnExit, the mouse events, DragMode, DragCursor, the drag events, then these.
    TMarkType MarkType() const { return FMarkType; }
    void SetMarkType(TMarkType value);
    // Intervals of the tick scale (NumMarks + 1 marks); 0 is taken as 1.
    std::uint16_t NumMarks() const { return FNumMarks; }
    void SetNumMarks(std::uint16_t value);
    bool FaderPlace() const { return FFaderPlace; }
    void SetFaderPlace(bool value);
    // Never below ShortMarksLen: each of the two writers raises or lowers the other.
    std::uint16_t LongMarksLen() const { return FLongMarksLen; }
    void SetLongMarksLen(std::uint16_t value);
    std::uint16_t ShortMarksLen() const { return FShortMarksLen; }
    void SetShortMarksLen(std::uint16_t value);
    bool MarksReverse() const { return FMarksReverse; }
    void SetMarksReverse(bool value);
    // Every MarkAccent-th mark from mark 0 is long; with 0 only mark 0 is (the one multiple of 0).
    std::uint16_t MarkAccent() const { return FMarkAccent; }
    void SetMarkAccent(std::uint16_t value);
    std::uint16_t MarksPos() const { return FMarksPos; }
    void SetMarksPos(std::uint16_t value);
    TFaderSize FaderSize() const { return FFaderSize; }
    void SetFaderSize(TFaderSize value);
    bool Labels() const { return FLabels; }
    void SetLabels(bool value);
    // Changing its attributes rebuilds the base layer and fits the size.
    TFont* LabelsFont() const { return FLabelsFont.get(); }
    void SetLabelsFont(const TFont* value);
    TFaderKind FaderKind() const { return FFaderKind; }
    void SetFaderKind(TFaderKind value);
    const std::string& LabelMax() const { return FLabelMax; }
    void SetLabelMax(const std::string& value);
    const std::string& LabelMin() const { return FLabelMin; }
    void SetLabelMin(const std::string& value);
    // Room between labels and scale when the control sizes itself.
    std::uint16_t LabelsPos() const { return FLabelsPos; }
    void SetLabelsPos(std::uint16_t value);
    std::uint16_t EmptyXZone() const { return FEmptyXZone; }
    void SetEmptyXZone(std::uint16_t value);
    std::uint16_t EmptyYZone() const { return FEmptyYZone; }
    void SetEmptyYZone(std::uint16_t value);
    // Value is not brought back into a new range until the next SetValue.
    void SetMax(int value);
    void SetMin(int value);
    // Clamps into Min..Max (to Min when Min lies above Max); a change raises OnChange, unless loading.
    void SetValue(int value) override;
    TColor RampColor() const { return FRampColor; }
    void SetRampColor(TColor value);
    bool Mark3D() const { return FMark3D; }
    void SetMark3D(bool value);
    bool RampReverse() const { return FRampReverse; }
    void SetRampReverse(bool value);
    bool Font3D() const { return FFont3D; }
    void SetFont3D(bool value);
    bool HeadRounded() const { return FHeadRounded; }
    void SetHeadRounded(bool value);
    void SetRounded(bool value) { SetHeadRounded(value); } // the writer's own name
    TDarkBorder DarkBorder() const { return FDarkBorder; }
    void SetDarkBorder(TDarkBorder value);
    // Plain settings, read when next used: they neither repaint nor rebuild anything.
    bool FocusRect() const { return FFocusRect; }
    void SetFocusRect(bool value) { FFocusRect = value; }
    std::uint16_t FocusRectDist() const { return FFocusRectDist; }
    void SetFocusRectDist(std::uint16_t value) { FFocusRectDist = value; }
    std::uint16_t LargeChange() const { return FLargeChange; }
    void SetLargeChange(std::uint16_t value) { FLargeChange = value; }
    int MidValue() const { return FMidValue; }
    void SetMidValue(int value) { FMidValue = value; }
    bool DblClkResets() const { return FDblClkResets; }
    void SetDblClkResets(bool value) { FDblClkResets = value; }
    TPushMode PushMode() const { return FPushMode; }
    void SetPushMode(TPushMode value) { FPushMode = value; }
    int NumSteps() const { return FNumSteps; }
    void SetNumSteps(int value);
    int StepsWidth() const { return FStepsWidth; }
    void SetStepsWidth(int value);
    TColor HeadMarkColor() const { return FHeadMarkColor; }
    void SetHeadMarkColor(TColor value) { FHeadMarkColor = value; }
    bool AllowAbs() const { return FAllowAbs; }
    void SetAllowAbs(bool value) { FAllowAbs = value; }
    std::uint16_t HeadMarkDist() const { return FHeadMarkDist; }
    void SetHeadMarkDist(std::uint16_t value) { FHeadMarkDist = value; }

    TNotifyEvent OnChange;

    // To assistive technology a slider.
    TAccessibleRole AccessibleRole() const override { return arSlider; }

    // Declared defaults: a value equal to one is not stored with a form. Each equals the value a new
    // fader starts with, FaderSize's, HeadMarkColor's, TabStop's and ParentCtl3D's included, so a
    // fader saved with any value comes back with it.
    static constexpr bool DefaultTabStop = true, DefaultCtl3D = false, DefaultParentCtl3D = false;
    static constexpr TMarkType DefaultMarkType = mtMarks;
    static constexpr std::uint16_t DefaultNumMarks = 25, DefaultLongMarksLen = 5, DefaultShortMarksLen = 2,
                                   DefaultMarkAccent = 5, DefaultMarksPos = 3, DefaultLabelsPos = 4,
                                   DefaultEmptyXZone = 4, DefaultEmptyYZone = 4, DefaultFocusRectDist = 0,
                                   DefaultLargeChange = 10, DefaultHeadMarkDist = 4;
    static constexpr bool DefaultFaderPlace = false, DefaultMarksReverse = false, DefaultLabels = true,
                          DefaultMark3D = true, DefaultRampReverse = false, DefaultFont3D = true,
                          DefaultHeadRounded = true, DefaultFocusRect = true, DefaultDblClkResets = true,
                          DefaultAllowAbs = false;
    static constexpr TFaderSize DefaultFaderSize = fsMediumSize;
    static constexpr TFaderKind DefaultFaderKind = fkHorizontal;
    static constexpr int DefaultMax = 100, DefaultMin = 0, DefaultValue = 50, DefaultMidValue = 50,
                         DefaultNumSteps = 10, DefaultStepsWidth = 4;
    static constexpr TColor DefaultRampColor = clNavy, DefaultHeadMarkColor = clGray;
    static constexpr TDarkBorder DefaultDarkBorder = dbPushed;
    static constexpr TPushMode DefaultPushMode = pmNone;

    // Auto-repeat of a press beside the head: the first repeat this long after the press, then one
    // every RepeatInterval.
    static constexpr unsigned InitialRepeatDelay = 285, RepeatInterval = 20;

    // Geometry, for the current Value and size.
    int HeadWidth() const { return FHeadWidth; }
    int HeadHeight() const { return FHeadHeight; }
    // The head's left x and top y where the current Value puts it.
    int GetHeadX() const { return HeadPos(FValue).X; }
    int GetHeadY() const { return HeadPos(FValue).Y; }
    // The width a vertical fader needs and the height a horizontal one needs (the present size
    // across the other way).
    int NeededWidth() const;
    int NeededHeight() const;
    // Brings the size across the travel to what the content needs, and the length along it to at
    // least the head and the margins.
    void GetSizes();
    // Pointer x between the head's first and last column and y likewise, all strictly: the head's
    // first column and first row do not count.
    bool IsButton(int x, int y, int headX, int headY) const;
    // The pointer lies in the band the head travels along, across its whole length.
    bool IsCtrlZone(int x, int y) const;

protected:
    void Paint() override;
    void Loaded() override;
    void Resized() override;
    void LookChanged() override;
    // Disabled or the mouse taken away, the press ends; without the focus only its repeat does.
    void EndPress(TPressEnd reason) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;

private:
    static Extended Ext(std::int64_t value) { return Extended::FromInt(value); }
    // A pixel position from a real one, truncated toward zero; one far outside the control stays far
    // outside it without overflowing.
    static int Pixel(Extended position);

    // The three kept images, as flags of what a change makes stale.
    enum TImage : unsigned { imBase = 1, imHead = 2, imComposite = 4 };
    static constexpr bool Fit = true;

    // Where the scale lies across the travel, and its track along it (see PaintBase).
    struct TScale {
        int Lo, Hi; // the track's ends: X0 and X1 (Min end first), or Y0 and Y1 (Max end first)
        int Base;   // B: the edge next to the head's band (FaderPlace false) or away from it
        int Reach;  // R = B - ML, the other edge
        int Depth;  // ML
        bool Same;  // short marks, the wedge's base and the bars lie on B
    };
    // The head's travel along the control, the one mapping between values and places that the head's
    // place, a drag and the tick marks share: the head's leading edge (left or top) moves over Length
    // pixels from Margin, Min to Max rightward, or Max to Min downward and Shift pixels lower.
    struct TTravel {
        bool Horizontal;
        int Margin, Length, Shift;
        // The pixels of one of parts equal parts of the travel, the quotient taken first.
        Extended PerPart(std::int64_t parts) const { return Ext(Length) / Ext(parts); }
    };
    // What a press holds, from the press to its release or its end.
    struct TPress {
        TMouseAction Action = maNone;
        bool HeadPressed = false; // held by the mouse: PaintHead draws the held look
        int DragAnchor = 0;       // the pointer along the travel at the last nudge step
        int GrabOffset = 0;       // from the head's left or top edge to the pointer, when a drag starts
        // A double-click reset the value: the press it comes with neither drags nor pages it away again.
        bool AfterReset = false;
    };

    bool Loading() const { return ComponentState() & csLoading; }
    // The one way a change shows: the images named are rebuilt by the next paint, the size follows
    // the content when fit is asked for (not while loading), and a paint is asked for.
    void Rebuild(unsigned images, bool fit = false);
    // Every change of Value from the mouse, the keys and the timer: 64-bit, so sums never overflow.
    void ChangeValue(std::int64_t value);

    TTravel Travel() const;
    TPoint HeadPos(std::int64_t value) const;
    int DragValue(int x, int y) const;
    int GetStatusChange() const;
    TScale Scale() const;
    TSize LabelExtent(const std::string& text) const;
    // The size across the travel that the marks, the head, the labels and the margins take.
    int NeededAcross() const;
    void UpdateHeadSizes();

    void OnLabelsFontChange(TObject* sender);

    void TimerExpired();
    // One step of the press beside the head.
    void Step();
    void EndMouseAction();

    void PaintBase();
    void PaintMarks(const TScale& s);
    void PaintRamp(const TScale& s);
    void PaintSteps(const TScale& s);
    void PaintGroove();
    void PaintLabels(int maxX, int maxY, int minX, int minY);
    void PaintHead();
    void TempPaint();
    void PaintFocusRect();

    std::unique_ptr<TBitmap> BaseBitmap;
    std::unique_ptr<TBitmap> HeadBitmap;
    std::unique_ptr<TBitmap> OffscreenBitmap;
    std::unique_ptr<TBitmap> LabelBitmap; // Font3D labels' letters; made on demand
    TAutoRepeat Repeat{[this] { TimerExpired(); }}; // a press beside the head
    TPress Press;
    int LastMouseX = 0, LastMouseY = 0; // the pointer's last place, which the repeat and a reset read
    bool BaseValid = false, HeadValid = false, CompositeValid = false;
    TMarkType FMarkType = DefaultMarkType;
    std::uint16_t FNumMarks = DefaultNumMarks;
    bool FFaderPlace = DefaultFaderPlace;
    std::uint16_t FLongMarksLen = DefaultLongMarksLen;
    std::uint16_t FShortMarksLen = DefaultShortMarksLen;
    bool FMarksReverse = DefaultMarksReverse;
    std::uint16_t FMarkAccent = DefaultMarkAccent;
    std::uint16_t FMarksPos = DefaultMarksPos;
    TFaderSize FFaderSize = DefaultFaderSize;
    std::int8_t FHeadWidth = 0, FHeadHeight = 0;
    bool FLabels = DefaultLabels;
    std::unique_ptr<TFont> FLabelsFont;
    TFaderKind FFaderKind = DefaultFaderKind;
    std::string FLabelMax = "Max";
    std::string FLabelMin = "Min";
    std::uint16_t FLabelsPos = DefaultLabelsPos;
    std::uint16_t FEmptyXZone = DefaultEmptyXZone;
    std::uint16_t FEmptyYZone = DefaultEmptyYZone;
    TColor FRampColor = DefaultRampColor;
    bool FMark3D = DefaultMark3D;
    bool FRampReverse = DefaultRampReverse;
    bool FFont3D = DefaultFont3D;
    bool FHeadRounded = DefaultHeadRounded;
    TDarkBorder FDarkBorder = DefaultDarkBorder;
    bool FFocusRect = DefaultFocusRect;
    std::uint16_t FFocusRectDist = DefaultFocusRectDist;
    std::uint16_t FLargeChange = DefaultLargeChange;
    int FMidValue = DefaultMidValue;
    bool FDblClkResets = DefaultDblClkResets;
    int FNumSteps = DefaultNumSteps;
    int FStepsWidth = DefaultStepsWidth;
    TPushMode FPushMode = DefaultPushMode;
    TColor FHeadMarkColor = DefaultHeadMarkColor;
    bool FAllowAbs = DefaultAllowAbs;
    std::uint16_t FHeadMarkDist = DefaultHeadMarkDist;
};

namespace Gfader {
// Offers TGFader to the designer on the palette page "Custom components".
void Register();
} // namespace Gfader
