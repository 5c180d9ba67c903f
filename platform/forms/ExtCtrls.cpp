#include "platform/forms/ExtCtrls.h"

#include <QChildEvent>
#include <QFrame>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/forms/Forms.h"
#include "platform/forms/Scheduler.h"

namespace {
// A raised one-pixel bevel around the button face, its caption centred.
class PanelWidget : public QFrame {
public:
    PanelWidget() {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
    }
    QString caption;

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        if (!caption.isEmpty()) {
            QPainter painter(this);
            painter.drawText(contentsRect(), Qt::AlignCenter, caption);
        }
    }
};
} // namespace

namespace {

// The surface the controls of a scroll box stand on: as large as they need, so the box's range
// follows every control that is added, moved, resized, shown or hidden.
class ScrollContent : public QWidget {
public:
    ScrollContent() { resize(1, 1); }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // Moves and visibility changes are reported to the child and not to this widget, so an
            // event filter on the child is needed to see them.
            if (event->type() == QEvent::ChildAdded && child->isWidgetType())
                child->installEventFilter(this);
            Fit();
        }
        return QWidget::event(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: Fit(); break;
        default: break;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // Hidden children do not count, and an empty surface stays 1 by 1. QRect::right() is the last
    // pixel inside, hence the + 1: a child at x = 10 that is 50 wide has right() = 59 and needs a
    // width of 60.
    void Fit() {
        QSize extent(1, 1);
        for (QObject* o : children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden())
                extent = extent.expandedTo(QSize(w->geometry().right() + 1, w->geometry().bottom() + 1));
        if (extent != size())
            resize(extent);
    }
};

} // namespace

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner) {
    auto* area = new QScrollArea();
    // The scroll area must not size the surface itself, or it would override what Fit works out.
    area->setWidgetResizable(false);
    area->setWidget(new ScrollContent());
    SetWidget(area);
}

TScrollBox::~TScrollBox() = default;

QScrollArea* TScrollBox::Area() const { return static_cast<QScrollArea*>(Widget()); }

QWidget* TScrollBox::ClientWidget() const { return Area()->widget(); }

void TScrollBox::ScrollInView(TControl* control) {
    if (control && control->Parent() == this && control->Widget())
        Area()->ensureWidgetVisible(control->Widget(), 0, 0);
}

TPoint TScrollBox::ScrollPosition() const {
    return Point(Area()->horizontalScrollBar()->value(), Area()->verticalScrollBar()->value());
}

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    SetWidget(new PanelWidget());
    SetColor(clBtnFace);
}

void TPanel::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    static_cast<PanelWidget*>(Widget())->caption = QString::fromStdString(caption);
    Invalidate();
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) { Restart(); }

TTimer::~TTimer() { Stop(); }

void TTimer::SetEnabled(bool enabled) {
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    Restart();
}

void TTimer::SetInterval(unsigned interval) {
    if (interval == FInterval)
        return;
    FInterval = interval;
    Restart();
}

// Clearing FScheduler makes a second call do nothing, so Restart and the destructor can call this
// whatever the timer's state.
void TTimer::Stop() {
    if (FScheduler)
        FScheduler->Stop(FId);
    FScheduler = nullptr;
}

void TTimer::Restart() {
    Stop();
    if (!FEnabled || FInterval == 0)
        return;
    FScheduler = &CurrentScheduler();
    FId = FScheduler->Start(FInterval, [this] {
        TApplication::Dispatch([this] {
            // A copy runs, so that the handler may free the timer it belongs to.
            if (const TNotifyEvent handler = OnTimer)
                handler(this);
        });
    });
}

TAutoRepeat::TAutoRepeat(std::function<void()> tick) : FTick(std::move(tick)) {}

// A timer freed from inside its own tick is safe: TTimer runs a copy of its handler.
TAutoRepeat::~TAutoRepeat() = default;

void TAutoRepeat::Start(unsigned delay, unsigned interval) {
    if (!FTimer) {
        FTimer = std::make_unique<TTimer>(nullptr);
        FTimer->OnTimer = [this](TObject*) { Tick(); };
    }
    FInterval = interval;
    // Disabled and enabled again, the timer counts from now even when the delay is the same.
    FTimer->SetEnabled(false);
    FTimer->SetInterval(delay);
    FTimer->SetEnabled(true);
}

void TAutoRepeat::Stop() {
    if (FTimer)
        FTimer->SetEnabled(false);
}

bool TAutoRepeat::Running() const { return FTimer && FTimer->Enabled() && FTimer->Interval() > 0; }

void TAutoRepeat::SetInterval(unsigned interval) {
    FInterval = interval;
    if (FTimer)
        FTimer->SetInterval(interval);
}

void TAutoRepeat::Skip() {
    if (FTimer)
        FTimer->SetInterval(FSpacing);
}

// Changing the interval restarts the count, so the ticks after the first come every interval from it.
// Nothing of the repeat is touched after the handler, which runs as a copy: it may have destroyed
// the repeat.
void TAutoRepeat::Tick() {
    FSpacing = FTimer->Interval();
    FTimer->SetInterval(FInterval);
    if (const std::function<void()> tick = FTick)
        tick();
}
