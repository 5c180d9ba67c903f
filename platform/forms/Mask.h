#pragma once
// TMaskEdit: a one-line edit field whose text may follow an edit mask (see EditMask.h).
//
// Text (Caption) is the text as reported: literals included when the mask saves them, empty positions
// as blanks; EditText is what the field shows, empty positions as the mask's blank char. Without a mask
// the field is a plain line edit and both are its text.
//
// Writing the text from the program raises OnChange only when the text as laid into the mask differs
// from the current one; every change the user makes raises it. With a mask the field remembers its
// text when it gets the focus and whenever the program writes it: Esc after the user has changed it
// puts that text back (the key goes no further), and leaving it changed with a required position empty
// beeps, reports "Invalid input value.  Use escape key to abandon changes" and takes the focus back.

#include <memory>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/EditMask.h"

class MaskEditWidget;

class TMaskEdit : public TWinControl {
public:
    explicit TMaskEdit(TComponent* owner);
    ~TMaskEdit() override;

    const std::string& EditMask() const { return FEditMask; }
    // Keeps the current text, laid into the new mask.
    void SetEditMask(const std::string& mask);
    bool IsMasked() const { return FMask.IsMasked(); }

    // 0 for no limit. Applies to unmasked typing; a mask sets its own length.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int maxLength);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);

    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    std::string EditText() const;

    // Set by every change of the user, cleared when the program writes the text or Esc restores it.
    bool Modified() const { return FModified; }
    void SetModified(bool modified) { FModified = modified; }

    // Raises the invalid-input error unless every required position is filled.
    void ValidateEdit();

    TNotifyEvent OnChange;

protected:
    virtual void Change();

private:
    friend class MaskEditWidget;

    MaskEditWidget* Edit() const;
    // Shows the engine's text and puts the cursor at pos.
    void ShowMasked(int cursor);
    // After a user edit: records it and raises OnChange when the text changed.
    void UserEdited(const std::string& before);
    // Esc: puts back the remembered text; false when there is nothing to undo.
    bool Restore();
    void Remember();
    void CheckOnExit();

    std::string FEditMask;
    TEditMask FMask;
    int FMaxLength = 0;
    bool FReadOnly = false;
    TBorderStyle FBorderStyle = bsSingle;
    bool FModified = false;
    // The text to restore, and whether the user has changed the field since it was taken.
    std::string FRestoreText;
    bool FEdited = false;
};
