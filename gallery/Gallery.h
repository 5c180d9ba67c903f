#pragma once
// The control gallery: a menu bar, the palette's pages as tabs, a design form on which a click places
// the class chosen on the palette, a property grid for the selected component, a log of the events
// the components raise, and form files to open and save.
//
// On the design form the mouse and the keys edit: a click selects (Shift+click adds or takes away),
// a drag moves the selection, the eight handles around a control resize it, a drag on the bare form
// draws a rubber band that selects what it touches, the arrow keys move the selection by a pixel and
// Shift+arrows resize it, Tab goes from component to component. With "Try the controls" on, the
// components work as they would in a program instead: a click on a button both selects it and clicks
// it, and the log shows what the user's own actions raise. Every change is a step of Undo and Redo.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gallery/Arrange.h"
#include "gallery/History.h"
#include "gallery/PropertyGrid.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Designer.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/RubberBand.h"
#include "platform/forms/StdCtrls.h"

struct TFormObject;
class TGrabHandle;
class TGridDots;

class TGalleryForm : public TForm {
public:
    explicit TGalleryForm(TComponent* owner);
    ~TGalleryForm() override;

    // The form being designed, the component selected on it (the form itself when nothing else is),
    // and all that is selected, the selected component first.
    TForm* DesignForm() const { return FDesignForm; }
    TComponent* Selected() const { return FSelected; }
    const std::vector<TComponent*>& Selection() const { return FSelection; }
    // Selects the component alone; with add, adds it to the selection (or takes it away when it is
    // in it already).
    void Select(TComponent* component, bool add = false);

    // The class the next click on the design form places; empty for none (the pointer).
    const std::string& Chosen() const { return FChosen; }
    void Choose(const std::string& className);
    // Places a component of the class with its top left corner at (x, y) of the design form, names it
    // and selects it.
    TComponent* Place(const std::string& className, int x, int y);
    // Deletes the selected components (never the form); references to them are cleared first.
    void DeleteSelected();

    // The editing commands on the selection, each one step of Undo.
    void CutSelection();
    void CopySelection();
    void Paste();
    void Undo();
    void Redo();
    void SelectAll();
    void AlignSelection(TAlignment alignment);
    void BringSelectionToFront();
    void SendSelectionToBack();
    // Opens the menu editor on the selected pop-up menu; its changes are one step of Undo.
    void EditMenuItems();
    // Moves (or with resize, sizes) the selected controls by (dx, dy).
    void Nudge(int dx, int dy, bool resize);

    // The grid that moving and resizing snap to; 1 for none.
    int GridStep() const { return FSnap ? SnapStep : 1; }
    void SetSnap(bool snap);
    static constexpr int SnapStep = 8;
    // With the controls tried, the mouse and keys reach the components instead of editing them.
    bool Trying() const { return FTrying; }
    void SetTrying(bool trying);

    // Form files. The file the form was opened from or saved to, empty for a new form; whether the
    // form differs from that file (or, new, from an empty form).
    const std::string& FileName() const { return FFileName; }
    bool Modified() const;
    // New and Open first ask whether unsaved changes are kept (false: the user cancelled, nothing
    // happened). Opening replaces the design form only when the whole file is read; a file that cannot
    // be read leaves the form as it was and raises the error, with its line.
    bool NewForm();
    bool OpenFile(const std::string& fileName);
    void SaveFile(const std::string& fileName);
    // Saves to the form's file, asking for a name when it has none; false when the user cancelled.
    bool Save();
    bool SaveAs();
    // The files opened or saved last, the latest first (at most four), as the user's configuration
    // folder keeps them.
    const std::vector<std::string>& RecentFiles() const { return FRecent; }
    static constexpr int RecentCount = 4;

    TMainMenu* MainMenu;
    TMenuItem* FileMenu;
    TMenuItem* EditMenu;
    TMenuItem* ComponentMenu;
    TMenuItem* HelpMenu;
    TMenuItem* RecentItems[RecentCount];
    TMenuItem* SnapItem;
    TMenuItem* TryItem;
    TPageControl* Palette;
    TEdit* FileEdit;
    TButton* BrowseButton;
    TButton* OpenButton;
    TButton* SaveButton;
    TButton* NewButton;
    TButton* PointerButton;
    TScrollBox* DesignBox;
    TComboBox* ComponentList;
    TButton* DeleteButton;
    TButton* MenuItemsButton;
    TEdit* FindEdit;
    TPropertyGrid* Grid;
    TListBox* EventLog;
    TButton* ClearLogButton;
    TLabel* Status;

