#include "platform/forms/ControlWidgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"
#include "platform/windows/VirtualKeys.h"

// ---- The widget bridge -----------------------------------------------------------------------------

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (modifiers & Qt::AltModifier)
        s |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

bool MouseButtonOf(Qt::MouseButton button, TMouseButton& result) {
    switch (button) {
    case Qt::LeftButton: result = mbLeft; return true;
    case Qt::RightButton: result = mbRight; return true;
    case Qt::MiddleButton: result = mbMiddle; return true;
    default: return false;
    }
}

// ---- The mouse -------------------------------------------------------------------------------------

namespace {

// A press or release as the control's hooks take it.
struct ButtonEvent {
    TMouseButton Button = mbLeft;
    TShiftState Shift = 0;
    int X = 0, Y = 0;
};

// False for a button the platform does not know.
bool ButtonEventOf(const QMouseEvent* event, ButtonEvent& result) {
    if (!MouseButtonOf(event->button(), result.Button))
        return false;
    const QPoint p = event->position().toPoint();
    result.Shift = ShiftStateOf(event->modifiers(), event->buttons());
    result.X = p.x();
    result.Y = p.y();
    return true;
}

} // namespace

void ControlMouse::Press(TControl* control, QMouseEvent* event) { Down(control, event, false); }

void ControlMouse::DoubleClick(TControl* control, QMouseEvent* event) {
    // Without double clicks, the second press is a press.
    Down(control, event, control && (control->ControlStyle() & csDoubleClicks));
}

void ControlMouse::Down(TControl* control, QMouseEvent* event, bool twice) {
    ButtonEvent e;
    if (!control || !ButtonEventOf(event, e))
        return;
    const TControlStyle style = control->ControlStyle();
    if (twice)
        e.Shift |= ssDouble;
    FHeld |= event->button();
    if (e.Button == mbLeft) {
        if (style & csCaptureMouse)
            control->SetMouseCapture(true);
        FClicked = !twice && (style & csClickEvents); // the release of a double click clicks nothing
        if (twice && (style & csClickEvents))
            TApplication::Dispatch([&] { ControlWidgetAccess::DblClick(control); });
    }
    if (!(style & csNoStdEvents))
        TApplication::Dispatch([&] { ControlWidgetAccess::MouseDown(control, e.Button, e.Shift, e.X, e.Y); });
}

void ControlMouse::Move(TControl* control, QMouseEvent* event) {
    if (!control)
        return;
    const QPoint p = event->position().toPoint();
    // Qt hands a held button's moves to the pressed widget wherever they go; without the capture
    // they belong to whatever lies under the pointer.
    if (!control->MouseCapture() && !FWidget->rect().contains(p))
        return;
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    if (!(control->ControlStyle() & csNoStdEvents))
        TApplication::Dispatch([&] { ControlWidgetAccess::MouseMove(control, shift, p.x(), p.y()); });
}

void ControlMouse::Release(TControl* control, QMouseEvent* event) {
    ButtonEvent e;
    if (!control || !ButtonEventOf(event, e))
        return;
    const TControlStyle style = control->ControlStyle();
    FHeld &= ~event->button();
    if (e.Button == mbLeft) {
        if (style & csCaptureMouse)
            control->SetMouseCapture(false);
        if (FClicked) {
            FClicked = false;
            if (control->ClientRect().Contains(Point(e.X, e.Y)))
                TApplication::Dispatch([&] { control->Click(); });
        }
    }
    // A release outside without the capture still reaches the control, so no press is left hanging.
    if (!(style & csNoStdEvents))
        TApplication::Dispatch([&] { ControlWidgetAccess::MouseUp(control, e.Button, e.Shift, e.X, e.Y); });
}

void ControlMouse::Watch(TControl* control, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool lost = type == QEvent::WindowDeactivate || type == QEvent::WindowBlocked ||
                      type == QEvent::Hide || (type == QEvent::EnabledChange && !FWidget->isEnabled());
    if (!lost || !control || !FHeld)
        return;
    FHeld = {};
    FClicked = false;
    control->SetMouseCapture(false);
    TApplication::Dispatch([&] { control->Perform(WM_CAPTURECHANGED, 0, 0); });
}

// ---- Accelerators ----------------------------------------------------------------------------------

bool ForwardKey(TWinControl* control, QKeyEvent* event, bool down) {
    unsigned short key = VirtualKeyOf(event->key());
    if (!key)
        return false;
    const TShiftState shift = ShiftStateOf(event->modifiers(), Qt::NoButton);
    TApplication::Dispatch([&] {
        if (down)
            ControlWidgetAccess::KeyDown(control, key, shift);
        else
            ControlWidgetAccess::KeyUp(control, key, shift);
    });
    return key == 0;
}

bool OfferDialogChar(QWidget* widget, QKeyEvent* event) {
    unsigned code = event->text().isEmpty() ? 0u : event->text()[0].unicode();
    // Some desktops give no text with Alt held: the key names the character.
    if (code == 0 && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        code = 'a' + unsigned(event->key() - Qt::Key_A);
    if (code == 0 && event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9)
        code = '0' + unsigned(event->key() - Qt::Key_0);
    if (code < 0x20 || code == 0x7F)
        return false;
    TControl* top = nullptr;
    for (TControl* c = TControl::FromWidget(widget); c; c = c->Parent())
        top = c;
    if (!top)
        return false;
    LRESULT result = 0;
    TApplication::Dispatch([&] { result = top->Perform(CM_DIALOGCHAR, code, 0); });
    return result != 0;
}

namespace {

// Alt with a character goes to the form whichever control has the focus, as menus' accelerators do.
// Owner-drawn controls offer characters themselves; other widgets' presses are caught here once, at
// the first widget that receives them.
class AltAccelerators : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !target->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & Qt::AltModifier) || (key->modifiers() & Qt::ControlModifier))
            return false;
        auto* widget = static_cast<QWidget*>(target);
        if (dynamic_cast<CustomControlWidget*>(widget))
            return false;
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : widget->window();
        return widget == first && OfferDialogChar(widget, key);
    }
};

