/*
 * Wraps a Qt rubber band widget that TRubberBand places, shows and hides, and that may be
 * destroyed by its parent widget before the TRubberBand goes.
 */
#include "platform/forms/RubberBand.h"

#include <QPointer>
#include <QRubberBand>

#include "platform/forms/Controls.h"

// The band belongs to the parent's widget, which may go first and take it along.
class TRubberBand::Band {
public:
    explicit Band(QWidget* parent) : Widget(new QRubberBand(QRubberBand::Rectangle, parent)) {
        Widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The guarded pointer is null once the parent has deleted the widget, and deleting null does
    // nothing.
    ~Band() { delete Widget.data(); }
    QPointer<QRubberBand> Widget;
};

TRubberBand::TRubberBand(TWinControl* parent) : FBand(std::make_unique<Band>(parent->Widget())) {}

// Defined here because unique_ptr needs the complete Band to delete it.
TRubberBand::~TRubberBand() = default;

void TRubberBand::SetBoundsRect(const TRect& rect) {
    FRect = rect;
    if (!FBand->Widget)
        return;
    if (rect.Width() <= 0 || rect.Height() <= 0) {
        FBand->Widget->hide();
        return;
    }
    FBand->Widget->setGeometry(rect.Left, rect.Top, rect.Width(), rect.Height());
    // Siblings created or raised since the last call would otherwise cover the band.
    FBand->Widget->raise();
    FBand->Widget->show();
}

bool TRubberBand::Visible() const { return FBand->Widget && FBand->Widget->isVisible(); }

void TRubberBand::Hide() { SetBoundsRect({}); }
