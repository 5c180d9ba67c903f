#include "gallery/PropertyGrid.h"

#include "platform/forms/Dialogs.h"
#include "platform/graphics/Icon.h"
#include "platform/runtime/Exception.h"
#include "platform/windows/VirtualKeys.h"

namespace {

// The choices of a property chosen from a list.
std::vector<std::string> Choices(const TPropInfo& info, TComponent* component) {
    if (info.Kind != TPropKind::Reference)
        return info.Names;
    std::vector<std::string> names{""};
    if (const TComponent* root = component->Owner())
        for (int i = 0; i < root->ComponentCount(); ++i)
            if (TComponent* c = root->Components(i); c != component && !c->Name().empty() && info.Accepts(c))
                names.push_back(c->Name());
    return names;
}

bool ChosenFromList(TPropKind kind) {
    return kind == TPropKind::Boolean || kind == TPropKind::Enumeration || kind == TPropKind::Reference;
}

} // namespace

TPropertyGrid::TPropertyGrid(TComponent* owner) : TScrollBox(owner) {}

TPropertyGrid::~TPropertyGrid() = default;

void TPropertyGrid::ShowProperties(TComponent* component) {
    ApplyPending();
    Clear();
    FComponent = component;
    FClass = component ? ComponentClassOf(component) : nullptr;
    if (!FComponent)
        return;
    int top = 0;
    AddRow(nullptr, top);
    if (FClass)
        for (const TPropInfo& info : FClass->Properties)
            AddRow(&info, top += RowHeight);
    Refresh();
}

void TPropertyGrid::Clear() {
    FRows.clear();
    DestroyComponents();
    FComponent = nullptr;
    FClass = nullptr;
}

void TPropertyGrid::AddRow(const TPropInfo* info, int top) {
    const int width = Width() - 22; // room for the vertical scroll bar
    Row row;
    row.Info = info;
    row.Label = new TLabel(this);
    row.Label->SetParent(this);
    row.Label->SetBounds(4, top + 4, NameWidth - 6, RowHeight - 4);
    row.Label->SetCaption(info ? info->Name : "Name");
    FRows.push_back(row);
    Row& added = FRows.back();
    added.Editor = MakeEditor(added, top + 1, width - NameWidth);
}

TWinControl* TPropertyGrid::MakeEditor(Row& row, int top, int width) {
    const std::size_t index = FRows.size() - 1;
    const TPropKind kind = row.Info ? row.Info->Kind : TPropKind::String;
    auto apply = [this, index](TObject*) { Apply(FRows.at(index), FieldText(FRows.at(index))); };
    auto applyOnEnter = [this, index](TObject*, unsigned short& key, TShiftState) {
        if (key != VK_RETURN)
            return;
        key = 0;
        Apply(FRows.at(index), FieldText(FRows.at(index)));
    };
    auto applyIfChanged = [this, index](TObject*) {
        Row& r = FRows.at(index);
        if (FieldText(r) != r.Shown)
            Apply(r, FieldText(r));
    };

    if (kind == TPropKind::Picture) {
        auto* load = new TButton(this);
        load->SetParent(this);
        load->SetBounds(NameWidth, top, width / 2 - 2, RowHeight - 2);
        load->SetCaption("Load...");
        load->OnClick = [this, index](TObject*) { LoadPicture(FRows.at(index)); };
        row.Button = new TButton(this);
        row.Button->SetParent(this);
        row.Button->SetBounds(NameWidth + width / 2, top, width / 2, RowHeight - 2);
        row.Button->SetCaption("Clear");
        row.Button->OnClick = [this, index](TObject*) { Apply(FRows.at(index), ""); };
        return load;
    }
    if (ChosenFromList(kind) || kind == TPropKind::Color) {
        auto* combo = new TComboBox(this);
        combo->SetParent(this);
        combo->SetBounds(NameWidth, top, width, RowHeight - 2);
        if (kind == TPropKind::Color) {
            for (const TIdent& ident : row.Info->Idents)
                combo->Items()->Add(ident.Name);
            combo->OnKeyDown = applyOnEnter;
            combo->OnExit = applyIfChanged;
        } else {
            combo->SetStyle(csDropDownList);
            combo->Items()->Assign(Choices(*row.Info, FComponent));
        }
        combo->OnSelect = apply;
        return combo;
    }
    auto* edit = new TEdit(this);
    edit->SetParent(this);
    edit->SetBounds(NameWidth, top, width, RowHeight - 2);
    edit->OnKeyDown = applyOnEnter;
    edit->OnExit = applyIfChanged;
    return edit;
}

