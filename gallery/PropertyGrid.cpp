/*
 * Builds an editable list of a component's published properties out of labels, edits, combo boxes
 * and buttons that the grid owns. ShowProperties makes the rows, and Refresh copies the
 * component's values into the fields and into each row's Shown text. A change travels the other
 * way: an editor's event reads the field, Apply turns the text into a value through ValueOf,
 * writes it, refreshes and calls OnChanged. The handlers know their row by its index in FRows, so
 * a row must keep its place while its editor lives. FApplying is set during a write and stops a
 * second Apply inside it.
 */
#include "gallery/PropertyGrid.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/FormFiles.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Icon.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/SysUtils.h"
#include "platform/windows/VirtualKeys.h"

namespace {

constexpr int DialogButtonWidth = 26;

// Whether text begins with start, case aside.
bool BeginsText(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && SameText(text.substr(0, start.size()), start);
}

// Set elements and named integers get a combo box as well but don't count here: ValueOf changes
// one bit for an element and leaves a number's text to ParsePropValue.
bool ChosenFromList(TPropKind kind) {
    return kind == TPropKind::Boolean || kind == TPropKind::Enumeration || kind == TPropKind::Reference;
}

// The choices of a row chosen from a list.
std::vector<std::string> Choices(const TPropInfo& info, int element, TComponent* component) {
    // Tested before the kind, because an element's row carries the TPropInfo of the whole set,
    // whose Names are the elements.
    if (element >= 0)
        return {"False", "True"};
    if (info.Kind == TPropKind::Integer) {
        std::vector<std::string> names;
        for (const TIdent& ident : info.Idents)
            names.push_back(ident.Name);
        return names;
    }
    if (info.Kind != TPropKind::Reference)
        return info.Names;
    // The list starts with an empty entry, and a component without an owner gets nothing more.
    // Otherwise the owner's named components follow, leaving out the component itself and those
    // the property doesn't accept.
    std::vector<std::string> names{""};
    if (const TComponent* root = component->Owner())
        for (int i = 0; i < root->ComponentCount(); ++i)
            if (TComponent* c = root->Components(i); c != component && !c->Name().empty() && info.Accepts(c))
                names.push_back(c->Name());
    return names;
}

// The choice a typed text names: the one of that name in any case, else the only one it begins.
std::string Resolve(const std::vector<std::string>& choices, const std::string& text, const std::string& property) {
    // An exact match returns at once, even after shorter matches were counted: with Button10 and
    // Button1 in the list, "button1" gives Button1. Among False and True, "t" begins one choice
    // and gives True. A text that begins none or several raises the Exception below, and an empty
    // text matches only an empty choice.
    const std::string* begun = nullptr;
    int begins = 0;
    for (const std::string& choice : choices) {
        if (SameText(choice, text))
            return choice;
        if (!text.empty() && BeginsText(choice, text)) {
            begun = &choice;
            ++begins;
        }
    }
    if (begins == 1)
        return *begun;
    std::string list;
    for (const std::string& choice : choices)
        if (!choice.empty())
            list += (list.empty() ? "" : ", ") + choice;
    throw Exception("\"" + text + "\" is not a value of " + property + (begins > 1 ? ": it begins several" : "") +
                    "; it takes " + list);
}

} // namespace

TPropertyGrid::TPropertyGrid(TComponent* owner) : TScrollBox(owner) {}

TPropertyGrid::~TPropertyGrid() { Clear(); }

void TPropertyGrid::ShowProperties(TComponent* component) {
    // Typed text has to be applied while FComponent and the rows still belong to the component
    // shown before; Clear forgets both.
    ApplyPending();
    Clear();
    FComponent = component;
    FClass = component ? ComponentClassOf(component) : nullptr;
    if (!FComponent)
        return;
    int top = 0;
    AddRow(nullptr, -1, top);
    if (FClass)
        for (const TPropInfo& info : FClass->Properties) {
            // Rows lie 22 apart: the name at 0, the first property at 22, and a set at 44 puts its
            // elements at 66, 88 and so on. A row keeps the address of its TPropInfo, so the
            // class's Properties must not move while the grid shows them.
            AddRow(&info, -1, top += RowHeight);
            if (info.Kind == TPropKind::Set)
                for (int e = 0; e < int(info.Names.size()); ++e)
                    AddRow(&info, e, top += RowHeight);
        }
    Refresh();
}

// DestroyComponents takes down what the grid owns, which is how the labels, editors and buttons
// go. After this no row points to a destroyed control, and Apply and Refresh return early because
// FComponent is nullptr.
void TPropertyGrid::Clear() {
    FRows.clear();
    DestroyComponents();
    FComponent = nullptr;
    FClass = nullptr;
}

