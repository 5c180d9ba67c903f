// The control gallery: every component of the palette to place on a form, set up in the
// property grid, try out, and keep in a form file. A file named on the command line is opened at start.

#include "gallery/Gallery.h"
#include "gallery/Palette.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Exception.h"

int main(int argc, char** argv) {
    if (!PrepareDisplay())
        return 1;
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->SetTitle("Dovrane control gallery");
        RegisterPalette();
        Application->CreateForm(GalleryForm);
        if (argc > 1) {
            const std::string fileName = argv[1];
            TApplication::Dispatch([&] { GalleryForm->OpenFile(fileName); });
        }
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
