#include "platform/forms/Designer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/forms/Application.h"
#include "platform/forms/ControlWidgets.h"

// Watches every widget of the program and keeps what concerns the surface.
class TDesignWatch::Filter : public QObject {
public:
    explicit Filter(TDesignWatch* watch) : FWatch(watch) {
        qApp->installEventFilter(this);
        FFocus = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) { Focused(now); });
    }
    ~Filter() override {
        QObject::disconnect(FFocus);
        qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && FKeptButton != Qt::NoButton &&
            static_cast<QMouseEvent*>(event)->button() == FKeptButton) {
            // A press kept from the controls keeps its release from them too.
            FKeptButton = Qt::NoButton;
            return true;
        }
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* surface = FWatch->FSurface->Widget();
        if (!widget || !FWatch->OnMouseDown || (widget != surface && !surface->isAncestorOf(widget)))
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
        const QPoint at = widget->mapTo(surface, mouse->position().toPoint());
        bool handled = false;
        TApplication::Dispatch([&] { FWatch->OnMouseDown(target, button, at.x(), at.y(), handled); });
        if (handled)
            FKeptButton = mouse->button();
        return handled;
    }

private:
    void Focused(QWidget* now) {
        QWidget* surface = FWatch->FSurface->Widget();
        if (!now || !FWatch->OnFocus || (now != surface && !surface->isAncestorOf(now)))
            return;
        if (auto* control = dynamic_cast<TWinControl*>(TControl::FromWidget(now)))
            TApplication::Dispatch([&] { FWatch->OnFocus(control); });
    }

    TDesignWatch* FWatch;
    QMetaObject::Connection FFocus;
    Qt::MouseButton FKeptButton = Qt::NoButton;
};

TDesignWatch::TDesignWatch(TWinControl* surface) : FSurface(surface), FFilter(std::make_unique<Filter>(this)) {}

TDesignWatch::~TDesignWatch() = default;
