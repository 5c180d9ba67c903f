#include "platform/forms/Controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

#include "platform/forms/ControlWidgets.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/FontMapping.h"
#include "platform/graphics/Graphics.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WindowHandles.h"

namespace {
const char* const ControlProperty = "dovraneControl";
}

// ---- TControl --------------------------------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner) {
    FFont.OnChange = [this](TFont*) {
        if (!FApplyingParentFont)
            FParentFont = false;
        FontChanged();
    };
}

TControl::~TControl() {
    DestroyComponents();
    if (FParent)
        FParent->RemoveControl(this);
    delete FWidget;
}

TControl* TControl::FromWidget(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QVariant v = w->property(ControlProperty);
        if (v.isValid())
            return static_cast<TControl*>(v.value<void*>());
    }
    return nullptr;
}

void TControl::SetWidget(QWidget* widget) {
    FWidget = widget;
    FWidget->setProperty(ControlProperty, QVariant::fromValue<void*>(this));
    FWidget->setAttribute(Qt::WA_DeleteOnClose, false);
    FWidget->setGeometry(FLeft, FTop, FWidth, FHeight);
    if (!FHint.empty())
        FWidget->setToolTip(QString::fromStdString(FHint));
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(this);
    FParent = parent;
    if (FParent)
        FParent->InsertControl(this);
    if (FWidget) {
        FWidget->setParent(FParent ? FParent->Widget() : nullptr);
        FWidget->setGeometry(FLeft, FTop, FWidth, FHeight);
        if (FParent)
            FWidget->setVisible(FVisible);
    }
    if (FParent && FParentFont) {
        FApplyingParentFont = true;
        FFont.Assign(*FParent->Font());
        FApplyingParentFont = false;
        ApplyFont();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (FWidget)
        FWidget->setGeometry(left, top, width, height);
}

void TControl::SetVisible(bool visible) {
    FVisible = visible;
    if (FWidget && FParent)
        FWidget->setVisible(visible);
}

void TControl::SetEnabled(bool enabled) {
    FEnabled = enabled;
    if (FWidget)
        FWidget->setEnabled(enabled);
}

void TControl::SetCaption(const std::string& caption) {
    if (caption == FCaption)
        return;
    FCaption = caption;
    TextChanged();
}

void TControl::SetParentFont(bool parentFont) {
    FParentFont = parentFont;
    if (parentFont && FParent) {
        FApplyingParentFont = true;
        FFont.Assign(*FParent->Font());
        FApplyingParentFont = false;
        ApplyFont();
    }
}

void TControl::SetColor(TColor color) {
    FParentColor = false;
    if (color == FColor)
        return;
    FColor = color;
    ColorChanged();
}

void TControl::SetHint(const std::string& hint) {
    FHint = hint;
    if (FWidget)
        FWidget->setToolTip(FShowHint ? QString::fromStdString(hint) : QString());
}

void TControl::SetShowHint(bool show) {
    FShowHint = show;
    SetHint(FHint);
}

void TControl::Invalidate() {
    if (FWidget)
        FWidget->update();
}

void TControl::Update() {
    if (FWidget && FWidget->isVisible())
        FWidget->repaint();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::FontChanged() { ApplyFont(); }

void TControl::ColorChanged() { ApplyColor(); }

void TControl::ApplyFont() {
    if (!FWidget)
        return;
    FWidget->setFont(ToQFont(FFont));
    QPalette palette = FWidget->palette();
    QColor text = ToQColor(FFont.Color());
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    FWidget->setPalette(palette);
    Invalidate();
}

void TControl::ApplyColor() {
    if (!FWidget)
        return;
    QPalette palette = FWidget->palette();
    QColor colour = ToQColor(FColor);
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    FWidget->setPalette(palette);
    FWidget->setAutoFillBackground(true);
    Invalidate();
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    WindowProc(message);
    return message.Result;
}

void TControl::WindowProc(TMessage& message) { Dispatch(message); }

void TControl::Dispatch(TMessage& message) { DefaultHandler(message); }

void TControl::DefaultHandler(TMessage& message) { message.Result = 0; }

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

// ---- TWinControl -----------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Children keep their own widgets: they are freed by their owner, not with ours.
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
    if (FHandle)
        ReleaseWindowHandle(FHandle);
}

HWND TWinControl::Handle() const {
    if (!FHandle)
        FHandle = AllocateWindowHandle(const_cast<TWinControl*>(this));
    return FHandle;
}

void TWinControl::InsertControl(TControl* control) { FControls.push_back(control); }

void TWinControl::RemoveControl(TControl* control) { std::erase(FControls, control); }

void TWinControl::SetTabOrder(int order) { FTabOrder = order; }

void TWinControl::SetTabStop(bool tabStop) {
    FTabStop = tabStop;
    if (Widget() && Widget()->focusPolicy() != Qt::NoFocus)
        Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::CanFocus() const {
    return Widget() && Visible() && Enabled() && Widget()->focusPolicy() != Qt::NoFocus;
}

void TWinControl::SetFocus() {
    if (Widget())
        Widget()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return Widget() && Widget()->hasFocus(); }

void TWinControl::KeyDown(unsigned short& key, TShiftState shift) {
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(unsigned short& key, TShiftState shift) {
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit)
        OnExit(this);
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* child : FControls)
        if (child->FParentFont) {
            child->FApplyingParentFont = true;
            child->FFont.Assign(*Font());
            child->FApplyingParentFont = false;
        }
}

void TWinControl::UpdateTabOrder() {
    std::vector<TWinControl*> stops;
    for (TControl* child : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(child)) {
            w->UpdateTabOrder();
            if (w->FTabOrder >= 0)
                stops.push_back(w);
        }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->FTabOrder < b->FTabOrder; });
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (stops[i - 1]->Widget() && stops[i]->Widget())
            QWidget::setTabOrder(stops[i - 1]->Widget(), stops[i]->Widget());
}

