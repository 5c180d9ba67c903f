#include "app/Options.h"

TOptionsForm* OptionsForm = nullptr;

TOptionsForm::TOptionsForm(TComponent* owner) : TForm(owner) {
    SetCaption("Options");
    SetBorderStyle(bsToolWindow);
    SetClientWidth(320);
    SetClientHeight(176);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-13);
}
