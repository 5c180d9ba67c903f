#pragma once
// The options dialog: pay panel, pay rate and quit date.

#include "platform/forms/Forms.h"

class TOptionsForm : public TForm {
public:
    explicit TOptionsForm(TComponent* owner);
};

extern TOptionsForm* OptionsForm;
