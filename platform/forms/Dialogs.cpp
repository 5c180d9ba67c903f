#include "platform/forms/Dialogs.h"

#include <QFileDialog>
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

namespace {
bool FileDialog(bool save, const std::string& title, const std::string& filter, std::string& fileName) {
    const QString caption = QString::fromStdString(title), start = QString::fromStdString(fileName),
                  kinds = QString::fromStdString(filter);
    const QString chosen = save ? QFileDialog::getSaveFileName(nullptr, caption, start, kinds)
                                : QFileDialog::getOpenFileName(nullptr, caption, start, kinds);
    if (chosen.isEmpty())
        return false;
    fileName = chosen.toStdString();
    return true;
}
} // namespace

bool OpenFileDialog(const std::string& title, const std::string& filter, std::string& fileName) {
    return FileDialog(false, title, filter, fileName);
}

bool SaveFileDialog(const std::string& title, const std::string& filter, std::string& fileName) {
    return FileDialog(true, title, filter, fileName);
}
