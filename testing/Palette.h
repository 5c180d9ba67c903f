#pragma once
// What a unit's registration puts on the designer's "Custom components" page, found on an empty palette.

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Classes.h"
#include "platform/forms/Registry.h"

struct CustomComponents {
    std::vector<std::string> Page; // the page's classes, in order
    bool Makes = false;            // the palette makes a T by the class's name
};

// Runs registration on an empty palette and reads the page; leaves the palette empty.
template <class T>
CustomComponents RegisterOnCustomComponents(const std::string& className,
                                            const std::function<void()>& registration) {
    ClearPalette();
    registration();
    CustomComponents found{PaletteClasses("Custom components")};
    TComponent owner(nullptr);
    found.Makes = dynamic_cast<T*>(CreateComponent(className, &owner)) != nullptr;
    ClearPalette();
    return found;
}
