#pragma once
// Where the program's own files live.

#include <string>

// The directory of the running executable, with its trailing separator.
std::string ExecutableDirectory();
// Tests put the executable somewhere else; an empty path puts the real one back.
void OverrideExecutableDirectory(const std::string& directory);

// The folder the build installs the program to, with its trailing separator; empty for a build that
// names none.
std::string InstalledDirectory();

// Where a file of the program's own lives: beside the executable, unless that folder cannot take a
// file and does not hold it already (a system-wide install), or is the folder the program is installed
// to (a system-wide install run by root, who could write there); then in the user's configuration folder.
std::string ProgramFilePath(const std::string& name);

// A file in the user's configuration folder, for what the user's own programs remember (the forms a
// designer opened last). Tests move the folder; an empty path puts the real one back.
std::string UserConfigFilePath(const std::string& name);
void OverrideUserConfigDirectory(const std::string& directory);
