#pragma once
// Controls: TControl (a rectangle on a parent), TWinControl (a window that holds controls and takes the
// focus) and TCustomControl (a window that paints itself on a canvas).
//
// Each control rests on a QWidget that the platform layer creates; the rest of the program never sees
// it. Everything the user does to a control reaches its events through Application's dispatch point.

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Classes.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/runtime/Types.h"
#include "platform/windows/Messages.h"

class QWidget;
class TWinControl;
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

    virtual int Left() const { return FLeft; }
    virtual int Top() const { return FTop; }
    virtual int Width() const { return FWidth; }
    virtual int Height() const { return FHeight; }
    virtual void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    virtual void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    virtual void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    virtual void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    virtual void SetBounds(int left, int top, int width, int height);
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

    void Invalidate();
    void Update();
    void Repaint();
    void Refresh() { Repaint(); }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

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

protected:
    // Subclasses create their widget in their constructor and hand it over here.
    void SetWidget(QWidget* widget);
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void TextChanged() {}

    // Mouse hooks; the inherited ones raise the published events.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DblClick();

    friend class ControlWidgetAccess;

private:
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

    friend class TWinControl;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(index); }

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int order);
    bool TabStop() const { return FTabStop; }
    virtual void SetTabStop(bool tabStop);

    // The window's handle, allocated on first use from the layer's handle table.
    HWND Handle() const;
    bool HandleAllocated() const { return FHandle != 0; }

    bool CanFocus() const;
    virtual void SetFocus();
    bool Focused() const;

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
    // Puts the widgets of the children in tab order.
    void UpdateTabOrder();

    friend class ControlWidgetAccess;

private:
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    std::vector<TControl*> FControls;
    mutable HWND FHandle = 0;
    int FTabOrder = -1;
    bool FTabStop = false;

    friend class TControl;
};

// A window of its own that paints itself: Paint draws on Canvas, which covers the control, and what it
// drew reaches the screen in one copy.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    TCanvas* Canvas() const;
    // Composes the control's picture as it would be painted now, into target (sized to the control).
    void PaintTo(TBitmap& target);

protected:
    virtual void Paint() {}

    friend class ControlWidgetAccess;

private:
    std::unique_ptr<TBitmap> FSurface;
};
