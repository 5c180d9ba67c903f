#include "platform/forms/Dialogs.h"

#include <QMessageBox>
#include <utility>

#include "platform/forms/ControlWidgets.h"

namespace {

class MessageBoxes : public DialogService {
public:
    void ShowError(const std::string& title, const std::string& text) override {
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(text),
                        QMessageBox::Ok);
        // It belongs to the window the user works in: the box stands above it, and above the stay-on-top
        // main window, which would otherwise take every click the box withholds from it.
        // (In this order: a message box's modality sets its window flags afresh.)
        box.setWindowModality(Qt::ApplicationModal);
        SetWindowOwner(&box, ModalOwner(), box.windowFlags());
        box.exec();
    }
    void ModalLoopStarted(TForm*) override {}
};

DialogService* Installed = nullptr;

} // namespace

DialogService& CurrentDialogs() {
    static MessageBoxes real;
    return Installed ? *Installed : real;
}

DialogService* InstallDialogs(DialogService* service) {
    return std::exchange(Installed, service);
}
