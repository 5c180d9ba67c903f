#pragma once
// TCSpinButton: an up arrow button over a down arrow button. A click on either raises its event; held
// down, the arrow repeats its event like a key held on a keyboard. To assistive technology it is a
// spin button whose Increase and Decrease actions click its arrows.

#include <memory>

#include "platform/forms/Accessibility.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ExtCtrls.h"

class TCSpinButton : public TCustomControl, public TAccessibleControl {
public:
    explicit TCSpinButton(TComponent* owner);
    ~TCSpinButton() override;

    // The arrow pictures, drawn centred and transparently (their bottom-left colour left out); while
    // a picture is empty a plain triangle stands in. Setting one takes a copy.
    TBitmap* UpGlyph() const { return FUpGlyph.get(); }
    void SetUpGlyph(const TBitmap* glyph);
    TBitmap* DownGlyph() const { return FDownGlyph.get(); }
    void SetDownGlyph(const TBitmap* glyph);

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;

    // Auto-repeat: the first repeat this long after the press, then one every RepeatInterval.
    static constexpr unsigned InitialRepeatDelay = 400;
    static constexpr unsigned RepeatInterval = 100;

    TAccessibleRole AccessibleRole() const override { return arSpinButton; }
    unsigned AccessibleState() const override;
    std::vector<TAccessibleAction> AccessibleActions() const override { return {aaIncrease, aaDecrease}; }
    void DoAccessibleAction(TAccessibleAction action) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // Disabled or the mouse taken away: the release will not come, so the arrow pops up and stops.
    void EndPress(TPressEnd) override { EndHold(); }

private:
    enum class Arrow { None, Up, Down };

    TRect ArrowRect(Arrow arrow) const;
    Arrow ArrowAt(int x, int y) const;
    void Step(Arrow arrow);
    void RepeatTimerTimer();
    void EndHold();
    void PaintButton(Arrow arrow, bool pressed);

    std::unique_ptr<TBitmap> FUpGlyph;
    std::unique_ptr<TBitmap> FDownGlyph;
    std::unique_ptr<TBitmap> FImage;
    std::unique_ptr<TBitmap> FGlyphScratch;
    TAutoRepeat FRepeat{[this] { RepeatTimerTimer(); }};
    Arrow FPressed = Arrow::None;
    bool FOver = false; // the pointer is over the pressed arrow
};
