#include "platform/forms/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QScreen>
#include <QWindow>

#include "platform/forms/ControlWidgets.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Registry.h"
#include "platform/graphics/FontMapping.h"
#include "platform/forms/StdCtrls.h"
#include "platform/windows/VirtualKeys.h"

namespace {

// The top-level window of a form: keys nobody used and the close box come back to the form.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm* form) : FForm(form) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        unsigned short key = VirtualKeyOf(event->key());
        if (key == VK_RETURN || key == VK_ESCAPE) {
            if (FForm->HandleDialogKey(key))
                return;
        }
        QWidget::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // The form decides; hiding is its own business.
        event->ignore();
        FForm->Close();
    }

private:
    TForm* FForm;
};

} // namespace

// ---- TForm -----------------------------------------------------------------------------------------

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    BeginLoading();
    SetWidget(new FormWidget(this));
    TControl::SetVisible(false);
    ApplyWindowFlags();
    SetColor(clBtnFace);
}

TForm::~TForm() {
    // Components first: they may still reach the form's window while they go.
    DestroyComponents();
    if (Application)
        Application->FormDestroyed(this);
}

void TForm::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    Widget()->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    FBorderStyle = style;
    ApplyWindowFlags();
}

void TForm::SetFormStyle(TFormStyle style) {
    FFormStyle = style;
    ApplyWindowFlags();
}

void TForm::SetParent(TWinControl* parent) {
    TWinControl::SetParent(parent);
    ApplyWindowFlags();
}

// Its face is its own colour, not its parent's.
void TForm::ApplyChildFace() {
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::Window, ToQColor(Color()));
    Widget()->setPalette(palette);
    Widget()->setAutoFillBackground(true);
}

void TForm::LookChanged() {
    if (Parent())
        ApplyChildFace();
}

void TForm::ApplyWindowFlags() {
    if (Parent()) {
        // A child window: it has neither a frame nor a place of its own on the screen.
        Widget()->setWindowFlags(Qt::Widget);
        ApplyChildFace();
        Widget()->setMinimumSize(0, 0);
        Widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        Widget()->setVisible(Visible());
        return;
    }
    Qt::WindowFlags flags = Qt::Window;
    switch (FBorderStyle) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    case bsDialog:
        // Only the close box; the window stays a normal one, with its task bar button.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    default: flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                      Qt::WindowCloseButtonHint;
    }
    if (FFormStyle == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    QWidget* w = Widget();
    bool shown = w->isVisible();
    w->setWindowFlags(flags);
    bool fixed = FBorderStyle != bsSizeable && FBorderStyle != bsSizeToolWin;
    if (fixed)
        w->setFixedSize(w->size());
    else
        w->setFixedSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), w->setMinimumSize(0, 0);
    if (shown)
        w->show(); // changing the flags hides a window
}

namespace {
// The offscreen platform of the tests has no stacking to change.
bool HasStacking() { return QGuiApplication::platformName() != "offscreen"; }

// Title bar and frame around the client area, known once the window manager has framed the window.
QSize FrameExtra(const QWidget* w) { return w->frameGeometry().size() - w->geometry().size(); }
} // namespace

int TForm::Left() const { return Positioned() ? Widget()->frameGeometry().x() : CW_USEDEFAULT; }
int TForm::Top() const { return Positioned() ? Widget()->frameGeometry().y() : CW_USEDEFAULT; }
int TForm::Width() const { return Widget()->frameGeometry().width(); }
int TForm::Height() const { return Widget()->frameGeometry().height(); }
int TForm::ClientWidth() const { return Widget()->width(); }
int TForm::ClientHeight() const { return Widget()->height(); }

void TForm::SetBounds(int left, int top, int width, int height) {
    QWidget* w = Widget();
    // Compared with where the form is before the resize.
    const bool moved = left != Left() || top != Top();
    QSize extra = FrameExtra(w);
    QSize client(std::max(0, width - extra.width()), std::max(0, height - extra.height()));
    if (client != w->size()) {
        // Resized together with the place of its client area, the window stays where it is: resized
        // alone, a framed window may move by the size of its frame (openbox then puts the client area
        // where the frame was).
        w->setGeometry(QRect(w->geometry().topLeft(), client));
        if (FBorderStyle != bsSizeable && FBorderStyle != bsSizeToolWin)
            w->setFixedSize(client);
        else
            w->resize(client);
    }
    // Moving only on a change keeps the window system's own placement of a window never placed.
    if (moved) {
        const QRect frame = w->frameGeometry();
        w->move(left == CW_USEDEFAULT ? frame.x() : left, top == CW_USEDEFAULT ? frame.y() : top);
        FPlaced = true;
    }
}

