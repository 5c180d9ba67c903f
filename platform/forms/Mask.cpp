#include "platform/forms/Mask.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/forms/ControlWidgets.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Exception.h"
#include "platform/windows/Sound.h"

namespace {
const char* const InvalidInput = "Invalid input value.  Use escape key to abandon changes";

// Keys that only move the cursor or the selection, or copy: the line edit handles them itself.
bool IsNavigation(QKeyEvent* event) {
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,
        QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::SelectAll,
        QKeySequence::Copy,
    };
    for (QKeySequence::StandardKey key : keys)
        if (event->matches(key))
            return true;
    return false;
}
} // namespace

// The line edit under a TMaskEdit. With a mask every change of the text goes through the mask engine:
// keys, paste, cut and the context menu are handled here, never by the line edit's own editing.
class MaskEditWidget : public QLineEdit {
public:
    explicit MaskEditWidget(TMaskEdit* control) : FControl(control) {}

    // A read-only field shows a new text without laying it into the line edit until it is touched
    // (clicked, focused, asked for its text by an assistive tool): laying out a line edit's text, and
    // painting it through the line edit, which lays it out once more, is the dearest part of a
    // countdown tick, and a field in a hidden panel or window need not pay even the painting.
    void ShowText(const QString& text) {
        FPending = text;
        FHasPending = true;
        if (isReadOnly() && !hasFocus() && !QAccessible::isActive())
            update();
        else
            Flush();
    }
    QString Shown() const { return FHasPending ? FPending : text(); }
    void Flush() {
        if (FHasPending) {
            FHasPending = false;
            setText(FPending);
            if (isReadOnly())
                setCursorPosition(0);
        }
    }

    int SelectionStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
    int SelectionLength() const { return hasSelectedText() ? selectionLength() : 0; }

    // Runs an edit of the engine at the cursor and the selection; shows the result and reports it.
    template <class Edit> bool EditMasked(Edit edit) {
        std::string before = FControl->FMask.EditText();
        int cursor = SelectionStart();
        bool accepted = edit(cursor, SelectionLength());
        FControl->ShowMasked(cursor);
        FControl->UserEdited(before);
        return accepted;
    }

    void PasteMasked(QClipboard::Mode mode) {
        std::string text = QApplication::clipboard()->text(mode).toLatin1().toStdString();
        if (!EditMasked([&](int& cursor, int sel) { return FControl->FMask.TypeText(text, cursor, sel); }))
            MessageBeep(0);
    }

