/*
 * Presents controls that draw themselves to screen readers through Qt's accessibility interfaces.
 * Constructing the first TAccessibleControl installs a factory, from which Qt gets a
 * ControlAccessible for a widget whose control speaks for itself. Questions from a reader go
 * through that object to the control, and actions go back through TApplication::Dispatch. In the
 * other direction AccessibleChanged announces a change, comparing value, text and selection with
 * what was last told so that repeats are dropped. While an event sink is set, the announcements go
 * to it instead of to Qt.
 */
#include "platform/forms/Accessibility.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/forms/ControlWidgets.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"

namespace {

// A local static exists from its first use, so the sink can be set or tested at any time during
// start-up.
std::function<void(const TAccessibleEvent&)>& EventSink() {
    static std::function<void(const TAccessibleEvent&)> sink;
    return sink;
}

// The control that speaks for widget, or nullptr: a control that is going (its own part already
// destroyed) no longer does, whatever its widget still receives.
TAccessibleControl* SpeakerOf(const QWidget* widget) {
    // The cast goes across from the control to its accessible side, and gives nullptr for no
    // control or for one without that side.
    return dynamic_cast<TAccessibleControl*>(TControl::OfWidget(widget));
}

QAccessible::Role RoleOf(TAccessibleRole role) {
    switch (role) {
    case arLabel: return QAccessible::StaticText;
    case arPushButton: return QAccessible::Button;
    case arSlider: return QAccessible::Slider;
    case arSpinButton: return QAccessible::SpinBox;
    case arProgressBar: return QAccessible::ProgressBar;
    }
    // Reached only by a role without a case above.
    return QAccessible::Client;
}

QString ActionName(TAccessibleAction action) {
    switch (action) {
    case aaPress: return QAccessibleActionInterface::pressAction();
    case aaIncrease: return QAccessibleActionInterface::increaseAction();
    case aaDecrease: return QAccessibleActionInterface::decreaseAction();
    }
    return {};
}

// Byte offsets of the control's text and character offsets of the reader's, both ways.
int CharOffset(const std::string& text, int byte) {
    // The control counts UTF-8 bytes and Qt counts UTF-16 units. In "aéb" the é takes two bytes,
    // so byte 3 is offset 2, and ByteOffset turns 2 back into 3. An offset outside the text is
    // brought to its nearest end.
    return int(QString::fromStdString(text.substr(0, std::size_t(std::clamp(byte, 0, int(text.size()))))).size());
}
int ByteOffset(const std::string& text, int offset) {
    return int(QString::fromStdString(text).left(std::max(0, offset)).toStdString().size());
}

// A control that draws itself, as a reader meets it: a widget whose role, name, value, actions and
// text come from the control.
class ControlAccessible : public QAccessibleWidget, public QAccessibleValueInterface, public QAccessibleTextInterface {
public:
    // The text and value at this moment are the starting point for the first comparison in
    // TakeText and TakeValue.
    ControlAccessible(QWidget* widget, TAccessibleRole role) : QAccessibleWidget(widget, RoleOf(role)) {
        FText = Text().Text;
        FValue = Range().Value;
    }

    // Looked up anew on each call and never stored, because the widget can outlast its control's
    // accessible part. Every caller has to allow for nullptr.
    TAccessibleControl* Speaker() const { return SpeakerOf(widget()); }

