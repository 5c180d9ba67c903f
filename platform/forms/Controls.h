#pragma once
// Controls: TControl (a rectangle on a parent), TWinControl (a window that holds controls and takes the
// focus), TGraphicControl (no window of its own: it paints on its parent's surface) and TCustomControl
// (a window that paints itself on a canvas).
//
// Each control rests on a QWidget that the platform layer creates; the rest of the program never sees
// it. Everything the user does to a control reaches its events through Application's dispatch point.
//
// The mouse, in the platform's order: a left press captures the mouse (csCaptureMouse), so moves and
// the release reach the control wherever the pointer goes; the release of a left press that began on
// the control clicks it when it lies inside (csClickEvents); a quick second press is a double click
// (DblClick, then MouseDown with ssDouble) only with csDoubleClicks, else a plain press. The inherited
// MouseDown, MouseMove and MouseUp raise the published events, and none of the three is called with
// csNoStdEvents. Without the capture, moves outside the control do not reach it.
//
// Messages a control receives through WindowProc and its Dispatch: WM_SIZE when its size changes
// (windowed controls), CM_TEXTCHANGED, CM_FONTCHANGED, CM_COLORCHANGED and CM_ENABLEDCHANGED when
// those properties change, WM_GETDLGCODE before a key press (DLGC_WANTARROWS keeps the arrows, which
// otherwise move the focus; DLGC_WANTTAB keeps Tab; DLGC_WANTCHARS keeps characters, which otherwise
// are offered as accelerators), and CM_DIALOGCHAR, which a window passes to its controls in turn until
// one answers non-zero. WM_CAPTURECHANGED tells a control that a press on it ended without its
// release: its window went to the background or under a modal window, or it was disabled or hidden.
// A form receives CM_DIALOGCHAR for Alt with a character anywhere in it, and for
// a plain character typed on a control that does not keep characters.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Classes.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/runtime/Types.h"
#include "platform/windows/Messages.h"
#include "platform/windows/WindowHandles.h"

class QWidget;
class TWinControl;
class TGraphicControl;
class TCanvas;
class TBitmap;

enum TControlStyleFlag : unsigned {
    csAcceptsControls = 1 << 0,
    csCaptureMouse = 1 << 1,
    csClickEvents = 1 << 2,
    csFramed = 1 << 3,
    csSetCaption = 1 << 4,
    csOpaque = 1 << 5,
    csDoubleClicks = 1 << 6,
    csFixedWidth = 1 << 7,
    csFixedHeight = 1 << 8,
    csNoStdEvents = 1 << 9,
};
using TControlStyle = unsigned;

// Drag and drop as the designs name it. The platform keeps the settings and the events; it starts no
// drag of its own.
PUBLISHED_ENUM(TDragMode, int, dmManual, dmAutomatic);
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
using TCursor = short;
constexpr TCursor crDefault = 0, crDrag = -12;
class TDragObject;
using TDragOverEvent =
    std::function<void(TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept)>;
using TDragDropEvent = std::function<void(TObject* sender, TObject* source, int x, int y)>;
using TEndDragEvent = std::function<void(TObject* sender, TObject* target, int x, int y)>;
using TStartDragEvent = std::function<void(TObject* sender, TDragObject*& dragObject)>;

// Borders: controls take bsNone or bsSingle, forms any of them.
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TFormBorderStyle;
using TBorderStyle = TFormBorderStyle;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);

    // With csSetCaption, a control whose caption is its name (both empty, when it is new) takes the new
    // name as its caption, as one placed in a designer does; not while it loads.
    void SetName(const std::string& name);

    virtual int Left() const { return FLeft; }
    virtual int Top() const { return FTop; }
    virtual int Width() const { return FWidth; }
    virtual int Height() const { return FHeight; }
    virtual void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    virtual void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    virtual void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    virtual void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    // Keeps the place within MinPlace..MaxPlace and the size within 0..MaxPlace.
    virtual void SetBounds(int left, int top, int width, int height);
    static constexpr int MinPlace = -32768, MaxPlace = 32767;
    TRect ClientRect() const { return Rect(0, 0, Width(), Height()); }

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool enabled);

    // The caption of a button, label or panel, the text of an edit; one value, as the platform has it.
    virtual std::string Caption() const { return FCaption; }
    virtual void SetCaption(const std::string& caption);
    std::string Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }

    TFont* Font() { return &FFont; }
    const TFont* Font() const { return &FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool parentFont);
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }

    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool show);

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle style) { FControlStyle = style; }

    // The control receives every move and the release wherever the pointer is.
    bool MouseCapture() const { return FMouseCapture; }
    void SetMouseCapture(bool capture) { FMouseCapture = capture; }

    // Puts the control above or below the other controls of its parent.
    void BringToFront();
    void SendToBack();

    void Invalidate();
    void Update();
    void Repaint();
    void Refresh() { Repaint(); }

    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode mode) { FDragMode = mode; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor cursor) { FDragCursor = cursor; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;
    TStartDragEvent OnStartDrag;

    // Runs OnClick, as a click of the user does.
    virtual void Click();

    // Messages. Perform delivers one to WindowProc, which hands it to Dispatch: a control's message
    // map answers what it handles and passes the rest to the inherited Dispatch, which ends in
    // DefaultHandler.
    LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual void WindowProc(TMessage& message);
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    // The widget the control rests on (platform and test code only).
    QWidget* Widget() const { return FWidget; }
    // The control a widget belongs to, or nullptr.
    static TControl* FromWidget(const QWidget* widget);
    // The control whose own widget it is, or nullptr (for a widget inside a control too).
    static TControl* OfWidget(const QWidget* widget);

protected:
    // Subclasses create their widget in their constructor and hand it over here.
    void SetWidget(QWidget* widget);
    // A control made while its owner is loading loads with it; the owner's Loaded ends the loading of
    // the controls it owns, in the order they were made, then its own.
    void Loaded() override;
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void TextChanged() {}
    // CM_LOOKCHANGED: the desktop's colours or the screen's pixel ratio changed. A control that keeps
    // pictures drops them here; the platform repaints it after.
    virtual void LookChanged() {}

    // Mouse hooks; the inherited ones raise the published events.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DblClick();

    friend class ControlWidgetAccess;

private:
    void TakeParentFont();
    void ApplyFont();
    void ApplyColor();

    TWinControl* FParent = nullptr;
    QWidget* FWidget = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FCaption;
    TFont FFont;
    bool FParentFont = true;
    bool FApplyingParentFont = false;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    std::string FHint;
    bool FShowHint = true;
    TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    bool FMouseCapture = false;
    TDragMode FDragMode = dmManual;
    TCursor FDragCursor = crDrag;
    // The font's and the colour's palette roles were set on the widget: a new desktop palette sets
    // them again, as system colours among them resolve anew.
    bool FFontApplied = false, FColorApplied = false;
    // The pixel ratio the control's pictures were last made at; 0 before the first.
    double FPixelRatio = 0;

    friend class TWinControl;
};

