/*
 * Builds the gallery window and manages the form being designed inside it. The form's text, as
 * SaveComponentText writes it, is the common measure: it feeds the undo history and, set against
 * FSavedText, tells whether there are unsaved changes. A new or opened form comes in whole through
 * Install, while Rebuild keeps the form object and exchanges only its components; both end in
 * Populate, which binds events and sets up the marks. Events reach the log through LogHandler,
 * which stays silent while FQuiet is above zero, so code here that alters components raises that
 * counter first and lowers it afterwards.
 */
#include "gallery/Gallery.h"

#include <algorithm>

#include "gallery/DesignMarks.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FormFiles.h"
#include "platform/forms/Registry.h"
#include "platform/graphics/Graphics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Paths.h"
#include "platform/windows/VirtualKeys.h"

TGalleryForm* GalleryForm = nullptr;

namespace {

constexpr int Margin = 8;
constexpr int DesignWidth = 640, DesignHeight = 360;
constexpr int GridLeft = DesignWidth + 2 * Margin, GridWidth = 330;
// GridLeft comes to 640 + 16 = 656 and ClientW to 656 + 330 + 8 = 994. ClientH leaves out the menu
// bar, whose height is known only once it is attached; the constructor adds it.
constexpr int ClientW = GridLeft + GridWidth + Margin, ClientH = 690;
const char* const FileFilter = "Form files (*.dfm);;All files (*)";
const char* const ProgramName = "Dovrane control gallery";
const char* const RecentSection = "Recent forms";

// The gallery form owns whatever is made here, whichever control is its parent, so a button on a
// palette sheet still goes with the form's components. The parent only decides where it shows and
// what its coordinates are relative to.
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

// Gives the part after the last slash: "forms/main.dfm" becomes "main.dfm", and a name without a
// slash comes back whole.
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
    // The bar has to be filled and attached before its height is read, since every control below
    // is placed relative to top.
    const int top = MainMenu->Height();
    SetClientHeight(ClientH + top);

    auto* fileLabel = Make<TLabel>(this, this, Margin, top + Margin + 5, 60, 18);
    fileLabel->SetCaption("Form file:");
    FileEdit = Make<TEdit>(this, this, 70, top + Margin, 430, 26);
    BrowseButton = MakeButton(this, this, 506, top + Margin, 80, "Browse...");
    OpenButton = MakeButton(this, this, 592, top + Margin, 70, "&Open");
    SaveButton = MakeButton(this, this, 668, top + Margin, 70, "&Save");
    NewButton = MakeButton(this, this, 744, top + Margin, 70, "&New");
    // Browsing only fills in the field; the form stays as it is until Open or Save is pressed.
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
    // Saves to the path in the field, which may have been typed over since the form was opened.
    // The menu's Save goes by FFileName instead. After a save from here the two agree again,
    // because Opened sets both.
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
        // Forgetting the last line makes the next event start a fresh entry with its own count,
        // even if it repeats the one logged before the clearing.
        FLastLine.clear();
    };
    const int logTop = designTop + DesignHeight + 34;
    // Taken from top, designTop is 116 and logTop 510, so the log is 690 - 510 - 30 = 150 high.
    // The property grid starts at 178 and is 690 - 116 - 92 = 482 high, so both end at 660, just
    // above the status line at 666.
    const int bottom = top + ClientH;
    EventLog = Make<TListBox>(this, this, Margin, logTop, DesignWidth, bottom - logTop - 30);
    Status = Make<TLabel>(this, this, Margin, bottom - 24, ClientW - 2 * Margin, 18);

    ComponentList = Make<TComboBox>(this, this, GridLeft, designTop, GridWidth - 158, 24);
    ComponentList->SetStyle(csDropDownList);
    ComponentList->OnSelect = [this](TObject*) {
        const std::string entry = ComponentList->Text();
        // The name is what stands before the first colon; an entry without one is taken whole. The
        // form is compared by name separately because FindComponent looks among the components it
        // owns, not at the form itself.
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
        // Zeroing the key marks it as handled, so Enter goes no further than this field.
        key = 0;
        if (!Grid->Find(FindEdit->Text()))
            SetStatus("No property of " + (FSelected ? FSelected->Name() : std::string("nothing")) + " begins with \"" +
                      FindEdit->Text() + "\".");
    };
    Grid = Make<TPropertyGrid>(this, this, GridLeft, designTop + 62, GridWidth, bottom - designTop - 92);
    Grid->OnBindEvent = [this](TComponent* component, const TPropInfo&) { BindEvents(component); };
    Grid->OnChanged = [this](TComponent* component, const std::string& property, const std::string& value) {
        // A name must stay unique on the form, so it is the one property not passed on to the rest
        // of the selection. The list is refilled after each change because a new name alters its
        // entries.
        if (property != "Name")
            ShareWithSelection(component, property);
        ListComponents();
        Changed(component->Name() + "." + property + " set to " + (value.empty() ? "nothing" : value) + ".");
    };

    // The dots must exist before the first Install, which detaches them from the old form and,
    // through Populate, hangs them on the new one. The gallery form owns them, so one object
    // serves every design form in turn.
    FDots = new TGridDots(this);
    FDots->Step = SnapStep;
    OnClose = [this](TObject*, TCloseAction& action) {
        // The answer false covers both a cancelled question and a cancelled Save As dialog; caNone
        // then keeps the window open.
        if (!AskToKeepChanges())
            action = caNone;
    };
    Install(MakeDesignForm());
    // The untouched form's own text is the starting point, so a new form counts as unmodified
    // until its text differs. It can be taken only after Install has set FDesignForm.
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
    // The components are destroyed here and not left to the base class: their handlers capture
    // this and use members such as FHistory and FLastLine, which are already gone by the time the
    // base destructor runs.
    DestroyComponents();
}