    // The text as last told, for the change the next text update carries.
    QString TakeText(const QString& text) { return QString::fromStdString(std::exchange(FText, text.toStdString())); }
    // Whether the value changed since last told.
    bool TakeValue(int value) { return std::exchange(FValue, value) != value; }
    // Whether the selection moved since last told.
    bool TakeSelection(int start, int end) { return std::exchange(FSelection, {start, end}) != std::pair{start, end}; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        TAccessibleRange range;
        TAccessibleText text;
        TAccessibleControl* c = Speaker();
        // The value and text interfaces are offered only while the control says it has them. The
        // casts matter: the result is a void pointer, and each base lies at its own address within
        // this object.
        if (type == QAccessible::ValueInterface && c && c->AccessibleValue(range))
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface && c && c->AccessibleText(text))
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        TAccessibleControl* c = Speaker();
        if (!c)
            return QAccessibleWidget::text(t);
        switch (t) {
        case QAccessible::Name: {
            const std::string name = c->AccessibleName();
            // A name set on the widget itself comes before the control's, and the base class
            // returns it.
            if (!name.empty() && widget()->accessibleName().isEmpty())
                return QString::fromStdString(name);
            break;
        }
        case QAccessible::Value: return ValueText();
        case QAccessible::Accelerator: {
            const std::string letter = c->AccessibleShortcut();
            // The modifier's own text comes first and the letter is made a capital: where Alt is
            // written "Alt+", the letter s gives "Alt+S".
            if (!letter.empty())
                return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + QString::fromStdString(letter).toUpper();
            break;
        }
        default: break;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (TAccessibleControl* c = Speaker()) {
            const unsigned own = c->AccessibleState();
            // These two flags are the control's to decide and replace what the widget reported;
            // the other flags stay the widget's.
            s.pressed = (own & asPressed) != 0;
            s.readOnly = (own & asReadOnly) != 0;
        }
        return s;
    }

    // ---- Actions -----------------------------------------------------------------------------------

