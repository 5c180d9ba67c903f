#include "gallery/Gallery.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "gallery/MenuEditor.h"
#include "gallery/Transfer.h"
#include "platform/forms/Clipbrd.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FormFiles.h"
#include "platform/forms/Registry.h"
#include "platform/graphics/Graphics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Paths.h"
#include "platform/windows/VirtualKeys.h"

TGalleryForm* GalleryForm = nullptr;

// One of the eight squares around a selected control, by which it is resized. The selected component
// shows them filled, the others of the selection hollow.
class TGrabHandle : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TComponent* Target = nullptr;
    THandle Which = THandle::TopLeft;
    bool Primary = true;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clHighlight);
        Canvas()->FillRect(ClientRect());
        if (!Primary) {
            Canvas()->Brush()->SetColor(clWindow);
            Canvas()->FillRect(Rect(1, 1, Width() - 1, Height() - 1));
        }
    }
};

// The lines of the snapping grid, as a dot where they cross.
class TGridDots : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    int Step = 8;

protected:
    void Paint() override {
        for (int y = Step; y < Height(); y += Step)
            for (int x = Step; x < Width(); x += Step)
                Canvas()->SetPixel(x, y, clBtnShadow);
    }
};

namespace {

constexpr int Margin = 8;
constexpr int DesignWidth = 640, DesignHeight = 360;
constexpr int GridLeft = DesignWidth + 2 * Margin, GridWidth = 330;
constexpr int ClientW = GridLeft + GridWidth + Margin, ClientH = 690;
constexpr int HandleSize = 6;
// A press moves the selection only once the pointer has gone this far: a click stays a click.
constexpr int DragThreshold = 3;
// A placed control that brings no size of its own.
constexpr int PlacedWidth = 120, PlacedHeight = 32;
const char* const FileFilter = "Form files (*.dfm);;All files (*)";
const char* const ProgramName = "Dovrane control gallery";
const char* const RecentSection = "Recent forms";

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

TRect BoundsOf(const TControl* c) { return Rect(c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()); }

bool Intersect(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RecentFile() { return UserConfigFilePath("dovrane-gallery.ini"); }

} // namespace

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
    SetClientWidth(ClientW);
    MainMenu = new TMainMenu(this);
    BuildMenu();
    MainMenu->Attach(this);
    const int top = MainMenu->Height();
    SetClientHeight(ClientH + top);

    auto* fileLabel = Make<TLabel>(this, this, Margin, top + Margin + 5, 60, 18);
    fileLabel->SetCaption("Form file:");
    FileEdit = Make<TEdit>(this, this, 70, top + Margin, 430, 26);
    BrowseButton = MakeButton(this, this, 506, top + Margin, 80, "Browse...");
    OpenButton = MakeButton(this, this, 592, top + Margin, 70, "&Open");
    SaveButton = MakeButton(this, this, 668, top + Margin, 70, "&Save");
    NewButton = MakeButton(this, this, 744, top + Margin, 70, "&New");
    BrowseButton->OnClick = [this](TObject*) {
        std::string fileName = FileEdit->Text();
        if (OpenFileDialog("Form file", FileFilter, fileName))
            FileEdit->SetText(fileName);
    };
    OpenButton->OnClick = [this](TObject*) {
        std::string fileName = FileEdit->Text();
        if (fileName.empty() && !OpenFileDialog("Open a form", FileFilter, fileName))
            return;
        OpenFile(fileName);
    };
    SaveButton->OnClick = [this](TObject*) {
        if (FileEdit->Text().empty())
            SaveAs();
        else
            SaveFile(FileEdit->Text());
    };
    NewButton->OnClick = [this](TObject*) { NewForm(); };

    const int paletteTop = top + Margin + 34;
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
    const int logTop = designTop + DesignHeight + 34;
    const int bottom = top + ClientH;
    EventLog = Make<TListBox>(this, this, Margin, logTop, DesignWidth, bottom - logTop - 30);
    Status = Make<TLabel>(this, this, Margin, bottom - 24, ClientW - 2 * Margin, 18);

    ComponentList = Make<TComboBox>(this, this, GridLeft, designTop, GridWidth - 158, 24);
    ComponentList->SetStyle(csDropDownList);
    ComponentList->OnSelect = [this](TObject*) {
        const std::string entry = ComponentList->Text();
        const std::string name = entry.substr(0, entry.find(':'));
        Select(name == FDesignForm->Name() ? FDesignForm : FDesignForm->FindComponent(name));
    };
    DeleteButton = MakeButton(this, this, GridLeft + GridWidth - 74, designTop - 1, 74, "&Delete");
    DeleteButton->OnClick = [this](TObject*) { DeleteSelected(); };
    MenuItemsButton = MakeButton(this, this, GridLeft + GridWidth - 152, designTop - 1, 74, "&Items...");
    MenuItemsButton->OnClick = [this](TObject*) { EditMenuItems(); };
    auto* findLabel = Make<TLabel>(this, this, GridLeft, designTop + 35, 90, 18);
    findLabel->SetCaption("Find property:");
    FindEdit = Make<TEdit>(this, this, GridLeft + 92, designTop + 30, GridWidth - 92, 26);
    // Enter goes to the field of the property named so far.
    FindEdit->OnKeyDown = [this](TObject*, unsigned short& key, TShiftState) {
        if (key != VK_RETURN)
            return;
        key = 0;
        if (!Grid->Find(FindEdit->Text()))
            SetStatus("No property of " + (FSelected ? FSelected->Name() : std::string("nothing")) + " begins with \"" +
                      FindEdit->Text() + "\".");
    };
    Grid = Make<TPropertyGrid>(this, this, GridLeft, designTop + 62, GridWidth, bottom - designTop - 92);
    Grid->OnBindEvent = [this](TComponent* component, const TPropInfo&) { BindEvents(component); };
    Grid->OnChanged = [this](TComponent* component, const std::string& property, const std::string& value) {
        if (property != "Name")
            ShareWithSelection(component, property);
        ListComponents();
        Changed(component->Name() + "." + property + " set to " + (value.empty() ? "nothing" : value) + ".");
    };

