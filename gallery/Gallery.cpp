/*
 * Runs a small form designer: components picked from a palette are placed on a live form, edited
 * in a property grid, logged when their events fire, and read from or written to form files.
 * Install is the one way a design form comes into use; it drops whatever points at the old form
 * before deleting it. Mouse and focus reports from the watch pass through ComponentAt to Select,
 * which keeps grid, frame and list on the same component. The gallery owns the frame marks and the
 * markers, so they sit on the design form without counting among its components.
 */
#include "gallery/Gallery.h"

#include <algorithm>

#include "platform/forms/Dialogs.h"
#include "platform/forms/FormFiles.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Registry.h"
#include "platform/graphics/Graphics.h"
#include "platform/runtime/Exception.h"
#include "platform/windows/VirtualKeys.h"

TGalleryForm* GalleryForm = nullptr;

// One side of the frame around the selected component.
class TSelectionMark : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clHighlight);
        Canvas()->FillRect(ClientRect());
    }
};

namespace {

constexpr int Margin = 8;
constexpr int DesignWidth = 640, DesignHeight = 360;
// The grid column starts at 640 + 16 = 656, which makes the client width 656 + 330 + 8 = 994.
constexpr int GridLeft = DesignWidth + 2 * Margin, GridWidth = 330;
constexpr int ClientW = GridLeft + GridWidth + Margin, ClientH = 690;
constexpr int MarkWidth = 2;
// A placed control that brings no size of its own.
constexpr int PlacedWidth = 120, PlacedHeight = 32;
const char* const FileFilter = "Form files (*.dfm);;All files (*)";

// The form becomes the owner and parent the control it is shown in; the two differ for palette
// buttons, which sit on a tab sheet.
template <class T> T* Make(TGalleryForm* form, TWinControl* parent, int left, int top, int width, int height) {
    auto* c = new T(form);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

TButton* MakeButton(TGalleryForm* form, TWinControl* parent, int left, int top, int width, const std::string& caption) {
    auto* b = Make<TButton>(form, parent, left, top, width, 26);
    b->SetCaption(caption);
    return b;
}

} // namespace

// The controls are made before Install is called, since it uses the grid, the component list, the
// marks and the design box.
TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
    SetCaption("Dovrane control gallery");
    SetClientWidth(ClientW);
    SetClientHeight(ClientH);

    auto* fileLabel = Make<TLabel>(this, this, Margin, Margin + 5, 60, 18);
    fileLabel->SetCaption("Form file:");
    FileEdit = Make<TEdit>(this, this, 70, Margin, 430, 26);
    BrowseButton = MakeButton(this, this, 506, Margin, 80, "Browse...");
    OpenButton = MakeButton(this, this, 592, Margin, 70, "&Open");
    SaveButton = MakeButton(this, this, 668, Margin, 70, "&Save");
    NewButton = MakeButton(this, this, 744, Margin, 70, "&New");
    // Browsing just fills in the name; the file is read when Open is clicked.
    BrowseButton->OnClick = [this](TObject*) {
        std::string fileName = FileEdit->Text();
        if (OpenFileDialog("Form file", FileFilter, fileName))
            FileEdit->SetText(fileName);
    };
    OpenButton->OnClick = [this](TObject*) { OpenFile(FileEdit->Text()); };
    SaveButton->OnClick = [this](TObject*) {
        std::string fileName = FileEdit->Text();
        // The dialog appears only when no name is typed, and cancelling it leaves without saving.
        if (fileName.empty() && !SaveFileDialog("Save the form", FileFilter, fileName))
            return;
        FileEdit->SetText(fileName);
        SaveFile(fileName);
    };
    NewButton->OnClick = [this](TObject*) { NewForm(); };

    const int paletteTop = Margin + 34;
    PointerButton = MakeButton(this, this, Margin, paletteTop + 28, 70, "Pointer");
    PointerButton->OnClick = [this](TObject*) { Choose(""); };
    Palette = Make<TPageControl>(this, this, Margin + 78, paletteTop, ClientW - 2 * Margin - 78, 66);
    BuildPalette();

