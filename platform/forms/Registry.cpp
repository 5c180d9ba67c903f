#include "platform/forms/Registry.h"

#include <algorithm>

namespace {

struct Page {
    std::string Name;
    std::vector<TComponentClass> Classes;
};

std::vector<Page>& Pages() {
    static std::vector<Page> pages;
    return pages;
}

const TComponentClass* Find(const std::string& className) {
    for (const Page& page : Pages())
        for (const TComponentClass& c : page.Classes)
            if (c.Name == className)
                return &c;
    return nullptr;
}

} // namespace

void RegisterComponents(const std::string& page, const std::vector<TComponentClass>& classes) {
    auto it = std::find_if(Pages().begin(), Pages().end(), [&](const Page& p) { return p.Name == page; });
    if (it == Pages().end())
        it = Pages().insert(Pages().end(), Page{page, {}});
    for (const TComponentClass& c : classes)
        if (std::none_of(it->Classes.begin(), it->Classes.end(),
                         [&](const TComponentClass& known) { return known.Name == c.Name; }))
            it->Classes.push_back(c);
}

std::vector<std::string> PalettePages() {
    std::vector<std::string> names;
    for (const Page& page : Pages())
        names.push_back(page.Name);
    return names;
}

std::vector<std::string> PaletteClasses(const std::string& page) {
    std::vector<std::string> names;
    for (const Page& p : Pages())
        if (p.Name == page)
            for (const TComponentClass& c : p.Classes)
                names.push_back(c.Name);
    return names;
}

TComponent* CreateComponent(const std::string& className, TComponent* owner) {
    const TComponentClass* c = Find(className);
    return c ? c->Create(owner) : nullptr;
}

void ClearPalette() { Pages().clear(); }
