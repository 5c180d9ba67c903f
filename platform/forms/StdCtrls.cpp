/*
 * Implements the standard controls as thin layers over Qt widgets: each constructor creates its
 * widget, hands it to SetWidget and routes the user's signals through TApplication::Dispatch to
 * Click, DblClick or an event. The widget holds the live state, such as the check mark, lines and
 * selection, so the getters read it back from there. List and combo boxes expose their lines
 * through a TStrings adapter. They share an FSetting flag with it, raised while the program makes
 * a change, so that the signals this causes raise no events.
 */
#include "platform/forms/StdCtrls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "platform/forms/Accessibility.h"
#include "platform/forms/ControlWidgets.h"
#include "platform/runtime/Exception.h"

namespace {
// "&" marks an accelerator in a caption, as it does for Qt.
QString CaptionText(const std::string& caption) { return QString::fromStdString(caption); }
} // namespace

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    auto* button = new QPushButton();
    // An auto-default button in a dialog would become the one Enter presses as soon as it gets the
    // focus.
    button->setAutoDefault(false);
    SetWidget(button);
    SetTabStop(true);
    QObject::connect(button, &QPushButton::clicked, [this] { TApplication::Dispatch([this] { Click(); }); });
}

void TButton::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    static_cast<QPushButton*>(Widget())->setText(CaptionText(caption));
}

// Sets the modal result on the nearest enclosing form only, and before the inherited Click runs,
// so code called from there already finds it in place. With mrNone the form is left alone.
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
    // Plain text keeps a caption with markup in it, such as "<b>", from being rendered as rich
    // text.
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
    // The label only ever grows here: 40 wide with a text needing 55, it becomes 55; a later text
    // needing 30 leaves it at 55.
    if (needed > Width())
        SetWidth(needed);
    // The change is reported for the control the label points at, not for the label itself, so the
    // buddy has to be read back first.
    AccessibleChanged(FocusControl(), acName);
}

// The buddy is a plain Qt widget; OfWidget leads back from it to the control, and the cast gives
// nullptr for one that is no TWinControl.
TWinControl* TLabel::FocusControl() const {
    return dynamic_cast<TWinControl*>(TControl::OfWidget(static_cast<QLabel*>(Widget())->buddy()));
}

// The label's widget keeps its buddy as a guarded pointer, which forgets a widget that goes.
void TLabel::SetFocusControl(TWinControl* control) {
    static_cast<QLabel*>(Widget())->setBuddy(control ? control->Widget() : nullptr);
    AccessibleChanged(control, acName);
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
    // Qt emits clicked after the mark has changed, so Click already sees the new Checked value.
    QObject::connect(box, &QCheckBox::clicked, [this] { TApplication::Dispatch([this] { Click(); }); });
}

void TCheckBox::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    static_cast<QCheckBox*>(Widget())->setText(CaptionText(caption));
}

bool TCheckBox::Checked() const { return static_cast<QCheckBox*>(Widget())->isChecked(); }

// Needs no guard against events: setChecked does not emit clicked, the one signal connected above.
void TCheckBox::SetChecked(bool checked) { static_cast<QCheckBox*>(Widget())->setChecked(checked); }

// ---- TStrings --------------------------------------------------------------------------------------

int TStrings::Add(const std::string& text) {
    // Inserting at Count() appends: with three lines the new one goes in at index 3, and the
    // return value is 4 - 1 = 3.
    Insert(Count(), text);
    return Count() - 1;
}

// Compares exactly, case included, and returns the first of several equal lines, or -1.
int TStrings::IndexOf(const std::string& text) const {
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) == text)
            return i;
    return -1;
}

void TStrings::Assign(const std::vector<std::string>& lines) {
    Clear();
    for (const std::string& line : lines)
        Add(line);
}

