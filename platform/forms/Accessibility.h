#pragma once
// What a control tells assistive technology (a screen reader, a magnifier, a switch device) about
// itself: what it is, what it is called, its value and range, what it can be asked to do, and the
// states the widget does not know (held down, read-only). A control that draws itself implements
// TAccessibleControl; the platform reads it whenever a reader asks, and the control reports its
// changes with AccessibleChanged, which does nothing at all while no reader listens. The standard
// controls (push buttons, labels, edits) speak for themselves.
//
// A control without a name of its own is named by the label whose FocusControl it is (a labelled-by
// relation), else by the group box around it. Focus, enabled and shown are the widget's own states
// and go out by themselves.

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Types.h"

class TControl;

enum class TAccessibleRole { arLabel, arPushButton, arSlider, arSpinButton, arProgressBar };
using enum TAccessibleRole;

// The actions a control offers, as readers know them.
enum class TAccessibleAction { aaPress, aaIncrease, aaDecrease };
using enum TAccessibleAction;

// The states of AccessibleState, as flags.
constexpr unsigned asPressed = 1 << 0;  // held down by the mouse or the keyboard
constexpr unsigned asReadOnly = 1 << 1; // shows a value the user cannot change

// A value between two limits, moved in steps.
struct TAccessibleRange {
    int Value = 0;
    int Min = 0;
    int Max = 0;
    int Step = 1;
};

// A text the control shows, and the part of it selected (Begin == End: none), in bytes of the text.
struct TAccessibleText {
    std::string Text;
    int SelBegin = 0;
    int SelEnd = 0;
};

class TAccessibleControl {
public:
    virtual TAccessibleRole AccessibleRole() const = 0;
    // What a reader calls the control, as it shows; empty to be named by its label.
    virtual std::string AccessibleName() const { return {}; }
    // The letter that, with Alt, does what a click does ("" for none).
    virtual std::string AccessibleShortcut() const { return {}; }
    virtual unsigned AccessibleState() const { return 0; }

    // A control with a value fills range and answers true. Setting it acts as the user would.
    virtual bool AccessibleValue(TAccessibleRange&) const { return false; }
    virtual void SetAccessibleValue(int) {}

    virtual std::vector<TAccessibleAction> AccessibleActions() const { return {}; }
    virtual void DoAccessibleAction(TAccessibleAction) {}

    // A control that shows a text fills text and answers true; SelectAccessibleText selects the part
    // at offset (a byte of the text), as a click there would.
    virtual bool AccessibleText(TAccessibleText&) const { return false; }
    virtual void SelectAccessibleText(int) {}
    // Where the character at offset is drawn, in the control's coordinates (empty: not known), and
    // the offset of the character under (x, y) (-1: none), for a reader's review by the pointer.
    virtual TRect AccessibleCharBounds(int) const { return {}; }
    virtual int AccessibleCharAt(int, int) const { return -1; }

protected:
    TAccessibleControl();
    ~TAccessibleControl() = default;
};

enum class TAccessibleChange {
    acName,      // the name (a caption) changed
    acValue,     // the value changed
    acState,     // a state of AccessibleState changed
    acText,      // the text shown changed
    acSelection, // the selected part of the text moved
};
using enum TAccessibleChange;

// Tells a listening reader that something it reads of control changed.
void AccessibleChanged(TControl* control, TAccessibleChange change);

// The name a caption gives: "&" marks the accelerator and goes, "&&" is a plain "&".
std::string AccessibleCaption(const std::string& caption);
// The accelerator letter of a caption, "" for none.
std::string AccessibleCaptionShortcut(const std::string& caption);

// Test seam: while set, every change a reader would hear goes here instead (even with no reader),
// with the name, value or text it carries as the reader would read it.
struct TAccessibleEvent {
    TControl* Control;
    TAccessibleChange Change;
    std::string Text; // acName: the name; acValue: the value; acText: the new text; acState: the states
};
void SetAccessibleEventSink(std::function<void(const TAccessibleEvent&)> sink);
