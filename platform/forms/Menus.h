#pragma once
// Pop-up menus and their items.

#include <string>
#include <vector>

#include "platform/forms/Classes.h"

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption) { FCaption = caption; }
    // The default item is drawn bold.
    bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }

    TNotifyEvent OnClick;
    virtual void Click();

private:
    std::string FCaption;
    bool FDefault = false;
    bool FEnabled = true;
    bool FVisible = true;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);

    // Items belong to their owner; the menu lists them in order.
    void Add(TMenuItem* item) { FItems.push_back(item); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const { return FItems.at(index); }

    // Opens the menu at a screen position and returns once it has closed; a chosen item is clicked.
    void Popup(int x, int y);

private:
    std::vector<TMenuItem*> FItems;
};