namespace {

// Runs a change of the program's with the control's events held back.
template <class F> void Quietly(bool& setting, F change) {
    const bool was = setting;
    setting = true;
    change();
    setting = was;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

} // namespace

// ---- TListBox --------------------------------------------------------------------------------------

class ListBoxStrings : public TStrings {
public:
    // Only stores the pointer: the list box creates this object before it has a widget, so nothing
    // may be read from the box here.
    explicit ListBoxStrings(TListBox* box) : FBox(box) {}
    int Count() const override { return FBox->List()->count(); }
    std::string Strings(int index) const override { return At(index)->text().toStdString(); }
    void Insert(int index, const std::string& text) override {
        // An index out of range is moved to the nearest end rather than refused: in a list of
        // three lines, -1 inserts at 0 and 9 at 3.
        Quietly(FBox->FSetting, [&] { FBox->List()->insertItem(std::clamp(index, 0, Count()), Q(text)); });
    }
    void Delete(int index) override {
        // Looked up before the flag is raised, so a bad index raises its exception with nothing
        // changed. Deleting an item takes it out of its QListWidget, and the current row may move
        // as a result.
        QListWidgetItem* item = At(index);
        Quietly(FBox->FSetting, [&] { delete item; });
    }
    void Clear() override {
        Quietly(FBox->FSetting, [&] { FBox->List()->clear(); });
    }

private:
    QListWidgetItem* At(int index) const {
        QListWidgetItem* item = index >= 0 ? FBox->List()->item(index) : nullptr;
        if (!item)
            throw Exception("List index out of bounds (" + std::to_string(index) + ")");
        return item;
    }
    TListBox* FBox;
};

// FItems needs List(), which works only once SetWidget has run; until then the adapter must not be
// used.
TListBox::TListBox(TComponent* owner) : TWinControl(owner), FItems(std::make_unique<ListBoxStrings>(this)) {
    auto* list = new StandardWidget<QListWidget>(this);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    SetWidget(list);
    SetTabStop(true);
    SetColor(clWindow);
    // Fires for the keyboard as well as the mouse, but not for a click on the row that is already
    // current. Row -1 means that nothing is current any more, which is no click.
    QObject::connect(list, &QListWidget::currentRowChanged, [this](int row) {
        if (!FSetting && row >= 0)
            TApplication::Dispatch([this] { Click(); });
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [this](QListWidgetItem*) {
        TApplication::Dispatch([this] { DblClick(); });
    });
}

// The cast must name the very widget type the constructor created, since Detach belongs to
// StandardWidget and not to QListWidget.
TListBox::~TListBox() { static_cast<StandardWidget<QListWidget>*>(Widget())->Detach(); }

QListWidget* TListBox::List() const { return static_cast<QListWidget*>(Widget()); }

int TListBox::ItemIndex() const { return List()->currentRow(); }

void TListBox::SetItemIndex(int index) {
    Quietly(FSetting, [&] {
        // An index outside the list clears the selection instead of raising an exception.
        List()->setCurrentRow(index >= 0 && index < List()->count() ? index : -1);
        if (QListWidgetItem* item = List()->currentItem())
            List()->scrollToItem(item);
    });
}

// Asks which row lies just inside the top left corner of the view; an empty list gives -1.
int TListBox::TopIndex() const { return List()->indexAt(QPoint(1, 1)).row(); }

// ---- TComboBox -------------------------------------------------------------------------------------

class ComboBoxStrings : public TStrings {
public:
    explicit ComboBoxStrings(TComboBox* box) : FBox(box) {}
    int Count() const override { return FBox->Combo()->count(); }
    std::string Strings(int index) const override {
        // Qt would return an empty string for a bad index, so the check is what turns it into an
        // exception.
        Check(index);
        return FBox->Combo()->itemText(index).toStdString();
    }
    void Insert(int index, const std::string& text) override {
        Quietly(FBox->FSetting, [&] { FBox->Combo()->insertItem(std::clamp(index, 0, Count()), Q(text)); });
    }
    void Delete(int index) override {
        Check(index);
        Quietly(FBox->FSetting, [&] { FBox->Combo()->removeItem(index); });
    }
    void Clear() override {
        Quietly(FBox->FSetting, [&] {
            // Read before clear(), which empties the edit field along with the list.
            const QString text = FBox->Combo()->currentText();
            FBox->Combo()->clear();
            // The field keeps what it shows, as an edit field would.
            if (FBox->Combo()->isEditable())
                FBox->Combo()->setEditText(text);
        });
    }

private:
    void Check(int index) const {
        if (index < 0 || index >= Count())
            throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    }
    TComboBox* FBox;
};

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), FItems(std::make_unique<ComboBoxStrings>(this)) {
    auto* combo = new StandardWidget<QComboBox>(this);
    // Without this, pressing Enter in the field would add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(16);
    SetWidget(combo);
    SetTabStop(true);
    // A new QComboBox is not editable, so this call makes the edit field and connects its signal.
    SetStyle(csDropDown);
    // Qt emits activated for a choice by the user, even of the line already current. OnSelect
    // takes precedence: OnChange runs for a choice only when no OnSelect is set.
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), [this](int) {
        if (FSetting)
            return;
        TApplication::Dispatch([this] {
            if (OnSelect)
                OnSelect(this);
            else if (OnChange)
                OnChange(this);
        });
    });
}

