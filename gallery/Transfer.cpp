/*
 * Turns components into form-file text and merges such text into a form's tree of objects.
 * AddPasted parses the text, collects the names in use, renames every pasted object that clashes,
 * and only then corrects references and adds the objects. Two tables are shared along the way: the
 * names taken, which grows with each object, and a map from old names to new. Both hold names in
 * lower case, because names are compared without regard to case.
 */
#include "gallery/Transfer.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/forms/Registry.h"

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The form's own name is collected along with its components', so no pasted component can take it.
void CollectNames(const TFormObject& object, std::set<std::string>& names) {
    names.insert(Lower(object.Name));
    for (const TFormObject& child : object.Children)
        CollectNames(child, names);
}

// Gives each object a name the form lacks, noting the old name against the new.
void Rename(TFormObject& object, std::set<std::string>& taken, std::map<std::string, std::string>& renamed) {
    if (object.Name.empty() || taken.contains(Lower(object.Name))) {
        // With Button1 taken, a pasted TButton named Button1 becomes Button2 if that is free, and
        // the map gets "button1" with "Button2".
        const std::string fresh = FreshName(object.ClassName, [&](const std::string& n) { return taken.contains(Lower(n)); });
        renamed[Lower(object.Name)] = fresh;
        object.Name = fresh;
    }
    // Adding each name at once keeps two pasted objects from ending up with the same one.
    taken.insert(Lower(object.Name));
    for (TFormObject& child : object.Children)
        Rename(child, taken, renamed);
}

// References to renamed components name them anew.
void FollowRenames(TFormObject& object, const std::map<std::string, std::string>& renamed) {
    // An object of an unregistered class keeps its properties as they are, since nothing tells
    // which are references; its children are still visited.
    if (const TComponentClass* cls = FindComponentClass(object.ClassName))
        for (TFormProperty& p : object.Properties)
            if (const TPropInfo* info = FindProperty(*cls, p.Name);
                info && info->Kind == TPropKind::Reference && p.Value.Kind == TFormValue::vaIdent)
                if (auto it = renamed.find(Lower(p.Value.Text)); it != renamed.end())
                    p.Value.Text = it->second;
    for (TFormObject& child : object.Children)
        FollowRenames(child, renamed);
}

void Offset(TFormObject& object, int offset) {
    for (TFormProperty& p : object.Properties)
        if ((p.Name == "Left" || p.Name == "Top") && p.Value.Kind == TFormValue::vaInteger)
            p.Value.Integer += offset;
}

std::vector<TFormObject> PastedObjects(const std::string& text) {
    try {
        // A single block parses as it stands, and a form gives up its children.
        TFormObject root = ParseFormText(text, "the clipboard");
        if (root.ClassName == "TForm")
            return root.Children;
        return {root};
    } catch (const EFormFileError&) {
        // Several blocks: read as the components of a form.
        return ParseFormText("object Clipboard: TForm\n" + text + "\nend\n", "the clipboard").Children;
    }
}

} // namespace

std::string FreshName(const std::string& className, const std::function<bool(const std::string&)>& taken) {
    // TButton gives Button1, then Button2 and so on. A name of one letter is kept whole, so the
    // stem is empty only for an empty class name.
    const std::string stem = className.size() > 1 && className[0] == 'T' ? className.substr(1) : className;
    for (int n = 1;; ++n)
        if (const std::string name = stem + std::to_string(n); !taken(name))
            return name;
}

std::string ComponentsText(TComponent* root, const std::vector<TComponent*>& components) {
    const TFormObject form = WriteComponents(root);
    std::string text;
    // The whole root is written and then filtered by name, which gives the tree's order and not
    // the selection's. Only the top level of the tree is matched.
    for (const TFormObject& child : form.Children)
        if (std::any_of(components.begin(), components.end(), [&](TComponent* c) { return c->Name() == child.Name; }))
            text += FormText(child);
    return text;
}

std::vector<std::string> AddPasted(TFormObject& form, const std::string& text, int offset) {
    std::vector<TFormObject> pasted;
    try {
        pasted = PastedObjects(text);
    } catch (const EFormFileError& e) {
        throw Exception("The clipboard holds no components (" + e.Reason() + ")");
    }
    if (pasted.empty())
        throw Exception("The clipboard holds no components");
    std::set<std::string> taken;
    CollectNames(form, taken);
    std::map<std::string, std::string> renamed;
    std::vector<std::string> names;
    for (TFormObject& object : pasted) {
        const std::string before = object.Name;
        Rename(object, taken, renamed);
        // Only the pasted object itself moves; its children keep the positions they were given.
        if (object.Name != before)
            Offset(object, offset);
        names.push_back(object.Name);
    }
    // A second pass, because a reference may name an object that comes later in the text and was
    // not yet renamed in the first.
    for (TFormObject& object : pasted) {
        FollowRenames(object, renamed);
        form.Children.push_back(std::move(object));
    }
    return names;
}
