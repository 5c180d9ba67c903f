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
        Perform(CM_FONTCHANGED, 0, 0);
    };
    if (owner && (owner->ComponentState() & csLoading))
        BeginLoading();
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
    if (FParent && FParentColor && FColor != FParent->Color()) {
        FColor = FParent->Color();
        Invalidate();
    }
}

void TControl::SetName(const std::string& name) {
    const bool follow = (FControlStyle & csSetCaption) && !(ComponentState() & csLoading) && Caption() == Name();
    TComponent::SetName(name);
    if (follow)
        SetCaption(name);
}

void TControl::Loaded() {
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(Components(i));
        if (control && (control->ComponentState() & csLoading))
            control->EndLoading();
    }
    TComponent::Loaded();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const bool resized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (FWidget)
        FWidget->setGeometry(left, top, width, height);
    // Only windows hear of their size; the sizes travel as 16-bit halves of the parameter.
    if (resized && dynamic_cast<TWinControl*>(this))
        Perform(WM_SIZE, 0, LPARAM((unsigned(height) & 0xFFFF) << 16 | (unsigned(width) & 0xFFFF)));
}

void TControl::SetVisible(bool visible) {
    FVisible = visible;
    if (FWidget && FParent)
        FWidget->setVisible(visible);
}

void TControl::SetEnabled(bool enabled) {
    const bool changed = enabled != FEnabled;
    FEnabled = enabled;
    // A disabled widget gets no mouse or keys, and one that had the focus hands it on.
    if (FWidget)
        FWidget->setEnabled(enabled);
    if (changed) {
        Perform(CM_ENABLEDCHANGED, 0, 0);
        Invalidate();
    }
}

