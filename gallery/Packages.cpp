/*
 * Gathers package files from the plugins folder and the command line into one list, loads them in
 * that order, and hands back the other arguments.
 */
#include "gallery/Packages.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/forms/Application.h"
#include "platform/forms/Packages.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Paths.h"

namespace {

std::vector<std::string> PackagesIn(const std::string& directory) {
    std::vector<std::string> files;
    // With an error code, a missing folder gives an empty list instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
        if (entry.path().extension() == ".so" && entry.is_regular_file(error))
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::string PluginsDirectory() { return ExecutableDirectory() + "plugins"; }

std::vector<std::string> LoadGalleryPackages(const std::vector<std::string>& arguments) {
    std::vector<std::string> packages = PackagesIn(PluginsDirectory()), rest;
    bool missingFile = false;
    // The ++i takes the file along with its option: --package, a.so, b.txt loads a.so and leaves
    // b.txt in rest.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--package")
            rest.push_back(arguments[i]);
        else if (i + 1 < arguments.size())
            packages.push_back(arguments[++i]);
        else
            missingFile = true;
    }
    // A Dispatch for each package keeps one failure from ending the loop.
    for (const std::string& package : packages)
        TApplication::Dispatch([&] { LoadPackage(package); });
    if (missingFile)
        TApplication::Dispatch([] { throw Exception("--package needs the file of a control package"); });
    return rest;
}
