#pragma once
// Control packages: shared libraries that bring component classes of their own to a program that
// offers the registry's classes, such as a form designer. A package exports one function, which
// registers its classes as a unit's Register does:
//
//     extern "C" void DovraneRegisterPackage() {
//         RegisterComponents("Samples", {ComponentClass<TLevelMeter>("TLevelMeter", published)});
//     }
//
// A package links the shared platform library the program runs on, so both see one registry and one
// application. A package that brings a second copy of the platform (a program linked with the static
// layers) is refused: what it registered would land in a registry nobody reads.

#include <string>

// What a package defines; declared here so that its definition has the right name and linkage.
extern "C" __attribute__((visibility("default"))) void DovraneRegisterPackage();

// Loads the package and runs its registration function. A file loaded before is not loaded again, but
// its classes are registered again (a registration that finds them registered changes nothing).
// Raises an Exception naming the file when it cannot be loaded, exports no registration function or
// brings a platform of its own; an exception of the registration itself passes on.
void LoadPackage(const std::string& fileName);