void TPropertyGrid::AddRow(const TPropInfo* info, int element, int top) {
    const int width = Width() - 22; // room for the vertical scroll bar
    Row row;
    row.Info = info;
    row.Element = element;
    row.Label = new TLabel(this);
    row.Label->SetParent(this);
    // Both kinds of label end at 126, two short of the editor at NameWidth 128: an element's runs
    // 110 from 16, another's 122 from 4.
    row.Label->SetBounds(element >= 0 ? 16 : 4, top + 4, NameWidth - (element >= 0 ? 18 : 6), RowHeight - 4);
    std::string caption = info ? info->Name : "Name";
    if (element >= 0)
        caption = info->Names[element];
    else if (info && info->Kind == TPropKind::Picture && !info->Group().empty())
        caption = info->Group(); // "Icon", not the data it is kept as
    row.Label->SetCaption(caption);
    // The row must be in FRows before its editor is made, since MakeEditor takes the last index as
    // the row's own. The reference stays good because MakeEditor adds no rows.
    FRows.push_back(row);
    Row& added = FRows.back();
    added.Editor = MakeEditor(added, top + 1, width - NameWidth);
}

TButton* TPropertyGrid::MakeButton(int left, int top, int width, const std::string& caption, std::size_t index,
                                   void (TPropertyGrid::*action)(Row&)) {
    auto* b = new TButton(this);
    b->SetParent(this);
    b->SetBounds(left, top, width, RowHeight - 2);
    b->SetCaption(caption);
    // The index is captured and not the Row, because FRows may move its rows as it grows.
    b->OnClick = [this, index, action](TObject*) { (this->*action)(FRows.at(index)); };
    return b;
}

