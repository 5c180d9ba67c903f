/*
 * Property changes, tree changes and messages all run through the same few paths: a setter stores
 * the value in the control, mirrors it onto the QWidget if there is one, then calls a virtual hook
 * or sends itself a message through Perform. SetParent keeps the parent's child list, the widget
 * tree and the inherited font and colour in step, and TWinControl passes later font and colour
 * changes down to the children that still follow it. Owner-drawn controls compose an off-screen
 * bitmap by sizing it, filling the background and running Paint; PaintTo copies the result. Sizing
 * also compares pixel ratios, so a control is told to drop stale pictures before it paints. A
 * single watcher on the application object does the same for every control when the desktop
 * palette changes.
 */
#include "platform/forms/Controls.h"

#include <algorithm>

#include <QApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "platform/forms/ControlWidgets.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/FontMapping.h"
#include "platform/graphics/Graphics.h"

namespace {
// The dynamic property that links a widget back to its control: SetWidget writes the pointer and
// FromWidget reads it.
const char* const ControlProperty = "dovraneControl";
}

// ---- TControl --------------------------------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner) {
    // Runs on a change of FFont. A change made directly on the font cuts the control loose from
    // its parent's font, while one made by TakeParentFont is recognised by its flag and leaves
    // ParentFont on.
    FFont.OnChange = [this](TFont*) {
        if (!FApplyingParentFont)
            FParentFont = false;
        FontChanged();
        Perform(CM_FONTCHANGED, 0, 0);
    };
    if (owner && (owner->ComponentState() & csLoading))
        BeginLoading();
}

// Owned components go first, while the parent link and the widget still exist. The widget goes
// last; ~TWinControl has by then moved the children's widgets out of it, as Qt would otherwise
// delete them along with it.
TControl::~TControl() {
    DestroyComponents();
    if (FParent)
        FParent->RemoveControl(this);
    delete FWidget;
}

// Climbs from the widget through its parents to the first one that carries the property, so an
// inner part of a compound widget leads to the control around it.
TControl* TControl::FromWidget(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QVariant v = w->property(ControlProperty);
        if (v.isValid())
            return static_cast<TControl*>(v.value<void*>());
    }
    return nullptr;
}

TControl* TControl::OfWidget(const QWidget* widget) {
    TControl* control = FromWidget(widget);
    return control && control->Widget() == widget ? control : nullptr;
}

// Takes ownership: the destructor deletes the widget, which is why closing it must not. Bounds and
// hint set before this call are applied now.
void TControl::SetWidget(QWidget* widget) {
    WatchDesktopPalette();
    FWidget = widget;
    FWidget->setProperty(ControlProperty, QVariant::fromValue<void*>(this));
    FWidget->setAttribute(Qt::WA_DeleteOnClose, false);
    FWidget->setGeometry(FLeft, FTop, FWidth, FHeight);
    if (!FHint.empty())
        FWidget->setToolTip(QString::fromStdString(FHint));
}

// The old parent's list lets go before the new one takes the control, so it never stands in two
// lists. FParent must be set before the font and colour steps, which read from it.
void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(this);
    FParent = parent;
    if (FParent)
        FParent->InsertControl(this);
    if (FWidget) {
        // Qt hides a widget when its parent changes, so visibility is set again below. Without a
        // parent the widget stays hidden, as it would otherwise open as a window of its own.
        FWidget->setParent(FParent ? FParent->ClientWidget() : nullptr);
        FWidget->setGeometry(FLeft, FTop, FWidth, FHeight);
        if (FParent)
            FWidget->setVisible(FVisible);
    }
    if (FParent && FParentFont) {
        TakeParentFont();
        ApplyFont();
    }
    if (FParent && FParentColor && FColor != FParent->Color()) {
        FColor = FParent->Color();
        Invalidate();
    }
}

void TControl::SetName(const std::string& name) {
    // Decided before the name changes, since it compares the caption with the old name. A new
    // control named "Button1" gets the caption "Button1"; one whose caption was already set to
    // "OK" keeps it.
    const bool follow = (FControlStyle & csSetCaption) && !(ComponentState() & csLoading) && Caption() == Name();
    TComponent::SetName(name);
    if (follow)
        SetCaption(name);
}

