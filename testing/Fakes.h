#pragma once
// Fakes for beeps, message boxes and the executable's directory, and the files a test keeps there. Each installs itself when constructed
// and puts back what was there when destroyed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Dialogs.h"
#include "platform/windows/Sound.h"

class QTemporaryDir;

class FakeSound : public SoundService {
public:
    FakeSound();
    ~FakeSound() override;
    void Beep(unsigned type) override;

    int Beeps() const { return static_cast<int>(FTypes.size()); }
    const std::vector<unsigned>& Types() const { return FTypes; }

private:
    std::vector<unsigned> FTypes;
    SoundService* FPrevious;
};

class FakeMessageBoxes : public DialogService {
public:
    struct Box {
        std::string Title;
        std::string Text;
    };

    FakeMessageBoxes();
    ~FakeMessageBoxes() override;
    void ShowError(const std::string& title, const std::string& text) override;
    void ModalLoopStarted(TForm* form) override;
    // Each question is recorded as a box too, and answered with SaveChoice.
    TSaveChoice AskSaveChanges(const std::string& title, const std::string& text) override;
    // The colour and font dialogs pick what these say; without them they are cancelled.
    bool ChooseColor(TColor& color) override;
    bool ChooseFont(TFont& font) override;
    // The file dialogs answer with FileAction (given whether it saves, and the name to change); without
    // it they are cancelled.
    bool ChooseFileName(bool save, const std::string& title, const std::string& filter, std::string& fileName) override;

    const std::vector<Box>& Boxes() const { return FBoxes; }
    int Count() const { return static_cast<int>(FBoxes.size()); }
    void Clear() { FBoxes.clear(); }

    // What a modal form's loop does when it starts. Without an action the form is cancelled at once,
    // so that no test ever waits on a window.
    std::function<void(TForm*)> ModalAction;
    int ModalLoops() const { return FModalLoops; }
    TSaveChoice SaveChoice = TSaveChoice::Cancel;
    int Questions() const { return FQuestions; }
    std::function<bool(TColor&)> ColorAction;
    std::function<bool(TFont&)> FontAction;
    std::function<bool(bool save, std::string& fileName)> FileAction;

private:
    std::vector<Box> FBoxes;
    int FModalLoops = 0;
    int FQuestions = 0;
    DialogService* FPrevious;
};

// A fresh temporary folder that the program takes for its executable's directory and for the user's
// configuration folder.
class TestDirectory {
public:
    TestDirectory();
    ~TestDirectory();
    // The folder, with its trailing separator.
    std::string Path() const;
    std::string File(const std::string& name) const { return Path() + name; }

private:
    std::unique_ptr<QTemporaryDir> FDir;
};

// A file's bytes, empty where it cannot be read; and a file made to hold exactly the bytes.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