void TForm::SetClientWidth(int width) {
    SetBounds(Left(), Top(), width + FrameExtra(Widget()).width(), Height());
}

void TForm::SetClientHeight(int height) {
    SetBounds(Left(), Top(), Width(), height + FrameExtra(Widget()).height());
}

void TForm::SetVisible(bool visible) {
    if (ComponentState() & csLoading) {
        TControl::SetVisible(visible); // remembered; AfterConstruction shows it
        return;
    }
    if (visible == Visible()) {
        if (visible)
            Widget()->show();
        return;
    }
    TControl::SetVisible(visible);
    if (visible) {
        TApplication::Dispatch([this] {
            if (OnShow)
                OnShow(this);
        });
        // A child window has no place on the screen to choose, and nothing to activate.
        if (!Parent() && !FPlaced && FPosition == poScreenCenter) {
            QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            QSize size = Widget()->frameGeometry().size();
            Widget()->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
        } else if (!Parent() && !FPlaced) {
            Widget()->setAttribute(Qt::WA_Moved, false); // let the window system place it
        }
        Widget()->show();
        FShown = true;
        QWidget* modal = QApplication::activeModalWidget();
        if (Parent()) {
            // inside another window: that one is active or not
        } else if (modal && modal != Widget()) {
            // While a modal window is open, it keeps the keyboard and stays in front.
            modal->activateWindow();
            KeepModalAbove(Widget());
        } else {
            Widget()->activateWindow();
        }
    } else {
        Widget()->hide();
        TApplication::Dispatch([this] {
            if (OnHide)
                OnHide(this);
        });
    }
}

void TForm::BringToFront() {
    QWidget* w = Widget();
    if (w->isMinimized())
        w->showNormal();
    if (HasStacking())
        w->raise();
    KeepModalAbove(w);
}

void TForm::ShowMinimized() {
    SetVisible(true);
    Widget()->showMinimized();
}

void TForm::AfterConstruction() {
    EndLoading();
    UpdateTabOrder();
    bool visible = Visible();
    TControl::SetVisible(false);
    TApplication::Dispatch([this] {
        if (OnCreate)
            OnCreate(this);
    });
    if (visible)
        SetVisible(true);
}

void TForm::Close() {
    TCloseAction action = caHide;
    bool ok = TApplication::Dispatch([&] {
        if (OnClose)
            OnClose(this, action);
    });
    if (!ok || action == caNone)
        return; // the handler failed or refused: the form stays
    if (FModal && FModalResult == mrNone)
        FModalResult = mrCancel;
    SetVisible(false);
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

TModalResult TForm::ShowModal() {
    FModalResult = mrNone;
    FModal = true;
    QWidget* w = Widget();
    SetWindowOwner(w, ModalOwner(w), w->windowFlags());
    w->setWindowModality(Qt::ApplicationModal);
    SetVisible(true);
    BringToFront();
    CurrentDialogs().ModalLoopStarted(this);
    while (FModalResult == mrNone && Visible() && !(Application && Application->Terminated()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (Visible())
        SetVisible(false);
    w->setWindowModality(Qt::NonModal);
    // Free again: the next showing finds its own owner, and an owner that goes does not take this
    // form's window with it.
    w->setParent(nullptr);
    ApplyWindowFlags();
    FModal = false;
    return FModalResult;
}

TWinControl* TForm::ActiveControl() const {
    QWidget* focus = Widget()->focusWidget();
    return focus ? dynamic_cast<TWinControl*>(TControl::FromWidget(focus)) : nullptr;
}

TButton* TForm::DefaultButton() const {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(Components(i)); b && b->Default())
            return b;
    return nullptr;
}

TButton* TForm::CancelButton() const {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(Components(i)); b && b->Cancel())
            return b;
    return nullptr;
}

bool TForm::HandleDialogKey(unsigned short key) {
    TButton* target = nullptr;
    if (key == VK_RETURN) {
        target = dynamic_cast<TButton*>(ActiveControl());
        if (!target)
            target = DefaultButton();
    } else if (key == VK_ESCAPE) {
        target = CancelButton();
    }
    if (!target || !target->Visible() || !target->Enabled())
        return false;
    TApplication::Dispatch([target] { target->Click(); });
    return true;
}

void TForm::EnsureOnScreen() {
    if (!Positioned())
        return; // the window system puts it on a screen
    TPoint place = PlaceOnScreens(Rect(Left(), Top(), Left() + Width(), Top() + Height()), ScreenRects());
    if (place.X != Left() || place.Y != Top())
        SetBounds(place.X, place.Y, Width(), Height());
}

// ---- Boxes and modal windows ------------------------------------------------------------------------

QWidget* ModalOwner(const QWidget* except) {
    auto onScreen = [except](QWidget* w) { return w && w != except && w->isVisible() && !w->isMinimized(); };
    if (QWidget* modal = QApplication::activeModalWidget(); onScreen(modal))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); onScreen(active))
        return active;
    if (Application && Application->MainForm() && onScreen(Application->MainForm()->Widget()))
        return Application->MainForm()->Widget();
    return nullptr;
}