    const int designTop = paletteTop + 74;
    DesignBox = Make<TScrollBox>(this, this, Margin, designTop, DesignWidth, DesignHeight);
    DesignBox->SetColor(clAppWorkSpace); // the form stands out on it
    auto* logLabel = Make<TLabel>(this, this, Margin, designTop + DesignHeight + 8, 200, 18);
    logLabel->SetCaption("Events");
    ClearLogButton = MakeButton(this, this, Margin + DesignWidth - 90, designTop + DesignHeight + 4, 90, "Clear log");
    ClearLogButton->OnClick = [this](TObject*) {
        EventLog->Items()->Clear();
        FLastLine.clear();
    };
    // With designTop at 116, the log starts at 116 + 360 + 34 = 510 and is 690 - 510 - 30 = 150
    // high, ending above the status line at 666.
    const int logTop = designTop + DesignHeight + 34;
    EventLog = Make<TListBox>(this, this, Margin, logTop, DesignWidth, ClientH - logTop - 30);
    Status = Make<TLabel>(this, this, Margin, ClientH - 24, ClientW - 2 * Margin, 18);

    ComponentList = Make<TComboBox>(this, this, GridLeft, designTop, GridWidth - 80, 24);
    ComponentList->SetStyle(csDropDownList);
    ComponentList->OnSelect = [this](TObject*) {
        // An entry such as "Button1: TButton" is cut at the colon to give "Button1". The form is
        // compared first because it is not one of its own components.
        const std::string entry = ComponentList->Text();
        const std::string name = entry.substr(0, entry.find(':'));
        Select(name == FDesignForm->Name() ? FDesignForm : FDesignForm->FindComponent(name));
    };
    DeleteButton = MakeButton(this, this, GridLeft + GridWidth - 74, designTop - 1, 74, "&Delete");
    DeleteButton->OnClick = [this](TObject*) { DeleteSelected(); };
    auto* findLabel = Make<TLabel>(this, this, GridLeft, designTop + 35, 90, 18);
    findLabel->SetCaption("Find property:");
    FindEdit = Make<TEdit>(this, this, GridLeft + 92, designTop + 30, GridWidth - 92, 26);
    // Enter goes to the field of the property named so far.
    FindEdit->OnKeyDown = [this](TObject*, unsigned short& key, TShiftState) {
        if (key != VK_RETURN)
            return;
        // Zero marks the key as used up, so Enter gets no further handling.
        key = 0;
        if (!Grid->Find(FindEdit->Text()))
            SetStatus("No property of " + (FSelected ? FSelected->Name() : std::string("nothing")) + " begins with \"" +
                      FindEdit->Text() + "\".");
    };
    Grid = Make<TPropertyGrid>(this, this, GridLeft, designTop + 62, GridWidth, ClientH - designTop - 92);
    // Log handlers hold a copy of the handler name, so they are bound again to pick up the present
    // one.
    Grid->OnBindEvent = [this](TComponent* component, const TPropInfo&) { BindEvents(component); };
    // The edit may have moved, resized or renamed the component, which affects both the frame and
    // the list.
    Grid->OnChanged = [this](TComponent*) {
        ShowMarks();
        ListComponents();
    };

    for (TSelectionMark*& mark : FMarks)
        mark = new TSelectionMark(this);
    Install(MakeDesignForm());
    SetStatus("Choose a class on the palette, then click on the form to place it.");
    SetVisible(true);
}

TGalleryForm::~TGalleryForm() {
    // The watch and the marks look at the design form: they go first.
    FWatch.reset();
    // Done here while the members of this class still exist; by the time a base destructor runs,
    // they are gone.
    DestroyComponents();
}

void TGalleryForm::BuildPalette() {
    for (const std::string& page : PalettePages()) {
        auto* sheet = new TTabSheet(this);
        sheet->SetCaption(page);
        sheet->SetPageControl(Palette);
        int left = 4;
        for (const std::string& cls : PaletteClasses(page)) {
            TButton* b = MakeButton(this, sheet, left, 4, 96, cls);
            // The class name is captured by copy, because the loop variable is gone when the
            // button is clicked.
            b->OnClick = [this, cls](TObject*) { Choose(cls); };
            left += 100;
        }
    }
}

