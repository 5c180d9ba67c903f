// A program built outside the tree against the installed package alone (through pkg-config): it
// creates each control, loads a form file, saves it and reads it again, and runs its message loop until a timer
// closes the window. Exits 0 when everything came back as it went in.

#include <cstdio>
#include <string>

#include "controls/Classic.h"
#include "controls/Gfader.h"
#include "controls/Gspin.h"
#include "controls/Gxhbar.h"
#include "controls/Label3d.h"
#include "controls/Register.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormFiles.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Registry.h"

namespace {

int failures = 0;

void Expect(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "outside: %s\n", what.c_str());
        ++failures;
    }
}

const char* const formText = R"(object Panel: TForm
  Caption = 'Outside'
  ClientHeight = 120
  ClientWidth = 300
  object Fader: TGFader
    Left = 8
    Top = 8
    Width = 200
    Height = 44
    Value = 30
  end
  object Button: TClassic
    Left = 8
    Top = 60
    Width = 80
    Height = 28
    Caption = 'Go'
    OnClick = ButtonClick
  end
end
)";

} // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    Forms::Register();
    RegisterControls();
    Expect(PaletteClasses("Custom components").size() == 5, "the five controls are not on their page");

    TForm* form = nullptr;
    Application->CreateForm(form);

    // Each control made by the program.
    auto* label = new TLabel3D(form);
    label->SetParent(form);
    label->SetCaption("Made here");
    auto* classic = new TClassic(form);
    classic->SetParent(form);
    auto* fader = new TGFader(form);
    fader->SetParent(form);
    fader->SetValue(1000);
    Expect(fader->Value() == fader->Max(), "the fader did not clamp its value");
    auto* bar = new TGXHBar(form);
    bar->SetParent(form);
    int changes = 0;
    bar->OnChange = [&](TObject*) { ++changes; };
    bar->SetValue(40);
    Expect(changes == 1 && bar->Value() == 40, "the spin bar did not change once");
    auto* spin = new TGSpin(form);
    spin->SetParent(form);
    spin->SetMax(3);
    spin->SetValue(9);
    Expect(spin->Value() == 3, "the spin button did not clamp its value");

    // A form file into a second window, a handler bound by name.
    TForm* panel = nullptr;
    Application->CreateForm(panel);
    int clicks = 0;
    LoadComponentText(formText, panel, "panel.dfm", [&](TComponent*, const std::string&, const std::string& name) {
        Expect(name == "ButtonClick", "unexpected handler " + name);
        return TEventHandler([&](TObject*) { ++clicks; });
    });
    auto* loaded = dynamic_cast<TGFader*>(panel->FindComponent("Fader"));
    auto* button = dynamic_cast<TClassic*>(panel->FindComponent("Button"));
    Expect(loaded && loaded->Value() == 30, "the form file's fader is missing or has the wrong value");
    Expect(button && button->OnClick, "the form file's button has no handler");
    if (button && button->OnClick)
        button->OnClick(button);
    Expect(clicks == 1, "the bound handler did not run");
    // Saved and read again into a third window, it saves the same.
    const std::string saved = SaveComponentText(panel);
    TForm* again = nullptr;
    Application->CreateForm(again);
    LoadComponentText(saved, again, "saved.dfm");
    Expect(saved.find("OnClick = ButtonClick") != std::string::npos, "the handler's name was not saved");
    Expect(SaveComponentText(again) == saved, "the form read again saves differently");

    // The message loop, until a timer closes the main window.
    form->Show();
    panel->Show();
    TTimer timer(form);
    timer.SetInterval(1);
    timer.OnTimer = [&](TObject*) { form->Close(); };
    Application->Run();

    std::printf("outside: %s\n", failures ? "FAILED" : "passed");
    return failures ? 1 : 0;
}
