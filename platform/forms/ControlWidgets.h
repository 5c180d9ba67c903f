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
};

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
bool MouseButtonOf(Qt::MouseButton button, TMouseButton& result);
// The window system's key code for a Qt key, 0 when it has none.
unsigned short VirtualKeyOf(int qtKey);

// The widget of a TCustomControl: paints through Paint and turns mouse, key and focus events into
// the control's hooks, the mouse captured from a press to its release.
class CustomControlWidget : public QWidget {
public:
    explicit CustomControlWidget(TCustomControl* control);

protected:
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
    TCustomControl* FControl;
    bool FClicked = false;
};
