#pragma once
// Control packages for the gallery: every shared library in the "plugins" folder beside the gallery,
// and those named on its command line, bring their own controls to the palette.

#include <string>
#include <vector>

// Loads the packages of the plugins folder (in name order), then those given as --package FILE in
// the arguments, and returns the arguments left (the form file to open). A package that cannot be
// loaded is shown in the error box and the others load still. An --package without a file is refused
// the same way.
std::vector<std::string> LoadGalleryPackages(const std::vector<std::string>& arguments);

// The folder the gallery loads every package from.
std::string PluginsDirectory();
