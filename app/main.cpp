// Varnel: how much of today's working time is left.

#include "app/Main.h"
#include "app/AppIcon.h"
#include "app/Options.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Instance.h"
#include "platform/graphics/Icon.h"
#include "platform/runtime/Exception.h"

int main(int argc, char** argv) {
    if (!PrepareDisplay())
        return 1;
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->SetTitle("Varnel");
        Application->SetDesktopFileName(DOVRANE_APP_ID); // from the build: the desktop entry's name
        // One copy per settings file: a second start brings the running window forward and ends.
        TSingleInstance instance(nullptr, SettingsFileName());
        if (!instance.First())
            return 0;
        instance.OnActivate = [](TObject*) {
            if (MainForm)
                MainForm->ShowBtnClick(MainForm);
        };
        TIcon icon;
        LoadAppIcon(icon);
        Application->SetIcon(icon);
        Application->CreateForm(MainForm);
        Application->CreateForm(OptionsForm);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