void InstallAltAccelerators() {
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(new AltAccelerators(QCoreApplication::instance()));
}

} // namespace

// ---- The widgets -----------------------------------------------------------------------------------

template <class TOwner>
OwnerDrawnWidget<TOwner>::OwnerDrawnWidget(TOwner* control) : FControl(control) {
    setAttribute(Qt::WA_OpaquePaintEvent); // the picture covers the widget, what lies beneath included
    setFocusPolicy(Qt::NoFocus); // a click alone never gives the focus
    setMouseTracking(true);
}

template <class TOwner> bool OwnerDrawnWidget<TOwner>::event(QEvent* event) {
    FMouse.Watch(FControl, event);
    // Qt repaints the window after either; the control's pictures are made anew once, before that.
    const bool newScreen = event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
                           || event->type() == QEvent::DevicePixelRatioChange
#endif
        ;
    if (newScreen && FControl)
        ControlWidgetAccess::NoteRatio(FControl, PictureRatio(devicePixelRatioF()));
    return QWidget::event(event);
}

template <class TOwner> void OwnerDrawnWidget<TOwner>::paintEvent(QPaintEvent*) {
    if (!FControl)
        return;
    // The picture is composed in the screen's pixels; its image carries the ratio, so it lands on the
    // widget pixel for pixel.
    TBitmap& surface = ControlWidgetAccess::ComposeSurface(FControl, devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(0, 0, surface.Image());
}

template <class TOwner> void OwnerDrawnWidget<TOwner>::mousePressEvent(QMouseEvent* event) {
    FMouse.Press(FControl, event);
}
template <class TOwner> void OwnerDrawnWidget<TOwner>::mouseMoveEvent(QMouseEvent* event) {
    FMouse.Move(FControl, event);
}
template <class TOwner> void OwnerDrawnWidget<TOwner>::mouseReleaseEvent(QMouseEvent* event) {
    FMouse.Release(FControl, event);
}
template <class TOwner> void OwnerDrawnWidget<TOwner>::mouseDoubleClickEvent(QMouseEvent* event) {
    FMouse.DoubleClick(FControl, event);
}

template class OwnerDrawnWidget<TGraphicControl>;
template class OwnerDrawnWidget<TCustomControl>;

// TabStop starts false: the widget takes the focus only when the program gives it.
CustomControlWidget::CustomControlWidget(TCustomControl* control) : OwnerDrawnWidget(control) {
    InstallAltAccelerators();
}

void CustomControlWidget::SetTabStop(bool tabStop) { setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus); }

LRESULT CustomControlWidget::DialogCode() {
    LRESULT code = 0;
    TApplication::Dispatch([&] { code = FControl->Perform(WM_GETDLGCODE, 0, 0); });
    return code;
}

bool CustomControlWidget::event(QEvent* event) {
    // Qt moves the focus on Tab before the key reaches the widget; a control that keeps Tab gets it.
    if (event->type() == QEvent::KeyPress && FControl) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            (DialogCode() & DLGC_WANTTAB)) {
            keyPressEvent(key);
            return true;
        }
    }
    return OwnerDrawnWidget::event(event);
}

void CustomControlWidget::keyPressEvent(QKeyEvent* event) {
    if (!FControl)
        return;
    unsigned short key = VirtualKeyOf(event->key());
    const TShiftState shift = ShiftStateOf(event->modifiers(), Qt::NoButton);
    const bool arrow = key >= VK_LEFT && key <= VK_DOWN;
    if (arrow && !(shift & (ssAlt | ssCtrl)) && !(DialogCode() & DLGC_WANTARROWS)) {
        // Arrows the control does not keep move the focus, as in a dialog.
        focusNextPrevChild(key == VK_RIGHT || key == VK_DOWN);
        return;
    }
    if (key) {
        TApplication::Dispatch([&] { ControlWidgetAccess::KeyDown(FControl, key, shift); });
        if (key == 0 || !FControl)
            return; // the control used the key up
    }
    const bool character = !(shift & ssCtrl) && (!event->text().isEmpty() || (shift & ssAlt));
    if (character && FControl && ((shift & ssAlt) || !(DialogCode() & DLGC_WANTCHARS)) &&
        OfferDialogChar(this, event))
        return;
    event->ignore(); // not used: the form may take it (Enter, Esc)
}

void CustomControlWidget::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its press only, as the platform's keyboard does; the one release comes at
    // the end.
    if (!FControl || event->isAutoRepeat())
        return;
    unsigned short key = VirtualKeyOf(event->key());
    const TShiftState shift = ShiftStateOf(event->modifiers(), Qt::NoButton);
    if (key)
        TApplication::Dispatch([&] { ControlWidgetAccess::KeyUp(FControl, key, shift); });
    if (key != 0)
        event->ignore();
}

void CustomControlWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (!FControl || FEntered)
        return;
    FEntered = true;
    TApplication::Dispatch([&] { ControlWidgetAccess::Enter(FControl); });
}

void CustomControlWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (!FControl || !FEntered)
        return;
    // The window going to the background, or a menu opening, keeps the control's focus.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    FEntered = false;
    TApplication::Dispatch([&] { ControlWidgetAccess::Exit(FControl); });
}
