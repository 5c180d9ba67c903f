#pragma once
// The application object: the program's start-up, its message loop, and the one dispatch point every
// event handler runs through.

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/Classes.h"

class QApplication;
class TBitmap;
class TIcon;
class TForm;

class TApplication : public TComponent {
public:
    // Creates the Qt application unless one exists already, and becomes the global Application.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title);
    // The picture of every window of the program (its transparent colour left out).
    const TBitmap* Icon() const { return FIcon.get(); }
    void SetIcon(const TBitmap& picture);
    // The window icon in every size the icon has (Icon() is its first picture).
    void SetIcon(const TIcon& icon);
    // The name of the program's desktop entry (without ".desktop"): how the desktop matches its windows
    // and notifications to the entry's name and icon.
    const std::string& DesktopFileName() const { return FDesktopFileName; }
    void SetDesktopFileName(const std::string& name);

    // Creates a form owned by the application, makes ref point at it, then runs its creation
    // (OnCreate, and OnShow when it is visible). The first form created is the main form.
    template <class T> void CreateForm(T*& ref) {
        ref = new T(this);
        if (!FMainForm)
            FMainForm = ref;
        ref->AfterConstruction();
    }
    TForm* MainForm() const { return FMainForm; }

    // Runs the message loop until the main form has closed.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles every pending message and returns.
    void ProcessMessages();

    // The error box: the message, with "." appended when its last character sorts after ".".
    void ShowException(const std::exception& e);

    // The one dispatch point: runs an event handler; an exception that leaves it is shown in the
    // error box. Returns false when the handler failed.
    static bool Dispatch(const std::function<void()>& handler);

private:
    friend class TForm;
    // A destroyed main form ends its run; the next form created starts a new one.
    void FormDestroyed(TForm* form);

    std::unique_ptr<QApplication> FOwnedQt;
    std::string FTitle;
    std::unique_ptr<TBitmap> FIcon;
    std::string FDesktopFileName;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
};

extern TApplication* Application;

// Gives the running program a dark palette, as a desktop switching to a dark theme does: the system
// colours and every control follow it. For seeing the controls under one where the desktop offers no
// dark theme (the demo's --dark).
void UseDarkDesktopPalette();

// The text of the error box for a message.
std::string ErrorBoxText(const std::string& message);

// Checks that a display answers, and asks Qt for it: X where both X and Wayland are offered, else
// Wayland. Prints one line and returns false when none answers. Runs before the application object
// exists.
bool PrepareDisplay();