void SetWindowOwner(QWidget* window, QWidget* owner, Qt::WindowFlags flags) {
    if (!owner || (owner->windowFlags() & Qt::WindowStaysOnTopHint))
        flags |= Qt::WindowStaysOnTopHint;
    window->setParent(owner, flags);
}

void KeepModalAbove(const QWidget* window) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window->window() && HasStacking())
        modal->raise();
}

std::vector<TRect> ScreenRects() {
    std::vector<TRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        QRect r = screen->availableGeometry();
        rects.push_back(Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
    }
    return rects;
}

TPoint PlaceOnScreens(const TRect& window, const std::vector<TRect>& screens) {
    TPoint at = Point(window.Left, window.Top);
    if (screens.empty())
        return at;
    auto overlaps = [&](const TRect& s) {
        return window.Left < s.Right && s.Left < window.Right && window.Top < s.Bottom && s.Top < window.Bottom;
    };
    for (const TRect& s : screens)
        if (overlaps(s))
            return at;
    // Shift into the screen along each axis: the left/top edge wins when the window is larger.
    auto into = [](int start, int size, int lo, int hi) { return std::max(lo, std::min(start, hi - size)); };
    double best = -1;
    for (const TRect& s : screens) {
        TPoint p = Point(into(window.Left, window.Width(), s.Left, s.Right),
                         into(window.Top, window.Height(), s.Top, s.Bottom));
        double dx = double(p.X) - window.Left, dy = double(p.Y) - window.Top;
        double distance = dx * dx + dy * dy;
        if (best < 0 || distance < best) {
            best = distance;
            at = p;
        }
    }
    return at;
}

namespace Forms {

void Register() {
    TPublished<TForm> p;
    // A form file written elsewhere places and sizes the form as a window; a design form keeps the
    // place to write back and takes the size, which it writes as its client size.
    const auto kept = [&p](const std::string& name, std::optional<int> TFormFileKeep::*field, int min) {
        p.Integer(
             name, [field](TForm* f) { return (f->FileKeep().*field).value_or(0); },
             [field](TForm* f, int v) { f->FileKeep().*field = v; })
            .Range(min, TControl::MaxPlace)
            .StoredIf(
                [field](TComponent* c) { return (static_cast<TForm*>(c)->FileKeep().*field).has_value(); });
    };
    kept("Left", &TFormFileKeep::Left, TControl::MinPlace);
    kept("Top", &TFormFileKeep::Top, TControl::MinPlace);
    p.Integer("Width", &TForm::Width, &TForm::SetWidth)
        .Range(0, TControl::MaxPlace)
        .StoredIf([](TComponent*) { return false; });
    p.Integer("Height", &TForm::Height, &TForm::SetHeight)
        .Range(0, TControl::MaxPlace)
        .StoredIf([](TComponent*) { return false; });
    p.Caption();
    p.Integer("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight).Range(0, 32767);
    p.Integer("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth).Range(0, 32767);
    p.Color("Color", &TForm::Color, &TForm::SetColor).Default(clBtnFace);
    p.Font("Font", [](TForm* f) { return f->Font(); });
    // Read and ignored: the order of OnCreate and the constructor is this platform's own.
    p.Boolean(
         "OldCreateOrder", [](TForm*) { return false; }, [](TForm*, bool) {})
        .StoredIf([](TComponent*) { return false; });
    kept("PixelsPerInch", &TFormFileKeep::PixelsPerInch, 1);
    kept("TextHeight", &TFormFileKeep::TextHeight, 0);
    RegisterClasses({ComponentClass<TForm>("TForm", p)});
}

} // namespace Forms
