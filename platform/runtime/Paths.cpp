#include "platform/runtime/Paths.h"

#include <QCoreApplication>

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