void TControl::Loaded() {
    // The count is read anew on each turn, as ending the loading of one component may add or
    // remove others.
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(Components(i));
        if (control && (control->ComponentState() & csLoading))
            control->EndLoading();
    }
    TComponent::Loaded();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // A window's place and size are 16-bit, as a form file stores them: a control that sizes itself
    // from its content (a fader with wide margins) stays within them and so always opens again.
    left = std::clamp(left, MinPlace, MaxPlace);
    top = std::clamp(top, MinPlace, MaxPlace);
    width = std::clamp(width, 0, MaxPlace);
    height = std::clamp(height, 0, MaxPlace);
    // Compares the clamped values: a width of 40000 becomes 32767, and asking for 40000 again is
    // no resize. The fields and the widget are updated before WM_SIZE, so its handler sees the new
    // size. A size of 200 by 100 travels as 0x006400C8, with the height in the upper half.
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
    // A control without a parent only remembers the flag; SetParent applies it later.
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

// An equal caption ends here, so neither the hook nor the message runs, and a handler that sets
// the same text again does not loop.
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
        TakeParentFont();
        ApplyFont();
    }
}

void TControl::SetColor(TColor color) {
    // Cleared before the comparison: setting the colour the control already has still stops it
    // from following its parent.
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
    // Runs the hint through SetHint again, which shows it or clears the tool tip according to the
    // flag just set.
    SetHint(FHint);
}

void TControl::BringToFront() {
    if (FWidget)
        FWidget->raise();
}

void TControl::SendToBack() {
    if (FWidget)
        FWidget->lower();
}

void TControl::Invalidate() {
    if (FWidget)
        FWidget->update();
}

