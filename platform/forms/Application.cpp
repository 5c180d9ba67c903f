/*
 * Sets up and shuts down Qt for the program, holds its title and icons, and turns exceptions that
 * leave event handlers into an error box. The constructor publishes the object in the global
 * Application, which the static Dispatch reads to find where errors go. Run enters the message
 * loop only when CreateForm has made a main form and Terminate has not been called, and the end of
 * that form clears both facts again.
 */
#include "platform/forms/Application.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <cstdio>

#include "platform/forms/Dialogs.h"
#include "platform/forms/Display.h"
#include "platform/graphics/FontMapping.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Icon.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FormatSettings.h"

TApplication* Application = nullptr;

// ---- TApplication ----------------------------------------------------------------------------------

namespace {
int FallbackArgc = 1;
char FallbackName[] = "dovrane";
char* FallbackArgv[] = {FallbackName, nullptr};
} // namespace

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) {
    if (!QCoreApplication::instance()) {
        WhileConnectingToTheDisplay([&] {
            if (argc <= 0)
                FOwnedQt = std::make_unique<QApplication>(FallbackArgc, FallbackArgv);
            else
                FOwnedQt = std::make_unique<QApplication>(argc, argv);
        });
    }
    // Hiding to the tray leaves no window on the screen; only the main form's close ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    Application = this;
}

TApplication::~TApplication() {
    // The owned forms must go while Qt still runs. Left to the base destructor they would be freed
    // only after FOwnedQt, and widgets cannot outlive the QApplication.
    DestroyComponents();
    // Another application object may have taken over the global since; its pointer is left alone.
    if (Application == this)
        Application = nullptr;
}

void TApplication::FormDestroyed(TForm* form) {
    if (form != FMainForm)
        return;
    // With no main form, the next CreateForm fills the place, and the cleared flag lets Run enter
    // the loop again after an earlier Terminate.
    FMainForm = nullptr;
    FTerminated = false;
}

void TApplication::Initialize() {
    LoadFormatSettingsFromLocale();
    UseDesktopSystemColors();
}

void TApplication::SetTitle(const std::string& title) {
    FTitle = title;
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(QString::fromStdString(title));
}

void TApplication::SetIcon(const TBitmap& picture) {
    FIcon = std::make_unique<TBitmap>();
    FIcon->Assign(picture);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(picture.AlphaImage())));
}

void TApplication::SetIcon(const TIcon& icon) {
    FIcon = std::make_unique<TBitmap>();
    FIcon->Assign(icon.Picture());
    // One QIcon holds a pixmap for each picture, so Qt can choose the closest size for a title bar
    // or a task switcher instead of scaling a single one.
    QIcon sizes;
    for (const TBitmap* picture : icon.Pictures())
        sizes.addPixmap(QPixmap::fromImage(picture->AlphaImage()));
    QApplication::setWindowIcon(sizes);
}

void UseDarkDesktopPalette() {
    QPalette p;
    const QColor face(53, 53, 53), base(35, 35, 35), text(235, 235, 235), disabled(127, 127, 127);
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, face);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                                     QPalette::BrightText, QPalette::ToolTipText})
        p.setColor(role, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::Light, QColor(90, 90, 90));
    p.setColor(QPalette::Midlight, QColor(75, 75, 75));
    p.setColor(QPalette::Mid, QColor(45, 45, 45));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Shadow, QColor(10, 10, 10));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::PlaceholderText, disabled);
    // The calls above name no colour group and so write the disabled colours too. The grey has to
    // come after them or it would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, disabled);
    QApplication::setPalette(p);
}

void TApplication::SetDesktopFileName(const std::string& name) {
    FDesktopFileName = name;
    QGuiApplication::setDesktopFileName(QString::fromStdString(name));
}

void TApplication::Run() {
    // A quit sent before exec starts has no effect in Qt, so a Terminate during a form's creation
    // is remembered in the flag and checked here.
    if (FTerminated || !FMainForm)
        return;
    QApplication::exec();
}

void TApplication::Terminate() {
    FTerminated = true;
    QCoreApplication::quit();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

std::string ErrorBoxText(const std::string& message) {
    std::string text = message;
    // The comparison is by byte value: "Disk full" gains a ".", while "Done!" and "Done." stay, as
    // "!" sorts before "." and "." is not above itself. The cast makes the bytes of a non-ASCII
    // letter count as above ".".
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += ".";
    // A NUL would end the text early on its way to the screen. It is shown as "\0", which every font
    // can draw (the symbol for NUL is missing from most).
    for (std::size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', at + 2))
        text.replace(at, 1, "\\0");
    return text;
}

namespace {
// The whole message, NUL bytes included, which what() would cut short.
std::string MessageOf(const std::exception& e) {
    if (const auto* exception = dynamic_cast<const Exception*>(&e))
        return exception->Message();
    return e.what();
}
} // namespace

void TApplication::ShowException(const std::exception& e) {
    CurrentDialogs().ShowError(FTitle, ErrorBoxText(MessageOf(e)));
}

bool TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        // Without an application object there is no dialog, so the text goes to stderr.
        // ErrorBoxText has already replaced each NUL, so "%s" prints all of it.
        if (Application)
            Application->ShowException(e);
        else
            std::fprintf(stderr, "%s\n", ErrorBoxText(MessageOf(e)).c_str());
    } catch (...) {
        // Something thrown that is no std::exception carries no text to read, so a general message
        // takes its place.
        Exception unknown("An unexpected error occurred");
        if (Application)
            Application->ShowException(unknown);
    }
    return false;
}
