/*
 * Stands in for sounds, dialogs and the program's folders, recording what is asked and answering
 * from values or callbacks the test sets. A service fake remembers the service it replaced, so
 * nested fakes of one kind have to go in reverse order of construction.
 */
#include "testing/Fakes.h"

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "platform/forms/Forms.h"
#include "platform/runtime/Paths.h"

FakeSound::FakeSound() : FPrevious(InstallSound(this)) {}
FakeSound::~FakeSound() { InstallSound(FPrevious); }
void FakeSound::Beep(unsigned type) { FTypes.push_back(type); }

FakeMessageBoxes::FakeMessageBoxes() : FPrevious(InstallDialogs(this)) {}
FakeMessageBoxes::~FakeMessageBoxes() { InstallDialogs(FPrevious); }

void FakeMessageBoxes::ShowError(const std::string& title, const std::string& text) {
    FBoxes.push_back({title, text});
}

// The count rises before the action runs, so an action sees its own loop included.
void FakeMessageBoxes::ModalLoopStarted(TForm* form) {
    ++FModalLoops;
    if (ModalAction)
        ModalAction(form);
    else
        form->SetModalResult(mrCancel);
}

TSaveChoice FakeMessageBoxes::AskSaveChanges(const std::string& title, const std::string& text) {
    ++FQuestions;
    FBoxes.push_back({title, text});
    return SaveChoice;
}

bool FakeMessageBoxes::ChooseColor(TColor& color) { return ColorAction && ColorAction(color); }
bool FakeMessageBoxes::ChooseFont(TFont& font) { return FontAction && FontAction(font); }
// The box keeps the name offered, since it is recorded before the action can change it.
bool FakeMessageBoxes::ChooseFileName(bool save, const std::string& title, const std::string&, std::string& fileName) {
    FBoxes.push_back({title, fileName});
    return FileAction && FileAction(save, fileName);
}

TestDirectory::TestDirectory() : FDir(std::make_unique<QTemporaryDir>()) {
    OverrideExecutableDirectory(Path());
    OverrideUserConfigDirectory(Path());
}

// The overrides go first; the folder itself is deleted afterwards, with FDir.
TestDirectory::~TestDirectory() {
    OverrideUserConfigDirectory("");
    OverrideExecutableDirectory("");
}

std::string TestDirectory::Path() const { return FDir->path().toStdString() + "/"; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The temporary stream closes at the end of the statement, so a following ReadFile sees the bytes.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
