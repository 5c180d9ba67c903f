// TGFader's interaction: the mouse (dragging the head, the fine drag, pages beside the head with
// auto-repeat), the keys, the double-click reset and the focus.
//
// Every hit test takes the head where the current Value puts it, whether or not a paint has shown it
// there yet: a repeat with no paint between its ticks (a hidden or busy window) stops at the pointer
// instead of running past it.

#include "controls/Gfader.h"

#include <utility>

#include "platform/forms/ExtCtrls.h"
#include "platform/windows/VirtualKeys.h"

namespace {

// A stepping action turned toward higher or lower values; other actions stay as they are.
TMouseAction Toward(TMouseAction action, bool increase) {
    switch (action) {
    case maStepInc:
    case maStepDec:
        return increase ? maStepInc : maStepDec;
    case maPageInc:
    case maPageDec:
        return increase ? maPageInc : maPageDec;
    default:
        return action;
    }
}

} // namespace

int TGFader::GetStatusChange() const {
    switch (Press.Action) {
    case maStepInc:
        return 1;
    case maStepDec:
        return -1;
    case maPageInc:
        return FLargeChange;
    case maPageDec:
        return -int(FLargeChange);
    default:
        return 0;
    }
}

// ---- The mouse -------------------------------------------------------------------------------------

void TGFader::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // A press with no move before it repeats toward the press itself.
    LastMouseX = x;
    LastMouseY = y;
    const bool afterReset = std::exchange(Press.AfterReset, false);
    const bool horizontal = FFaderKind == fkHorizontal;
    const TPoint head = HeadPos(FValue);
    const bool onHead = IsButton(x, y, head.X, head.Y);
    if (!FAllowAbs && button == mbRight && onHead)
        return;
    if (button == mbRight && FAllowAbs)
        SetMouseCapture(true);
    if (afterReset) {
        // The second press of the double-click that reset the value: it neither drags nor pages.
    } else if (onHead) {
        Press.HeadPressed = true;
        Rebuild(imHead);
        Press.DragAnchor = horizontal ? x : y;
        if (button == mbRight) {
            Press.Action = maNudge;
        } else {
            Press.Action = maDrag;
            Press.GrabOffset = horizontal ? x - head.X : y - head.Y;
        }
    } else if (IsCtrlZone(x, y)) {
        if (button == mbRight)
            SetMouseCapture(true);
        const bool increase = horizontal ? x > head.X + FHeadWidth : !(y > head.Y + FHeadHeight);
        Press.Action = Toward(button == mbRight ? maStepInc : maPageInc, increase);
        Repeat.Start(InitialRepeatDelay, RepeatInterval); // each press waits the whole delay
        Step();
    }
    SetFocus();
    TCustomControl::MouseDown(button, shift, x, y);
}

void TGFader::MouseMove(TShiftState shift, int x, int y) {
    LastMouseX = x;
    LastMouseY = y;
    if (Press.Action == maNudge) {
        // A unit a pixel, rightward or upward increasing; the anchor follows even when clamped.
        if (FFaderKind == fkHorizontal) {
            ChangeValue(std::int64_t(FValue) + x - Press.DragAnchor);
            Press.DragAnchor = x;
        } else {
            ChangeValue(std::int64_t(FValue) + Press.DragAnchor - y);
            Press.DragAnchor = y;
        }
    } else if (Press.Action == maDrag) {
        ChangeValue(DragValue(x, y));
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TGFader::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbRight)
        SetMouseCapture(false);
    EndMouseAction();
    Rebuild(imHead); // every release draws the head anew
    TCustomControl::MouseUp(button, shift, x, y);
}

// The press is over without a release of its own (disabled, or the mouse taken away): nothing may go
// on stepping.
void TGFader::EndMouseAction() {
    Repeat.Stop();
    Press.Action = maNone;
    if (std::exchange(Press.HeadPressed, false))
        Rebuild(imHead);
}

void TGFader::EndPress(TPressEnd reason) {
    if (reason == TPressEnd::FocusLost)
        Repeat.Stop(); // no repeat without the focus
    else
        EndMouseAction();
}

// The platform calls it between the two presses of a left double-click.
void TGFader::DblClick() {
    const TPoint head = HeadPos(FValue);
    if (!FDblClkResets || !IsButton(LastMouseX, LastMouseY, head.X, head.Y))
        return;
    Press.HeadPressed = false;
    Rebuild(imHead);
    Press.Action = maNone;
    Press.AfterReset = true;
    ChangeValue(FMidValue);
}

// ---- Auto-repeat -----------------------------------------------------------------------------------

// One step toward the pointer, unless the head has reached it or the pointer has left the band; the
// repeat goes on either way, so stepping resumes when the pointer moves on, and a tick without a step
// keeps the spacing of the ticks before it.
void TGFader::TimerExpired() {
    const bool horizontal = FFaderKind == fkHorizontal;
    const TPoint head = HeadPos(FValue);
    const int pointer = horizontal ? LastMouseX : LastMouseY;
    const int first = horizontal ? head.X : head.Y, size = horizontal ? FHeadWidth : FHeadHeight;
    if ((first < pointer && pointer < first + size) || !IsCtrlZone(LastMouseX, LastMouseY)) {
        Repeat.Skip();
        return;
    }
    // Past the head's far side the horizontal fader increases and the vertical one decreases.
    if (pointer > first + size)
        Press.Action = Toward(Press.Action, horizontal);
    else if (pointer < first)
        Press.Action = Toward(Press.Action, !horizontal);
    Step();
}

void TGFader::Step() {
    try {
        ChangeValue(std::int64_t(FValue) + GetStatusChange());
    } catch (...) {
        // The error box takes the mouse: the release will not come, so the press ends here.
        EndMouseAction();
        throw;
    }
}

// ---- Keys and focus --------------------------------------------------------------------------------

void TGFader::KeyDown(unsigned short& key, TShiftState) {
    const bool horizontal = FFaderKind == fkHorizontal;
    const std::int64_t value = FValue, page = FLargeChange;
    switch (key) {
    case VK_CLEAR:
        if (FDblClkResets)
            ChangeValue(FMidValue);
        break;
    case VK_PRIOR:
        ChangeValue(horizontal ? value - page : value + page);
        break;
    case VK_NEXT:
        ChangeValue(horizontal ? value + page : value - page);
        break;
    case VK_END:
        ChangeValue(horizontal ? FMax : FMin);
        break;
    case VK_HOME:
        ChangeValue(horizontal ? FMin : FMax);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (horizontal)
            ChangeValue(value + (key == VK_RIGHT ? 1 : -1));
        break;
    case VK_UP:
    case VK_DOWN:
        if (!horizontal)
            ChangeValue(value + (key == VK_UP ? 1 : -1));
        break;
    default:
        break;
    }
}

void TGFader::DoEnter() {
    Rebuild(imBase | imHead);
    TCustomControl::DoEnter();
}

void TGFader::DoExit() {
    Rebuild(imBase | imHead);
    TCustomControl::DoExit();
}
