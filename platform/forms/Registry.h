#pragma once
// The component registry: palette pages of component classes that a designer offers, and a way to
// create a component by its class name.

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Classes.h"

struct TComponentClass {
    std::string Name;
    std::function<TComponent*(TComponent* owner)> Create;
};

template <class T> TComponentClass ComponentClass(const std::string& name) {
    return {name, [](TComponent* owner) -> TComponent* { return new T(owner); }};
}

// Adds the classes to the page, after those already there; a class registered again moves nowhere.
void RegisterComponents(const std::string& page, const std::vector<TComponentClass>& classes);

std::vector<std::string> PalettePages();
// The class names of a page in the order they were registered; empty for an unknown page.
std::vector<std::string> PaletteClasses(const std::string& page);
// A new component of a registered class, owned by owner; nullptr when no page has the class.
TComponent* CreateComponent(const std::string& className, TComponent* owner);
// Forgets every page (tests start from an empty palette).
void ClearPalette();
