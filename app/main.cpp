// Varnel: how much of today's working time is left.

#include "app/AppIcon.h"
#include "app/Main.h"
#include "app/Options.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Icon.h"
#include "platform/runtime/Exception.h"

int main(int argc, char** argv) {
    if (!PrepareDisplay())
        return 1;
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->SetTitle("Varnel");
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
