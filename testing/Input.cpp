/*
 * Plays a user's mouse and keyboard on controls by building Qt events and sending them straight to
 * a widget, so the handlers have run by the time a call returns. Mouse events aim at a point of
 * the control, key events at the widget KeyTarget finds. Call Focus first where a test depends on
 * real focus.
 */
#include "testing/Input.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/forms/Controls.h"
#include "platform/windows/KeyCodes.h"

namespace input {

namespace {

Qt::MouseButton QtButton(TMouseButton b) {
    switch (b) {
    case mbRight: return Qt::RightButton;
    case mbMiddle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

Qt::KeyboardModifiers Modifiers(TShiftState s) {
    Qt::KeyboardModifiers m;
    if (s & ssShift)
        m |= Qt::ShiftModifier;
    if (s & ssCtrl)
        m |= Qt::ControlModifier;
    if (s & ssAlt)
        m |= Qt::AltModifier;
    return m;
}

Qt::MouseButtons Held(TShiftState s) {
    Qt::MouseButtons b;
    if (s & ssLeft)
        b |= Qt::LeftButton;
    if (s & ssRight)
        b |= Qt::RightButton;
    if (s & ssMiddle)
        b |= Qt::MiddleButton;
    return b;
}

void SendMouse(TControl* control, QEvent::Type type, int x, int y, Qt::MouseButton button,
               Qt::MouseButtons buttons, TShiftState shift) {
    QWidget* w = control->Widget();
    QPointF local(x, y);
    // A list or a scroll box takes the mouse on its viewport, inside its frame.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        // With a viewport starting at (2, 2) in the control, the point (10, 10) becomes (8, 8).
        local = area->viewport()->mapFrom(w, QPoint(x, y));
        w = area->viewport();
    }
    QMouseEvent event(type, local, w->mapToGlobal(local), button, buttons, Modifiers(shift));
    QApplication::sendEvent(w, &event);
}

QWidget* KeyTarget(TControl* control) {
    // An open pop-up (a menu, a drop-down calendar) takes every key, as on a desktop.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* w = control->Widget();
    QWidget* focus = QApplication::focusWidget();
    // Focus inside the control wins, so an inner editor gets the key; focus elsewhere is ignored,
    // and the key goes to the control's proxy or its own widget.
    if (focus && (focus == w || w->isAncestorOf(focus)))
        return focus;
    QWidget* proxy = w->focusProxy();
    return proxy ? proxy : w;
}

void SendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text,
             bool autoRepeat = false) {
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(target, &event);
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    SendKey(target, QEvent::KeyPress, key, modifiers, text);
    SendKey(target, QEvent::KeyRelease, key, modifiers, text);
}

// The Qt key, modifiers and text of a virtual key pressed with shift.
struct KeyStroke {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

KeyStroke StrokeOf(unsigned short vk, TShiftState shift) {
    std::string typed;
    KeyStroke k{0, Modifiers(shift), {}};
    k.key = QtKeyOf(vk, &typed);
    k.text = QString::fromStdString(typed);
    // Ctrl or Alt leaves the key without text, so that it types nothing; Shift alone turns "a"
    // into "A" but leaves "1" as it is.
    if (shift & (ssCtrl | ssAlt))
        k.text.clear();
    else if (shift & ssShift)
        k.text = k.text.toUpper();
    return k;
}

} // namespace

// Qt counts the button being pressed among those held: a left press with ssRight reports left and
// right.
void MouseDown(TControl* control, int x, int y, TMouseButton button, TShiftState shift) {
    Qt::MouseButton b = QtButton(button);
    SendMouse(control, QEvent::MouseButtonPress, x, y, b, Held(shift) | b, shift);
}

// Sends the press to the innermost child under the point, in that child's coordinates, where
// MouseDown stays with the control's own widget or viewport.
void MouseDownAt(TControl* control, int x, int y, TMouseButton button, TShiftState shift) {
    QWidget* w = control->Widget();
    QWidget* inner = w->childAt(x, y);
    QWidget* target = inner ? inner : w;
    const QPointF local = target->mapFrom(w, QPoint(x, y));
    const Qt::MouseButton b = QtButton(button);
    QMouseEvent event(QEvent::MouseButtonPress, local, target->mapToGlobal(local), b, Held(shift) | b, Modifiers(shift));
    QApplication::sendEvent(target, &event);
}

void MouseMove(TControl* control, int x, int y, TShiftState shift) {
    SendMouse(control, QEvent::MouseMove, x, y, Qt::NoButton, Held(shift), shift);
}

// On release the button no longer counts as held, even if shift names it.
void MouseUp(TControl* control, int x, int y, TMouseButton button, TShiftState shift) {
    Qt::MouseButton b = QtButton(button);
    SendMouse(control, QEvent::MouseButtonRelease, x, y, b, Held(shift) & ~b, shift);
}

void Click(TControl* control, int x, int y, TMouseButton button) {
    MouseDown(control, x, y, button);
    MouseUp(control, x, y, button);
}

// Qt's sequence is press, release, double click, release: the second press arrives as the double
// click.
void DoubleClick(TControl* control, int x, int y, TMouseButton button) {
    Click(control, x, y, button);
    Qt::MouseButton b = QtButton(button);
    SendMouse(control, QEvent::MouseButtonDblClick, x, y, b, b, 0);
    MouseUp(control, x, y, button);
}

void PressKey(TControl* control, unsigned short key, TShiftState shift) {
    const KeyStroke k = StrokeOf(key, shift);
    SendKey(KeyTarget(control), k.key, k.modifiers, k.text);
}

void KeyDown(TControl* control, unsigned short key, TShiftState shift) {
    const KeyStroke k = StrokeOf(key, shift);
    SendKey(KeyTarget(control), QEvent::KeyPress, k.key, k.modifiers, k.text);
}

// Looks the target up again, so after a press that moved the focus the release can reach another
// widget; PressKey sends both to one.
void KeyUp(TControl* control, unsigned short key, TShiftState shift) {
    const KeyStroke k = StrokeOf(key, shift);
    SendKey(KeyTarget(control), QEvent::KeyRelease, k.key, k.modifiers, k.text);
}

// A held key repeats as release and press pairs marked auto-repeat: KeyDown, KeyRepeat with 2 and
// KeyUp give three presses and three releases, the last release unmarked.
void KeyRepeat(TControl* control, unsigned short key, int times, TShiftState shift) {
    const KeyStroke k = StrokeOf(key, shift);
    for (int i = 0; i < times; ++i) {
        SendKey(KeyTarget(control), QEvent::KeyRelease, k.key, k.modifiers, k.text, true);
        SendKey(KeyTarget(control), QEvent::KeyPress, k.key, k.modifiers, k.text, true);
    }
}

void Type(TControl* control, const std::string& text) {
    for (char c : text) {
        QChar ch = QChar::fromLatin1(c);
        // Letters take the key code of their capital: 'b' gives Qt::Key_A + 1, which is Qt::Key_B,
        // and keeps "b" as its text; a digit's code is its character's own.
        int key = ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : ch.unicode();
        if (c == ' ')
            key = Qt::Key_Space;
        SendKey(KeyTarget(control), key, Qt::NoModifier, QString(ch));
    }
}

void Focus(TWinControl* control) {
    QWidget* w = control->Widget();
    QWidget* window = w->window();
    // A hidden window cannot hold the focus, so it is shown and activated before setFocus;
    // processEvents then delivers what this queued.
    if (!window->isVisible())
        window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

TBitmap Capture(TControl* control) {
    TBitmap result;
    // A custom control paints itself straight into the bitmap; others are grabbed from their
    // widget.
    if (auto* custom = dynamic_cast<TCustomControl*>(control)) {
        custom->PaintTo(result);
        return result;
    }
    result.LoadFromImage(control->Widget()->grab().toImage());
    return result;
}

} // namespace input