    void CutMasked() {
        if (!hasSelectedText())
            return;
        copy();
        EditMasked([&](int& cursor, int sel) { return FControl->FMask.Delete(cursor, sel); });
    }

protected:
    bool event(QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::FocusIn:
        case QEvent::ContextMenu:
        case QEvent::KeyPress:
        case QEvent::InputMethodQuery:
            Flush();
            break;
        default:
            break;
        }
        return QLineEdit::event(e);
    }

    void paintEvent(QPaintEvent* event) override {
        // Our painting knows the left-to-right line only.
        if (FHasPending && !hasFocus() && layoutDirection() == Qt::LeftToRight) {
            PaintShown();
            return;
        }
        Flush();
        QLineEdit::paintEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        unsigned short key = VirtualKeyOf(event->key());
        if (key) {
            TShiftState shift = ShiftStateOf(event->modifiers(), Qt::NoButton);
            TApplication::Dispatch([&] { ControlWidgetAccess::KeyDown(FControl, key, shift); });
            if (!key)
                return; // the handler took it
        }
        switch (event->key()) {
        case Qt::Key_Escape:
            if (FControl->IsMasked() && FControl->Restore())
                event->accept();
            else
                event->ignore(); // the form's cancel button
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->ignore();
            return; // the form's default button
        default:
            break;
        }
        if (!FControl->IsMasked() || isReadOnly() || IsNavigation(event)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        TEditMask& mask = FControl->FMask;
        if (event->matches(QKeySequence::Paste)) {
            PasteMasked(QClipboard::Clipboard);
        } else if (event->matches(QKeySequence::Cut)) {
            CutMasked();
        } else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
            // Esc is this field's undo.
        } else if (event->key() == Qt::Key_Backspace) {
            EditMasked([&](int& cursor, int sel) { return mask.Backspace(cursor, sel); });
        } else if (event->key() == Qt::Key_Delete) {
            EditMasked([&](int& cursor, int sel) { return mask.Delete(cursor, sel); });
        } else if (IsTyping(event)) {
            QString text = event->text();
            bool accepted = EditMasked([&](int& cursor, int sel) {
                for (QChar c : text) {
                    if (c.unicode() > 0x7E || !mask.TypeChar(static_cast<char>(c.unicode()), cursor, sel))
                        return false;
                    sel = 0;
                }
                return true;
            });
            if (!accepted)
                MessageBeep(0);
        } else {
            event->ignore();
            return;
        }
        event->accept();
    }

    void focusInEvent(QFocusEvent* event) override {
        // Coming back after a refused exit keeps the text from before the edit.
        if (!FControl->FEdited)
            FControl->Remember();
        QLineEdit::focusInEvent(event);
        TApplication::Dispatch([&] { ControlWidgetAccess::DoEnter(FControl); });
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // Another window or a pop-up menu taking the focus is no exit from the field.
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
            if (FControl->FEdited && !FControl->FMask.IsComplete())
                // After the focus has settled, so that the error box and the refocus do not run
                // inside Qt's focus change.
                QMetaObject::invokeMethod(
                    this, [this] { FControl->CheckOnExit(); }, Qt::QueuedConnection);
            else
                FControl->FEdited = false;
        }
        TApplication::Dispatch([&] { ControlWidgetAccess::DoExit(FControl); });
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // The X11 middle-button paste, through the mask.
        if (FControl->IsMasked() && event->button() == Qt::MiddleButton) {
            if (!isReadOnly() && QApplication::clipboard()->supportsSelection())
                PasteMasked(QClipboard::Selection);
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        if (!FControl->IsMasked()) {
            QLineEdit::contextMenuEvent(event);
            return;
        }
        bool editable = !isReadOnly();
        bool selected = hasSelectedText();
        QMenu menu(this);
        menu.addAction(tr("Cu&t"), [this] { CutMasked(); })->setEnabled(editable && selected);
        menu.addAction(tr("&Copy"), [this] { copy(); })->setEnabled(selected);
        menu.addAction(tr("&Paste"), [this] { PasteMasked(QClipboard::Clipboard); })
            ->setEnabled(editable && !QApplication::clipboard()->text().isEmpty());
        menu.addAction(tr("Delete"),
                       [this] {
                           EditMasked(
                               [this](int& cursor, int sel) { return FControl->FMask.Delete(cursor, sel); });
                       })
            ->setEnabled(editable && selected);
        menu.addSeparator();
        menu.addAction(tr("Select All"), [this] { selectAll(); })->setEnabled(!text().isEmpty());
        menu.exec(event->globalPos());
    }

private:
    // Paints the shown text as the line edit paints a text without focus or selection, its cursor at
    // the start: the panel, then the text from the left of the contents less the line edit's margins
    // (two pixels across), centred in a line's height.
    void PaintShown() {
        constexpr int horizontalMargin = 2;
        QPainter painter(this);
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
        const QRect contents =
            style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
        painter.setClipRect(contents);
        const QFontMetrics metrics = fontMetrics();
        const int top = contents.y() + (contents.height() - metrics.height() + 1) / 2;
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter.drawText(QPoint(contents.x() + horizontalMargin, top + metrics.ascent()), FPending);
    }

    static bool IsTyping(QKeyEvent* event) {
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        QString text = event->text();
        return !text.isEmpty() && text.at(0).isPrint();
    }

    TMaskEdit* FControl;
    QString FPending;
    bool FHasPending = false;
};

namespace {

// A reader that starts listening after a field was shown finds the field's text laid in: the texts
// held back are laid in then, not at the field's next change (which, for a day count, comes tomorrow).
class PendingTextsForReaders : public QAccessible::ActivationObserver {
public:
    static void Install() {
        static PendingTextsForReaders observer;
        static const bool installed = (QAccessible::installActivationObserver(&observer), true);
        (void)installed;
    }
    void accessibilityActiveChanged(bool active) override {
        if (!active)
            return;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* edit = dynamic_cast<MaskEditWidget*>(widget))
                edit->Flush();
    }
};

} // namespace

