/*
 * Builds a modal dialog that edits a live pop-up menu. Each button hands the list's current line
 * to a public command, which changes the menu at once, sets FChanged and fills the list again
 * through ShowItems. There is nothing to cancel on closing, so the caller asks Changed and not the
 * modal result.
 */
#include "gallery/MenuEditor.h"

#include <vector>

#include "gallery/Transfer.h"
#include "platform/forms/TypInfo.h"
#include "platform/runtime/Exception.h"

namespace {
constexpr int ListWidth = 220, ButtonLeft = 236, ButtonWidth = 116;
} // namespace

TMenuEditor::TMenuEditor(TComponent* owner, TPopupMenu* menu) : TForm(owner), FMenu(menu) {
    SetCaption("Items of " + menu->Name());
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(ButtonLeft + ButtonWidth + 8);
    SetClientHeight(272);
    ItemList = new TListBox(this);
    ItemList->SetParent(this);
    ItemList->SetBounds(8, 8, ListWidth, 256);
    CaptionEdit = new TEdit(this);
    CaptionEdit->SetParent(this);
    CaptionEdit->SetBounds(ButtonLeft, 8, ButtonWidth, 24);
    int top = 40;
    // Stacks the buttons 32 apart from 40 down. The click handler keeps its own copy of action, as
    // this lambda is gone by the time of a click, and reads the chosen line only then.
    auto button = [&](const std::string& caption, auto action) {
        auto* b = new TButton(this);
        b->SetParent(this);
        b->SetBounds(ButtonLeft, top, ButtonWidth, 26);
        b->SetCaption(caption);
        b->OnClick = [this, action](TObject*) { action(ItemList->ItemIndex()); };
        top += 32;
        return b;
    };
    AddButton = button("&Add", [this](int) { AddItem(CaptionEdit->Text()); });
    RenameButton = button("&Rename", [this](int i) { RenameItem(i, CaptionEdit->Text()); });
    UpButton = button("Move &Up", [this](int i) { MoveItem(i, -1); });
    DownButton = button("Move Do&wn", [this](int i) { MoveItem(i, 1); });
    DeleteButton = button("&Delete", [this](int i) { DeleteItem(i); });
    DefaultButton = button("De&fault", [this](int i) { ToggleDefault(i); });
    CloseButton = button("Close", [this](int) { SetModalResult(mrOk); });
    // The seventh button would stand at 40 + 6 * 32 = 232; at 238 its bottom, 264, is level with
    // the list's.
    CloseButton->SetTop(272 - 34);
    CloseButton->SetCancel(true);
    AddButton->SetDefault(true); // Enter in the caption's field adds it
    ShowItems(-1);
}

// Guards the commands against a list with no line chosen, where the index is -1.
TMenuItem* TMenuEditor::Item(int index) const {
    if (index < 0 || index >= FMenu->Count())
        throw Exception("Choose an item in the list first");
    return FMenu->Items(index);
}

void TMenuEditor::ShowItems(int selected) {
    std::vector<std::string> lines;
    for (int i = 0; i < FMenu->Count(); ++i) {
        const TMenuItem* item = FMenu->Items(i);
        lines.push_back(item->Caption() + (item->Default() ? "  (default)" : ""));
    }
    ItemList->Items()->Assign(lines);
    ItemList->SetItemIndex(selected);
}

void TMenuEditor::AddItem(const std::string& caption) {
    if (caption.empty())
        throw Exception("Type the new item's caption first");
    TComponent* root = FMenu->Owner();
    auto* item = new TMenuItem(root);
    item->SetName(FreshName("TMenuItem", [root](const std::string& name) { return FindOwnedComponent(root, name); }));
    item->SetCaption(caption);
    FMenu->Add(item);
    FChanged = true;
    CaptionEdit->SetText("");
    ShowItems(FMenu->Count() - 1);
}

void TMenuEditor::RenameItem(int index, const std::string& caption) {
    Item(index)->SetCaption(caption);
    FChanged = true;
    ShowItems(index);
}

void TMenuEditor::MoveItem(int index, int delta) {
    // Called only for its check of the index.
    Item(index);
    // Kept within the menu: moving the last of 4 items down gives 4, cut to 3, which equals index
    // and changes nothing.
    const int to = std::max(0, std::min(FMenu->Count() - 1, index + delta));
    if (to == index)
        return;
    std::vector<TMenuItem*> items;
    for (int i = 0; i < FMenu->Count(); ++i)
        items.push_back(FMenu->Items(i));
    TMenuItem* moved = items[index];
    // Erasing first makes to the final place: moving B down in A, B, C gives A, C, then A, C, B.
    items.erase(items.begin() + index);
    items.insert(items.begin() + to, moved);
    for (TMenuItem* item : items) // the menu keeps its items in the order they are added
        FMenu->Add(item);
    FChanged = true;
    ShowItems(to);
}

void TMenuEditor::DeleteItem(int index) {
    delete Item(index); // it leaves the menu
    FChanged = true;
    ShowItems(std::min(index, FMenu->Count() - 1));
}

void TMenuEditor::ToggleDefault(int index) {
    TMenuItem* chosen = Item(index);
    // Read before the loop clears it, or a second press could not turn the default off.
    const bool make = !chosen->Default();
    for (int i = 0; i < FMenu->Count(); ++i)
        FMenu->Items(i)->SetDefault(false); // one default at most
    chosen->SetDefault(make);
    FChanged = true;
    ShowItems(index);
}
