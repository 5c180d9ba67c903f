// A small program on the Dovrane control library: its window is read from a form file at run time
// (Mixer.dfm beside the program, made in the control gallery), the handlers the file names are bound
// by name, and the window reacts to its fader, spin bar, spin button and classic button.
//
//     form-window [FORM FILE]     shows the window
//     form-window --check         loads the window, works each control once, and exits: 0 when the
//                                 window reacted as it should

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "controls/Classic.h"
#include "controls/Gfader.h"
#include "controls/Gspin.h"
#include "controls/Gxhbar.h"
#include "controls/Label3d.h"
#include "controls/Register.h"
#include "platform/forms/FormFiles.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Paths.h"

// The window's behaviour: the components the form file makes, found by their names, and the handlers
// it names. The window itself is a plain TForm, so the gallery opens and saves the same file.
class TMixer {
public:
    // Reads the form file into the form and binds its handlers; raises an Exception when the file
    // cannot be read or names a handler this class does not have.
    TMixer(TForm* form, const std::string& fileName);

    TGFader* Volume;
    TGXHBar* Balance;
    TGSpin* Channel;
    TClassic* Reset;
    TLabel3D* Readout;

    void VolumeChange(TObject* sender);
    void BalanceChange(TObject* sender);
    void ChannelChange(TObject* sender);
    void ResetClick(TObject* sender);

private:
    TEventHandler Resolve(TComponent* component, const std::string& event, const std::string& handler);
    template <class T> T* Find(const std::string& name);
    void ShowSettings();

    TForm* Form;
};

TMixer::TMixer(TForm* form, const std::string& fileName) : Form(form) {
    ReadComponentFile(fileName, form, [this](TComponent* c, const std::string& e, const std::string& h) {
        return Resolve(c, e, h);
    });
    Volume = Find<TGFader>("Volume");
    Balance = Find<TGXHBar>("Balance");
    Channel = Find<TGSpin>("Channel");
    Reset = Find<TClassic>("Reset");
    Readout = Find<TLabel3D>("Readout");
    ShowSettings();
}

// Every name the form file may give a handler; a name it does not know refuses the file.
TEventHandler TMixer::Resolve(TComponent*, const std::string& event, const std::string& handler) {
    static const std::map<std::string, void (TMixer::*)(TObject*)> handlers = {
        {"VolumeChange", &TMixer::VolumeChange},
        {"BalanceChange", &TMixer::BalanceChange},
        {"ChannelChange", &TMixer::ChannelChange},
        {"ResetClick", &TMixer::ResetClick},
    };
    const auto found = handlers.find(handler);
    if (found == handlers.end())
        throw Exception("The program has no handler " + handler + " for " + event);
    return [this, method = found->second](TObject* sender) { (this->*method)(sender); };
}

template <class T> T* TMixer::Find(const std::string& name) {
    T* component = dynamic_cast<T*>(Form->FindComponent(name));
    if (!component)
        throw Exception("The form file has no " + name);
    return component;
}

void TMixer::VolumeChange(TObject*) { ShowSettings(); }
void TMixer::BalanceChange(TObject*) { ShowSettings(); }
void TMixer::ChannelChange(TObject*) { ShowSettings(); }

void TMixer::ResetClick(TObject*) {
    Volume->SetValue(Volume->MidValue());
    Balance->SetValue(0);
    Channel->SetValue(1);
}

void TMixer::ShowSettings() {
    Readout->SetCaption("Volume " + std::to_string(Volume->Value()) + "   Balance " +
                        std::to_string(Balance->Value()) + "   Channel " + std::to_string(Channel->Value()));
}

namespace {

// Works each control as the user would change it and compares what the window shows.
bool Check(TMixer& mixer) {
    struct Step {
        const char* What;
        std::function<void()> Do;
        const char* Shows;
    };
    const Step steps[] = {
        {"loaded", [] {}, "Volume 70   Balance 0   Channel 1"},
        {"fader", [&] { mixer.Volume->SetValue(85); }, "Volume 85   Balance 0   Channel 1"},
        {"spin bar", [&] { mixer.Balance->SetValue(-4); }, "Volume 85   Balance -4   Channel 1"},
        {"spin button", [&] { mixer.Channel->SetValue(99); }, "Volume 85   Balance -4   Channel 16"},
        {"classic button", [&] { mixer.Reset->OnClick(mixer.Reset); }, "Volume 50   Balance 0   Channel 1"},
    };
    bool passed = true;
    for (const Step& step : steps) {
        step.Do();
        Application->ProcessMessages(); // paints what changed
        const std::string shown = mixer.Readout->Caption();
        if (shown != step.Shows) {
            std::fprintf(stderr, "form-window: after the %s the window shows \"%s\", not \"%s\"\n", step.What,
                         shown.c_str(), step.Shows);
            passed = false;
        }
    }
    std::printf("form-window: check %s\n", passed ? "passed" : "FAILED");
    return passed;
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc > 1 && std::string(argv[1]) == "--check";
    if (!PrepareDisplay())
        return 1;
    TApplication application(argc, argv);
    // The classes a form file may name: the form and the controls.
    Forms::Register();
    RegisterControls();
    const std::string fileName = argc > 1 && !check ? argv[1] : ExecutableDirectory() + "Mixer.dfm";
    TForm* mixerForm = nullptr;
    try {
        Application->Initialize();
        Application->SetTitle("Mixer");
        Application->CreateForm(mixerForm);
        TMixer mixer(mixerForm, fileName);
        mixerForm->Show();
        if (check)
            return Check(mixer) ? 0 : 1;
        Application->Run();
    } catch (const std::exception& e) {
        if (check) {
            std::fprintf(stderr, "form-window: %s\n", e.what());
            return 1;
        }
        Application->ShowException(e);
        return 1;
    }
    return 0;
}
