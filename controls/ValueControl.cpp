/*
 * Keeps the shared value inside its range on load and answers the size and dialog-key messages for
 * the derived controls.
 */
#include "controls/ValueControl.h"

TValueControl::TValueControl(TComponent* owner, int min, int max, int value)
    : TCustomControl(owner), FMin(min), FMax(max), FValue(value) {}

// With Min 10 and Max 5, a value of 7 drops to 5, then rises to 10.
int TValueControl::Clamped(std::int64_t value) const {
    if (value > FMax)
        value = FMax;
    if (value < FMin)
        value = FMin;
    return int(value);
}

bool TValueControl::AccessibleValue(TAccessibleRange& range) const {
    range = {FValue, FMin, FMax, 1};
    return true;
}

void TValueControl::Loaded() {
    // Written straight to the field, so loading bypasses SetValue and its events.
    FValue = Clamped(FValue);
    TCustomControl::Loaded();
}

void TValueControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_SIZE:
        Resized();
        break;
    case WM_GETDLGCODE:
        message.Result = DLGC_WANTARROWS;
        break;
    default:
        TCustomControl::Dispatch(message);
    }
}