void TControl::Update() {
    // Paints at once instead of waiting for the event loop, and only on a visible widget. Repaint
    // marks the whole control first and then comes here.
    if (FWidget && FWidget->isVisible())
        FWidget->repaint();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

// Following the parent's font is no change of the control's own: ParentFont stays on.
void TControl::TakeParentFont() {
    FApplyingParentFont = true;
    FFont.Assign(*FParent->Font());
    FApplyingParentFont = false;
}

void TControl::FontChanged() { ApplyFont(); }

void TControl::ColorChanged() { ApplyColor(); }

void TControl::ApplyFont() {
    if (!FWidget)
        return;
    FWidget->setFont(ToQFont(FFont));
    // Remembered so that PaletteChanged resolves the text colour again only where one was applied;
    // other widgets keep what Qt gives them.
    FFontApplied = true;
    QPalette palette = FWidget->palette();
    QColor text = ToQColor(FFont.Color());
    // A disabled control keeps the grey text of the desktop's palette, so that it looks disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // Different widgets draw their text with different roles, so all three take the font's
        // colour.
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    FWidget->setPalette(palette);
    Invalidate();
}

void TControl::ApplyColor() {
    if (!FWidget)
        return;
    FColorApplied = true;
    QPalette palette = FWidget->palette();
    QColor colour = ToQColor(FColor);
    // Three roles for the same reason as with the text: the background of a plain widget, of an
    // entry field and of a button are separate roles in Qt.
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

// Delivers at once and returns the answer; no queue is involved. The result starts at 0, which
// also stands for "not handled".
LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    WindowProc(message);
    return message.Result;
}

void TControl::WindowProc(TMessage& message) { Dispatch(message); }

void TControl::Dispatch(TMessage& message) {
    if (message.Msg == CM_LOOKCHANGED)
        LookChanged();
    DefaultHandler(message);
}

// Clears the result, so a message map that answers non-zero must either not pass the message on,
// or set Result after the inherited Dispatch has returned.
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

// Allocated on first use even through a const control, hence the mutable field and the cast. The
// destructor releases it only if it was ever asked for.
HWND TWinControl::Handle() const {
    if (!FHandle)
        FHandle = AllocateWindowHandle(const_cast<TWinControl*>(this));
    return FHandle;
}

void TWinControl::DeliverFromEventLoop(const std::function<void()>& delivery) {
    TApplication::Dispatch(delivery);
}

QWidget* TWinControl::TopLevelWidget() const {
    return Widget() ? Widget()->window() : nullptr;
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
    // Starts with the control itself and goes up to the outermost parent; one hidden or disabled
    // ancestor is enough to refuse the focus.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::Dispatch(TMessage& message) {
    if (message.Msg == CM_DIALOGCHAR) {
        // A child that is a TWinControl comes through here as well and asks its own children, so
        // the search goes depth first through the whole tree. The message does not reach
        // DefaultHandler at this level, which would clear the answer a child gave.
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
        if (child->FParentFont)
            child->TakeParentFont();
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    for (TControl* child : FControls)
        if (child->FParentColor && child->FColor != Color()) {
            // Written straight to the field, as SetColor would clear FParentColor and the child
            // would stop following. Its ColorChanged then repeats this for its own children.
            // Children that already have the colour are skipped with everything below them.
            child->FColor = Color();
            child->ColorChanged();
        }
}

void TWinControl::UpdateTabOrder() {
    std::vector<TWinControl*> stops;
    for (TControl* child : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(child)) {
            // Done before the TabOrder test, so the children of a control that has no place in the
            // order itself are still put in order among themselves.
            w->UpdateTabOrder();
            if (w->FTabOrder >= 0)
                stops.push_back(w);
        }
    // Stable, so equal values keep the order in which the controls were placed. With TabOrder 2,
    // 0, -1, 0 the third control is left out and the chain runs second, fourth, first.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->FTabOrder < b->FTabOrder; });
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (stops[i - 1]->Widget() && stops[i]->Widget())
            QWidget::setTabOrder(stops[i - 1]->Widget(), stops[i]->Widget());
}

// ---- TGraphicControl ------------------------------------------------------------------------------

namespace {

// A control's off-screen picture, sized to the control at the pixel ratio.
TBitmap& SizedSurface(TBitmap& surface, TControl* c, double ratio) {
    surface.SetSize(c->Width(), c->Height(), ratio);
    // Comes after SetSize, as it takes the ratio the bitmap reports, and before Paint, so that
    // pictures made for another ratio are dropped before they are drawn.
    ControlWidgetAccess::NoteRatio(c, surface.PixelRatio());
    return surface;
}

double ScreenRatio(const TControl* c) {
    return c->Widget() ? c->Widget()->devicePixelRatioF() : 1.0;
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
    // The destructor uses the widget without a null check and casts it to this type, so the
    // control must keep this one for life.
    SetWidget(new GraphicControlWidget(this));
    FSurface->Canvas()->Font()->Assign(*Font());
}

TGraphicControl::~TGraphicControl() {
    // The widget lives on until ~TControl deletes it, when FSurface and the derived parts are
    // already gone. Detaching first keeps late events from reaching them.
    static_cast<GraphicControlWidget*>(Widget())->Detach();
}

TCanvas* TGraphicControl::Canvas() const { return FSurface->Canvas(); }

void TGraphicControl::PaintTo(TBitmap& target) {
    PaintTo(target, ScreenRatio(this));
}

void TGraphicControl::PaintTo(TBitmap& target, double ratio) {
    // Draws into the control's own surface and then copies it. A ratio other than the last one
    // used makes the control drop its pictures, and the next painting at the screen's ratio does
    // so again.
    target.Assign(ControlWidgetAccess::ComposeSurface(this, ratio));
}

TBitmap& ControlWidgetAccess::ComposeSurface(TGraphicControl* c, double ratio) {
    TBitmap& surface = SizedSurface(*c->FSurface, c, ratio);
    // What the parent shows beneath: its own picture where it paints one, else its colour.
    auto* owner = dynamic_cast<TCustomControl*>(c->Parent());
    // Composing the parent runs its whole Paint again, so the background is current even if the
    // parent has not been on the screen yet. The parent's Paint must therefore not compose this
    // control in turn.
    TBitmap* beneath = owner ? &ControlWidgetAccess::ComposeSurface(owner, ratio) : nullptr;
    // The parent's picture is shifted so that the control's corner lands on the origin: with Left
    // 30 and Top 12 it is drawn at (-30, -12). An empty picture, as from a parent of no size,
    // falls back to the colour.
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

void TCustomControl::SetEnabled(bool enabled) {
    // Only a real change from enabled to disabled ends the press. EndPress runs while Enabled()
    // still answers true.
    if (!enabled && Enabled())
        EndPress(TPressEnd::Disabled);
    TWinControl::SetEnabled(enabled);
}

void TCustomControl::Dispatch(TMessage& message) {
    // The message still goes on to the inherited Dispatch after the press has ended.
    if (message.Msg == WM_CAPTURECHANGED)
        EndPress(TPressEnd::CaptureLost);
    TWinControl::Dispatch(message);
}

void ControlWidgetAccess::Enter(TCustomControl* c) {
    // Set first, so an OnEnter handler that looks at or repaints the control finds it focused.
    c->FHasFocus = true;
    c->DoEnter();
}

void ControlWidgetAccess::Exit(TCustomControl* c) {
    // Cleared first, so both EndPress and DoExit already see the control without the focus. The
    // press ends before OnExit, whose handler thus finds nothing held.
    c->FHasFocus = false;
    c->EndPress(TCustomControl::TPressEnd::FocusLost);
    c->DoExit();
}

void TCustomControl::PaintTo(TBitmap& target) {
    PaintTo(target, ScreenRatio(this));
}

void TCustomControl::PaintTo(TBitmap& target, double ratio) {
    target.Assign(ControlWidgetAccess::ComposeSurface(this, ratio));
}

TBitmap& ControlWidgetAccess::ComposeSurface(TCustomControl* c, double ratio) {
    TBitmap& surface = SizedSurface(*c->FSurface, c, ratio);
    // The background is erased with the control's colour; an opaque control paints it all itself.
    if (!(c->ControlStyle() & csOpaque))
        Erase(surface, c->Color());
    TApplication::Dispatch([c] { c->Paint(); });
    return surface;
}

// ---- The look: pixel ratio and desktop palette --------------------------------------------------

void ControlWidgetAccess::NoteRatio(TControl* c, double ratio) {
    if (c->FPixelRatio == ratio)
        return;
    // Going from 0 to 1.0 is the first picture and is only recorded; 1.0 to 2.0 sends the message
    // and repaints. The new ratio is stored before the message, so a handler that composes the
    // control at the same ratio returns at the test above.
    const bool drawn = c->FPixelRatio != 0;
    c->FPixelRatio = ratio;
    if (!drawn)
        return; // nothing made yet that could be stale
    TApplication::Dispatch([c] { c->Perform(CM_LOOKCHANGED, 0, 0); });
    c->Invalidate();
}

void ControlWidgetAccess::PaletteChanged(TControl* c) {
    // The roles are set before CM_LOOKCHANGED, so a control that rebuilds its pictures in
    // LookChanged reads the new palette.
    if (c->FFontApplied)
        c->ApplyFont();
    if (c->FColorApplied)
        c->ApplyColor();
    TApplication::Dispatch([c] { c->Perform(CM_LOOKCHANGED, 0, 0); });
    c->Invalidate();
}

namespace {

// Hears the application's palette change; the filter sits on the application object, so it sees
// the one event the application itself receives.
class DesktopPaletteWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        // A filter on the application object is shown the events of every object in the program,
        // so the target has to be tested too. Returning false lets each event go on its way.
        if (event->type() == QEvent::ApplicationPaletteChange && target == QCoreApplication::instance())
            Changed();
        return false;
    }

private:
    static void Changed() {
        // The table comes first, as the controls below resolve their system colours while they are
        // told.
        if (SystemColorsFollowDesktop())
            UseDesktopSystemColors();
        for (QWidget* widget : QApplication::allWidgets())
            if (TControl* control = TControl::OfWidget(widget))
                ControlWidgetAccess::PaletteChanged(control);
    }
};

} // namespace

void WatchDesktopPalette() {
    // The watcher is a child of the application object and goes with it; the QPointer then reads
    // null, so a later application object gets a new watcher. Without a QApplication nothing is
    // installed, and the next control to set its widget tries again.
    static QPointer<QObject> watcher;
    if (watcher || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    watcher = new DesktopPaletteWatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}

qsizetype AccelIndex(const QString& caption) {
    // "&File" gives 1. In "A&&B&C" the pair at 1 and 2 is skipped and the "&" at 4 gives 5. The
    // loop stops one short of the end, so a lone "&" as the last character marks nothing.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return i + 1;
        ++i; // "&&" is a plain "&"
    }
    return -1;
}

bool IsAccel(unsigned charCode, const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    const qsizetype at = AccelIndex(text);
    // The test for -1 must come before text[at]. The upper limit is needed because the cast keeps
    // only 16 bits: 0x10041 would otherwise pass for "A".
    return at >= 0 && charCode <= 0xFFFF && QChar(char16_t(charCode)).toUpper() == text[at].toUpper();
}