    FDots = new TGridDots(this);
    FDots->Step = SnapStep;
    OnClose = [this](TObject*, TCloseAction& action) {
        if (!AskToKeepChanges())
            action = caNone;
    };
    Install(MakeDesignForm());
    FSavedText = SaveComponentText(FDesignForm);
    FHistory.Reset(FSavedText);
    LoadRecent();
    UpdateCaption();
    SetStatus("Choose a class on the palette, then click on the form to place it.");
    SetVisible(true);
}

TGalleryForm::~TGalleryForm() {
    // The watch, the handles and the band look at the design form: they go first.
    FWatch.reset();
    FBand.reset();
    OnClose = nullptr;
    DestroyComponents();
}

// ---- The menu bar ----------------------------------------------------------------------------------

TMenuItem* TGalleryForm::AddItem(TMenuItem* menu, const std::string& caption, TShortCut shortCut,
                                 std::function<void()> action) {
    auto* item = new TMenuItem(this);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    if (action)
        item->OnClick = [action](TObject*) { action(); };
    menu->Add(item);
    return item;
}

void TGalleryForm::BuildMenu() {
    auto addMenu = [this](const std::string& caption) { return AddItem(MainMenu->Items(), caption, 0, nullptr); };
    FileMenu = addMenu("&File");
    AddItem(FileMenu, "&New", ShortCut('N', ssCtrl), [this] { NewForm(); });
    AddItem(FileMenu, "&Open...", ShortCut('O', ssCtrl), [this] {
        std::string fileName = FFileName;
        if (OpenFileDialog("Open a form", FileFilter, fileName))
            OpenFile(fileName);
    });
    AddItem(FileMenu, "&Save", ShortCut('S', ssCtrl), [this] { Save(); });
    AddItem(FileMenu, "Save &As...", ShortCut('S', ssCtrl | ssShift), [this] { SaveAs(); });
    AddItem(FileMenu, "-", 0, nullptr);
    for (int i = 0; i < RecentCount; ++i)
        RecentItems[i] = AddItem(FileMenu, "", 0, [this, i] {
            if (i < int(FRecent.size())) {
                const std::string fileName = FRecent[i]; // the list changes as the file opens
                OpenFile(fileName);
            }
        });
    AddItem(FileMenu, "-", 0, nullptr);
    AddItem(FileMenu, "E&xit", 0, [this] { Close(); });

    EditMenu = addMenu("&Edit");
    AddItem(EditMenu, "&Undo", ShortCut('Z', ssCtrl), [this] { Undo(); });
    AddItem(EditMenu, "&Redo", ShortCut('Y', ssCtrl), [this] { Redo(); });
    AddItem(EditMenu, "-", 0, nullptr);
    AddItem(EditMenu, "Cu&t", ShortCut('X', ssCtrl), [this] { CutSelection(); });
    AddItem(EditMenu, "&Copy", ShortCut('C', ssCtrl), [this] { CopySelection(); });
    AddItem(EditMenu, "&Paste", ShortCut('V', ssCtrl), [this] { Paste(); });
    AddItem(EditMenu, "&Delete", ShortCut(VK_DELETE, 0), [this] { DeleteSelected(); });
    AddItem(EditMenu, "-", 0, nullptr);
    AddItem(EditMenu, "Select &All", ShortCut('A', ssCtrl), [this] { SelectAll(); });

    ComponentMenu = addMenu("&Component");
    AddItem(ComponentMenu, "Align &Left Edges", 0, [this] { AlignSelection(TAlignment::Lefts); });
    AddItem(ComponentMenu, "Align &Right Edges", 0, [this] { AlignSelection(TAlignment::Rights); });
    AddItem(ComponentMenu, "Align &Top Edges", 0, [this] { AlignSelection(TAlignment::Tops); });
    AddItem(ComponentMenu, "Align &Bottom Edges", 0, [this] { AlignSelection(TAlignment::Bottoms); });
    AddItem(ComponentMenu, "Align &Horizontal Centres", 0, [this] { AlignSelection(TAlignment::HorizontalCentres); });
    AddItem(ComponentMenu, "Align &Vertical Centres", 0, [this] { AlignSelection(TAlignment::VerticalCentres); });
    AddItem(ComponentMenu, "Make the Same &Size", 0, [this] { AlignSelection(TAlignment::SameSize); });
    AddItem(ComponentMenu, "-", 0, nullptr);
    AddItem(ComponentMenu, "Edit Menu &Items...", 0, [this] { EditMenuItems(); });
    AddItem(ComponentMenu, "-", 0, nullptr);
    AddItem(ComponentMenu, "Bring to &Front", 0, [this] { BringSelectionToFront(); });
    AddItem(ComponentMenu, "Send to Bac&k", 0, [this] { SendSelectionToBack(); });
    AddItem(ComponentMenu, "-", 0, nullptr);
    SnapItem = AddItem(ComponentMenu, "Snap to &Grid", ShortCut('G', ssCtrl), [this] { SetSnap(!FSnap); });
    TryItem = AddItem(ComponentMenu, "Tr&y the Controls", ShortCut('T', ssCtrl), [this] { SetTrying(!FTrying); });

    HelpMenu = addMenu("&Help");
    AddItem(HelpMenu, "&Mouse and Keys", ShortCut(VK_F1, 0), [this] {
        SetStatus("Drag to move, the handles to resize, Shift+click or a band to select several; arrows move by "
                  "a pixel, Shift+arrows resize; Ctrl+T tries the controls.");
    });
    AddItem(HelpMenu, "&About", 0, [this] {
        SetStatus(std::string(ProgramName) + ": the Dovrane control library on forms of your own.");
    });
}