std::string TPropertyGrid::ValueText(const Row& row) const {
    if (!row.Info)
        return FComponent->Name();
    return PropValueText(*row.Info, row.Info->Get(FComponent));
}

std::string TPropertyGrid::FieldText(const Row& row) {
    if (row.Info && row.Info->Kind == TPropKind::Picture)
        return row.Shown; // nothing to type
    return row.Editor->Caption();
}

void TPropertyGrid::Refresh() {
    if (!FComponent)
        return;
    for (Row& row : FRows) {
        row.Shown = ValueText(row);
        if (row.Info && row.Info->Kind == TPropKind::Picture)
            row.Editor->SetCaption(row.Shown + "  Load...");
        else
            row.Editor->SetCaption(row.Shown);
    }
}

void TPropertyGrid::ApplyPending() {
    for (Row& row : FRows)
        if (FieldText(row) != row.Shown)
            TApplication::Dispatch([&] { Apply(row, FieldText(row)); });
}

void TPropertyGrid::Apply(Row& row, const std::string& text) {
    if (FApplying || !FComponent)
        return;
    FApplying = true;
    TComponent* component = FComponent;
    try {
        if (!row.Info) {
            if (!IsValidIdent(text))
                throw Exception("\"" + text + "\" is not a valid component name");
            if (TComponent* other = FindOwnedComponent(component->Owner(), text); other && other != component)
                throw Exception("A component named " + text + " already exists");
            if (auto* control = dynamic_cast<TControl*>(component))
                control->SetName(text); // a caption that was the name follows it
            else
                component->SetName(text);
        } else {
            row.Info->Set(component, row.Info->Kind == TPropKind::Picture ? TextValue(text)
                                                                        : ParsePropValue(*row.Info, text));
            if (row.Info->Kind == TPropKind::Event && OnBindEvent)
                OnBindEvent(component, *row.Info);
        }
    } catch (...) {
        FApplying = false;
        Refresh(); // the field shows the value the property kept
        throw;
    }
    FApplying = false;
    Refresh();
    if (OnChanged)
        OnChanged(component);
}

void TPropertyGrid::LoadPicture(Row& row) {
    std::string fileName;
    if (!OpenFileDialog("Load a picture", "Pictures (*.png *.bmp *.ico *.xpm *.jpg);;All files (*)", fileName))
        return;
    TIcon icon;
    icon.LoadFromFile(fileName);
    Apply(row, icon.Data());
}

TWinControl* TPropertyGrid::Editor(const std::string& property) const {
    for (const Row& row : FRows)
        if (SameText(row.Info ? row.Info->Name : std::string("Name"), property))
            return row.Editor;
    return nullptr;
}

void TPropertyGrid::Enter(const std::string& property, const std::string& text) {
    for (Row& row : FRows)
        if (row.Editor == Editor(property)) {
            row.Editor->SetCaption(text);
            Apply(row, text);
            return;
        }
    throw Exception("The property grid shows no property " + property);
}

bool TPropertyGrid::Find(const std::string& text) {
    for (const Row& row : FRows) {
        const std::string name = row.Info ? row.Info->Name : std::string("Name");
        if (!text.empty() && SameText(std::string_view(name).substr(0, text.size()), text)) {
            ScrollInView(row.Editor);
            row.Editor->SetFocus();
            return true;
        }
    }
    return false;
}