    QStringList actionNames() const override {
        QStringList names;
        if (TAccessibleControl* c = Speaker())
            for (TAccessibleAction action : c->AccessibleActions())
                names << ActionName(action);
        // The control's actions come first, followed by those of the widget, which doAction hands
        // to the base class.
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        TAccessibleControl* c = Speaker();
        if (!c || !widget()->isEnabled()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        for (TAccessibleAction action : c->AccessibleActions())
            if (ActionName(action) == name) {
                TApplication::Dispatch([&] {
                    // The control is asked for again at the moment of the action, so one that has
                    // gone by then is left alone.
                    if (TAccessibleControl* alive = Speaker())
                        alive->DoAccessibleAction(action);
                });
                return;
            }
        QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        const QString keys = text(QAccessible::Accelerator);
        // The shortcut belongs to pressing only; other actions get the base class's answer.
        if (name == pressAction() && !keys.isEmpty())
            return {keys};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

    // ---- The value ---------------------------------------------------------------------------------

    QVariant currentValue() const override { return Range().Value; }
    QVariant maximumValue() const override { return Range().Max; }
    QVariant minimumValue() const override { return Range().Min; }
    QVariant minimumStepSize() const override { return Range().Step; }
    void setCurrentValue(const QVariant& value) override {
        bool ok = false;
        const int v = value.toInt(&ok);
        // A value that is no integer is ignored, as is any value for a disabled control.
        if (!ok || !widget()->isEnabled())
            return;
        TApplication::Dispatch([&] {
            if (TAccessibleControl* c = Speaker())
                c->SetAccessibleValue(v);
        });
    }

    QString ValueText() const {
        TAccessibleRange range;
        TAccessibleControl* c = Speaker();
        // A control without a range answers with its text instead.
        if (!c || !c->AccessibleValue(range))
            return QString::fromStdString(Text().Text);
        QString value = QString::number(range.Value);
        // A progress bar at 40 reads "40%", other controls the bare number.
        return c->AccessibleRole() == arProgressBar ? value + u'%' : value;
    }

    // ---- The text ----------------------------------------------------------------------------------

    void selection(int index, int* start, int* end) const override {
        const TAccessibleText t = Text();
        *start = *end = 0;
        // There is at most one selection, number 0. Another index, or an empty selection, leaves
        // both ends at 0.
        if (index == 0 && t.SelBegin < t.SelEnd) {
            *start = CharOffset(t.Text, t.SelBegin);
            *end = CharOffset(t.Text, t.SelEnd);
        }
    }
    int selectionCount() const override {
        const TAccessibleText t = Text();
        return t.SelBegin < t.SelEnd ? 1 : 0;
    }
    // Only the start counts here and in setSelection: the control is given one position and
    // decides for itself what to select there.
    void addSelection(int start, int) override { setCursorPosition(start); }
    void removeSelection(int) override {}
    void setSelection(int, int start, int) override { setCursorPosition(start); }
    int cursorPosition() const override {
        const TAccessibleText t = Text();
        return CharOffset(t.Text, t.SelBegin);
    }
    void setCursorPosition(int position) override {
        // The text is read before the dispatch, so the reader's position is turned into bytes of
        // the text it was given for.
        const std::string shown = Text().Text;
        TApplication::Dispatch([&] {
            if (TAccessibleControl* c = Speaker())
                c->SelectAccessibleText(ByteOffset(shown, position));
        });
    }
    QString text(int start, int end) const override {
        const QString t = QString::fromStdString(Text().Text);
        // A negative end means the end of the text, which is how AccessibleChanged asks for all of
        // it. Of "Hello", 1 to 3 gives "el", and an end before the start gives an empty string.
        start = std::clamp(start, 0, int(t.size()));
        end = end < 0 ? int(t.size()) : std::clamp(end, start, int(t.size()));
        return t.mid(start, end - start);
    }
    int characterCount() const override { return int(QString::fromStdString(Text().Text).size()); }
    QRect characterRect(int offset) const override {
        TAccessibleControl* c = Speaker();
        const TRect r = c ? c->AccessibleCharBounds(ByteOffset(Text().Text, offset)) : TRect{};
        // No control, or a character without an area, gives an empty rectangle instead of a point
        // on the screen.
        if (r.Width() <= 0 || r.Height() <= 0)
            return {};
        return {widget()->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height())};
    }
    int offsetAtPoint(const QPoint& point) const override {
        TAccessibleControl* c = Speaker();
        const QPoint at = widget()->mapFromGlobal(point);
        // Readers ask in screen coordinates, which are brought into the widget first. A point
        // outside it, or on no character, gives -1.
        if (!c || !widget()->rect().contains(at))
            return -1;
        const int byte = c->AccessibleCharAt(at.x(), at.y());
        return byte < 0 ? -1 : CharOffset(Text().Text, byte);
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    TAccessibleRange Range() const {
        // Without a speaker the range keeps its defaults, so the value methods still have an
        // answer to give.
        TAccessibleRange range;
        if (TAccessibleControl* c = Speaker())
            c->AccessibleValue(range);
        return range;
    }
    TAccessibleText Text() const {
        TAccessibleText t;
        if (TAccessibleControl* c = Speaker())
            c->AccessibleText(t);
        return t;
    }

    std::string FText;
    int FValue = 0;
    // No real selection is -1 to -1, so the first one told always counts as a change, even 0 to 0.
    std::pair<int, int> FSelection{-1, -1};
};

QAccessibleInterface* ControlAccessibleFactory(const QString&, QObject* object) {
    // Qt offers the factory any object. Returning nullptr for one that is no widget or has no
    // speaking control leaves it to Qt's other means.
    auto* widget = object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
    TAccessibleControl* speaker = widget ? SpeakerOf(widget) : nullptr;
    return speaker ? new ControlAccessible(widget, speaker->AccessibleRole()) : nullptr;
}

std::string StateText(unsigned state) {
    std::string text;
    if (state & asPressed)
        text += "pressed ";
    if (state & asReadOnly)
        text += "read-only ";
    // Each word brought a blank with it, and the last one goes: both flags give "pressed
    // read-only".
    if (!text.empty())
        text.pop_back();
    return text;
}

} // namespace

TAccessibleControl::TAccessibleControl() {
    // The static's initializer runs once in the program, so the factory is installed once however
    // many controls are made.
    static const bool installed = (QAccessible::installFactory(ControlAccessibleFactory), true);
    (void)installed;
}

void AccessibleChanged(TControl* control, TAccessibleChange change) {
    // With neither a sink nor an active reader there is nobody to tell, and the work of building
    // the interface is saved.
    const bool recorded = EventSink() != nullptr;
    if (!control || !control->Widget() || (!recorded && !QAccessible::isActive()))
        return;
    QWidget* widget = control->Widget();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        return;
    // Null when the widget's interface is of another class, which has no record of what was last
    // told; value, text and selection changes are then dropped.
    auto* own = dynamic_cast<ControlAccessible*>(iface);
    TAccessibleEvent record{control, change, {}};
    switch (change) {
    case acName: {
        record.Text = iface->text(QAccessible::Name).toStdString();
        QAccessibleEvent event(widget, QAccessible::NameChanged);
        if (!recorded)
            QAccessible::updateAccessibility(&event);
        break;
    }
    case acValue: {
        QAccessibleValueInterface* value = iface->valueInterface();
        // Taking the value also stores it, so the same value announced twice is told once.
        if (!value || !own || !own->TakeValue(value->currentValue().toInt()))
            return;
        record.Text = iface->text(QAccessible::Value).toStdString();
        QAccessibleValueChangeEvent event(widget, value->currentValue());
        if (!recorded)
            QAccessible::updateAccessibility(&event);
        break;
    }
    case acState: {
        const TAccessibleControl* c = own ? own->Speaker() : nullptr;
        record.Text = StateText(c ? c->AccessibleState() : 0);
        QAccessible::State changed;
        // Marks which flags may have changed, not their new values. Both are named, since no
        // earlier state is kept to compare with.
        changed.pressed = true;
        changed.readOnly = true;
        QAccessibleStateChangeEvent event(widget, changed);
        if (!recorded)
            QAccessible::updateAccessibility(&event);
        break;
    }
    case acText: {
        QAccessibleTextInterface* text = iface->textInterface();
        if (!text || !own)
            return;
        const QString now = text->text(0, -1);
        record.Text = now.toStdString();
        // The old text is swapped for the new one here, because the update event has to carry
        // both.
        const QString before = own->TakeText(now);
        if (before == now)
            return;
        QAccessibleTextUpdateEvent event(widget, 0, before, now);
        if (!recorded)
            QAccessible::updateAccessibility(&event);
        break;
    }
    case acSelection: {
        QAccessibleTextInterface* text = iface->textInterface();
        if (!text)
            return;
        int start = 0, end = 0;
        text->selection(0, &start, &end);
        // An empty selection is announced too, as 0 to 0, when the last one told was different.
        if (!own || !own->TakeSelection(start, end))
            return;
        record.Text = std::to_string(start) + "-" + std::to_string(end);
        QAccessibleTextSelectionEvent event(widget, start, end);
        event.setCursorPosition(text->cursorPosition());
        if (!recorded)
            QAccessible::updateAccessibility(&event);
        break;
    }
    }
    // Reached only by changes that were really told: the returns above skip the sink as well.
    if (recorded)
        EventSink()(record);
}

std::string AccessibleCaption(const std::string& caption) {
    std::string name;
    // An ampersand is dropped and the character after it kept, whatever it is: "&Save && Exit"
    // becomes "Save & Exit". One at the very end has nothing after it and simply goes.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && ++i == caption.size())
            break;
        name += caption[i];
    }
    return name;
}

std::string AccessibleCaptionShortcut(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    // A negative index means the caption marks no letter, which gives an empty string.
    const qsizetype at = AccelIndex(text);
    return at >= 0 ? QString(text[at]).toStdString() : std::string();
}

// An empty function ends the recording, and changes go to Qt again.
void SetAccessibleEventSink(std::function<void(const TAccessibleEvent&)> sink) { EventSink() = std::move(sink); }