TWinControl* TPropertyGrid::MakeEditor(Row& row, int top, int width) {
    const std::size_t index = FRows.size() - 1;
    const TPropKind kind = row.Info ? row.Info->Kind : TPropKind::String;
    // The rows go before their editors (Clear, the destructor), and an editor that loses the focus
    // as it goes must find no row.
    auto apply = [this, index](TObject*) {
        if (index < FRows.size())
            Apply(FRows[index], FieldText(FRows[index]));
    };
    auto applyOnEnter = [this, index](TObject*, unsigned short& key, TShiftState) {
        if (key != VK_RETURN || index >= FRows.size())
            return;
        // A zeroed key counts as handled, so the Enter that applied the field goes no further.
        key = 0;
        Apply(FRows[index], FieldText(FRows[index]));
    };
    auto applyIfChanged = [this, index](TObject*) {
        if (index >= FRows.size())
            return;
        // Leaving a field that still reads as it was last refreshed writes nothing, so moving the
        // focus through the grid raises no OnChanged.
        Row& r = FRows[index];
        if (FieldText(r) != r.Shown)
            Apply(r, FieldText(r));
    };

    // A picture has no text field: its Load button serves as the row's Editor, and Clear is the
    // row's Button.
    if (kind == TPropKind::Picture && row.Element < 0) {
        TButton* load = MakeButton(NameWidth, top, width / 2 - 2, "Load...", index, &TPropertyGrid::LoadPicture);
        row.Button = MakeButton(NameWidth + width / 2, top, width / 2, "Clear", index, &TPropertyGrid::ClearPicture);
        return load;
    }
    const bool named = kind == TPropKind::Integer && !row.Info->Idents.empty();
    // Only the row that carries the font's name gets the font dialog: in the group "Font" that is
    // "Font.Name".
    const bool font = row.Info && row.Element < 0 && !row.Info->Group().empty() &&
                      row.Info->Name == row.Info->Group() + ".Name";
    if (kind == TPropKind::Color || font) {
        // Room for the dialog's button at the end of the row.
        width -= DialogButtonWidth + 2;
        // The editor gives up 28. Of a width of 200 it keeps 172, and the button starts 2 after it
        // and fills the last 26.
        row.Button = MakeButton(NameWidth + width + 2, top, DialogButtonWidth, "...", index,
                                font ? &TPropertyGrid::PickFont : &TPropertyGrid::PickColor);
    }
    if (ChosenFromList(kind) || kind == TPropKind::Color || named || row.Element >= 0) {
        auto* combo = new TComboBox(this);
        combo->SetParent(this);
        combo->SetBounds(NameWidth, top, width, RowHeight - 2);
        if (kind == TPropKind::Color) {
            // A colour's names come from its Idents, where Choices would return Names for this
            // kind.
            for (const TIdent& ident : row.Info->Idents)
                combo->Items()->Add(ident.Name);
        } else {
            combo->Items()->Assign(Choices(*row.Info, row.Element, FComponent));
        }
        // A name may be typed as well as chosen.
        combo->OnKeyDown = applyOnEnter;
        combo->OnExit = applyIfChanged;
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

std::string TPropertyGrid::RowName(const Row& row) {
    if (!row.Info)
        return "Name";
    return row.Element >= 0 ? row.Info->Name + "." + row.Info->Names[row.Element] : row.Info->Name;
}

std::string TPropertyGrid::ValueText(const Row& row) const {
    if (!row.Info)
        return FComponent->Name();
    const TPropValue value = row.Info->Get(FComponent);
    // Element n is bit n of the ordinal: 5 is binary 101, so elements 0 and 2 read True and
    // element 1 reads False.
    if (row.Element >= 0)
        return value.Ordinal >> row.Element & 1 ? "True" : "False";
    if (row.Info->Kind == TPropKind::Picture)
        return value.Text.empty() ? "" : "(picture)";
    return PropValueText(*row.Info, value);
}

std::string TPropertyGrid::FieldText(const Row& row) {
    // The editor here is the Load button, whose caption is no value. Returning Shown also means
    // that a picture never looks changed to ApplyPending.
    if (row.Info && row.Info->Kind == TPropKind::Picture && row.Element < 0)
        return row.Shown; // nothing to type
    return row.Editor->Caption();
}

void TPropertyGrid::Refresh() {
    if (!FComponent)
        return;
    for (Row& row : FRows) {
        // Shown and the field are set to the same text, which is how later comparisons tell typed
        // text from refreshed text. Text typed but not applied is overwritten.
        row.Shown = ValueText(row);
        if (row.Info && row.Info->Kind == TPropKind::Picture && row.Element < 0)
            row.Button->SetEnabled(!row.Shown.empty());
        else
            row.Editor->SetCaption(row.Shown);
        // Only a whole property is compared, so a set's own row turns bold and its element rows
        // stay plain. A property without a declared default stays plain too.
        const bool differs = row.Info && row.Element < 0 && row.Info->Default &&
                             !(row.Info->Get(FComponent) == *row.Info->Default);
        row.Label->Font()->SetStyle(differs ? TFontStyles(fsBold) : 0);
    }
}

void TPropertyGrid::ApplyPending() {
    for (Row& row : FRows)
        if (FieldText(row) != row.Shown)
            TApplication::Dispatch([&] { Apply(row, FieldText(row)); });
}

// The row must have an Info; Apply deals with the name's row itself.
TPropValue TPropertyGrid::ValueOf(const Row& row, const std::string& text) const {
    const TPropInfo& info = *row.Info;
    if (row.Element >= 0) {
        const bool on = Resolve({"False", "True"}, text, RowName(row)) == "True";
        // One bit of the set as it is now changes and the rest stay. With the set at 5, turning
        // element 1 on gives 5 | 2 = 7, and turning element 0 off gives 4.
        const std::int64_t bit = std::int64_t(1) << row.Element;
        const std::int64_t set = info.Get(FComponent).Ordinal;
        return OrdinalValue(on ? set | bit : set & ~bit);
    }
    if (info.Kind == TPropKind::Picture)
        return TextValue(text);
    // The choices are built afresh, so a reference is checked against the components the owner has
    // at this moment.
    if (ChosenFromList(info.Kind))
        return ParsePropValue(info, Resolve(Choices(info, -1, FComponent), text, info.Name));
    return ParsePropValue(info, text);
}

void TPropertyGrid::Apply(Row& row, const std::string& text) {
    // Writing a property can make an editor raise its own events; those end here instead of
    // starting a second write.
    if (FApplying || !FComponent)
        return;
    FApplying = true;
    TComponent* component = FComponent;
    try {
        if (!row.Info) {
            if (!IsValidComponentName(text))
                throw Exception("\"" + text + "\" is not a valid component name");
            // Unique in the whole form, the form's own name among them.
            TComponent* form = component->Owner() ? component->Owner() : component;
            TComponent* other = SameText(form->Name(), text) ? form : FindOwnedComponent(form, text);
            // Finding the component itself is no clash, so a name may change in case alone, from
            // button1 to Button1.
            if (other && other != component)
                throw Exception("A component named " + text + " already exists");
            if (auto* control = dynamic_cast<TControl*>(component))
                control->SetName(text); // a caption that was the name follows it
            else
                component->SetName(text);
        } else {
            row.Info->Set(component, ValueOf(row, text));
            if (row.Info->Kind == TPropKind::Event && OnBindEvent)
                OnBindEvent(component, *row.Info);
        }
    } catch (...) {
        // The flag is dropped before the rethrow, or the grid would refuse every later change.
        FApplying = false;
        Refresh(); // the field shows the value the property kept
        throw;
    }
    FApplying = false;
    Refresh();
    // Refresh has run, so Shown is the value as the property now reads and not the text typed. A
    // change to an element is reported under the set's name with the whole set's text, since True
    // alone would not tell which element changed.
    if (OnChanged)
        OnChanged(component, row.Info ? row.Info->Name : std::string("Name"),
                  row.Element >= 0 ? PropValueText(*row.Info, row.Info->Get(component)) : row.Shown);
}

void TPropertyGrid::LoadPicture(Row& row) {
    std::string fileName;
    if (!OpenFileDialog("Load a picture", "Pictures (*.png *.bmp *.ico *.xpm *.jpg);;All files (*)", fileName))
        return;
    // The file is read before Apply, so an exception while reading leaves the property as it was.
    TIcon icon;
    icon.LoadFromFile(fileName);
    Apply(row, icon.Data());
}

void TPropertyGrid::ClearPicture(Row& row) { Apply(row, ""); }

void TPropertyGrid::PickColor(Row& row) {
    TColorDialog dialog;
    dialog.SetColor(static_cast<TColor>(row.Info->Get(FComponent).Ordinal));
    // The picked colour is turned into text and takes the same way through Apply as a typed one.
    if (dialog.Execute())
        Apply(row, PropValueText(*row.Info, OrdinalValue(dialog.Color())));
}

void TPropertyGrid::PickFont(Row& row) {
    // The font's own rows, by their names in the group.
    const std::string group = row.Info->Group();
    // Gives nullptr for a part the class doesn't publish; each use below tests for that and skips
    // the part.
    auto part = [&](const std::string& name) { return FClass ? FindProperty(*FClass, group + "." + name) : nullptr; };
    const TPropInfo *name = part("Name"), *height = part("Height"), *style = part("Style"), *color = part("Color");
    TFontDialog dialog;
    TFont* font = dialog.Font();
    if (name)
        font->SetName(name->Get(FComponent).Text);
    if (height)
        font->SetHeight(int(height->Get(FComponent).Ordinal));
    if (style)
        font->SetStyle(TFontStyles(style->Get(FComponent).Ordinal));
    if (color)
        font->SetColor(TColor(color->Get(FComponent).Ordinal));
    if (!dialog.Execute())
        return;
    // The parts are written here and not through Apply, so that one choice in the dialog gives one
    // Refresh and one OnChanged. The flag has to be managed by hand for the same reason.
    FApplying = true;
    try {
        if (name)
            name->Set(FComponent, TextValue(font->Name()));
        if (height)
            height->Set(FComponent, OrdinalValue(font->Height()));
        if (style)
            style->Set(FComponent, OrdinalValue(font->Style()));
        if (color)
            color->Set(FComponent, OrdinalValue(font->Color()));
    } catch (...) {
        FApplying = false;
        Refresh();
        throw;
    }
    FApplying = false;
    Refresh();
    // Reported under the group's name, with the font's name and size as the value, though the size
    // is kept as Height.
    if (OnChanged)
        OnChanged(FComponent, group, font->Name() + " " + std::to_string(font->Size()));
}

// The result points into FRows and is good only until the rows are built again.
const TPropertyGrid::Row* TPropertyGrid::FindRow(const std::string& property) const {
    for (const Row& row : FRows)
        if (SameText(RowName(row), property))
            return &row;
    return nullptr;
}

TWinControl* TPropertyGrid::Editor(const std::string& property) const {
    const Row* row = FindRow(property);
    return row ? row->Editor : nullptr;
}

TLabel* TPropertyGrid::NameLabel(const std::string& property) const {
    const Row* row = FindRow(property);
    return row ? row->Label : nullptr;
}

TButton* TPropertyGrid::Button(const std::string& property) const {
    const Row* row = FindRow(property);
    return row ? row->Button : nullptr;
}

void TPropertyGrid::Enter(const std::string& property, const std::string& text) {
    const Row* found = FindRow(property);
    if (!found)
        throw Exception("The property grid shows no property " + property);
    // FindRow gives a const row; its distance from the start of FRows yields the index of the same
    // row to change.
    Row& row = FRows.at(std::size_t(found - FRows.data()));
    row.Editor->SetCaption(text);
    Apply(row, text);
}

bool TPropertyGrid::Find(const std::string& text) {
    if (text.empty())
        return false;
    const Row* found = FindRow(text); // the exact name wins over every longer one
    // The first row in the grid's order wins. Set elements are left out here, though their full
    // name, such as Font.Style.fsBold, is found by the exact search above.
    for (const Row& row : FRows)
        if (!found && row.Element < 0 && BeginsText(RowName(row), text))
            found = &row;
    if (!found)
        return false;
    ScrollInView(found->Editor);
    found->Editor->SetFocus();
    return true;
}