void TGalleryForm::BuildPalette() {
    for (const std::string& page : PalettePages()) {
        auto* sheet = new TTabSheet(this);
        sheet->SetCaption(page);
        sheet->SetPageControl(Palette);
        int left = 4;
        for (const std::string& cls : PaletteClasses(page)) {
            TButton* b = MakeButton(this, sheet, left, 4, 96, cls);
            b->OnClick = [this, cls](TObject*) { Choose(cls); };
            left += 100;
        }
    }
}

// ---- The design form --------------------------------------------------------------------------------

TForm* TGalleryForm::MakeDesignForm() {
    auto* form = new TForm(this);
    form->SetName("Form1");
    form->SetParent(DesignBox);
    form->SetBounds(4, 4, DesignWidth - 28, DesignHeight - 28);
    return form;
}

// Puts a design form in place of the one before, which goes with its components.
void TGalleryForm::Install(TForm* form) {
    ++FQuiet;
    FWatch.reset();
    FDrag = {};
    for (TGrabHandle* handle : FHandles)
        delete handle;
    FHandles.clear();
    FBand.reset();
    FDots->SetParent(nullptr);
    for (auto& [marker, component] : FMarkers)
        delete marker;
    FMarkers.clear();
    FSelected = nullptr;
    FSelection.clear();
    Grid->ShowProperties(nullptr);
    delete FDesignForm;
    FDesignForm = form;
    if (form->ComponentState() & csLoading)
        form->AfterConstruction();
    form->Show();
    FWatch = std::make_unique<TDesignWatch>(form);
    FWatch->OnMouseDown = [this](TControl* target, TMouseButton button, TShiftState shift, int x, int y, bool& handled) {
        DesignMouseDown(target, button, shift, x, y, handled);
    };
    FWatch->OnDblClick = [this](TControl* target) {
        // A pop-up menu opens in its editor, as in a designer.
        if (!FTrying && dynamic_cast<TPopupMenu*>(ComponentAt(target)))
            EditMenuItems();
    };
    FWatch->OnMouseMove = [this](TShiftState, int x, int y) { DesignMouseMove(x, y); };
    FWatch->KeepMoves = !FTrying;
    FWatch->OnMouseUp = [this](TMouseButton, TShiftState, int x, int y) { DesignMouseUp(x, y); };
    FWatch->OnKeyDown = [this](unsigned short& key, TShiftState shift) { DesignKeyDown(key, shift); };
    FWatch->OnFocus = [this](TWinControl* focused) {
        // The form takes the focus for the designer's keys; a control taking it is Tab at work.
        if (TComponent* c = ComponentAt(focused); c && c != FDesignForm)
            Select(c);
    };
    Populate();
    --FQuiet;
}

void TGalleryForm::Populate() {
    TForm* form = FDesignForm;
    BindEvents(form);
    int markerLeft = 4;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* c = form->Components(i);
        BindEvents(c);
        if (!dynamic_cast<TControl*>(c) && !dynamic_cast<TMenuItem*>(c)) {
            AddMarker(c, markerLeft, form->ClientHeight() - 26);
            markerLeft += 84;
        }
    }
    if (!FBand)
        FBand = std::make_unique<TRubberBand>(form);
    FBand->Hide();
    FDots->SetParent(form);
    ShowGrid();
    ListComponents();
    FSelected = nullptr;
    Select(form);
}

