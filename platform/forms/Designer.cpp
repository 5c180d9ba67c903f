#include "platform/forms/Designer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/forms/Application.h"
#include "platform/forms/ControlWidgets.h"

// Watches every widget of the program once and keeps what concerns the surface; a press that a
// child leaves unused travels on to its parent as the same event, which is seen only once.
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
        if (mouse == FLastEvent && mouse->timestamp() == FLastTime)
            return FLastHandled;
        TMouseButton button;
        if (!MouseButtonOf(mouse->button(), button))
            return false;
        TControl* target = TControl::FromWidget(widget);
        const QPoint at = widget->mapTo(surface, mouse->position().toPoint());
        bool handled = false;
        TApplication::Dispatch([&] { FWatch->OnMouseDown(target, button, at.x(), at.y(), handled); });
        FLastEvent = mouse;
        FLastTime = mouse->timestamp();
        FLastHandled = handled;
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
    const QMouseEvent* FLastEvent = nullptr;
    quint64 FLastTime = 0;
    bool FLastHandled = false;
    Qt::MouseButton FKeptButton = Qt::NoButton;
};

TDesignWatch::TDesignWatch(TWinControl* surface) : FSurface(surface), FFilter(std::make_unique<Filter>(this)) {}

TDesignWatch::~TDesignWatch() = default;
