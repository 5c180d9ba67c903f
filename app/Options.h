#pragma once
// The options dialog: whether the pay panel shows, the pay rate and the quit date. It works on the
// settings file directly: every showing reads the three keys, "OK - Esc" writes them.

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

class TOptionsForm : public TForm {
public:
    explicit TOptionsForm(TComponent* owner);

    TButton* CloseButton;
    TGroupBox* GroupBox1;
    TCheckBox* UsePayCheckBox;
    TMaskEdit* PayPerHourEdit;
    TLabel* Label1;
    TDateTimePicker* VarnelDatePicker;
    TLabel* Label12;

    void FormShow(TObject* sender);
    void CloseButtonClick(TObject* sender);

private:
    void BuildDesign();
};

extern TOptionsForm* OptionsForm;
