#include "testing/Input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/forms/Controls.h"
#include "platform/windows/VirtualKeys.h"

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
    QMouseEvent event(type, local, w->mapToGlobal(local), button, buttons, Modifiers(shift));
    QApplication::sendEvent(w, &event);
}

QWidget* KeyTarget(TControl* control) {
    // An open pop-up (a menu, a drop-down calendar) takes every key, as on a desktop.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* w = control->Widget();
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == w || w->isAncestorOf(focus)))
        return focus;
    QWidget* proxy = w->focusProxy();
    return proxy ? proxy : w;
}

int QtKey(unsigned short vk, QString& text) {
    switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: text = "\r"; return Qt::Key_Return;
    case VK_ESCAPE: text = QString(QChar(27)); return Qt::Key_Escape;
    case VK_SPACE: text = " "; return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_ADD: text = "+"; return Qt::Key_Plus;
    case VK_SUBTRACT: text = "-"; return Qt::Key_Minus;
    default: break;
    }
    if (vk >= VK_F1 && vk < VK_F1 + 24)
        return Qt::Key_F1 + (vk - VK_F1);
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
        text = QString(QChar(vk)).toLower();
        return vk;
    }
    return 0;
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

void MouseDown(TControl* control, int x, int y, TMouseButton button, TShiftState shift) {
    Qt::MouseButton b = QtButton(button);
    SendMouse(control, QEvent::MouseButtonPress, x, y, b, Held(shift) | b, shift);
}

void MouseMove(TControl* control, int x, int y, TShiftState shift) {
    SendMouse(control, QEvent::MouseMove, x, y, Qt::NoButton, Held(shift), shift);
}

void MouseUp(TControl* control, int x, int y, TMouseButton button, TShiftState shift) {
    Qt::MouseButton b = QtButton(button);
    SendMouse(control, QEvent::MouseButtonRelease, x, y, b, Held(shift) & ~b, shift);
}

void Click(TControl* control, int x, int y, TMouseButton button) {
    MouseDown(control, x, y, button);
    MouseUp(control, x, y, button);
}

void DoubleClick(TControl* control, int x, int y, TMouseButton button) {
    Click(control, x, y, button);
    Qt::MouseButton b = QtButton(button);
    SendMouse(control, QEvent::MouseButtonDblClick, x, y, b, b, 0);
    MouseUp(control, x, y, button);
}

void PressKey(TControl* control, unsigned short key, TShiftState shift) {
    QString text;
    int qtKey = QtKey(key, text);
    if (shift & (ssCtrl | ssAlt))
        text.clear();
    else if (shift & ssShift)
        text = text.toUpper();
    SendKey(KeyTarget(control), qtKey, Modifiers(shift), text);
}

void Type(TControl* control, const std::string& text) {
    for (char c : text) {
        QChar ch = QChar::fromLatin1(c);
        int key = ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : ch.unicode();
        if (c == ' ')
            key = Qt::Key_Space;
        SendKey(KeyTarget(control), key, Qt::NoModifier, QString(ch));
    }
}

void Focus(TWinControl* control) {
    QWidget* w = control->Widget();
    QWidget* window = w->window();
    if (!window->isVisible())
        window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

TBitmap Capture(TControl* control) {
    TBitmap result;
    if (auto* custom = dynamic_cast<TCustomControl*>(control)) {
        custom->PaintTo(result);
        return result;
    }
    result.LoadFromImage(control->Widget()->grab().toImage());
    return result;
}

} // namespace input
