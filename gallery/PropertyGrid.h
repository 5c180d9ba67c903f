#pragma once
// The property grid: one row for each published property of a component, in its class's order,
// below a row for its name. Numbers, strings, sets and handler names are typed (Enter or leaving the
// field applies them), booleans, enumerations and references are chosen from a list, colours chosen
// or typed, pictures loaded from a file. A change goes to the component through its writer at once.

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

    // The row of a property (or "Name"), for tests and scripts: its editor, nullptr when not shown.
    TWinControl* Editor(const std::string& property) const;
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
        TLabel* Label = nullptr;
        TWinControl* Editor = nullptr;
        TButton* Button = nullptr;
        std::string Shown; // the text the field showed when last refreshed
    };

    void AddRow(const TPropInfo* info, int top);
    TWinControl* MakeEditor(Row& row, int top, int width);
    std::string ValueText(const Row& row) const;
    static std::string FieldText(const Row& row);
    void Apply(Row& row, const std::string& text);
    void LoadPicture(Row& row);
    void Clear();

    TComponent* FComponent = nullptr;
    const TComponentClass* FClass = nullptr;
    std::vector<Row> FRows;
    bool FApplying = false;
};
