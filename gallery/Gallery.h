#pragma once
// The control gallery: the palette's pages as tabs, a design form on which a click places the class
// chosen on the palette, a property grid for the selected component, a log of the events the
// components raise, and form files to open and save. The components on the design form work as they
// would in a program: a click on a button both selects it and clicks it.

#include <map>
#include <memory>
#include <string>

#include "gallery/PropertyGrid.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Designer.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TSelectionMark;

class TGalleryForm : public TForm {
public:
    explicit TGalleryForm(TComponent* owner);
    ~TGalleryForm() override;

    // The form being designed, and the component selected on it (the form itself when nothing else is).
    TForm* DesignForm() const { return FDesignForm; }
    TComponent* Selected() const { return FSelected; }
    void Select(TComponent* component);

    // The class the next click on the design form places; empty for none (the pointer).
    const std::string& Chosen() const { return FChosen; }
    void Choose(const std::string& className);
    // Places a component of the class with its top left corner at (x, y) of the design form, names it
    // and selects it.
    TComponent* Place(const std::string& className, int x, int y);
    // Deletes the selected component (never the form); references to it are cleared first.
    void DeleteSelected();

    // Form files. Opening replaces the design form only when the whole file is read; a file that
    // cannot be read leaves the form as it was and raises the error, with its line.
    void OpenFile(const std::string& fileName);
    void SaveFile(const std::string& fileName);
    void NewForm();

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
    TEdit* FindEdit;
    TPropertyGrid* Grid;
    TListBox* EventLog;
    TButton* ClearLogButton;
    TLabel* Status;

private:
    void BuildPalette();
    TForm* MakeDesignForm();
    void Install(TForm* form);
    void DesignMouseDown(TControl* target, TMouseButton button, int x, int y, bool& handled);
    // The component of the design form a control under the pointer belongs to, or nullptr.
    TComponent* ComponentAt(TControl* target) const;
    std::string UniqueName(const std::string& className) const;
    // Every event of the component goes to the log, under its handler's name where it has one.
    void BindEvents(TComponent* component);
    TEventHandler LogHandler(const std::string& event, const std::string& handler);
    void Log(const std::string& line);
    void ShowMarks();
    void AddMarker(TComponent* component, int x, int y);
    void ListComponents();
    void SetStatus(const std::string& text);

    TForm* FDesignForm = nullptr;
    std::unique_ptr<TDesignWatch> FWatch;
    TComponent* FSelected = nullptr;
    std::string FChosen;
    std::map<TControl*, TComponent*> FMarkers; // the stand-ins of components that show nothing
    TSelectionMark* FMarks[4] = {};
    std::string FLastLine;
    int FRepeats = 0;
};

extern TGalleryForm* GalleryForm;
