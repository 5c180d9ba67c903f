#pragma once
// The menu editor: the items of a pop-up menu on the design form, to add, rename, put in order,
// delete and make the default (drawn bold), so that a menu is made in the designer rather than in the
// form file. Items belong to the menu's owner, as the form file has them; a new one takes a fresh name.

#include <string>

#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"

class TMenuEditor : public TForm {
public:
    TMenuEditor(TComponent* owner, TPopupMenu* menu);

    // The commands of the buttons, on the line chosen in the list.
    void AddItem(const std::string& caption);
    void RenameItem(int index, const std::string& caption);
    // Moves an item by delta places (-1 up, 1 down), as far as the menu goes.
    void MoveItem(int index, int delta);
    void DeleteItem(int index);
    // Makes the item the default, or no longer the default when it was.
    void ToggleDefault(int index);
    // Whether the menu was changed.
    bool Changed() const { return FChanged; }

    TListBox* ItemList;
    TEdit* CaptionEdit;
    TButton* AddButton;
    TButton* RenameButton;
    TButton* UpButton;
    TButton* DownButton;
    TButton* DeleteButton;
    TButton* DefaultButton;
    TButton* CloseButton;

private:
    void ShowItems(int selected);
    TMenuItem* Item(int index) const;

    TPopupMenu* FMenu;
    bool FChanged = false;
};
