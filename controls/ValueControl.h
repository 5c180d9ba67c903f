#pragma once
// TValueControl: what the fader, the spin bar and the spin button share as controls that hold an
// integer Value between Min and Max: the range and the value themselves, the clamp (the spin button
// keeps a rule of its own), the store of a setting that reports whether it changed, and the messages
// all three answer alike. Geometry, paint, what a press does and the order of its events stay with
// each control; the repeat of a held press is a TAutoRepeat, its end without a release comes through
// TCustomControl::EndPress. To assistive technology each offers its value between Min and Max in
// steps of 1; a value a reader sets goes through SetValue.

#include <cstdint>

#include "platform/forms/Accessibility.h"
#include "platform/forms/Controls.h"

class TValueControl : public TCustomControl, public TAccessibleControl {
public:
    int Max() const { return FMax; }
    int Min() const { return FMin; }
    int Value() const { return FValue; }
    // Each control's own: the clamp and the events of its kind.
    virtual void SetValue(int value) = 0;

    bool AccessibleValue(TAccessibleRange& range) const override;
    void SetAccessibleValue(int value) override { SetValue(value); }

protected:
    TValueControl(TComponent* owner, int min, int max, int value);

    // Brought to Max when above it, then to Min when below it, so with Min above Max the result is
    // Min; in 64 bits, so a value plus any step is clamped before it could wrap round.
    int Clamped(std::int64_t value) const;
    // Stores a new value; false (nothing stored) when it is the value there already.
    template <class T> static bool Store(T& field, const T& value) {
        if (field == value)
            return false;
        field = value;
        return true;
    }

    // WM_SIZE calls Resized; WM_GETDLGCODE keeps the arrow keys (DLGC_WANTARROWS), which step the
    // value instead of moving the focus, while Tab still moves it; the rest as TCustomControl.
    void Dispatch(TMessage& message) override;
    virtual void Resized() {}
    // A form file may hold Value before Max and Min (one written elsewhere): once loaded the value
    // lies in its range, so what the control then saves reads back the same.
    void Loaded() override;

    int FMin;
    int FMax;
    int FValue;
};
