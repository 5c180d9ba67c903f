#pragma once
// The property grid: one row for each published property of a component, in its class's order,
// below a row for its name. Numbers, strings, sets and handler names are typed (Enter or leaving the
// field applies them); booleans, enumerations, references and named numbers are chosen from a list or
// typed (a name in any case, or the start of just one); colours are chosen, typed or picked in the
// colour dialog; a font's row opens the font dialog; a set opens into one True/False row for each of
// its elements; pictures are loaded from a file or cleared. A change goes to the component through
// its writer at once. A property whose value differs from its declared default shows its name in bold.

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Registry.h"
#include "platform/forms/StdCtrls.h"

class TPropertyGrid : public TScrollBox {
public:
    explicit TPropertyGrid(TComponent* owner);
    ~TPropertyGrid() override;

    // Shows the component's properties; nullptr shows none. The fields of the one shown before are
    // applied first.
    void ShowProperties(TComponent* component);
    TComponent* ShownComponent() const { return FComponent; }
    // Shows the values as they are now.
    void Refresh();
    // Applies a field the user has typed in and not yet applied.
    void ApplyPending();

    // The row of a property (or "Name"; an element of a set as "Font.Style.fsBold"), for tests and
    // scripts: its editor, its name's label and its button (the dialog's, or a picture's Clear), each
    // nullptr when not shown.
    TWinControl* Editor(const std::string& property) const;
    TLabel* NameLabel(const std::string& property) const;
    TButton* Button(const std::string& property) const;
    // Brings the field of the property named text into view and gives it the focus; without one of
    // that name, the first whose name begins with text (case aside). False when none begins so.
    bool Find(const std::string& text);
    // Types text into a property's field and applies it, as the user does.
    void Enter(const std::string& property, const std::string& text);

    // Binds a handler to an event property after its handler name changed.
    std::function<void(TComponent* component, const TPropInfo& event)> OnBindEvent;
    // A property (or the name) of the shown component changed, to the value shown.
    std::function<void(TComponent* component, const std::string& property, const std::string& value)> OnChanged;
    // A change from the grid is being applied: what the component raises meanwhile is the grid's doing.
    bool Applying() const { return FApplying; }

    static constexpr int RowHeight = 22;
    static constexpr int NameWidth = 128;

private:
    struct Row {
        const TPropInfo* Info = nullptr; // nullptr: the component's name
        int Element = -1;                // a set's element shown on a row of its own
        TLabel* Label = nullptr;
        TWinControl* Editor = nullptr;
        TButton* Button = nullptr;
        std::string Shown; // the text the field showed when last refreshed
    };

    void AddRow(const TPropInfo* info, int element, int top);
    TWinControl* MakeEditor(Row& row, int top, int width);
    TButton* MakeButton(int left, int top, int width, const std::string& caption, std::size_t index,
                        void (TPropertyGrid::*action)(Row&));
    static std::string RowName(const Row& row);
    const Row* FindRow(const std::string& property) const;
    std::string ValueText(const Row& row) const;
    static std::string FieldText(const Row& row);
    // The value the row's text stands for, as the property reads it; raises an Exception for a text it
    // cannot take.
    TPropValue ValueOf(const Row& row, const std::string& text) const;
    void Apply(Row& row, const std::string& text);
    void LoadPicture(Row& row);
    void ClearPicture(Row& row);
    void PickColor(Row& row);
    void PickFont(Row& row);
    void Clear();

    TComponent* FComponent = nullptr;
    const TComponentClass* FClass = nullptr;
    std::vector<Row> FRows;
    bool FApplying = false;
};
