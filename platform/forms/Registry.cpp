/*
 * Keeps one program-wide list of component classes and, apart from it, the palette pages, which
 * hold class names only. Registration fills the class list first and the page second, so a name on
 * a page can be looked up. Creating a component by name goes through that same lookup.
 */
#include "platform/forms/Registry.h"

#include <algorithm>
#include <memory>

namespace {

struct Page {
    std::string Name;
    std::vector<std::string> Classes;
};

// Classes live as long as the program: property tables are handed out by reference.
struct Known {
    std::vector<Page> Pages;
    // Held by pointer so that a class keeps its address while the vector grows; FindComponentClass
    // hands that address out.
    std::vector<std::unique_ptr<TComponentClass>> Classes;
};

// Built on the first call, so registering from another unit's static initialiser works too.
Known& Registry() {
    static Known known;
    return known;
}

} // namespace

// The first registration of a name wins: a later one whose name differs at most in case is
// dropped, with its Create and Properties.
void RegisterClasses(const std::vector<TComponentClass>& classes) {
    for (const TComponentClass& c : classes)
        if (!FindComponentClass(c.Name))
            Registry().Classes.push_back(std::make_unique<TComponentClass>(c));
}

void RegisterComponents(const std::string& page, const std::vector<TComponentClass>& classes) {
    RegisterClasses(classes);
    std::vector<Page>& pages = Registry().Pages;
    auto it = std::find_if(pages.begin(), pages.end(), [&](const Page& p) { return p.Name == page; });
    if (it == pages.end())
        it = pages.insert(pages.end(), Page{page, {}});
    for (const TComponentClass& c : classes)
        if (std::find(it->Classes.begin(), it->Classes.end(), c.Name) == it->Classes.end())
            it->Classes.push_back(c.Name);
}

std::vector<std::string> PalettePages() {
    std::vector<std::string> names;
    for (const Page& page : Registry().Pages)
        names.push_back(page.Name);
    return names;
}

std::vector<std::string> PaletteClasses(const std::string& page) {
    for (const Page& p : Registry().Pages)
        if (p.Name == page)
            return p.Classes;
    return {};
}

const TComponentClass* FindComponentClass(const std::string& className) {
    for (const auto& c : Registry().Classes)
        if (SameText(c->Name, className))
            return c.get();
    return nullptr;
}

const TComponentClass* ComponentClassOf(const TComponent* component) {
    if (!component)
        return nullptr;
    // Dereferencing yields the object's dynamic class; on a null pointer typeid would throw, hence
    // the test above.
    const std::type_index type = typeid(*component);
    for (const auto& c : Registry().Classes)
        if (c->Type == type)
            return c.get();
    return nullptr;
}

const TPropInfo* FindProperty(const TComponentClass& cls, const std::string& name) {
    for (const TPropInfo& p : cls.Properties)
        if (SameText(p.Name, name))
            return &p;
    return nullptr;
}

TComponent* CreateComponent(const std::string& className, TComponent* owner) {
    const TComponentClass* c = FindComponentClass(className);
    return c ? c->Create(owner) : nullptr;
}

// Pointers got earlier from FindComponentClass, ComponentClassOf or FindProperty dangle after
// this.
void ClearPalette() {
    Registry().Pages.clear();
    Registry().Classes.clear();
}
