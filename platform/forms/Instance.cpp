#include "platform/forms/Instance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/forms/Application.h"

namespace {

// How long a later start waits for the running copy: to start listening (it may be starting itself)
// and to answer.
constexpr int AnswerMilliseconds = 900;

std::string RuntimeFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
        return runtime.toStdString();
    // Qt makes a private folder of the user's own where the session names none.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
}

// The same name for every path of the same file, whether the file exists yet or not.
std::string BaseName(const std::string& key) {
    const QFileInfo file(QString::fromStdString(key));
    QString folder = file.absoluteDir().canonicalPath();
    const QString path = folder.isEmpty() ? file.absoluteFilePath() : folder + "/" + file.fileName();
    const QByteArray hash =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return RuntimeFolder() + "/dovrane-" + hash.toStdString();
}

bool MakeAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int MillisecondsLeft(const QElapsedTimer& since) {
    return std::max(0, AnswerMilliseconds - int(since.elapsed()));
}

// A later start: asks the copy listening at path to come forward. True when it answered.
bool AskToComeForward(const sockaddr_un& address, const QElapsedTimer& since) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    bool answered = false;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        pollfd reply{socket, POLLIN, 0};
        char byte = 0;
        answered = ::poll(&reply, 1, MillisecondsLeft(since)) == 1 && ::read(socket, &byte, 1) == 1;
    }
    ::close(socket);
    return answered;
}

} // namespace

std::string TSingleInstance::LockPath(const std::string& key) {
    return BaseName(key) + ".lock";
}
std::string TSingleInstance::SocketPath(const std::string& key) {
    return BaseName(key) + ".socket";
}

TSingleInstance::TSingleInstance(TComponent* owner, const std::string& key) : TComponent(owner) {
    FSocketPath = SocketPath(key);
    sockaddr_un address;
    if (!MakeAddress(FSocketPath, address))
        return; // a runtime folder too deep for a socket's name: no guard, every copy runs
    FLock = ::open(LockPath(key).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (FLock < 0)
        return;

    // Until the lock is ours or the copy holding it has answered. A copy that is ending lets the lock go
    // before long; one that is starting listens right after taking it.
    QElapsedTimer since;
    since.start();
    while (::flock(FLock, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(FLock);
            FLock = -1;
            return;
        }
        if (AskToComeForward(address, since) || MillisecondsLeft(since) == 0) {
            FFirst = false;
            ::close(FLock);
            FLock = -1;
            return;
        }
        ::poll(nullptr, 0, 10);
    }

    // The lock is ours: a socket left by a copy that was killed goes, and ours takes its place.
    ::unlink(FSocketPath.c_str());
    FSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const mode_t mask = ::umask(0177); // the socket is the user's alone from the moment it exists
    const bool bound =
        FSocket >= 0 && ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(FSocket, 8) != 0) {
        if (FSocket >= 0)
            ::close(FSocket);
        FSocket = -1;
        return; // the lock still keeps later starts out; they end without an answer
    }
    FListener = std::make_unique<QSocketNotifier>(FSocket, QSocketNotifier::Read);
    QObject::connect(FListener.get(), &QSocketNotifier::activated, [this] { Accept(); });
}

TSingleInstance::~TSingleInstance() {
    FListener.reset();
    if (FSocket >= 0) {
        ::close(FSocket);
        ::unlink(FSocketPath.c_str());
    }
    // The lock file stays: removing it would let a start that opened it a moment ago lock a file that
    // no longer has a name, beside one that a third start creates.
    if (FLock >= 0)
        ::close(FLock);
}

void TSingleInstance::Accept() {
    for (;;) {
        const int connection = ::accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0)
            return;
        TApplication::Dispatch([this] {
            if (OnActivate)
                OnActivate(this);
        });
        const char answer = '1';
        (void)!::write(connection, &answer, 1);
        ::close(connection);
    }
}
