#pragma once
// Message boxes and modal loops go through a service, so that tests can record and answer them.

#include <string>

class TForm;

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void ShowError(const std::string& title, const std::string& text) = 0;
    // Called when a modal form's loop starts.
    virtual void ModalLoopStarted(TForm* form) = 0;
};

DialogService& CurrentDialogs();
// nullptr puts the real message boxes back.
DialogService* InstallDialogs(DialogService* service); // returns the one installed before

// The file dialogs: true and the file chosen, or false when the user cancelled. filter names the kinds
// of file offered, as "Form files (*.dfm)".
bool OpenFileDialog(const std::string& title, const std::string& filter, std::string& fileName);
bool SaveFileDialog(const std::string& title, const std::string& filter, std::string& fileName);
