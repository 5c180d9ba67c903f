#include "platform/forms/Dialogs.h"

#include <QMessageBox>
#include <utility>

namespace {

class MessageBoxes : public DialogService {
public:
    void ShowError(const std::string& title, const std::string& text) override {
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(text),
                        QMessageBox::Ok);
        // The main window stays on top; its error box must not hide behind it.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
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