// The new form is shown in the design box but is not yet FDesignForm. The caller must pass it to
// Install or delete it.
TForm* TGalleryForm::MakeDesignForm() {
    auto* form = new TForm(this);
    form->SetName("Form1");
    form->SetParent(DesignBox);
    form->SetBounds(4, 4, DesignWidth - 28, DesignHeight - 28);
    return form;
}

// Puts a design form in place of the one before, which goes with its components.
void TGalleryForm::Install(TForm* form) {
    // The order matters from here to the delete: the watch goes first, the marks are taken off the
    // old form so they can be used on the next, and the markers, selection and grid let go of its
    // components while those still exist.
    FWatch.reset();
    for (TSelectionMark* mark : FMarks)
        mark->SetParent(nullptr);
    for (auto& [marker, component] : FMarkers)
        delete marker;
    FMarkers.clear();
    FSelected = nullptr;
    Grid->ShowProperties(nullptr);
    delete FDesignForm;
    FDesignForm = form;
    if (form->ComponentState() & csLoading)
        form->AfterConstruction();
    form->Show();
    FWatch = std::make_unique<TDesignWatch>(form);
    FWatch->OnMouseDown = [this](TControl* target, TMouseButton button, int x, int y, bool& handled) {
        DesignMouseDown(target, button, x, y, handled);
    };
    FWatch->OnFocus = [this](TWinControl* focused) {
        if (TComponent* c = ComponentAt(focused))
            Select(c);
    };
    BindEvents(form);
    // Components that are neither controls nor menu items get a marker in a row along the bottom,
    // 80 wide with a gap of 4. AddMarker makes the gallery the owner, so the count this loop runs
    // on does not change.
    int markerLeft = 4;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* c = form->Components(i);
        BindEvents(c);
        if (!dynamic_cast<TControl*>(c) && !dynamic_cast<TMenuItem*>(c)) {
            AddMarker(c, markerLeft, form->ClientHeight() - 26);
            markerLeft += 84;
        }
    }
    for (TSelectionMark* mark : FMarks)
        mark->SetParent(form);
    ListComponents();
    // FSelected was set to null above, so this call gets past the early return in Select and fills
    // the grid.
    Select(form);
}

void TGalleryForm::NewForm() {
    Install(MakeDesignForm());
    SetStatus("A new form.");
}

void TGalleryForm::OpenFile(const std::string& fileName) {
    // The file is read into a separate form, so a failed read leaves the current design in place.
    // The half-read form is deleted and the exception goes on to the caller.
    TForm* form = MakeDesignForm();
    try {
        ReadComponentFile(fileName, form, [this](TComponent*, const std::string& event, const std::string& handler) {
            return LogHandler(event, handler);
        });
    } catch (...) {
        delete form;
        SetStatus("Not opened: " + fileName);
        throw;
    }
    Install(form);
    FileEdit->SetText(fileName);
    SetStatus("Opened " + fileName);
}

void TGalleryForm::SaveFile(const std::string& fileName) {
    // An edit still waiting in the grid must reach its component first, or the file would be
    // written without it.
    Grid->ApplyPending();
    WriteComponentFile(fileName, FDesignForm);
    SetStatus("Saved " + fileName);
}

// An empty name means the pointer: the next click selects instead of placing.
void TGalleryForm::Choose(const std::string& className) {
    FChosen = className;
    SetStatus(className.empty() ? "Click a component to select it; Tab moves among the controls."
                                : "Click on the form to place a " + className + ".");
}

// Creates a component owned by the design form, at (x, y), and selects it. The name is set before
// AddMarker, which reads it for the caption. A control that reports zero width or height gets 120
// or 32 instead; an unknown class throws before anything is changed.
TComponent* TGalleryForm::Place(const std::string& className, int x, int y) {
    TComponent* c = CreateComponent(className, FDesignForm);
    if (!c)
        throw Exception("Class " + className + " not found");
    if (auto* control = dynamic_cast<TControl*>(c)) {
        control->SetName(UniqueName(className)); // its caption follows
        control->SetParent(FDesignForm);
        control->SetBounds(x, y, control->Width() ? control->Width() : PlacedWidth,
                           control->Height() ? control->Height() : PlacedHeight);
    } else {
        c->SetName(UniqueName(className));
        AddMarker(c, x, y);
    }
    for (TSelectionMark* mark : FMarks)
        mark->BringToFront();
    BindEvents(c);
    ListComponents();
    Select(c);
    SetStatus("Placed " + c->Name() + ".");
    return c;
}

