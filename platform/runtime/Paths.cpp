#include "platform/runtime/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string& Override() {
    static std::string directory;
    return directory;
}
} // namespace

std::string ExecutableDirectory() {
    if (!Override().empty())
        return Override();
    return QCoreApplication::applicationDirPath().toStdString() + "/";
}

void OverrideExecutableDirectory(const std::string& directory) {
    Override() = directory;
    if (!directory.empty() && directory.back() != '/')
        Override() += '/';
}

std::string InstalledDirectory() {
#ifdef DOVRANE_INSTALLED_BINDIR
    return DOVRANE_INSTALLED_BINDIR "/";
#else
    return {};
#endif
}

std::string ProgramFilePath(const std::string& name) {
    const std::string beside = ExecutableDirectory() + name;
    const QString installedFolder = QDir(QString::fromStdString(InstalledDirectory())).canonicalPath();
    const bool installed =
        !InstalledDirectory().empty() && !installedFolder.isEmpty() &&
        QDir(QString::fromStdString(ExecutableDirectory())).canonicalPath() == installedFolder;
    struct stat info {};
    // A link of that name holds the file too, even one that points at nothing yet: the first save
    // creates its target. AT_EACCESS asks with the rights the program has, so a read-only mount counts.
    if (!installed && (::lstat(beside.c_str(), &info) == 0 ||
                       ::faccessat(AT_FDCWD, ExecutableDirectory().c_str(), W_OK | X_OK, AT_EACCESS) == 0))
        return beside;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Created now so that the first write finds it; a folder that cannot be made shows in that
    // write's error, which names the file.
    QDir().mkpath(folder);
    return (QDir(folder).filePath(QString::fromStdString(name))).toStdString();
}

namespace {
std::string& ConfigOverride() {
    static std::string directory;
    return directory;
}
} // namespace

void OverrideUserConfigDirectory(const std::string& directory) {
    ConfigOverride() = directory;
    if (!directory.empty() && directory.back() != '/')
        ConfigOverride() += '/';
}

std::string UserConfigFilePath(const std::string& name) {
    if (!ConfigOverride().empty())
        return ConfigOverride() + name;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QString::fromStdString(name)).toStdString();
}