// ---- The menu bar ----------------------------------------------------------------------------------

TMenuItem* TGalleryForm::AddItem(TMenuItem* menu, const std::string& caption, TShortCut shortCut,
                                 std::function<void()> action) {
    auto* item = new TMenuItem(this);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    // Without an action OnClick stays unset, as for the top-level menus and the "-" separators.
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
    // The items are made once, without text, and ShowRecent later fills or hides them. Each one
    // captures its position and not a file name, so it opens whatever stands at that place in
    // FRecent when it is clicked.
    for (int i = 0; i < RecentCount; ++i)
        RecentItems[i] = AddItem(FileMenu, "", 0, [this, i] {
            if (i >= int(FRecent.size()))
                return;
            const std::string fileName = FRecent[i]; // the list changes as the file opens
            try {
                OpenFile(fileName);
            } catch (const EFormFileError& e) {
                // An error that carries a line number is about the file's contents, so that file
                // stays on the list and can be opened again once corrected. Either way the error
                // goes on to the caller.
                if (e.Line() == 0)
                    RememberRecent(fileName, false); // gone or unreadable: no use offering it again
                throw;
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
        // Buttons are 96 wide at steps of 100, which leaves gaps of 4: the first three start at 4,
        // 104 and 204.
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
    // The result is not yet the design form. The caller must hand it to Install or delete it, as
    // OpenFile does when reading fails. It measures 640 - 28 = 612 by 360 - 28 = 332, so it fits
    // inside the box with a border of it showing.
    auto* form = new TForm(this);
    form->SetName("Form1");
    form->SetParent(DesignBox);
    form->SetBounds(4, 4, DesignWidth - 28, DesignHeight - 28);
    return form;
}

// Puts a design form in place of the one before, which goes with its components.
void TGalleryForm::Install(TForm* form) {
    // Whatever refers to the old form is released before that form is deleted: the watch, the
    // drag, the handles, the band, the markers, the selection and the grid's component. Keep any
    // new reference to the form or its components in this group, above the delete.
    ++FQuiet;
    FWatch.reset();
    FDrag = {};
    for (TGrabHandle* handle : FHandles)
        delete handle;
    FHandles.clear();
    FBand.reset();
    // The dots outlive the form, so they are taken off it and not deleted with it.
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
    // Runs both for a form just installed and for one whose components were replaced, so
    // everything here must bear being done again; the band, for one, is made only when there is
    // none.
    BindEvents(form);
    int markerLeft = 4;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* c = form->Components(i);
        BindEvents(c);
        // Menu items are left without a marker although they are no controls, as they are reached
        // through their menu. Markers stand in a row at 4, 88, 172 and so on, 26 above the form's
        // bottom edge.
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
            // The scratch form has no owner and is destroyed at the end of this block, so a
            // failure here comes before anything on the real form is touched.
            TForm aside(nullptr);
            ReadComponents(tree, &aside, "", resolver);
        }
    } catch (...) {
        --FQuiet;
        throw;
    }
    // Grid, drag, selection and marks let go of the components before these are deleted. The form
    // object itself survives, so the watch and the band made for it remain in use, unlike in
    // Install.
    Grid->ShowProperties(nullptr);
    FDrag = {};
    FSelection = {FDesignForm};
    FSelected = nullptr;
    ShowMarks();
    for (auto& [marker, component] : FMarkers)
        delete marker;
    FMarkers.clear();
    // Each deletion takes the component out of the form's list, and may take others along, so the
    // count is read afresh every time round.
    while (FDesignForm->ComponentCount() > 0)
        delete FDesignForm->Components(FDesignForm->ComponentCount() - 1);
    // What the tree leaves out of the form's own properties is their default.
    if (const TComponentClass* cls = ComponentClassOf(FDesignForm))
        for (const TPropInfo& p : cls->Properties)
            if (p.Default)
                p.Set(FDesignForm, *p.Default);
    ReadComponents(tree, FDesignForm, "", resolver);
    Populate();
    // Populate has selected the form; the first name found replaces that and the later ones are
    // added to it. Names the tree no longer holds are passed over, and if none is found the form
    // stays selected.
    bool first = true;
    for (const std::string& name : selected)
        if (TComponent* c = FDesignForm->FindComponent(name)) {
            Select(c, !first);
            first = false;
        }
    --FQuiet;
}

// The selection is carried over by name because the components themselves are deleted and made
// anew; the names are collected before Rebuild starts.
void TGalleryForm::Restore(const std::string& text) { Rebuild(ParseFormText(text, ""), SelectedNames()); }

void TGalleryForm::Changed(const std::string& status) {
    // Recording comes first because UpdateCaption compares the history's current text with the
    // saved one; the other way round the star would lag one change behind.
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
    // A value still being typed in the grid is applied first, so that it counts as a change and is
    // not lost without a question.
    Grid->ApplyPending();
    if (!Modified())
        return true;
    const std::string name = FFileName.empty() ? std::string("The new form") : "The form " + BaseName(FFileName);
    switch (CurrentDialogs().AskSaveChanges(ProgramName, name + " has changes that are not saved. Save them?")) {
    // Save returns false when the user backs out of the file dialog, so the caller stops just as
    // it does on Cancel.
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
    // The question has to be settled before this point, since Install deletes the old form.
    // Resetting the history afterwards keeps Undo from leading back into that form.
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
    // The file is read into a form of its own while the present one stays in place; on an error
    // only the new one is deleted. FQuiet is raised because handlers bound during reading could
    // otherwise log what the reader sets.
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
    // Opened takes the saved text from FDesignForm, so the new form must be installed by then.
    Install(form);
    Opened(fileName);
    SetStatus("Opened " + fileName);
    return true;
}

void TGalleryForm::SaveFile(const std::string& fileName) {
    Grid->ApplyPending();
    WriteComponentFile(fileName, FDesignForm);
    // Reached only when the file was written. If writing throws, the file name and the saved text
    // keep their old values and the form still counts as changed.
    Opened(fileName);
    SetStatus("Saved " + fileName);
}

void TGalleryForm::Opened(const std::string& fileName) {
    FFileName = fileName;
    FileEdit->SetText(fileName);
    FSavedText = SaveComponentText(FDesignForm);
    // After a save the history already stands at this text, so the Undo steps survive saving. When
    // an opened form brings a different text, the history starts again from it.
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
    // The keys run from File1 to File4, and empty ones are skipped, so a gap in the file leaves no
    // gap in the list.
    for (int i = 1; i <= RecentCount; ++i)
        if (std::string name = ini.ReadString(RecentSection, "File" + std::to_string(i), ""); !name.empty())
            FRecent.push_back(name);
    ShowRecent();
}

// The name must not be a reference into FRecent itself, because erasing shifts the elements under
// it; the menu handler passes a copy for this reason. With A, B, C, D on the list, opening C gives
// C, A, B, D, and opening E gives E, A, B, C.
void TGalleryForm::RememberRecent(const std::string& fileName, bool keep) {
    std::erase(FRecent, fileName);
    if (keep)
        FRecent.insert(FRecent.begin(), fileName);
    if (FRecent.size() > RecentCount)
        FRecent.resize(RecentCount);
    try {
        TIniFile ini(RecentFile());
        // All four keys are written, the unused ones as empty, so that a name dropped from the
        // list does not linger in the file.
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
        // The position becomes the access key, as in "&2 forms/main.dfm", and is one more than the
        // index the item's handler looks up.
        RecentItems[i]->SetCaption(shown ? "&" + std::to_string(i + 1) + " " + FRecent[i] : "");
    }
    MainMenu->Rebuild();
}

// ---- The event log -----------------------------------------------------------------------------------

void TGalleryForm::BindEvents(TComponent* component) {
    const TComponentClass* cls = ComponentClassOf(component);
    if (!cls)
        return;
    // The handler's name is read now and stored in the closure, so binding has to be repeated when
    // the name changes; the grid's OnBindEvent does that. A component whose class is not
    // registered is left unbound.
    for (const TPropInfo& p : cls->Properties)
        if (p.Kind == TPropKind::Event)
            p.Bind(component, LogHandler(p.Name, component->HandlerName(p.Name)));
}

// Serves as the resolver when forms are read as well as for BindEvents, so a handler named in a
// form file becomes a log entry such as "Button1.OnClick: Button1Click". The component's name is
// looked up when the event fires, so a renamed one is logged under its new name.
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

// The comparison uses FLastLine and not the text in the list, since that carries the count after
// the first repeat. Three equal events in a row show the plain line, then "(2 times)", then "(3
// times)", each replacing the one before.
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