    // The handle a selected control shows, for tests and scripts; nullptr when it shows none.
    TControl* Handle(TComponent* component, THandle handle) const;
    // The rubber band a drag on the bare form draws.
    const TRubberBand* Band() const { return FBand.get(); }

private:
    void BuildMenu();
    TMenuItem* AddItem(TMenuItem* menu, const std::string& caption, TShortCut shortCut,
                       std::function<void()> action);
    void BuildPalette();
    TForm* MakeDesignForm();
    void Install(TForm* form);
    // Shows what the design form holds: markers for components that show nothing, their events bound.
    void Populate();
    // Puts the components of the tree in place of the design form's (the form stays the same object),
    // selecting those named. A tree from elsewhere (trial) is read aside first: one that cannot be read
    // changes nothing. The form's own trees are read at once.
    void Rebuild(const TFormObject& tree, const std::vector<std::string>& selected, bool trial = false);
    void Restore(const std::string& text);
    void StepHistory(bool back);
    // Brings the selection to the front of the form's components, or sends it to the back.
    void Restack(bool front);
    // A change made: a step of Undo, the title's mark, and a line in the status bar.
    void Changed(const std::string& status);
    void UpdateCaption();
    bool AskToKeepChanges();
    void Opened(const std::string& fileName);
    void LoadRecent();
    // Puts the file first in the list of forms opened last, or with keep false takes it out.
    void RememberRecent(const std::string& fileName, bool keep = true);
    void ShowRecent();

    // The rest of the selection takes the property's value where it has a property of that name and kind.
    void ShareWithSelection(TComponent* from, const std::string& property);
    void DesignMouseDown(TControl* target, TMouseButton button, TShiftState shift, int x, int y, bool& handled);
    void DesignMouseMove(int x, int y);
    void DesignMouseUp(int x, int y);
    void DesignKeyDown(unsigned short& key, TShiftState shift);
    // While trying: moves the focus to the next (or previous) control of the design form's Tab order;
    // false when it has none.
    bool TabAmongControls(bool back);
    // The component of the design form a control under the pointer belongs to, or nullptr.
    TComponent* ComponentAt(TControl* target) const;
    std::vector<TControl*> SelectedControls() const;
    std::vector<std::string> SelectedNames() const;
    std::string UniqueName(const std::string& className) const;
    // Every event of the component goes to the log, under its handler's name where it has one.
    void BindEvents(TComponent* component);
    TEventHandler LogHandler(const std::string& event, const std::string& handler);
    void Log(const std::string& line);
    void ShowMarks();
    void ShowBand(const TRect& band);
    void ShowGrid();
    void AddMarker(TComponent* component, int x, int y);
    void ListComponents();
    void SetStatus(const std::string& text);

    TForm* FDesignForm = nullptr;
    std::unique_ptr<TDesignWatch> FWatch;
    TComponent* FSelected = nullptr;
    std::vector<TComponent*> FSelection;
    std::string FChosen;
    std::map<TControl*, TComponent*> FMarkers; // the stand-ins of components that show nothing
    std::vector<TGrabHandle*> FHandles;
    std::unique_ptr<TRubberBand> FBand; // on the design form
    TGridDots* FDots = nullptr; // the snapping grid, shown behind the components
    std::string FLastLine;
    int FRepeats = 0;
    int FQuiet = 0; // the designer itself is changing components: their events are not the user's

    // A drag under way on the design form.
    enum class TDrag { None, Move, Resize, Band };
    struct Drag {
        TDrag Kind = TDrag::None;
        TPoint Start;
        std::vector<std::pair<TControl*, TRect>> Rects; // where the dragged controls started
        THandle Handle = THandle::TopLeft;
        TComponent* Pressed = nullptr; // a component of the selection pressed: alone selected by a click
        bool Shift = false;
        bool Moved = false;
    } FDrag;

    TFormHistory FHistory;
    std::string FSavedText; // the form's text as last saved or opened
    std::string FFileName;
    std::vector<std::string> FRecent;
    bool FSnap = false;
    bool FTrying = false;
};

extern TGalleryForm* GalleryForm;