// ---- TCustomControl --------------------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), FSurface(std::make_unique<TBitmap>()) {
    SetWidget(new CustomControlWidget(this));
    FSurface->Canvas()->Font()->Assign(*Font());
}

TCustomControl::~TCustomControl() = default;

TCanvas* TCustomControl::Canvas() const { return FSurface->Canvas(); }

void TCustomControl::PaintTo(TBitmap& target) {
    target.Assign(ControlWidgetAccess::ComposeSurface(this));
}

TBitmap& ControlWidgetAccess::ComposeSurface(TCustomControl* c) {
    TBitmap& surface = *c->FSurface;
    if (surface.Width() != c->Width() || surface.Height() != c->Height())
        surface.SetSize(c->Width(), c->Height());
    TApplication::Dispatch([c] { c->Paint(); });
    return surface;
}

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

unsigned short VirtualKeyOf(int qtKey) {
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return static_cast<unsigned short>(qtKey);
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    default: break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<unsigned short>(VK_F1 + (qtKey - Qt::Key_F1));
    return 0;
}

CustomControlWidget::CustomControlWidget(TCustomControl* control) : FControl(control) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void CustomControlWidget::paintEvent(QPaintEvent*) {
    TBitmap& surface = ControlWidgetAccess::ComposeSurface(FControl);
    QPainter painter(this);
    painter.drawImage(0, 0, surface.Image());
}

void CustomControlWidget::mousePressEvent(QMouseEvent* event) {
    TMouseButton button;
    if (!MouseButtonOf(event->button(), button))
        return;
    if (button == mbLeft && (FControl->ControlStyle() & csClickEvents))
        FClicked = true;
    QPoint p = event->position().toPoint();
    TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    TApplication::Dispatch([&] { ControlWidgetAccess::MouseDown(FControl, button, shift, p.x(), p.y()); });
}

void CustomControlWidget::mouseMoveEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    TApplication::Dispatch([&] { ControlWidgetAccess::MouseMove(FControl, shift, p.x(), p.y()); });
}

void CustomControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    TMouseButton button;
    if (!MouseButtonOf(event->button(), button))
        return;
    QPoint p = event->position().toPoint();
    TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    if (button == mbLeft && FClicked) {
        FClicked = false;
        if (rect().contains(p))
            TApplication::Dispatch([&] { FControl->Click(); });
    }
    TApplication::Dispatch([&] { ControlWidgetAccess::MouseUp(FControl, button, shift, p.x(), p.y()); });
}

void CustomControlWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!(FControl->ControlStyle() & csDoubleClicks)) {
        mousePressEvent(event); // without double clicks, the second press is a press
        return;
    }
    TMouseButton button;
    if (!MouseButtonOf(event->button(), button))
        return;
    QPoint p = event->position().toPoint();
    TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons()) | ssDouble;
    if (button == mbLeft)
        TApplication::Dispatch([&] { ControlWidgetAccess::DblClick(FControl); });
    TApplication::Dispatch([&] { ControlWidgetAccess::MouseDown(FControl, button, shift, p.x(), p.y()); });
}

void CustomControlWidget::keyPressEvent(QKeyEvent* event) {
    unsigned short key = VirtualKeyOf(event->key());
    TShiftState shift = ShiftStateOf(event->modifiers(), Qt::NoButton);
    if (key)
        TApplication::Dispatch([&] { ControlWidgetAccess::KeyDown(FControl, key, shift); });
    if (key != 0)
        event->ignore(); // not used: the form may take it (Enter, Esc)
}

void CustomControlWidget::keyReleaseEvent(QKeyEvent* event) {
    unsigned short key = VirtualKeyOf(event->key());
    TShiftState shift = ShiftStateOf(event->modifiers(), Qt::NoButton);
    if (key)
        TApplication::Dispatch([&] { ControlWidgetAccess::KeyUp(FControl, key, shift); });
    if (key != 0)
        event->ignore();
}

void CustomControlWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    TApplication::Dispatch([&] { ControlWidgetAccess::DoEnter(FControl); });
}

void CustomControlWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    TApplication::Dispatch([&] { ControlWidgetAccess::DoExit(FControl); });
}
