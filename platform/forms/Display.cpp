#include "platform/forms/Display.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/forms/Application.h"

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void ReportNoDisplay() {
    std::fprintf(stderr, "dovrane: no display to show the window on (DISPLAY and WAYLAND_DISPLAY name no "
                         "running display); start it from a desktop session\n");
    std::fflush(stderr);
}

// Something accepts connections on the local socket: a display server, not a socket left behind by
// one that has ended. abstract: the name lives in Linux's abstract namespace, not in a folder.
bool SocketAnswers(const std::string& name, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (name.empty() || offset + name.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path + offset, name.data(), name.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size() + (abstract ? 0 : 1));
    const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return answers;
}

// An X server that can be reached. A local display (":0", "unix:1.0") is tried on its socket; a
// remote one is left to Qt, and a failure there still ends in the one line.
bool XServerAnswers() {
    const QString display = QString::fromStdString(Env("DISPLAY"));
    if (display.isEmpty())
        return false;
    if (!display.startsWith(':') && !display.startsWith("unix:"))
        return true;
    const std::string number = display.mid(display.indexOf(':') + 1).section('.', 0, 0).toStdString();
    const std::string socket = "/tmp/.X11-unix/X" + number;
    return SocketAnswers(socket, false) || SocketAnswers(socket, true);
}

// A Wayland compositor that can be reached: the socket WAYLAND_DISPLAY names, in the session's
// runtime folder unless the name is a path; or a connection the session handed over.
bool WaylandAnswers() {
    if (!Env("WAYLAND_SOCKET").empty())
        return true;
    const std::string name = Env("WAYLAND_DISPLAY");
    if (name.empty())
        return false;
    if (name.front() == '/')
        return SocketAnswers(name, false);
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return !runtime.empty() && SocketAnswers(runtime + "/" + name, false);
}

// Collects what Qt says while it connects, so a failure can end in one line of our own.
QStringList* Held = nullptr;

void Connecting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        ReportNoDisplay();
        std::_Exit(1);
    }
    Held->append(qFormatLogMessage(type, context, message));
}

} // namespace

void WhileConnectingToTheDisplay(const std::function<void()>& connect) {
    QStringList held;
    Held = &held;
    const QtMessageHandler before = qInstallMessageHandler(Connecting);
    connect();
    qInstallMessageHandler(before);
    Held = nullptr;
    for (const QString& line : held)
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

bool PrepareDisplay() {
    const QString asked = QString::fromStdString(Env("QT_QPA_PLATFORM"));
    if (!asked.isEmpty()) {
        // The user's choice stands; only where it names X or Wayland alone is the display checked.
        for (const QString& platform : asked.split(';', Qt::SkipEmptyParts)) {
            const QString plugin = platform.section(':', 0, 0);
            if (plugin == "xcb" ? XServerAnswers() : plugin.startsWith("wayland") ? WaylandAnswers() : true)
                return true;
        }
        ReportNoDisplay();
        return false;
    }
    // Staying on top and placing the window at a stored position need X; Wayland ignores both.
    if (XServerAnswers()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    if (WaylandAnswers()) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        return true;
    }
    ReportNoDisplay();
    return false;
}
