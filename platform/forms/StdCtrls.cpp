/*
 * Puts Qt widgets behind the control classes. A constructor creates the widget and hands it to
 * SetWidget; later methods cast Widget() back to that same type, so the two must be changed
 * together. Captions go to the TControl base and to the widget, while clicks travel from Qt's
 * signal through TApplication::Dispatch to the virtual Click.
 */
#include "platform/forms/StdCtrls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
// "&" marks an accelerator in a caption, as it does for Qt.
QString CaptionText(const std::string& caption) { return QString::fromStdString(caption); }
} // namespace

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    auto* button = new QPushButton();
    // Otherwise Qt makes a push button in a dialog an auto-default one, which takes Enter when
    // focused.
    button->setAutoDefault(false);
    SetWidget(button);
    SetTabStop(true);
    QObject::connect(button, &QPushButton::clicked, [this] { TApplication::Dispatch([this] { Click(); }); });
}

void TButton::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    static_cast<QPushButton*>(Widget())->setText(CaptionText(caption));
}

// The nearest enclosing form gets the result before the inherited Click runs; mrNone leaves the
// form untouched.
void TButton::Click() {
    if (FModalResult != mrNone)
        for (TWinControl* p = Parent(); p; p = p->Parent())
            if (auto* form = dynamic_cast<TForm*>(p)) {
                form->SetModalResult(FModalResult);
                break;
            }
    TWinControl::Click();
}

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    auto* label = new QLabel();
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Left to guess, QLabel would render a caption that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    SetWidget(label);
}

void TLabel::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    auto* label = static_cast<QLabel*>(Widget());
    label->setText(CaptionText(caption));
    // Labels size themselves to their text: where the desktop's font sets a caption wider than the
    // label was laid out for, the label grows rather than cut it.
    const int needed = label->sizeHint().width();
    // The label only widens here: a later, shorter caption keeps the width.
    if (needed > Width())
        SetWidth(needed);
}

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) { SetWidget(new QGroupBox()); }

void TGroupBox::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    static_cast<QGroupBox*>(Widget())->setTitle(CaptionText(caption));
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    auto* box = new QCheckBox();
    SetWidget(box);
    SetTabStop(true);
    // Qt emits clicked after the state has changed, so Click sees the new Checked(). Unlike
    // toggled, it is not emitted by setChecked.
    QObject::connect(box, &QCheckBox::clicked, [this] { TApplication::Dispatch([this] { Click(); }); });
}

void TCheckBox::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    static_cast<QCheckBox*>(Widget())->setText(CaptionText(caption));
}

bool TCheckBox::Checked() const { return static_cast<QCheckBox*>(Widget())->isChecked(); }

void TCheckBox::SetChecked(bool checked) { static_cast<QCheckBox*>(Widget())->setChecked(checked); }
