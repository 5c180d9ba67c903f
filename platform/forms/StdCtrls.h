#pragma once
// Standard controls: push buttons and labels.

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"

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
