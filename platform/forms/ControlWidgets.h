#pragma once
// Platform-private: the bridge between Qt's widget events and the controls' hooks.

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/windows/KeyCodes.h"

class QMouseEvent;

// Gives the platform's widgets access to the protected hooks of the controls.
class ControlWidgetAccess {
public:
    static void MouseDown(TControl* c, TMouseButton b, TShiftState s, int x, int y) { c->MouseDown(b, s, x, y); }
    static void MouseMove(TControl* c, TShiftState s, int x, int y) { c->MouseMove(s, x, y); }
    static void MouseUp(TControl* c, TMouseButton b, TShiftState s, int x, int y) { c->MouseUp(b, s, x, y); }
    static void DblClick(TControl* c) { c->DblClick(); }
    static void KeyDown(TWinControl* c, unsigned short& key, TShiftState s) { c->KeyDown(key, s); }
    static void KeyUp(TWinControl* c, unsigned short& key, TShiftState s) { c->KeyUp(key, s); }
    static void DoEnter(TWinControl* c) { c->DoEnter(); }
    static void DoExit(TWinControl* c) { c->DoExit(); }
    // The focus arrives at or leaves an owner-drawn control: its focus flag, the end of its press on
    // leaving, then DoEnter or DoExit.
    static void Enter(TCustomControl* c);
    static void Exit(TCustomControl* c);
    // Sizes the control's surface to the control at the pixel ratio and runs Paint on it.
    static TBitmap& ComposeSurface(TCustomControl* c, double ratio);
    // Sizes the control's surface, fills it with what its parent shows there and runs Paint on it.
    static TBitmap& ComposeSurface(TGraphicControl* c, double ratio);
    // The control is to be drawn at this pixel ratio: one that differs from the ratio its pictures were
    // made at tells the control its look changed (CM_LOOKCHANGED) and repaints it.
    static void NoteRatio(TControl* c, double ratio);
    // The desktop's palette changed: the control's palette roles resolve anew, it hears that its look
    // changed, and it repaints.
    static void PaletteChanged(TControl* c);
};

// From the first control on, a change of the application's palette (a desktop switching to a dark
// theme) fills the system colour table anew, when it follows the desktop, and reaches every control.
void WatchDesktopPalette();

// Where a caption's accelerator stands: the character after its first single "&" ("&&" shows an
// "&" and marks nothing); -1 for none. What IsAccel compares and what a reader hears as the shortcut.
qsizetype AccelIndex(const QString& caption);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
bool MouseButtonOf(Qt::MouseButton button, TMouseButton& result);

// The platform's order for the mouse (see Controls.h), shared by the widgets of the owner-drawn
// controls.
class ControlMouse {
public:
    explicit ControlMouse(QWidget* widget) : FWidget(widget) {}
    void Press(TControl* control, QMouseEvent* event);
    void DoubleClick(TControl* control, QMouseEvent* event);
    void Move(TControl* control, QMouseEvent* event);
    void Release(TControl* control, QMouseEvent* event);
    // Ends the presses still held on the control when its window stops being the active one (another
    // window or a modal box takes the mouse), or the control is disabled or hidden: their releases
    // will not come. The control loses the capture and hears WM_CAPTURECHANGED.
    void Watch(TControl* control, QEvent* event);

private:
    // A press; twice: the second press of a double click.
    void Down(TControl* control, QMouseEvent* event, bool twice);

    QWidget* FWidget;
    bool FClicked = false;       // a left press began on the control: its release may click it
    Qt::MouseButtons FHeld = {}; // the buttons pressed on the control and not yet released
};

// What the widgets of both kinds of owner-drawn control share: the control's picture reaches the
// screen in one copy, and the mouse reaches the control in the platform's order.
template <class TOwner> class OwnerDrawnWidget : public QWidget {
public:
    // The control is going: nothing reaches it any more.
    void Detach() { FControl = nullptr; }

protected:
    explicit OwnerDrawnWidget(TOwner* control);
    // Also hears of a move to a screen of another pixel ratio.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    TOwner* FControl;
    ControlMouse FMouse{this};
};

extern template class OwnerDrawnWidget<TGraphicControl>;
extern template class OwnerDrawnWidget<TCustomControl>;

// The widget of a TGraphicControl: it takes no focus.
class GraphicControlWidget : public OwnerDrawnWidget<TGraphicControl> {
public:
    explicit GraphicControlWidget(TGraphicControl* control) : OwnerDrawnWidget(control) {}
};

// The widget of a TCustomControl: also turns key and focus events into the control's hooks and
// messages.
class CustomControlWidget : public OwnerDrawnWidget<TCustomControl> {
public:
    explicit CustomControlWidget(TCustomControl* control);
    // In the Tab order or not; either way the program may give it the focus.
    void SetTabStop(bool tabStop);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    LRESULT DialogCode();

    // DoEnter has run and DoExit not yet: the window going to the background keeps the control
    // entered, as the focus it had comes back with the window.
    bool FEntered = false;
};

// Offers a typed character to the form of the widget as an accelerator (CM_DIALOGCHAR); true when a
// control took it.
bool OfferDialogChar(QWidget* widget, QKeyEvent* event);

// Hands a key of a standard widget to the control's hooks (OnKeyDown, OnKeyUp); true when the handler
// took it by setting it to 0.
bool ForwardKey(TWinControl* control, QKeyEvent* event, bool down);

// A standard Qt widget whose keys and focus changes reach the control's hooks, as a window's would.
template <class W> class StandardWidget : public W {
public:
    explicit StandardWidget(TWinControl* control) : FControl(control) {}
    // The control is going: nothing reaches it any more.
    void Detach() { FControl = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!FControl || !ForwardKey(FControl, event, true))
            W::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        if (!FControl || !ForwardKey(FControl, event, false))
            W::keyReleaseEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        W::focusInEvent(event);
        if (FControl)
            TApplication::Dispatch([this] { ControlWidgetAccess::DoEnter(FControl); });
    }
    void focusOutEvent(QFocusEvent* event) override {
        W::focusOutEvent(event);
        if (FControl)
            TApplication::Dispatch([this] { ControlWidgetAccess::DoExit(FControl); });
    }

    TWinControl* FControl;
};
// The window a box or modal window opened now belongs to: the program's modal window, else its
// active window, else its main form's window; only one on the screen, and never except itself.
QWidget* ModalOwner(const QWidget* except = nullptr);
// Makes window (hidden) a window of owner's with the given flags: the window system keeps it above
// its owner, and it stays on top when the owner does or when it has no owner, so no stay-on-top
// window of the program covers it.
void SetWindowOwner(QWidget* window, QWidget* owner, Qt::WindowFlags flags);
// Raises the program's modal window, if any, back over window, which the program has just raised.
void KeepModalAbove(const QWidget* window);
