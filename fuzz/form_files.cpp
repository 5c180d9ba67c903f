// Form files of any text, with every registered class: a text the reader takes loads into a form, and
// what that form saves opens again and saves the same text (a round trip, not only no crash). A
// refused text must be refused as a form-file error with a line, and leave the form empty.
//
// Runs with the offscreen platform; the whole platform and the controls are compiled in.

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Scratch.h"
#include "gallery/Palette.h"
#include "platform/forms/FormFiles.h"
#include "platform/forms/Forms.h"

namespace {

// A design form as the gallery makes one.
struct DesignForm {
    DesignForm() {
        Form.SetName("Form1");
        Form.AfterConstruction();
    }
    TForm Form{nullptr};
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    RegisterPalette();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    DesignForm first;
    try {
        LoadComponentText(text, &first.Form, "fuzz.dfm");
    } catch (const EFormFileError& e) {
        FUZZ_CHECK(first.Form.ComponentCount() == 0);
        FUZZ_CHECK(!(first.Form.ComponentState() & csLoading));
        return 0;
    }
    const std::string saved = SaveComponentText(&first.Form);
    DesignForm second;
    try {
        LoadComponentText(saved, &second.Form, "saved.dfm");
    } catch (const EFormFileError& e) {
        std::fprintf(stderr, "the saved form does not open: %s\n%s", e.what(), saved.c_str());
        std::abort();
    }
    const std::string again = SaveComponentText(&second.Form);
    if (again != saved) {
        std::fprintf(stderr, "saved\n%s\nthen\n%s", saved.c_str(), again.c_str());
        std::abort();
    }
    return 0;
}
