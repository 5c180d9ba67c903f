/*
 * Routes the program's questions to the user through one replaceable service: the free functions
 * and the dialog classes ask CurrentDialogs, which gives the installed service or else the real
 * desktop dialogs. The base class declines what a service does not override, except the file
 * dialogs, which it shows itself. Values are passed by reference and change only when the user
 * accepts.
 */
#include "platform/forms/Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <cmath>
#include <utility>

#include "platform/forms/ControlWidgets.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontMapping.h"

TSaveChoice DialogService::AskSaveChanges(const std::string&, const std::string&) { return TSaveChoice::Cancel; }
bool DialogService::ChooseColor(TColor&) { return false; }
bool DialogService::ChooseFont(TFont&) { return false; }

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
    TSaveChoice AskSaveChanges(const std::string& title, const std::string& text) override {
        QMessageBox box(QMessageBox::Question, QString::fromStdString(title), QString::fromStdString(text),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Enter saves; Escape, or closing the box, cancels and so loses nothing.
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        box.setWindowModality(Qt::ApplicationModal);
        SetWindowOwner(&box, ModalOwner(), box.windowFlags());
        switch (box.exec()) {
        case QMessageBox::Save: return TSaveChoice::Save;
        case QMessageBox::Discard: return TSaveChoice::Discard;
        default: return TSaveChoice::Cancel;
        }
    }
    bool ChooseColor(TColor& color) override {
        const TColor rgb = ColorToRGB(color);
        // The lowest byte is red and the third is blue: 0xFF8000 gives red 0, green 128, blue 255.
        // The bytes are taken from ColorToRGB's result, not from color itself.
        const QColor chosen = QColorDialog::getColor(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF),
                                                     ModalOwner());
        // A cancelled dialog returns an invalid colour.
        if (!chosen.isValid())
            return false;
        color = RGB(chosen.red(), chosen.green(), chosen.blue());
        return true;
    }
    bool ChooseFont(TFont& font) override {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), ModalOwner());
        if (!ok)
            return false;
        font.SetName(chosen.family().toStdString());
        // pixelSize is -1 for a font sized in points. A pixel size goes in negated, 16 as -16; a
        // point size is rounded to a whole number, 10.5 to 11.
        if (chosen.pixelSize() > 0)
            font.SetHeight(-chosen.pixelSize());
        else
            font.SetSize(static_cast<int>(std::lround(chosen.pointSizeF())));
        // Built up from nothing, so that a style the user switched off does not survive from the
        // old font.
        TFontStyles style = 0;
        if (chosen.bold())
            style |= fsBold;
        if (chosen.italic())
            style |= fsItalic;
        if (chosen.underline())
            style |= fsUnderline;
        if (chosen.strikeOut())
            style |= fsStrikeOut;
        font.SetStyle(style);
        return true;
    }
};

// Not owned: whoever installs a service keeps it alive until another, or nullptr, takes its place.
DialogService* Installed = nullptr;

} // namespace

// The reference is best fetched anew for each question, since one held on to would not follow a
// later InstallDialogs.
DialogService& CurrentDialogs() {
    static MessageBoxes real;
    return Installed ? *Installed : real;
}

// Handing the returned pointer back in later restores the former state, so that replacements can
// be nested.
DialogService* InstallDialogs(DialogService* service) {
    return std::exchange(Installed, service);
}

// fileName is both the place where the dialog starts and the result. filter goes to Qt unchanged,
// so several kinds are separated by two semicolons.
bool DialogService::ChooseFileName(bool save, const std::string& title, const std::string& filter,
                                   std::string& fileName) {
    const QString caption = QString::fromStdString(title), start = QString::fromStdString(fileName),
                  kinds = QString::fromStdString(filter);
    const QString chosen = save ? QFileDialog::getSaveFileName(nullptr, caption, start, kinds)
                                : QFileDialog::getOpenFileName(nullptr, caption, start, kinds);
    // An empty name means the user cancelled; fileName then keeps its value.
    if (chosen.isEmpty())
        return false;
    fileName = chosen.toStdString();
    return true;
}

bool OpenFileDialog(const std::string& title, const std::string& filter, std::string& fileName) {
    return CurrentDialogs().ChooseFileName(false, title, filter, fileName);
}

bool SaveFileDialog(const std::string& title, const std::string& filter, std::string& fileName) {
    return CurrentDialogs().ChooseFileName(true, title, filter, fileName);
}

// The constructor and destructor stand here because the header only declares TFont, and unique_ptr
// needs the whole type to delete it.
TFontDialog::TFontDialog() : FFont(std::make_unique<TFont>()) {}
TFontDialog::~TFontDialog() = default;
// The font is edited in place, so a pointer from Font stays valid and shows the new choice.
bool TFontDialog::Execute() { return CurrentDialogs().ChooseFont(*FFont); }
