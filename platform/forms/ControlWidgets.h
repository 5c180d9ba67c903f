#pragma once
// Platform-private: the bridge between Qt's widget events and the controls' hooks.

#include <QWidget>

#include "platform/forms/Controls.h"

class QMouseEvent;
class QKeyEvent;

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
    // Sizes the control's surface to the control and runs Paint on it.
    static TBitmap& ComposeSurface(TCustomControl* c);
    // Sizes the control's surface, fills it with what its parent shows there and runs Paint on it.
    static TBitmap& ComposeSurface(TGraphicControl* c);
};

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
bool MouseButtonOf(Qt::MouseButton button, TMouseButton& result);
// The window system's key code for a Qt key, 0 when it has none.
unsigned short VirtualKeyOf(int qtKey);

// The platform's order for the mouse (see Controls.h), shared by the widgets of the owner-drawn
// controls.
class ControlMouse {
public:
    explicit ControlMouse(QWidget* widget) : FWidget(widget) {}
    ~ControlMouse();
    void Press(TControl* control, QMouseEvent* event);
    void DoubleClick(TControl* control, QMouseEvent* event);
    void Move(TControl* control, QMouseEvent* event);
    void Release(TControl* control, QMouseEvent* event);
    // The control's widget is hidden or disabled while a button is held on it: the release will not
    // come, so the press ends here (see CancelMouseCapture).
    void Watch(TControl* control, QEvent* event);

private:
    friend void CancelMouseCapture();
    void Cancel(TControl* control);

    QWidget* FWidget;
    bool FClicked = false;       // a left press began on the control: its release may click it
    Qt::MouseButtons FHeld = {}; // buttons pressed on the control and not yet released
};

// Takes the mouse from the control that holds a press, as a window or box that takes the mouse does:
// the control hears WM_CAPTURECHANGED and loses MouseCapture, and a release that still reaches it
// clicks nothing. Modal windows, the error box and pop-up menus call it before they take the mouse.
void CancelMouseCapture();

// The widget of a TGraphicControl: paints through Paint and passes the mouse on; it takes no focus.
class GraphicControlWidget : public QWidget {
public:
    explicit GraphicControlWidget(TGraphicControl* control);
    // The control is going: nothing reaches it any more.
    void Detach() { FControl = nullptr; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TGraphicControl* FControl;
    ControlMouse FMouse{this};
};

// The widget of a TCustomControl: paints through Paint and turns mouse, key and focus events into
// the control's hooks and messages.
class CustomControlWidget : public QWidget {
public:
    explicit CustomControlWidget(TCustomControl* control);
    void Detach() { FControl = nullptr; }
    // In the Tab order or not; either way the program may give it the focus.
    void SetTabStop(bool tabStop);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    LRESULT DialogCode();

    TCustomControl* FControl;
    ControlMouse FMouse{this};
    // DoEnter has run and DoExit not yet: the window going to the background keeps the control
    // entered, as the focus it had comes back with the window.
    bool FEntered = false;
};

// Offers a typed character to the form of the widget as an accelerator (CM_DIALOGCHAR); true when a
// control took it.
bool OfferDialogChar(QWidget* widget, QKeyEvent* event);
