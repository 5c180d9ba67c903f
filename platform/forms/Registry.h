#pragma once
// The component registry: the component classes a designer offers on its palette pages and a form
// file may name, each with its published properties, and a way to create a component by class name.

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/forms/Classes.h"
#include "platform/forms/TypInfo.h"

struct TComponentClass {
    std::string Name;
    std::function<TComponent*(TComponent* owner)> Create;
    std::type_index Type = typeid(void); // the C++ class, to find the class of a component
    TPropList Properties;                // published, in the designer's order
};

template <class T> TComponentClass ComponentClass(const std::string& name, TPropList properties = {}) {
    return {name, [](TComponent* owner) -> TComponent* { return new T(owner); }, typeid(T), std::move(properties)};
}
template <class T> TComponentClass ComponentClass(const std::string& name, const TPublished<T>& published) {
    return ComponentClass<T>(name, published.Properties());
}

// Adds the classes to the page, after those already there; a class registered again moves nowhere.
void RegisterComponents(const std::string& page, const std::vector<TComponentClass>& classes);
// Makes classes known to form files without putting them on a page.
void RegisterClasses(const std::vector<TComponentClass>& classes);

std::vector<std::string> PalettePages();
// The class names of a page in the order they were registered; empty for an unknown page.
std::vector<std::string> PaletteClasses(const std::string& page);
// A new component of a registered class, owned by owner; nullptr when no class has the name.
TComponent* CreateComponent(const std::string& className, TComponent* owner);
// The registered class of that name (compared without regard to case), or nullptr.
const TComponentClass* FindComponentClass(const std::string& className);
// The registered class a component is an instance of (exactly, not a base of it), or nullptr.
const TComponentClass* ComponentClassOf(const TComponent* component);
// The published property of a component by name (without regard to case), or nullptr.
const TPropInfo* FindProperty(const TComponentClass& cls, const std::string& name);
// Forgets every page and class (tests start from an empty palette).
void ClearPalette();
