/*
 * Shows a designer the mouse presses and keys meant for a surface before its controls get them,
 * through one event filter on the whole application, and reports focus changes there. A press that
 * the handler takes is remembered by its button; until that button's release, the moves and the
 * release go to the handlers and are withheld from the widgets. Handlers run through
 * TApplication::Dispatch, and a press or key without a handler goes on to the widgets. The surface
 * must outlive the watch, which asks it for its widget as events come in.
 */
#include "platform/forms/Designer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/forms/Application.h"
#include "platform/forms/ControlWidgets.h"

// Watches every widget of the program and keeps what concerns the surface.
class TDesignWatch::Filter : public QObject {
public:
    explicit Filter(TDesignWatch* watch) : FWatch(watch) {
        qApp->installEventFilter(this);
        // The lambda has no receiver object whose end would break the connection, so the
        // destructor cuts it through FFocus; otherwise a later focus change would call into a
        // destroyed filter.
        FFocus = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) { Focused(now); });
    }
    ~Filter() override {
        QObject::disconnect(FFocus);
        qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return Press(qobject_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            // With no press kept, KeepMoves only withholds the moves and OnMouseMove hears nothing
            // of them.
            if (FKeptButton == Qt::NoButton)
                return FWatch->KeepMoves && OnSurface(qobject_cast<QWidget*>(watched));
            Moved(qobject_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            // A press kept from the controls keeps its release from them too.
            if (FKeptButton == Qt::NoButton || static_cast<QMouseEvent*>(event)->button() != FKeptButton)
                return false;
            Released(qobject_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::KeyPress: return Key(qobject_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        default: return false;
        }
    }

private:
    QWidget* SurfaceWidget() const { return FWatch->FSurface->Widget(); }
    bool OnSurface(const QWidget* widget) const {
        return widget && (widget == SurfaceWidget() || SurfaceWidget()->isAncestorOf(widget));
    }
    // The event's point in the surface's client coordinates.
    QPoint At(QWidget* widget, QMouseEvent* mouse) const {
        // A child at (10, 20) on the surface, hit at its own (3, 4), gives (13, 24). A null
        // widget, from an event watched at an object that is no widget, goes by the global
        // position.
        if (OnSurface(widget))
            return widget->mapTo(SurfaceWidget(), mouse->position().toPoint());
        return SurfaceWidget()->mapFromGlobal(mouse->globalPosition().toPoint());
    }

    bool Press(QWidget* widget, QMouseEvent* mouse) {
        QWidget* surface = SurfaceWidget();
        if (!FWatch->OnMouseDown || !OnSurface(widget))
            return false;
        // Seen where it lands first, at the innermost widget under the pointer, and not again on its
        // way up to the parents of a widget that leaves it unused.
        QWidget* innermost = surface->childAt(surface->mapFromGlobal(mouse->globalPosition().toPoint()));
        if (widget != (innermost ? innermost : surface))
            return false;
        TMouseButton button;
        if (!MouseButtonOf(mouse->button(), button))
            return false;
        TControl* target = TControl::FromWidget(widget);
        const QPoint at = At(widget, mouse);
        const TShiftState shift = ShiftStateOf(mouse->modifiers(), mouse->buttons());
        bool handled = false;
        TApplication::Dispatch([&] { FWatch->OnMouseDown(target, button, shift, at.x(), at.y(), handled); });
        if (!handled)
            return false;
        // Set before OnDblClick runs, so that a release arriving in an event loop started by that
        // handler is still known as the kept one.
        FKeptButton = mouse->button();
        if (mouse->type() == QEvent::MouseButtonDblClick && FWatch->OnDblClick)
            TApplication::Dispatch([&] { FWatch->OnDblClick(target); });
        // Key ignores widgets off the surface, so without this the keys typed after a kept press
        // could miss OnKeyDown.
        if (!OnSurface(QApplication::focusWidget()) && SurfaceWidget()->isVisible())
            SurfaceWidget()->setFocus(Qt::MouseFocusReason);
        return true;
    }
    void Moved(QWidget* widget, QMouseEvent* mouse) {
        if (!FWatch->OnMouseMove)
            return;
        const QPoint at = At(widget, mouse);
        const TShiftState shift = ShiftStateOf(mouse->modifiers(), mouse->buttons());
        TApplication::Dispatch([&] { FWatch->OnMouseMove(shift, at.x(), at.y()); });
    }
    void Released(QWidget* widget, QMouseEvent* mouse) {
        // Cleared first, so that the keeping ends even when OnMouseUp is unset.
        FKeptButton = Qt::NoButton;
        TMouseButton button;
        if (!FWatch->OnMouseUp || !MouseButtonOf(mouse->button(), button))
            return;
        const QPoint at = At(widget, mouse);
        const TShiftState shift = ShiftStateOf(mouse->modifiers(), mouse->buttons());
        TApplication::Dispatch([&] { FWatch->OnMouseUp(button, shift, at.x(), at.y()); });
    }
    bool Key(QWidget* widget, QKeyEvent* event) {
        if (!FWatch->OnKeyDown || !OnSurface(widget) || QApplication::activePopupWidget())
            return false;
        unsigned short key = VirtualKeyOf(event->key());
        if (key == 0)
            return false;
        // A key of 0 was ruled out above, so a 0 afterwards can only come from the handler.
        TApplication::Dispatch([&] { FWatch->OnKeyDown(key, ShiftStateOf(event->modifiers(), Qt::NoButton)); });
        return key == 0;
    }

    void Focused(QWidget* now) {
        // now is null when no widget has the focus any more; OnSurface answers false to that.
        if (!FWatch->OnFocus || !OnSurface(now))
            return;
        if (auto* control = dynamic_cast<TWinControl*>(TControl::FromWidget(now)))
            TApplication::Dispatch([&] { FWatch->OnFocus(control); });
    }

    TDesignWatch* FWatch;
    QMetaObject::Connection FFocus;
    Qt::MouseButton FKeptButton = Qt::NoButton;
};

TDesignWatch::TDesignWatch(TWinControl* surface) : FSurface(surface), FFilter(std::make_unique<Filter>(this)) {}

// Defined here, where Filter is complete, as unique_ptr needs that to delete it.
TDesignWatch::~TDesignWatch() = default;