class TWinControl : public TControl, public IWindow {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(index); }

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int order);
    bool TabStop() const { return FTabStop; }
    virtual void SetTabStop(bool tabStop);

    // The sunken 3D look of the window's frame, following the parent's while ParentCtl3D holds. The
    // owner-drawn controls draw their own frames and do not read it.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool value);

    // The window's handle, allocated on first use from the layer's handle table.
    HWND Handle() const;
    bool HandleAllocated() const { return FHandle != 0; }

    // Visible and enabled, with every parent, and a window that takes the focus.
    bool CanFocus() const;
    virtual void SetFocus();
    bool Focused() const;

    // The widget that the widgets of the controls placed on this one go into (platform only).
    virtual QWidget* ClientWidget() const { return Widget(); }

    // CM_DIALOGCHAR goes to the controls in turn until one answers; everything else as TControl.
    void Dispatch(TMessage& message) override;
    // Sends the message to each control on this one, in order, until one answers non-zero.
    void Broadcast(TMessage& message);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;

protected:
    virtual void KeyDown(unsigned short& key, TShiftState shift);
    virtual void KeyUp(unsigned short& key, TShiftState shift);
    virtual void DoEnter();
    virtual void DoExit();
    void FontChanged() override;
    // Controls that follow their parent's colour take the new one.
    void ColorChanged() override;
    // Puts the widgets of the children in tab order.
    void UpdateTabOrder();

    friend class ControlWidgetAccess;

private:
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    // The window as the window system reaches it through its handle.
    void ClassWindowProc(TMessage& message) override { WindowProc(message); }
    void DeliverFromEventLoop(const std::function<void()>& delivery) override;
    QWidget* TopLevelWidget() const override;

    std::vector<TControl*> FControls;
    mutable HWND FHandle = 0;
    int FTabOrder = -1;
    bool FTabStop = false;
    bool FCtl3D = true;
    bool FParentCtl3D = true;

    friend class TControl;
};

// A control without a window of its own: it takes no focus, and Paint draws on Canvas, the part of
// its parent's surface that the control covers (holding what the parent shows there), which then
// reaches the screen in one copy.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    TCanvas* Canvas() const;
    // Composes the control's picture as it would be painted now, into target (sized to the control):
    // at the pixel ratio of the screen it shows on, or at the ratio given.
    void PaintTo(TBitmap& target);
    void PaintTo(TBitmap& target, double ratio);

protected:
    virtual void Paint() {}

    friend class ControlWidgetAccess;

private:
    std::unique_ptr<TBitmap> FSurface;
};

// A window of its own that paints itself: Paint draws on Canvas, which covers the control, and what it
// drew reaches the screen in one copy. Unless the control is csOpaque, Canvas holds the control's
// Color before Paint. The control takes the focus when the program gives it (SetFocus), never by a
// click alone; TabStop puts it in the Tab order.
//
// A press on the control (a mouse button, or a key the control holds down) ends without its release
// when the control is disabled, loses the focus or loses the mouse (WM_CAPTURECHANGED): the platform
// calls EndPress with the reason, each time, whether or not anything is held; a control says what
// ending its press means.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    TCanvas* Canvas() const;
    // Composes the control's picture as it would be painted now, into target (sized to the control):
    // at the pixel ratio of the screen it shows on, or at the ratio given.
    void PaintTo(TBitmap& target);
    void PaintTo(TBitmap& target, double ratio);

    // Disabling ends the press first (TPressEnd::Disabled), then the control hears CM_ENABLEDCHANGED.
    void SetEnabled(bool enabled) override;

protected:
    enum class TPressEnd { Disabled, FocusLost, CaptureLost };

    virtual void Paint() {}
    virtual void EndPress(TPressEnd) {}
    // The control has the input focus: true from just before DoEnter to just before DoExit. Its window
    // going to the background keeps it, as the focus comes back with the window.
    bool HasFocus() const { return FHasFocus; }
    // WM_CAPTURECHANGED ends the press (TPressEnd::CaptureLost); everything else as TWinControl.
    void Dispatch(TMessage& message) override;

    friend class ControlWidgetAccess;

private:
    std::unique_ptr<TBitmap> FSurface;
    bool FHasFocus = false;
};

// Whether a character is the accelerator of a caption: the character after its first single "&"
// ("&&" shows an "&" and marks nothing), compared without regard to case.
bool IsAccel(unsigned charCode, const std::string& caption);
