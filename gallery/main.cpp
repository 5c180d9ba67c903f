// The control gallery: every component of the palette to place on a form, set up in the
// property grid, try out, and keep in a form file. A file named on the command line is opened at start.
//
//     dovrane-gallery [--package PACKAGE]... [FORM FILE]
//
// Control packages in the plugins folder beside the program, and those named, add their controls.

#include "gallery/Gallery.h"
#include "gallery/Packages.h"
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
        const std::vector<std::string> files = LoadGalleryPackages({argv + 1, argv + argc});
        Application->CreateForm(GalleryForm);
        if (!files.empty())
            TApplication::Dispatch([&] { GalleryForm->OpenFile(files[0]); });
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
