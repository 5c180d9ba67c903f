#pragma once
// Standard controls: push buttons, labels, group and check boxes, edit fields, list and combo boxes.

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Mask.h"

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);

    void SetCaption(const std::string& caption) override;
    // Enter presses the default button; Esc the first cancel button.
    bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    // A click sets the modal result of the form it is on.
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result) { FModalResult = result; }

    void Click() override;

private:
    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
};

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);
    void SetCaption(const std::string& caption) override;
    // The control the label stands for: assistive technology names it by the label's caption, and
    // the caption's accelerator gives it the focus. Forgotten when the control goes.
    TWinControl* FocusControl() const;
    void SetFocusControl(TWinControl* control);
};

// A frame with a caption around a group of controls.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    void SetCaption(const std::string& caption) override;
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);
    void SetCaption(const std::string& caption) override;
    bool Checked() const;
    // Setting the state from the program raises no OnClick.
    void SetChecked(bool checked);
};

// A one-line edit field: a masked edit without a mask.
class TEdit : public TMaskEdit {
public:
    using TMaskEdit::TMaskEdit;
};

// The lines a list or combo box shows; a change shows at once and raises no event.
class TStrings {
public:
    virtual ~TStrings() = default;
    virtual int Count() const = 0;
    virtual std::string Strings(int index) const = 0;
    virtual void Insert(int index, const std::string& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // Adds a line at the end and gives its index.
    int Add(const std::string& text);
    // The index of the first line equal to text, -1 when there is none.
    int IndexOf(const std::string& text) const;
    // Puts the lines in place of all there were.
    void Assign(const std::vector<std::string>& lines);
};

class QListWidget;
class QComboBox;

// A list of lines of which the user selects one. OnClick: the user selected a line (by the mouse or
// the keys); OnDblClick: the user double-clicked a line.
class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;

    TStrings* Items() const { return FItems.get(); }
    // The selected line, -1 for none. Setting it shows the line and raises no event.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The first line in view.
    int TopIndex() const;

private:
    QListWidget* List() const;
    std::unique_ptr<TStrings> FItems;
    bool FSetting = false; // the program is changing the list: no event
    friend class ListBoxStrings;
};

enum class TComboBoxStyle { csDropDown, csDropDownList };
using enum TComboBoxStyle;

// An edit field with a drop-down list (csDropDown), or a drop-down list alone (csDropDownList).
// OnSelect: the user chose a line from the list (OnChange instead when OnSelect is unassigned);
// OnChange: the user changed the text. Values set by the program raise neither.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    TStrings* Items() const { return FItems.get(); }
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle style);
    // The line shown, -1 when the text is none of the list's.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The text in the field: the chosen line's, or what was typed.
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;

private:
    QComboBox* Combo() const;
    std::unique_ptr<TStrings> FItems;
    TComboBoxStyle FStyle = csDropDown;
    bool FSetting = false;
    friend class ComboBoxStrings;
};
