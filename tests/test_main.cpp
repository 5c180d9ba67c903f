// Every test program starts here: Qt without a display, fixed colours and formats, no sounds, and a
// guard that turns any real message box into a test failure instead of a window nobody can close.

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Color.h"
#include "platform/runtime/FormatSettings.h"
#include "testing/FakeNotifications.h"
#include "testing/Fakes.h"

// A suite may name its own offscreen screens (several, of other pixel ratios).
#ifndef DOVRANE_TEST_PLATFORM
#define DOVRANE_TEST_PLATFORM "offscreen"
#endif

namespace {

class UnexpectedDialogs : public DialogService {
public:
    void ShowError(const std::string& title, const std::string& text) override {
        ADD_FAILURE() << "unexpected error box \"" << title << "\": " << text;
    }
    void ModalLoopStarted(TForm* form) override {
        ADD_FAILURE() << "unexpected modal window";
        form->SetModalResult(mrCancel);
    }
    TSaveChoice AskSaveChanges(const std::string& title, const std::string& text) override {
        ADD_FAILURE() << "unexpected question \"" << title << "\": " << text;
        return TSaveChoice::Cancel;
    }
    bool ChooseColor(TColor&) override {
        ADD_FAILURE() << "unexpected colour dialog";
        return false;
    }
    bool ChooseFont(TFont&) override {
        ADD_FAILURE() << "unexpected font dialog";
        return false;
    }
    bool ChooseFileName(bool, const std::string& title, const std::string&, std::string&) override {
        ADD_FAILURE() << "unexpected file dialog \"" << title << "\"";
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", DOVRANE_TEST_PLATFORM, 1);
    QTemporaryDir runtimeDir;
    setenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit().constData(), 1);
    QStandardPaths::setTestModeEnabled(true);

    TApplication application(argc, argv);
    application.SetTitle("Varnel");
    UseClassicSystemColors();
    FormatSettings = TFormatSettings{};
    UnexpectedDialogs guard;
    InstallDialogs(&guard);
    // No test plays the desktop's sounds; those that count beeps install their own.
    FakeSound quiet;
    // Nor do they reach the desktop's notifications.
    FakeNotifications unseen;

    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    InstallDialogs(nullptr);
    return result;
}
