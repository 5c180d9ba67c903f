#include "platform/forms/Packages.h"

#include <QLibrary>

#include "platform/runtime/Exception.h"

// A mark only the platform defines: a package that finds it at another address than the program does
// was linked with a copy of the platform of its own.
extern "C" __attribute__((visibility("default"))) const char DovranePlatformMark = 0;

void LoadPackage(const std::string& fileName) {
    QLibrary library(QString::fromStdString(fileName));
    // Every symbol now, so a package that needs something the platform lacks fails here with a reason
    // instead of later, in the middle of a paint.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load())
        throw Exception("The control package " + fileName + " cannot be loaded: " + library.errorString().toStdString());
    const void* mark = reinterpret_cast<const void*>(library.resolve("DovranePlatformMark"));
    if (mark && mark != &DovranePlatformMark)
        throw Exception("The control package " + fileName +
                        " brings a platform library of its own: it must use the one this program runs on");
    auto registration = reinterpret_cast<void (*)()>(library.resolve("DovraneRegisterPackage"));
    if (!registration)
        throw Exception("The control package " + fileName + " has no function DovraneRegisterPackage");
    registration();
}