void TControl::SetCaption(const std::string& caption) {
    if (caption == FCaption)
        return;
    FCaption = caption;
    TextChanged();
    Perform(CM_TEXTCHANGED, 0, 0);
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
    Perform(CM_COLORCHANGED, 0, 0);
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

void TWinControl::SetCtl3D(bool value) {
    FCtl3D = value;
    FParentCtl3D = false;
    for (TControl* child : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(child); w && w->FParentCtl3D)
            w->FCtl3D = value;
}

void TWinControl::SetParentCtl3D(bool value) {
    FParentCtl3D = value;
    if (value && Parent())
        FCtl3D = Parent()->Ctl3D();
}

void TWinControl::SetTabStop(bool tabStop) {
    FTabStop = tabStop;
    if (auto* custom = dynamic_cast<CustomControlWidget*>(Widget()))
        custom->SetTabStop(tabStop);
    else if (Widget() && Widget()->focusPolicy() != Qt::NoFocus)
        Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::CanFocus() const {
    // An owner-drawn control takes the focus when given it, in the Tab order or not.
    const bool ownerDrawn = dynamic_cast<CustomControlWidget*>(Widget()) != nullptr;
    if (!Widget() || (Widget()->focusPolicy() == Qt::NoFocus && !ownerDrawn))
        return false;
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::Dispatch(TMessage& message) {
    if (message.Msg == CM_DIALOGCHAR) {
        Broadcast(message);
        return;
    }
    TControl::Dispatch(message);
}

void TWinControl::Broadcast(TMessage& message) {
    // A control may go away while it answers; walk a copy.
    const std::vector<TControl*> controls = FControls;
    for (TControl* control : controls) {
        control->WindowProc(message);
        if (message.Result != 0)
            return;
    }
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

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    for (TControl* child : FControls)
        if (child->FParentColor && child->FColor != Color()) {
            child->FColor = Color();
            child->ColorChanged();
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

// ---- TGraphicControl ------------------------------------------------------------------------------

namespace {

// A control's off-screen picture, sized to the control.
TBitmap& SizedSurface(TBitmap& surface, const TControl* c) {
    if (surface.Width() != c->Width() || surface.Height() != c->Height())
        surface.SetSize(c->Width(), c->Height());
    return surface;
}

// Fills the whole picture with a colour, leaving the canvas's brush as it was.
void Erase(TBitmap& surface, TColor color) {
    TCanvas* canvas = surface.Canvas();
    const TBrush brush = *canvas->Brush();
    canvas->Brush()->SetColor(color);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(Rect(0, 0, surface.Width(), surface.Height()));
    canvas->Brush()->Assign(brush);
}

} // namespace

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), FSurface(std::make_unique<TBitmap>()) {
    SetWidget(new GraphicControlWidget(this));
    FSurface->Canvas()->Font()->Assign(*Font());
}

TGraphicControl::~TGraphicControl() {
    static_cast<GraphicControlWidget*>(Widget())->Detach();
}

TCanvas* TGraphicControl::Canvas() const { return FSurface->Canvas(); }

void TGraphicControl::PaintTo(TBitmap& target) {
    target.Assign(ControlWidgetAccess::ComposeSurface(this));
}

TBitmap& ControlWidgetAccess::ComposeSurface(TGraphicControl* c) {
    TBitmap& surface = SizedSurface(*c->FSurface, c);
    // What the parent shows beneath: its own picture where it paints one, else its colour.
    auto* owner = dynamic_cast<TCustomControl*>(c->Parent());
    TBitmap* beneath = owner ? &ControlWidgetAccess::ComposeSurface(owner) : nullptr;
    if (beneath && !beneath->Empty())
        surface.Canvas()->Draw(-c->Left(), -c->Top(), *beneath);
    else
        Erase(surface, c->Parent() ? c->Parent()->Color() : c->Color());
    TApplication::Dispatch([c] { c->Paint(); });
    return surface;
}

// ---- TCustomControl --------------------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), FSurface(std::make_unique<TBitmap>()) {
    SetWidget(new CustomControlWidget(this));
    FSurface->Canvas()->Font()->Assign(*Font());
}

TCustomControl::~TCustomControl() {
    // Losing the focus while the widget goes must not reach a control that is half gone.
    static_cast<CustomControlWidget*>(Widget())->Detach();
}

TCanvas* TCustomControl::Canvas() const { return FSurface->Canvas(); }

void TCustomControl::PaintTo(TBitmap& target) {
    target.Assign(ControlWidgetAccess::ComposeSurface(this));
}

TBitmap& ControlWidgetAccess::ComposeSurface(TCustomControl* c) {
    TBitmap& surface = SizedSurface(*c->FSurface, c);
    // The background is erased with the control's colour; an opaque control paints it all itself.
    if (!(c->ControlStyle() & csOpaque))
        Erase(surface, c->Color());
    TApplication::Dispatch([c] { c->Paint(); });
    return surface;
}

bool IsAccel(unsigned charCode, const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i; // "&&" is a plain "&"
            continue;
        }
        return charCode <= 0xFFFF && QChar(char16_t(charCode)).toUpper() == text[i + 1].toUpper();
    }
    return false;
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
    case Qt::Key_Clear: return VK_CLEAR; // keypad 5 without Num Lock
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

// ---- The mouse -------------------------------------------------------------------------------------

namespace {
// The one control a button is held on, if any: the mouse has one pointer.
ControlMouse* HeldMouse = nullptr;
TControl* HeldControl = nullptr;
} // namespace

ControlMouse::~ControlMouse() {
    if (HeldMouse == this)
        HeldMouse = nullptr, HeldControl = nullptr;
}

void ControlMouse::Press(TControl* control, QMouseEvent* event) {
    TMouseButton button;
    if (!control || !MouseButtonOf(event->button(), button))
        return;
    FHeld |= event->button();
    HeldMouse = this;
    HeldControl = control;
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    const TControlStyle style = control->ControlStyle();
    if (button == mbLeft) {
        if (style & csCaptureMouse)
            control->SetMouseCapture(true);
        FClicked = style & csClickEvents;
    }
    if (!(style & csNoStdEvents))
        TApplication::Dispatch(
            [&] { ControlWidgetAccess::MouseDown(control, button, shift, p.x(), p.y()); });
}

void ControlMouse::DoubleClick(TControl* control, QMouseEvent* event) {
    TMouseButton button;
    if (!control || !MouseButtonOf(event->button(), button))
        return;
    const TControlStyle style = control->ControlStyle();
    if (!(style & csDoubleClicks)) {
        Press(control, event); // without double clicks, the second press is a press
        return;
    }
    FHeld |= event->button();
    HeldMouse = this;
    HeldControl = control;
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons()) | ssDouble;
    if (button == mbLeft) {
        if (style & csCaptureMouse)
            control->SetMouseCapture(true);
        FClicked = false; // the release of a double click clicks nothing
        if (style & csClickEvents)
            TApplication::Dispatch([&] { ControlWidgetAccess::DblClick(control); });
    }
    if (!(style & csNoStdEvents))
        TApplication::Dispatch(
            [&] { ControlWidgetAccess::MouseDown(control, button, shift, p.x(), p.y()); });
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
    TMouseButton button;
    if (!control || !MouseButtonOf(event->button(), button))
        return;
    FHeld &= ~event->button();
    if (!FHeld && HeldMouse == this)
        HeldMouse = nullptr, HeldControl = nullptr;
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    const TControlStyle style = control->ControlStyle();
    if (button == mbLeft) {
        if (style & csCaptureMouse)
            control->SetMouseCapture(false);
        if (FClicked) {
            FClicked = false;
            if (control->ClientRect().Contains(Point(p.x(), p.y())))
                TApplication::Dispatch([&] { control->Click(); });
        }
    }
    // A release outside without the capture still reaches the control, so no press is left hanging.
    if (!(style & csNoStdEvents))
        TApplication::Dispatch(
            [&] { ControlWidgetAccess::MouseUp(control, button, shift, p.x(), p.y()); });
}

void ControlMouse::Watch(TControl* control, QEvent* event) {
    if (event->type() == QEvent::Hide || (event->type() == QEvent::EnabledChange && !FWidget->isEnabled()))
        Cancel(control);
}

void ControlMouse::Cancel(TControl* control) {
    if (!FHeld || !control)
        return;
    FHeld = {};
    FClicked = false;
    if (HeldMouse == this)
        HeldMouse = nullptr, HeldControl = nullptr;
    control->SetMouseCapture(false);
    TApplication::Dispatch([control] { control->Perform(WM_CAPTURECHANGED, 0, 0); });
}

void CancelMouseCapture() {
    if (HeldMouse)
        HeldMouse->Cancel(HeldControl);
}

// ---- Accelerators ----------------------------------------------------------------------------------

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

GraphicControlWidget::GraphicControlWidget(TGraphicControl* control) : FControl(control) {
    setAttribute(Qt::WA_OpaquePaintEvent); // the surface holds the parent's background already
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

bool GraphicControlWidget::event(QEvent* event) {
    FMouse.Watch(FControl, event);
    return QWidget::event(event);
}

void GraphicControlWidget::paintEvent(QPaintEvent*) {
    if (!FControl)
        return;
    TBitmap& surface = ControlWidgetAccess::ComposeSurface(FControl);
    QPainter painter(this);
    painter.drawImage(0, 0, surface.Image());
}

void GraphicControlWidget::mousePressEvent(QMouseEvent* event) { FMouse.Press(FControl, event); }
void GraphicControlWidget::mouseMoveEvent(QMouseEvent* event) { FMouse.Move(FControl, event); }
void GraphicControlWidget::mouseReleaseEvent(QMouseEvent* event) { FMouse.Release(FControl, event); }
void GraphicControlWidget::mouseDoubleClickEvent(QMouseEvent* event) { FMouse.DoubleClick(FControl, event); }

CustomControlWidget::CustomControlWidget(TCustomControl* control) : FControl(control) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus); // TabStop starts false; a click alone never gives the focus
    setMouseTracking(true);
    InstallAltAccelerators();
}

