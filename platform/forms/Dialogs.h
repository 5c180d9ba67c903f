#pragma once
// Message boxes and modal loops go through a service, so that tests can record and answer them.

#include <memory>
#include <string>

#include "platform/graphics/Color.h"

class TFont;
class TForm;

// The answers to the question whether unsaved changes are kept.
enum class TSaveChoice { Save, Discard, Cancel };

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void ShowError(const std::string& title, const std::string& text) = 0;
    // Called when a modal form's loop starts.
    virtual void ModalLoopStarted(TForm* form) = 0;
    // The question before changes would be lost: save them, throw them away, or do nothing. A service
    // that does not ask does nothing.
    virtual TSaveChoice AskSaveChanges(const std::string& title, const std::string& text);
    // The desktop's colour and font dialogs, starting from the value given; false when cancelled, as
    // a service that shows none has it.
    virtual bool ChooseColor(TColor& color);
    virtual bool ChooseFont(TFont& font);
    // The file dialogs (see OpenFileDialog); this one shows the desktop's.
    virtual bool ChooseFileName(bool save, const std::string& title, const std::string& filter, std::string& fileName);
};

DialogService& CurrentDialogs();
// nullptr puts the real message boxes back.
DialogService* InstallDialogs(DialogService* service); // returns the one installed before

// The file dialogs: true and the file chosen, or false when the user cancelled. filter names the kinds
// of file offered, as "Form files (*.dfm)".
bool OpenFileDialog(const std::string& title, const std::string& filter, std::string& fileName);
bool SaveFileDialog(const std::string& title, const std::string& filter, std::string& fileName);

// The colour dialog: Execute shows it with Color chosen and leaves the colour picked there.
class TColorDialog {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    bool Execute() { return CurrentDialogs().ChooseColor(FColor); }

private:
    TColor FColor = clBlack;
};

// The font dialog: Execute shows it with Font and leaves the face, size, style and colour picked there.
class TFontDialog {
public:
    TFontDialog();
    ~TFontDialog();
    TFont* Font() const { return FFont.get(); }
    bool Execute();

private:
    std::unique_ptr<TFont> FFont;
};