void TGalleryForm::Rebuild(const TFormObject& tree, const std::vector<std::string>& selected, bool trial) {
    auto resolver = [this](TComponent*, const std::string& event, const std::string& handler) {
        return LogHandler(event, handler);
    };
    ++FQuiet;
    try {
        // Read once aside: a tree the form cannot take leaves the form as it is.
        if (trial) {
            TForm aside(nullptr);
            ReadComponents(tree, &aside, "", resolver);
        }
    } catch (...) {
        --FQuiet;
        throw;
    }
    Grid->ShowProperties(nullptr);
    FDrag = {};
    FSelection = {FDesignForm};
    FSelected = nullptr;
    ShowMarks();
    for (auto& [marker, component] : FMarkers)
        delete marker;
    FMarkers.clear();
    while (FDesignForm->ComponentCount() > 0)
        delete FDesignForm->Components(FDesignForm->ComponentCount() - 1);
    // What the tree leaves out of the form's own properties is their default.
    if (const TComponentClass* cls = ComponentClassOf(FDesignForm))
        for (const TPropInfo& p : cls->Properties)
            if (p.Default)
                p.Set(FDesignForm, *p.Default);
    ReadComponents(tree, FDesignForm, "", resolver);
    Populate();
    bool first = true;
    for (const std::string& name : selected)
        if (TComponent* c = FDesignForm->FindComponent(name)) {
            Select(c, !first);
            first = false;
        }
    --FQuiet;
}

void TGalleryForm::Restore(const std::string& text) { Rebuild(ParseFormText(text, ""), SelectedNames()); }

void TGalleryForm::Changed(const std::string& status) {
    FHistory.Record(SaveComponentText(FDesignForm));
    ShowGrid(); // the form may have changed its size
    Grid->Refresh();
    ShowMarks();
    UpdateCaption();
    SetStatus(status);
}

void TGalleryForm::UpdateCaption() {
    const std::string name = FFileName.empty() ? std::string("Untitled") : BaseName(FFileName);
    SetCaption((FHistory.Current() != FSavedText ? "*" : "") + name + " - " + ProgramName);
}

// ---- Files -------------------------------------------------------------------------------------------

bool TGalleryForm::Modified() const { return SaveComponentText(FDesignForm) != FSavedText; }

bool TGalleryForm::AskToKeepChanges() {
    Grid->ApplyPending();
    if (!Modified())
        return true;
    const std::string name = FFileName.empty() ? std::string("The new form") : "The form " + BaseName(FFileName);
    switch (CurrentDialogs().AskSaveChanges(ProgramName, name + " has changes that are not saved. Save them?")) {
    case TSaveChoice::Save: return Save();
    case TSaveChoice::Discard: return true;
    case TSaveChoice::Cancel: break;
    }
    SetStatus("The form is kept as it is.");
    return false;
}

bool TGalleryForm::NewForm() {
    if (!AskToKeepChanges())
        return false;
    Install(MakeDesignForm());
    FFileName.clear();
    FileEdit->SetText("");
    FSavedText = SaveComponentText(FDesignForm);
    FHistory.Reset(FSavedText);
    UpdateCaption();
    SetStatus("A new form.");
    return true;
}

bool TGalleryForm::OpenFile(const std::string& fileName) {
    if (!AskToKeepChanges())
        return false;
    TForm* form = MakeDesignForm();
    ++FQuiet;
    try {
        ReadComponentFile(fileName, form, [this](TComponent*, const std::string& event, const std::string& handler) {
            return LogHandler(event, handler);
        });
    } catch (...) {
        --FQuiet;
        delete form;
        SetStatus("Not opened: " + fileName);
        throw;
    }
    --FQuiet;
    Install(form);
    Opened(fileName);
    SetStatus("Opened " + fileName);
    return true;
}

void TGalleryForm::SaveFile(const std::string& fileName) {
    Grid->ApplyPending();
    WriteComponentFile(fileName, FDesignForm);
    Opened(fileName);
    SetStatus("Saved " + fileName);
}

void TGalleryForm::Opened(const std::string& fileName) {
    FFileName = fileName;
    FileEdit->SetText(fileName);
    FSavedText = SaveComponentText(FDesignForm);
    if (FHistory.Current() != FSavedText)
        FHistory.Reset(FSavedText);
    RememberRecent(fileName);
    UpdateCaption();
}

bool TGalleryForm::Save() {
    if (FFileName.empty())
        return SaveAs();
    SaveFile(FFileName);
    return true;
}

bool TGalleryForm::SaveAs() {
    std::string fileName = FFileName;
    if (!SaveFileDialog("Save the form", FileFilter, fileName))
        return false;
    SaveFile(fileName);
    return true;
}

void TGalleryForm::LoadRecent() {
    FRecent.clear();
    TIniFile ini(RecentFile());
    for (int i = 1; i <= RecentCount; ++i)
        if (std::string name = ini.ReadString(RecentSection, "File" + std::to_string(i), ""); !name.empty())
            FRecent.push_back(name);
    ShowRecent();
}

void TGalleryForm::RememberRecent(const std::string& fileName) {
    std::erase(FRecent, fileName);
    FRecent.insert(FRecent.begin(), fileName);
    if (FRecent.size() > RecentCount)
        FRecent.resize(RecentCount);
    try {
        TIniFile ini(RecentFile());
        for (int i = 0; i < RecentCount; ++i)
            ini.WriteString(RecentSection, "File" + std::to_string(i + 1), i < int(FRecent.size()) ? FRecent[i] : "");
    } catch (const std::exception&) {
        // The list is a convenience: a configuration folder that takes no file loses it, nothing more.
    }
    ShowRecent();
}

