#pragma once
// Where the program's own files live.

#include <string>

// The directory of the running executable, with its trailing separator.
std::string ExecutableDirectory();
// Tests put the executable somewhere else; an empty path puts the real one back.
void OverrideExecutableDirectory(const std::string& directory);
