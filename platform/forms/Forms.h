#pragma once
// Forms: top-level windows, their placement on the screens and their dialog keys. Brings the
// application object along, which every form belongs to.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"

class TButton;
class TBitmap;

enum class TFormStyle { fsNormal, fsStayOnTop };
using enum TFormStyle;
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

enum class TPosition { poDesigned, poDefault, poScreenCenter };
using enum TPosition;

// The position of a form the window system places as it sees fit (where a new window goes).
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2;

// What a form file written elsewhere holds of its form that this platform does not apply but keeps,
// to write it back: the form's own class name (TForm1; empty for TForm), the place it was designed at,
// and the screen it was designed on (PixelsPerInch) with its font's TextHeight.
struct TFormFileKeep {
    std::string ClassName;
    std::optional<int> Left, Top, PixelsPerInch, TextHeight;
    friend bool operator==(const TFormFileKeep&, const TFormFileKeep&) = default;
};

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    TFormFileKeep& FileKeep() { return FFileKeep; }

    void SetCaption(const std::string& caption) override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle style);

    // Left, Top, Width and Height are the outer frame's; the client size excludes title bar and frame.
    // Until the form is first shown or moved, Left and Top read CW_USEDEFAULT: the window system
    // chooses the place, and setting them to CW_USEDEFAULT leaves the choice to it. Any other value
    // places the form, even one equal to where the window system would have put it.
    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    void SetBounds(int left, int top, int width, int height) override;
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    // Where the form first appears: as the window system places it, or centred on the screen.
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }
    // Brings a form that no screen shows any part of onto the nearest screen. A form the window system
    // has yet to place is left to it.
    void EnsureOnScreen();

    // A form given a parent becomes a window inside it, without a frame of its own; taken from its
    // parent it is a top-level window again.
    void SetParent(TWinControl* parent) override;

    // Showing a hidden form runs OnShow before it reaches the screen.
    void SetVisible(bool visible) override;
    // Raises the window above its siblings; it does not take the focus from other programs.
    void BringToFront();
    // Shows the form iconified: the window sits in the task bar until the user brings it back.
    void ShowMinimized();
    // Runs OnClose; unless the handler fails or sets caNone the form is hidden, and closing the main
    // form ends the program.
    void Close();
    // Shows the form and runs a nested message loop until ModalResult is set or the form closes. While
    // it runs, the form belongs to the window the user worked in (the program's modal or active
    // window, else its main form): it stands above that one, stays on top when that one does, and
    // nothing the program raises covers it.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result) { FModalResult = result; }
    bool Modal() const { return FModal; }

    TWinControl* ActiveControl() const;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;

    // Called by TApplication::CreateForm once the form is built: runs OnCreate, then shows the form if
    // its design marks it visible.
    void AfterConstruction();

    // Keys that reach the form unused: Enter presses the focused push button or else the default
    // button; Esc presses the first cancel button in creation order.
    bool HandleDialogKey(unsigned short key);

protected:
    TButton* DefaultButton() const;
    TButton* CancelButton() const;
    // A child form's face is its own colour, resolved anew for a new desktop palette.
    void LookChanged() override;

private:
    void ApplyWindowFlags();
    void ApplyChildFace();
    bool Positioned() const { return FPlaced || FShown; }

    TFormBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDefault;
    TFormStyle FFormStyle = fsNormal;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    TFormFileKeep FFileKeep;
    bool FPlaced = false; // moved by the program; otherwise the window system places it
    bool FShown = false;  // has been on the screen, so the window system has placed it
};


// Where a window of the given outer rectangle goes so that a screen shows it: where it is when any
// screen shows a part of it, otherwise moved the least distance that puts it wholly on the nearest
// screen (as much of it as fits).
TPoint PlaceOnScreens(const TRect& window, const std::vector<TRect>& screens);
// The available areas of the desktop's screens.
std::vector<TRect> ScreenRects();
namespace Forms {
// Makes TForm known to form files, as the root of one: its caption, client size, colour and font.
void Register();
} // namespace Forms