void TGalleryForm::ShowRecent() {
    for (int i = 0; i < RecentCount; ++i) {
        const bool shown = i < int(FRecent.size());
        RecentItems[i]->SetVisible(shown);
        RecentItems[i]->SetCaption(shown ? "&" + std::to_string(i + 1) + " " + FRecent[i] : "");
    }
    MainMenu->Rebuild();
}

// ---- Editing -----------------------------------------------------------------------------------------

void TGalleryForm::Choose(const std::string& className) {
    FChosen = className;
    SetStatus(className.empty() ? "Click a component to select it; drag it to move it."
                                : "Click on the form to place a " + className + ".");
}

TComponent* TGalleryForm::Place(const std::string& className, int x, int y) {
    x = Snap(x, GridStep());
    y = Snap(y, GridStep());
    ++FQuiet;
    TComponent* c = CreateComponent(className, FDesignForm);
    if (!c) {
        --FQuiet;
        throw Exception("Class " + className + " not found");
    }
    if (auto* control = dynamic_cast<TControl*>(c)) {
        control->SetName(UniqueName(className)); // its caption follows
        control->SetParent(FDesignForm);
        control->SetBounds(x, y, control->Width() ? control->Width() : PlacedWidth,
                           control->Height() ? control->Height() : PlacedHeight);
    } else {
        c->SetName(UniqueName(className));
        AddMarker(c, x, y);
    }
    BindEvents(c);
    --FQuiet;
    ListComponents();
    Select(c);
    Changed("Placed " + c->Name() + ".");
    return c;
}

void TGalleryForm::DeleteSelected() {
    std::vector<TComponent*> doomed;
    for (TComponent* c : FSelection)
        if (c != FDesignForm)
            doomed.push_back(c);
    if (doomed.empty())
        return;
    Select(FDesignForm);
    std::string names;
    for (TComponent* gone : doomed) {
        // Nothing may keep pointing at it.
        for (int i = 0; i < FDesignForm->ComponentCount(); ++i) {
            TComponent* c = FDesignForm->Components(i);
            if (const TComponentClass* cls = ComponentClassOf(c))
                for (const TPropInfo& p : cls->Properties)
                    if (p.Kind == TPropKind::Reference && p.Get(c).Text == gone->Name())
                        p.Set(c, TextValue(""));
        }
        for (auto it = FMarkers.begin(); it != FMarkers.end(); ++it)
            if (it->second == gone) {
                delete it->first;
                FMarkers.erase(it);
                break;
            }
        names += (names.empty() ? "" : ", ") + gone->Name();
        delete gone;
    }
    ListComponents();
    Changed("Deleted " + names + ".");
}

void TGalleryForm::CopySelection() {
    std::vector<TComponent*> copied;
    for (TComponent* c : FSelection)
        if (c != FDesignForm)
            copied.push_back(c);
    if (copied.empty()) {
        SetStatus("Select the components to copy first.");
        return;
    }
    Grid->ApplyPending();
    Clipboard()->SetAsText(ComponentsText(FDesignForm, copied));
    SetStatus("Copied " + std::to_string(copied.size()) + (copied.size() == 1 ? " component." : " components."));
}

void TGalleryForm::CutSelection() {
    CopySelection();
    DeleteSelected();
}

void TGalleryForm::Paste() {
    Grid->ApplyPending();
    TFormObject tree = WriteComponents(FDesignForm);
    const std::vector<std::string> names = AddPasted(tree, Clipboard()->AsText(), SnapStep);
    Rebuild(tree, names, true);
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    Changed("Pasted " + list + ".");
}

void TGalleryForm::Undo() {
    Grid->ApplyPending();
    if (!FHistory.CanUndo()) {
        SetStatus("Nothing to undo.");
        return;
    }
    Restore(FHistory.Undo());
    UpdateCaption();
    SetStatus("Undone.");
}

void TGalleryForm::Redo() {
    Grid->ApplyPending();
    if (!FHistory.CanRedo()) {
        SetStatus("Nothing to redo.");
        return;
    }
    Restore(FHistory.Redo());
    UpdateCaption();
    SetStatus("Redone.");
}

void TGalleryForm::SelectAll() {
    Select(FDesignForm);
    bool first = true;
    for (int i = 0; i < FDesignForm->ComponentCount(); ++i) {
        TComponent* c = FDesignForm->Components(i);
        if (dynamic_cast<TMenuItem*>(c))
            continue;
        Select(c, !first);
        first = false;
    }
}

std::vector<TControl*> TGalleryForm::SelectedControls() const {
    std::vector<TControl*> controls;
    for (TComponent* c : FSelection) {
        if (c == FDesignForm)
            continue;
        if (auto* control = dynamic_cast<TControl*>(c))
            controls.push_back(control);
        else
            for (auto& [marker, component] : FMarkers)
                if (component == c)
                    controls.push_back(marker);
    }
    return controls;
}

std::vector<std::string> TGalleryForm::SelectedNames() const {
    std::vector<std::string> names;
    for (TComponent* c : FSelection)
        if (c != FDesignForm)
            names.push_back(c->Name());
    return names;
}

