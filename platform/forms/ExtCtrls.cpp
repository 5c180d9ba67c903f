#include "platform/forms/ExtCtrls.h"

#include <QFrame>
#include <QPainter>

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