void TGalleryForm::DeleteSelected() {
    TComponent* doomed = FSelected;
    if (!doomed || doomed == FDesignForm)
        return;
    // Selecting the form makes the grid and FSelected let go of the component before it is
    // deleted.
    Select(FDesignForm);
    // Nothing may keep pointing at it.
    for (int i = 0; i < FDesignForm->ComponentCount(); ++i) {
        // References are matched by the text of the name, so this has to run while the doomed
        // component still has one to compare.
        TComponent* c = FDesignForm->Components(i);
        if (const TComponentClass* cls = ComponentClassOf(c))
            for (const TPropInfo& p : cls->Properties)
                if (p.Kind == TPropKind::Reference && p.Get(c).Text == doomed->Name())
                    p.Set(c, TextValue(""));
    }
    for (auto it = FMarkers.begin(); it != FMarkers.end(); ++it)
        if (it->second == doomed) {
            // The loop ends right after the erase, which makes the iterator invalid.
            delete it->first;
            FMarkers.erase(it);
            break;
        }
    // The name is read here because the next line frees the component; the list is rebuilt after
    // that, so it no longer holds it.
    SetStatus("Deleted " + doomed->Name() + ".");
    delete doomed;
    ListComponents();
    Grid->Refresh();
}

void TGalleryForm::DesignMouseDown(TControl* target, TMouseButton button, int x, int y, bool& handled) {
    if (button == mbLeft && !FChosen.empty()) {
        // The name is copied because Choose clears FChosen. Clearing it before Place makes one
        // choice good for one click, even if Place throws, and lets the "Placed" message be the
        // one that stays.
        const std::string cls = FChosen;
        handled = true;
        Choose("");
        Place(cls, x, y);
        return;
    }
    if (TComponent* c = ComponentAt(target))
        Select(c);
}

// Climbs from the control that was hit to the first one that stands for a component. A marker
// gives the component behind it, and an inner part with another owner gives the control around it
// that the design form owns. A frame mark belongs to the gallery, so it leads to the form. Outside
// the design form the result is null.
TComponent* TGalleryForm::ComponentAt(TControl* target) const {
    for (TControl* c = target; c; c = c->Parent()) {
        if (c == FDesignForm)
            return FDesignForm;
        if (auto it = FMarkers.find(c); it != FMarkers.end())
            return it->second;
        if (c->Owner() == FDesignForm)
            return c;
    }
    return nullptr;
}

void TGalleryForm::Select(TComponent* component) {
    // One click can be reported by both the mouse and the focus handler; the second report ends
    // here.
    if (component == FSelected)
        return;
    FSelected = component;
    Grid->ShowProperties(component);
    ShowMarks();
    const std::string name = component ? component->Name() : std::string();
    // The colon is part of the match, so "Button1" does not pick "Button10: TButton".
    for (int i = 0; i < ComponentList->Items()->Count(); ++i)
        if (ComponentList->Items()->Strings(i).starts_with(name + ":"))
            ComponentList->SetItemIndex(i);
}

void TGalleryForm::ShowMarks() {
    // A component that is not a control gives null here, and its marker is framed instead.
    TControl* shown = dynamic_cast<TControl*>(FSelected);
    for (auto& [marker, component] : FMarkers)
        if (component == FSelected)
            shown = marker;
    const bool visible = shown && shown != FDesignForm;
    for (TSelectionMark* mark : FMarks)
        mark->SetVisible(visible);
    if (!visible)
        return;
    // The frame lies just outside the control. One at (10, 20) sized 100 by 30 gives l = 8, t =
    // 18, w = 104 and h = 34, so the bottom bar is at 18 + 34 - 2 = 50, right where the control
    // ends.
    const int l = shown->Left() - MarkWidth, t = shown->Top() - MarkWidth;
    const int w = shown->Width() + 2 * MarkWidth, h = shown->Height() + 2 * MarkWidth;
    FMarks[0]->SetBounds(l, t, w, MarkWidth);
    FMarks[1]->SetBounds(l, t + h - MarkWidth, w, MarkWidth);
    FMarks[2]->SetBounds(l, t, MarkWidth, h);
    FMarks[3]->SetBounds(l + w - MarkWidth, t, MarkWidth, h);
    for (TSelectionMark* mark : FMarks)
        mark->BringToFront();
}