void TGalleryForm::AlignSelection(TAlignment alignment) {
    const std::vector<TControl*> controls = SelectedControls();
    if (controls.size() < 2) {
        SetStatus("Select two components or more: the others line up with the first.");
        return;
    }
    std::vector<TRect> rects;
    for (TControl* c : controls)
        rects.push_back(BoundsOf(c));
    Arrange(rects, alignment);
    for (std::size_t i = 0; i < controls.size(); ++i)
        controls[i]->SetBounds(rects[i].Left, rects[i].Top, rects[i].Width(), rects[i].Height());
    Changed(alignment == TAlignment::SameSize ? "Made the same size." : "Aligned.");
}

namespace {
// Moves the named objects of the form's tree to its end (drawn last, over the others) or its start.
void Reorder(TFormObject& tree, const std::vector<std::string>& names, bool front) {
    auto named = [&](const TFormObject& o) { return std::find(names.begin(), names.end(), o.Name) != names.end(); };
    std::stable_partition(tree.Children.begin(), tree.Children.end(),
                          [&](const TFormObject& o) { return front ? !named(o) : named(o); });
}
} // namespace

void TGalleryForm::BringSelectionToFront() {
    const std::vector<std::string> names = SelectedNames();
    if (names.empty())
        return;
    TFormObject tree = WriteComponents(FDesignForm);
    Reorder(tree, names, true);
    Rebuild(tree, names);
    Changed("Brought to the front.");
}

void TGalleryForm::SendSelectionToBack() {
    const std::vector<std::string> names = SelectedNames();
    if (names.empty())
        return;
    TFormObject tree = WriteComponents(FDesignForm);
    Reorder(tree, names, false);
    Rebuild(tree, names);
    Changed("Sent to the back.");
}

void TGalleryForm::EditMenuItems() {
    auto* menu = dynamic_cast<TPopupMenu*>(FSelected);
    if (!menu) {
        SetStatus("Select a pop-up menu to edit its items.");
        return;
    }
    bool changed = false;
    std::vector<std::string> order;
    {
        TMenuEditor editor(nullptr, menu);
        editor.ShowModal();
        changed = editor.Changed();
        for (int i = 0; i < menu->Count(); ++i)
            order.push_back(menu->Items(i)->Name());
    }
    if (!changed)
        return;
    // The file keeps a menu's items in the order they stand in it.
    TFormObject tree = WriteComponents(FDesignForm);
    for (TFormObject& object : tree.Children)
        if (object.Name == menu->Name())
            std::stable_sort(object.Children.begin(), object.Children.end(), [&](const TFormObject& a, const TFormObject& b) {
                return std::find(order.begin(), order.end(), a.Name) < std::find(order.begin(), order.end(), b.Name);
            });
    const std::string name = menu->Name();
    Rebuild(tree, {name});
    ListComponents();
    Changed("Edited the items of " + name + ".");
}

void TGalleryForm::ShareWithSelection(TComponent* from, const std::string& property) {
    const TComponentClass* cls = ComponentClassOf(from);
    const TPropInfo* info = cls ? FindProperty(*cls, property) : nullptr;
    if (!info)
        return;
    for (TComponent* other : FSelection) {
        const TComponentClass* otherClass = other == from ? nullptr : ComponentClassOf(other);
        const TPropInfo* same = otherClass ? FindProperty(*otherClass, property) : nullptr;
        if (!same || same->Kind != info->Kind || other == FDesignForm)
            continue;
        TApplication::Dispatch([&] {
            same->Set(other, info->Get(from));
            if (same->Kind == TPropKind::Event)
                BindEvents(other);
        });
    }
}

void TGalleryForm::Nudge(int dx, int dy, bool resize) {
    const std::vector<TControl*> controls = SelectedControls();
    if (controls.empty())
        return;
    for (TControl* c : controls)
        if (resize)
            c->SetBounds(c->Left(), c->Top(), std::max(1, c->Width() + dx), std::max(1, c->Height() + dy));
        else
            c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    Changed(resize ? "Resized." : "Moved.");
}

void TGalleryForm::SetSnap(bool snap) {
    FSnap = snap;
    ShowGrid();
    SnapItem->SetChecked(snap);
    MainMenu->Rebuild();
    SetStatus(snap ? "Moving and resizing snap to a grid of " + std::to_string(SnapStep) + " pixels."
                   : "Moving and resizing go by the pixel.");
}

void TGalleryForm::SetTrying(bool trying) {
    FTrying = trying;
    FWatch->KeepMoves = !trying;
    ShowGrid();
    TryItem->SetChecked(trying);
    MainMenu->Rebuild();
    ShowMarks();
    SetStatus(trying ? "The controls work as in a program; Ctrl+T goes back to editing."
                     : "The mouse and the keys edit the form.");
}

// ---- Mouse and keys on the design form ---------------------------------------------------------------