TMaskEdit::TMaskEdit(TComponent* owner) : TWinControl(owner) {
    auto* edit = new MaskEditWidget(this);
    PendingTextsForReaders::Install();
    SetWidget(edit);
    SetTabStop(true);
    SetColor(clWindow);
    // Unmasked typing; with a mask the widget reports its own edits.
    QObject::connect(edit, &QLineEdit::textEdited, [this] {
        if (IsMasked()) {
            ShowMasked(Edit()->cursorPosition()); // nothing edits a masked text behind the engine
            return;
        }
        FModified = true;
        FEdited = true;
        TApplication::Dispatch([this] { Change(); });
    });
}

TMaskEdit::~TMaskEdit() = default;

MaskEditWidget* TMaskEdit::Edit() const {
    return static_cast<MaskEditWidget*>(Widget());
}

void TMaskEdit::SetEditMask(const std::string& mask) {
    std::string text = Caption();
    FEditMask = mask;
    FMask = TEditMask(mask);
    MaskEditWidget* edit = Edit();
    // Input methods and drops would write past the engine.
    edit->setAttribute(Qt::WA_InputMethodEnabled, !IsMasked());
    edit->setAcceptDrops(!IsMasked());
    if (IsMasked()) {
        edit->setMaxLength(32767);
        FMask.SetText(text);
        ShowMasked(0);
    } else {
        SetMaxLength(FMaxLength);
        edit->ShowText(QString::fromStdString(text));
    }
    Remember();
}

void TMaskEdit::SetMaxLength(int maxLength) {
    FMaxLength = maxLength;
    if (!IsMasked())
        Edit()->setMaxLength(maxLength > 0 ? maxLength : 32767);
}

void TMaskEdit::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    Edit()->Flush();
    Edit()->setReadOnly(readOnly);
}

void TMaskEdit::SetBorderStyle(TBorderStyle style) {
    FBorderStyle = style;
    Edit()->setFrame(style != bsNone);
}

std::string TMaskEdit::Caption() const {
    return IsMasked() ? FMask.Text() : Edit()->Shown().toStdString();
}

std::string TMaskEdit::EditText() const {
    return IsMasked() ? FMask.EditText() : Edit()->Shown().toStdString();
}

void TMaskEdit::SetCaption(const std::string& caption) {
    // An unchanged text is left alone on the screen, cursor and all: display fields are written every
    // second.
    bool changed;
    if (IsMasked()) {
        std::string before = FMask.EditText();
        FMask.SetText(caption);
        changed = FMask.EditText() != before;
        if (changed)
            ShowMasked(0);
    } else {
        QString text = QString::fromStdString(caption);
        changed = text != Edit()->Shown();
        if (changed)
            Edit()->ShowText(text);
    }
    FModified = false;
    Remember();
    if (changed)
        Change();
}

void TMaskEdit::ValidateEdit() {
    if (IsMasked() && !FMask.IsComplete())
        throw Exception(InvalidInput);
}

void TMaskEdit::Change() {
    if (OnChange)
        OnChange(this);
}

void TMaskEdit::ShowMasked(int cursor) {
    std::string shown = FMask.EditText();
    QString text = QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size()));
    MaskEditWidget* edit = Edit();
    if (edit->Shown() != text)
        edit->ShowText(text);
    if (!edit->isReadOnly())
        edit->setCursorPosition(cursor);
}

void TMaskEdit::UserEdited(const std::string& before) {
    if (FMask.EditText() == before)
        return;
    FModified = true;
    FEdited = true;
    TApplication::Dispatch([this] { Change(); });
}

bool TMaskEdit::Restore() {
    if (!FEdited)
        return false;
    std::string before = FMask.EditText();
    FMask.SetEditText(FRestoreText);
    FEdited = false;
    FModified = false;
    ShowMasked(0);
    if (FMask.EditText() != before)
        TApplication::Dispatch([this] { Change(); });
    return true;
}

void TMaskEdit::Remember() {
    FRestoreText = EditText();
    FEdited = false;
}

void TMaskEdit::CheckOnExit() {
    QWidget* edit = Widget();
    if (!FEdited || FMask.IsComplete() || edit->hasFocus() || !edit->isVisible())
        return;
    MessageBeep(0);
    TApplication::Dispatch([this] { ValidateEdit(); });
    SetFocus();
}