// The marker is a child of the design form, so it shows there, but the gallery owns it. FMarkers
// links it to its component for clicks, framing and captions.
void TGalleryForm::AddMarker(TComponent* component, int x, int y) {
    auto* marker = new TPanel(this);
    marker->SetParent(FDesignForm);
    marker->SetBounds(x, y, 80, 22);
    marker->SetCaption(component->Name());
    marker->SetColor(clInfoBk); // a stand-in, not a control of the form
    FMarkers[marker] = component;
}

void TGalleryForm::ListComponents() {
    std::vector<std::string> entries{FDesignForm->Name() + ": TForm"};
    for (int i = 0; i < FDesignForm->ComponentCount(); ++i) {
        TComponent* c = FDesignForm->Components(i);
        const TComponentClass* cls = ComponentClassOf(c);
        entries.push_back(c->Name() + ": " + (cls ? cls->Name : "?"));
    }
    ComponentList->Items()->Assign(entries);
    // Markers take their captions again because a component may have been renamed since.
    for (auto& [marker, component] : FMarkers)
        marker->SetCaption(component->Name());
    // With nothing selected, the line break serves as a prefix that no entry is expected to have;
    // an empty prefix would match every one.
    const std::string selected = FSelected ? FSelected->Name() + ":" : std::string("\n");
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[i].starts_with(selected))
            ComponentList->SetItemIndex(i);
}

std::string TGalleryForm::UniqueName(const std::string& className) const {
    // "TButton" becomes "Button1", or "Button2" if that is taken; a class named just "T" keeps its
    // letter. Numbers freed by a deletion are used again, as the count starts from 1 each time.
    const std::string stem = className.size() > 1 && className[0] == 'T' ? className.substr(1) : className;
    for (int n = 1;; ++n) {
        const std::string name = stem + std::to_string(n);
        if (!FindOwnedComponent(FDesignForm, name))
            return name;
    }
}

void TGalleryForm::BindEvents(TComponent* component) {
    // A component whose class is not registered has no property list to go through, so its events
    // are left alone.
    const TComponentClass* cls = ComponentClassOf(component);
    if (!cls)
        return;
    for (const TPropInfo& p : cls->Properties)
        if (p.Kind == TPropKind::Event)
            p.Bind(component, LogHandler(p.Name, component->HandlerName(p.Name)));
}

// Makes the handler that writes an event to the log, as "Button1.OnClick" or, with a handler name,
// "Button1.OnClick: Button1Click". The event and handler names are copied in, while the component
// name is read when the event fires, so a rename shows at once. OpenFile also uses it to supply
// handlers for the events in a file.
TEventHandler TGalleryForm::LogHandler(const std::string& event, const std::string& handler) {
    return [this, event, handler](TObject* sender) {
        auto* component = dynamic_cast<TComponent*>(sender);
        const std::string name = component ? component->Name() : std::string("?");
        Log(name + "." + event + (handler.empty() ? "" : ": " + handler));
        if (component && component == FSelected)
            Grid->Refresh(); // the event may come with a new value (OnChange)
    };
}

void TGalleryForm::Log(const std::string& line) {
    TStrings* items = EventLog->Items();
    // A stream of the same event (the mouse moving) takes one line.
    if (line == FLastLine && items->Count() > 0) {
        items->Delete(items->Count() - 1);
        items->Add(line + "  (" + std::to_string(++FRepeats) + " times)");
    } else {
        FLastLine = line;
        FRepeats = 1;
        items->Add(line);
    }
    EventLog->SetItemIndex(items->Count() - 1);
}

void TGalleryForm::SetStatus(const std::string& text) { Status->SetCaption(text); }