void TGalleryForm::DesignMouseDown(TControl* target, TMouseButton button, TShiftState shift, int x, int y,
                                   bool& handled) {
    if (button == mbLeft && !FChosen.empty()) {
        const std::string cls = FChosen;
        handled = true;
        Choose("");
        Place(cls, x, y);
        return;
    }
    if (FTrying) {
        if (TComponent* c = ComponentAt(target))
            Select(c);
        return;
    }
    handled = true; // editing: the controls never see the mouse
    FDrag = {};
    FDrag.Start = {x, y};
    FDrag.Shift = (shift & ssShift) != 0;
    if (auto* grab = dynamic_cast<TGrabHandle*>(target)) {
        if (button != mbLeft)
            return;
        if (auto* control = dynamic_cast<TControl*>(grab->Target)) {
            FDrag.Kind = TDrag::Resize;
            FDrag.Handle = grab->Which;
            FDrag.Rects = {{control, BoundsOf(control)}};
        }
        return;
    }
    TComponent* c = ComponentAt(target);
    if (!c || c == FDesignForm) {
        if (!FDrag.Shift)
            Select(FDesignForm);
        if (button == mbLeft)
            FDrag.Kind = TDrag::Band;
        return;
    }
    const bool selected = std::find(FSelection.begin(), FSelection.end(), c) != FSelection.end();
    if (FDrag.Shift)
        Select(c, true);
    else if (!selected)
        Select(c);
    else
        FDrag.Pressed = c; // the selection may be dragged together, or a click selects it alone
    if (button != mbLeft || (FDrag.Shift && selected))
        return; // taken away from the selection: nothing to drag
    FDrag.Kind = TDrag::Move;
    for (TControl* control : SelectedControls())
        FDrag.Rects.push_back({control, BoundsOf(control)});
}

void TGalleryForm::DesignMouseMove(int x, int y) {
    const int dx = x - FDrag.Start.X, dy = y - FDrag.Start.Y;
    if (!FDrag.Moved && std::abs(dx) < DragThreshold && std::abs(dy) < DragThreshold)
        return;
    switch (FDrag.Kind) {
    case TDrag::None: return;
    case TDrag::Move: {
        FDrag.Moved = true;
        // The first control lands on the grid; the others keep their places beside it.
        const TRect first = FDrag.Rects.front().second;
        const int sx = Snap(first.Left + dx, GridStep()) - first.Left, sy = Snap(first.Top + dy, GridStep()) - first.Top;
        for (auto& [control, r] : FDrag.Rects)
            control->SetBounds(r.Left + sx, r.Top + sy, r.Width(), r.Height());
        break;
    }
    case TDrag::Resize: {
        FDrag.Moved = true;
        auto& [control, r] = FDrag.Rects.front();
        const TRect n = DragHandle(r, FDrag.Handle, dx, dy, GridStep());
        control->SetBounds(n.Left, n.Top, n.Width(), n.Height());
        break;
    }
    case TDrag::Band:
        FDrag.Moved = true;
        ShowBand(Rect(std::min(x, FDrag.Start.X), std::min(y, FDrag.Start.Y), std::max(x, FDrag.Start.X) + 1,
                      std::max(y, FDrag.Start.Y) + 1));
        return;
    }
    ShowMarks();
    Grid->Refresh(); // the inspector follows the mouse
}

void TGalleryForm::DesignMouseUp(int x, int y) {
    const Drag drag = std::exchange(FDrag, Drag{});
    if (!drag.Moved) {
        if (drag.Pressed)
            Select(drag.Pressed);
        return;
    }
    switch (drag.Kind) {
    case TDrag::None: return;
    case TDrag::Move: Changed("Moved."); return;
    case TDrag::Resize: Changed("Resized."); return;
    case TDrag::Band: {
        ShowBand({});
        const TRect band = Rect(std::min(x, drag.Start.X), std::min(y, drag.Start.Y), std::max(x, drag.Start.X) + 1,
                                std::max(y, drag.Start.Y) + 1);
        std::vector<TComponent*> caught;
        for (int i = 0; i < FDesignForm->ControlCount(); ++i) {
            TControl* control = FDesignForm->Controls(i);
            TComponent* c = ComponentAt(control);
            if (c && c != FDesignForm && Intersect(BoundsOf(control), band) &&
                std::find(caught.begin(), caught.end(), c) == caught.end())
                caught.push_back(c);
        }
        if (!drag.Shift && !caught.empty())
            Select(FDesignForm);
        bool first = !drag.Shift;
        for (TComponent* c : caught) {
            if (!(drag.Shift && std::find(FSelection.begin(), FSelection.end(), c) != FSelection.end()))
                Select(c, !first);
            first = false;
        }
        SetStatus(std::to_string(caught.size()) + (caught.size() == 1 ? " component selected." : " components selected."));
        return;
    }
    }
}

void TGalleryForm::DesignKeyDown(unsigned short& key, TShiftState shift) {
    const bool resize = (shift & ssShift) != 0;
    if (FTrying) {
        if (key == VK_TAB && TabAmongControls(resize))
            key = 0;
        return;
    }
    switch (key) {
    case VK_LEFT: Nudge(-1, 0, resize); break;
    case VK_RIGHT: Nudge(1, 0, resize); break;
    case VK_UP: Nudge(0, -1, resize); break;
    case VK_DOWN: Nudge(0, 1, resize); break;
    case VK_DELETE: DeleteSelected(); break;
    case VK_ESCAPE: Select(FDesignForm); break;
    case VK_TAB: {
        // From component to component in their order, the form among them.
        std::vector<TComponent*> order{FDesignForm};
        for (int i = 0; i < FDesignForm->ComponentCount(); ++i)
            order.push_back(FDesignForm->Components(i));
        const auto at = std::find(order.begin(), order.end(), FSelected) - order.begin();
        const int n = int(order.size());
        Select(order[(at + (resize ? n - 1 : 1)) % n]);
        break;
    }
    default: return;
    }
    key = 0;
}