void CustomControlWidget::SetTabStop(bool tabStop) { setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus); }

LRESULT CustomControlWidget::DialogCode() {
    LRESULT code = 0;
    TApplication::Dispatch([&] { code = FControl->Perform(WM_GETDLGCODE, 0, 0); });
    return code;
}

bool CustomControlWidget::event(QEvent* event) {
    FMouse.Watch(FControl, event);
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
    return QWidget::event(event);
}

void CustomControlWidget::paintEvent(QPaintEvent*) {
    if (!FControl)
        return;
    TBitmap& surface = ControlWidgetAccess::ComposeSurface(FControl);
    QPainter painter(this);
    painter.drawImage(0, 0, surface.Image());
}

void CustomControlWidget::mousePressEvent(QMouseEvent* event) { FMouse.Press(FControl, event); }
void CustomControlWidget::mouseMoveEvent(QMouseEvent* event) { FMouse.Move(FControl, event); }
void CustomControlWidget::mouseReleaseEvent(QMouseEvent* event) { FMouse.Release(FControl, event); }
void CustomControlWidget::mouseDoubleClickEvent(QMouseEvent* event) { FMouse.DoubleClick(FControl, event); }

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
    TApplication::Dispatch([&] { ControlWidgetAccess::DoEnter(FControl); });
}

void CustomControlWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (!FControl || !FEntered)
        return;
    // The window going to the background, or a menu opening, keeps the control's focus.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    FEntered = false;
    TApplication::Dispatch([&] { ControlWidgetAccess::DoExit(FControl); });
}