TComboBox::~TComboBox() { static_cast<StandardWidget<QComboBox>*>(Widget())->Detach(); }

QComboBox* TComboBox::Combo() const { return static_cast<QComboBox*>(Widget()); }

void TComboBox::SetStyle(TComboBoxStyle style) {
    FStyle = style;
    // Only csDropDown has an edit field. Between two styles without one the widget stays as it is
    // and just FStyle changes.
    if (Combo()->isEditable() == (style == csDropDown))
        return;
    Quietly(FSetting, [&] {
        const QString text = Combo()->currentText();
        Combo()->setEditable(style == csDropDown);
        if (QLineEdit* edit = Combo()->lineEdit()) {
            edit->setText(text);
            // Qt creates a new line edit each time the combo box turns editable and deletes it on
            // the way back, so the connection is made anew here and never doubles. textEdited
            // reports typing, not setText.
            QObject::connect(edit, &QLineEdit::textEdited, [this](const QString&) {
                if (!FSetting)
                    TApplication::Dispatch([this] {
                        if (OnChange)
                            OnChange(this);
                    });
            });
        }
    });
}

int TComboBox::ItemIndex() const {
    QComboBox* combo = Combo();
    const int index = combo->currentIndex();
    // A typed text that is no line of the list selects none.
    if (combo->isEditable() && index >= 0 && combo->itemText(index) != combo->currentText())
        return -1;
    return index;
}

void TComboBox::SetItemIndex(int index) {
    Quietly(FSetting, [&] {
        if (index < 0 || index >= Combo()->count()) {
            // Dropping the index comes first; the field is then emptied explicitly, so that no
            // text stays behind without a selected line.
            Combo()->setCurrentIndex(-1);
            if (Combo()->isEditable())
                Combo()->setEditText(QString());
        } else {
            Combo()->setCurrentIndex(index);
        }
    });
}

// Read from the widget, so it includes what the user has typed or chosen since the last
// SetCaption.
std::string TComboBox::Caption() const { return Combo()->currentText().toStdString(); }

void TComboBox::SetCaption(const std::string& caption) {
    Quietly(FSetting, [&] {
        // A text equal to a line, case included, selects that line, the first of duplicates. Any
        // other text goes into the edit field, if there is one; without it the selection stays as
        // it was.
        const int index = Combo()->findText(Q(caption));
        if (index >= 0)
            Combo()->setCurrentIndex(index);
        else if (Combo()->isEditable())
            Combo()->setEditText(Q(caption));
    });
    TControl::SetCaption(caption);
}
