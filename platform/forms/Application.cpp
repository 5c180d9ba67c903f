#include "platform/forms/Application.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "platform/forms/Dialogs.h"
#include "platform/graphics/FontMapping.h"
#include "platform/graphics/Graphics.h"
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
        if (argc <= 0)
            FOwnedQt = std::make_unique<QApplication>(FallbackArgc, FallbackArgv);
        else
            FOwnedQt = std::make_unique<QApplication>(argc, argv);
    }
    // Hiding to the tray leaves no window on the screen; only the main form's close ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    Application = this;
}

TApplication::~TApplication() {
    DestroyComponents();
    if (Application == this)
        Application = nullptr;
}

void TApplication::FormDestroyed(TForm* form) {
    if (form != FMainForm)
        return;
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
    QImage image = picture.Image().convertToFormat(QImage::Format_ARGB32);
    if (picture.Transparent()) {
        const QRgb clear = ToQColor(picture.TransparentColor()).rgb();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xFFFFFF) == (clear & 0xFFFFFF))
                    line[x] = 0;
        }
    }
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

void TApplication::Run() {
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
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

void TApplication::ShowException(const std::exception& e) {
    CurrentDialogs().ShowError(FTitle, ErrorBoxText(e.what()));
}

bool TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        if (Application)
            Application->ShowException(e);
        else
            std::fprintf(stderr, "%s\n", ErrorBoxText(e.what()).c_str());
    } catch (...) {
        Exception unknown("An unexpected error occurred");
        if (Application)
            Application->ShowException(unknown);
    }
    return false;
}

// ---- Display ---------------------------------------------------------------------------------------

namespace {
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// A local X display (":0", "unix:1.0") needs its socket; a remote one is left to Qt to reach.
bool LocalXServerMissing() {
    QString display = QString::fromLocal8Bit(std::getenv("DISPLAY"));
    if (!display.startsWith(':') && !display.startsWith("unix:"))
        return false;
    QString number = display.mid(display.indexOf(':') + 1).section('.', 0, 0);
    return !QFileInfo::exists("/tmp/.X11-unix/X" + number) && !QFileInfo::exists(number); // X on a socket path
}
} // namespace

bool PrepareDisplay() {
    if (Set("QT_QPA_PLATFORM"))
        return true;
    bool x = Set("DISPLAY");
    bool wayland = Set("WAYLAND_DISPLAY");
    if (x && LocalXServerMissing())
        x = false;
    if (!x && !wayland) {
        std::fprintf(stderr, "dovrane: no display to show the window on (DISPLAY and WAYLAND_DISPLAY name no "
                             "running display); start it from a desktop session\n");
        return false;
    }
    // Staying on top and placing the window at a stored position need X; Wayland ignores both.
    if (x)
        qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}