bool TGalleryForm::TabAmongControls(bool back) {
    // The design form's own Tab order, round and round: the focus never leaves for the grid.
    std::vector<TWinControl*> stops;
    for (int i = 0; i < FDesignForm->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(FDesignForm->Controls(i));
            w && w->TabStop() && w->CanFocus() && w->Owner() == FDesignForm)
            stops.push_back(w);
    if (stops.empty())
        return false;
    std::stable_sort(stops.begin(), stops.end(), [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    const auto at = std::find_if(stops.begin(), stops.end(), [](TWinControl* w) { return w->Focused(); });
    const int n = int(stops.size());
    const int from = at == stops.end() ? (back ? 0 : n - 1) : int(at - stops.begin());
    stops[(from + (back ? n - 1 : 1)) % n]->SetFocus();
    return true;
}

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

void TGalleryForm::Select(TComponent* component, bool add) {
    if (!component)
        return;
    if (add && component != FDesignForm) {
        std::erase(FSelection, FDesignForm);
        if (auto it = std::find(FSelection.begin(), FSelection.end(), component); it != FSelection.end())
            FSelection.erase(it);
        else
            FSelection.push_back(component);
        if (FSelection.empty())
            FSelection.push_back(FDesignForm);
    } else {
        FSelection = {component};
    }
    ShowMarks();
    if (FSelection.front() == FSelected)
        return;
    FSelected = FSelection.front();
    Grid->ShowProperties(FSelected);
    MenuItemsButton->SetEnabled(dynamic_cast<TPopupMenu*>(FSelected) != nullptr);
    const std::string name = FSelected->Name();
    for (int i = 0; i < ComponentList->Items()->Count(); ++i)
        if (ComponentList->Items()->Strings(i).starts_with(name + ":"))
            ComponentList->SetItemIndex(i);
}

TControl* TGalleryForm::Handle(TComponent* component, THandle handle) const {
    for (TGrabHandle* h : FHandles)
        if (h->Target == component && h->Which == handle && h->Visible())
            return h;
    return nullptr;
}

void TGalleryForm::ShowMarks() {
    std::size_t used = 0;
    if (!FTrying)
        for (TComponent* c : FSelection) {
            if (c == FDesignForm)
                continue;
            TControl* control = dynamic_cast<TControl*>(c);
            if (!control)
                for (auto& [marker, component] : FMarkers)
                    if (component == c)
                        control = marker;
            if (!control)
                continue;
            const TRect r = BoundsOf(control);
            for (int i = 0; i < HandleCount; ++i, ++used) {
                if (used == FHandles.size())
                    FHandles.push_back(new TGrabHandle(this));
                TGrabHandle* h = FHandles[used];
                h->Target = c;
                h->Which = THandle(i);
                h->Primary = c == FSelection.front();
                const TPoint p = HandlePoint(r, h->Which);
                h->SetParent(FDesignForm);
                h->SetBounds(p.X - HandleSize / 2, p.Y - HandleSize / 2, HandleSize, HandleSize);
                h->SetVisible(true);
                h->Invalidate();
                h->BringToFront();
            }
        }
    for (; used < FHandles.size(); ++used)
        FHandles[used]->SetVisible(false);
}

void TGalleryForm::ShowBand(const TRect& band) { FBand->SetBoundsRect(band); }

void TGalleryForm::ShowGrid() {
    // Behind everything; while trying, the bare form takes the mouse itself.
    FDots->SetVisible(FSnap && !FTrying);
    FDots->SetBounds(0, 0, FDesignForm->ClientWidth(), FDesignForm->ClientHeight());
    FDots->SendToBack();
}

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
    for (auto& [marker, component] : FMarkers)
        marker->SetCaption(component->Name());
    const std::string selected = FSelected ? FSelected->Name() + ":" : std::string("\n");
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[i].starts_with(selected))
            ComponentList->SetItemIndex(i);
}

std::string TGalleryForm::UniqueName(const std::string& className) const {
    return FreshName(className, [this](const std::string& name) { return FindOwnedComponent(FDesignForm, name); });
}

// ---- The event log -----------------------------------------------------------------------------------

void TGalleryForm::BindEvents(TComponent* component) {
    const TComponentClass* cls = ComponentClassOf(component);
    if (!cls)
        return;
    for (const TPropInfo& p : cls->Properties)
        if (p.Kind == TPropKind::Event)
            p.Bind(component, LogHandler(p.Name, component->HandlerName(p.Name)));
}

TEventHandler TGalleryForm::LogHandler(const std::string& event, const std::string& handler) {
    return [this, event, handler](TObject* sender) {
        // What the designer sets raises nothing the user did.
        if (FQuiet > 0 || Grid->Applying())
            return;
        auto* component = dynamic_cast<TComponent*>(sender);
        const std::string name = component ? component->Name() : std::string("?");
        Log(name + "." + event + (handler.empty() ? "" : ": " + handler));
        if (component && component == FSelected)
            Grid->Refresh(); // the event may come with a new value (OnChange)
        // A value the user changed by working a control is a change of the form like any other.
        if (FHistory.Record(SaveComponentText(FDesignForm)))
            UpdateCaption();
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
