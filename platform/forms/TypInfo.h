#pragma once
// Published properties: what a designer lists and a form file stores of a component class, in the
// order the class states them. Each property is read through the class's getter and written through
// its writer, so a loaded component goes through the same steps as one set by the program. A declared
// default names the value that needs no storing; a property without one is always stored.
//
// A class states its table once, with TPublished:
//
//     TPublished<TLabel3D> p;
//     p.Bounds();
//     p.String("Caption", &TLabel3D::Caption, &TLabel3D::SetCaption);
//     p.Color("Color1", &TLabel3D::Color1, &TLabel3D::SetColor1).Default();
//     p.Enumeration("Style", &TClassic::Style, &TClassic::SetStyle).Default();
//     RegisterComponents("Custom components", {ComponentClass<TLabel3D>("TLabel3D", p)});

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/forms/Classes.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Font.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/SysUtils.h"

enum class TPropKind {
    Integer,     // a number in Min..Max; some values may have names (a cursor's crDrag)
    Boolean,     // False, True
    Enumeration, // one of Names, by ordinal
    Set,         // a bit mask: bit i is Names[i]
    Color,       // a TColor, by name where it has one (clBtnFace)
    String,      // UTF-8 text
    Event,       // the name of a handler
    Reference,   // the name of another component of the same owner, of class RefClass
    Picture,     // a picture's data (TIcon), in the platform's picture format
};

// A value: ordinal kinds in Ordinal; strings, handler names, component names and picture data in Text.
struct TPropValue {
    std::int64_t Ordinal = 0;
    std::string Text;
    friend bool operator==(const TPropValue&, const TPropValue&) = default;
};

inline TPropValue OrdinalValue(std::int64_t ordinal) { return {ordinal, {}}; }
inline TPropValue TextValue(std::string text) { return {0, std::move(text)}; }

// A named value of an integer or colour property.
struct TIdent {
    std::int64_t Value;
    const char* Name;
};

// A generic event handler; an event property passes its sender on and drops its other arguments.
using TEventHandler = std::function<void(TObject* sender)>;

struct TPropInfo {
    std::string Name; // "Font.Name" for a property of a nested object
    TPropKind Kind = TPropKind::Integer;
    std::vector<std::string> Names;          // enumeration values by ordinal; set elements by bit
    std::span<const TIdent> Idents;          // integers and colours written by name (a static table)
    std::int64_t Min = std::numeric_limits<std::int32_t>::min();
    std::int64_t Max = std::numeric_limits<std::int32_t>::max();
    std::string RefClass;                    // references: the class a referenced component must have
    std::optional<TPropValue> Default;       // none: always stored
    std::function<bool(TComponent*)> StoredIf; // a further condition for storing, where the class has one
    std::function<TPropValue(TComponent*)> Get;
    std::function<void(TComponent*, const TPropValue&)> Set;
    std::function<void(TComponent*, TEventHandler)> Bind; // events: assigns the handler itself
    std::function<bool(const TComponent*)> Accepts;        // references: whether a component may be named

    // Whether a form file holds the property for the component.
    bool Stored(TComponent* component) const;
    // The nested object a property belongs to ("Font" for "Font.Name"), or empty.
    std::string Group() const;
};

using TPropList = std::vector<TPropInfo>;

// The value as the property grid shows it and takes it back: numbers in decimal, booleans, enumerations
// and named values by name, colours by name or as $00BBGGRR, sets as [a,b], strings as they are.
// Parsing raises an Exception that says what is wrong.
std::string PropValueText(const TPropInfo& info, const TPropValue& value);
TPropValue ParsePropValue(const TPropInfo& info, const std::string& text);

// The name of an ordinal value (an enumeration's, a boolean's, a colour's), or empty when it has none;
// and the value of a name, compared without regard to case.
std::string OrdinalName(const TPropInfo& info, std::int64_t value);
std::optional<std::int64_t> OrdinalOfName(const TPropInfo& info, const std::string& name);
// Raises an Exception when an integer lies outside the property's range.
void CheckRange(const TPropInfo& info, std::int64_t value);

// The value grammar form files and the property grid share (the grid takes strings as they are typed,
// a file quotes them):
// a whole number, an optional sign and then decimal digits or "$" and hexadecimal ones, within 64 bits;
std::optional<std::int64_t> NumberOfText(std::string_view text);
// the colour a number stands for: -2147483648 to 4294967295, $80000000 and above folding to the
// negative system colours;
std::optional<std::int64_t> ColorOfNumber(std::int64_t number);
// the bit of a set's element, by name without regard to case.
std::optional<std::int64_t> ElementBit(const TPropInfo& info, std::string_view element);

// The named colours, cursors and character sets.
const std::vector<TIdent>& ColorIdents();
const std::vector<TIdent>& CursorIdents();
const std::vector<TIdent>& CharsetIdents();

// Finds a component among those of owner, without regard to case; nullptr when none has the name.
TComponent* FindOwnedComponent(const TComponent* owner, const std::string& name);
// The component a reference of component names: one of its owner's, or for a root one of its own.
TComponent* FindReferenced(const TComponent* component, const std::string& name);

template <class C> class TPublished;

// Sets the options of the property just added to a table.
class TPropBuilder {
public:
    explicit TPropBuilder(TPropInfo& info, std::function<TComponent*()> start = {})
        : FInfo(info), FStart(std::move(start)) {}
    // The declared default is the value a new component starts with.
    TPropBuilder& Default() {
        FInfo.Default = FInfo.Get(FStart());
        return *this;
    }
    TPropBuilder& Default(std::int64_t ordinal) {
        FInfo.Default = OrdinalValue(ordinal);
        return *this;
    }
    TPropBuilder& DefaultText(const std::string& text) {
        FInfo.Default = TextValue(text);
        return *this;
    }
    TPropBuilder& Range(std::int64_t min, std::int64_t max) {
        FInfo.Min = min;
        FInfo.Max = max;
        return *this;
    }
    TPropBuilder& Idents(std::span<const TIdent> idents) {
        FInfo.Idents = idents;
        return *this;
    }
    TPropBuilder& StoredIf(std::function<bool(TComponent*)> stored) {
        FInfo.StoredIf = std::move(stored);
        return *this;
    }

private:
    TPropInfo& FInfo;
    std::function<TComponent*()> FStart;
};

// The table of a class C, built in the order the designer lists the properties. Getters and writers
// are the class's own members (or callables taking a C*); the getter's result type is the value type,
// which gives an integer its range (a narrower one is set with Range) and an enumeration its names.
template <class C> class TPublished {
public:
    TPublished() = default;
    // Starts with the table of a base class, for a class that publishes all of its base's properties.
    explicit TPublished(TPropList base) : FProps(std::move(base)) {}

    template <class G, class S> TPropBuilder Integer(const std::string& name, G get, S set) {
        return Ordinal(name, TPropKind::Integer, get, set);
    }
    template <class G, class S> TPropBuilder Boolean(const std::string& name, G get, S set) {
        auto b = Ordinal(name, TPropKind::Boolean, get, set);
        Last().Names = {"False", "True"};
        Last().Min = 0;
        Last().Max = 1;
        return b;
    }
    // An enumeration stated with PUBLISHED_ENUM, by its names.
    template <class G, class S> TPropBuilder Enumeration(const std::string& name, G get, S set) {
        return Enumeration(name, get, set, EnumNames(ValueType<G>{}));
    }
    template <class G, class S>
    TPropBuilder Enumeration(const std::string& name, G get, S set, std::vector<std::string> names) {
        auto b = Ordinal(name, TPropKind::Enumeration, get, set);
        Last().Min = 0;
        Last().Max = std::int64_t(names.size()) - 1;
        Last().Names = std::move(names);
        return b;
    }
    template <class G, class S>
    TPropBuilder Set(const std::string& name, G get, S set, std::vector<std::string> elements) {
        auto b = Ordinal(name, TPropKind::Set, get, set);
        Last().Min = 0;
        Last().Max = (std::int64_t(1) << elements.size()) - 1;
        Last().Names = std::move(elements);
        return b;
    }
    template <class G, class S> TPropBuilder Color(const std::string& name, G get, S set) {
        auto b = Ordinal(name, TPropKind::Color, get, set);
        Last().Idents = ColorIdents();
        Last().Min = std::numeric_limits<std::int32_t>::min();
        Last().Max = std::numeric_limits<std::int32_t>::max();
        return b;
    }
    template <class G, class S> TPropBuilder String(const std::string& name, G get, S set) {
        TPropInfo& p = Add(name, TPropKind::String);
        p.Get = [get](TComponent* c) { return TextValue(std::string(std::invoke(get, Self(c)))); };
        p.Set = [set](TComponent* c, const TPropValue& v) { std::invoke(set, Self(c), v.Text); };
        return Builder(p);
    }
    // An event held in a member of the class (&TClassic::OnClick); its handler name is the value.
    template <class E> TPropBuilder Event(const std::string& name, E event) {
        TPropInfo& p = Add(name, TPropKind::Event);
        p.Default = TextValue("");
        p.Get = [name](TComponent* c) { return TextValue(c->HandlerName(name)); };
        p.Set = [name](TComponent* c, const TPropValue& v) { c->SetHandlerName(name, v.Text); };
        p.Bind = [event](TComponent* c, TEventHandler handler) {
            auto& slot = std::invoke(event, Self(c));
            if (handler)
                slot = [handler](TObject* sender, auto&&...) { handler(sender); };
            else
                slot = nullptr;
        };
        return Builder(p);
    }
    // A reference to another component of the owner, of class R (registered as refClass).
    template <class R, class G, class S>
    TPropBuilder Reference(const std::string& name, const std::string& refClass, G get, S set) {
        TPropInfo& p = Add(name, TPropKind::Reference);
        p.RefClass = refClass;
        p.Default = TextValue("");
        p.Accepts = [](const TComponent* c) { return dynamic_cast<const R*>(c) != nullptr; };
        p.Get = [get](TComponent* c) {
            const R* target = std::invoke(get, Self(c));
            return TextValue(target ? target->Name() : std::string());
        };
        p.Set = [set, name, refClass](TComponent* c, const TPropValue& v) {
            R* target = nullptr;
            if (!v.Text.empty()) {
                target = dynamic_cast<R*>(FindReferenced(c, v.Text));
                if (!target)
                    throw Exception(name + ": there is no " + refClass + " named \"" + v.Text + "\"");
            }
            std::invoke(set, Self(c), target);
        };
        return Builder(p);
    }
    // A picture: get and set take and give its data.
    template <class G, class S> TPropBuilder Picture(const std::string& name, G get, S set) {
        TPropInfo& p = Add(name, TPropKind::Picture);
        p.Default = TextValue("");
        p.Get = [get](TComponent* c) { return TextValue(std::invoke(get, Self(c))); };
        p.Set = [set](TComponent* c, const TPropValue& v) { std::invoke(set, Self(c), v.Text); };
        return Builder(p);
    }
    // A font, as its nested properties Charset, Color, Height, Name and Style, each always stored.
    template <class F> void Font(const std::string& name, F font) {
        auto f = [font](TComponent* c) -> TFont* { return std::invoke(font, Self(c)); };
        Integer(
            name + ".Charset", [f](C* c) { return f(c)->Charset(); },
            [f](C* c, int v) { f(c)->SetCharset(v); })
            .Range(0, 255)
            .Idents(CharsetIdents());
        Color(name + ".Color", [f](C* c) { return f(c)->Color(); }, [f](C* c, TColor v) { f(c)->SetColor(v); });
        Integer(name + ".Height", [f](C* c) { return f(c)->Height(); }, [f](C* c, int v) { f(c)->SetHeight(v); })
            .Range(-32768, 32767);
        String(name + ".Name", [f](C* c) { return f(c)->Name(); },
               [f](C* c, const std::string& v) { f(c)->SetName(v); });
        Set(
            name + ".Style", [f](C* c) { return f(c)->Style(); },
            [f](C* c, TFontStyles v) { f(c)->SetStyle(v); }, FontStyleNames());
    }
    // Left, Top, Width and Height, always stored: a control's place on its parent. Kept to 16 bits,
    // as a window's coordinates are (SetBounds keeps them there too, so whatever a control sizes
    // itself to, a file takes it back).
    void Bounds() {
        Integer("Left", &C::Left, &C::SetLeft).Range(TControl::MinPlace, TControl::MaxPlace);
        Integer("Top", &C::Top, &C::SetTop).Range(TControl::MinPlace, TControl::MaxPlace);
        Integer("Width", &C::Width, &C::SetWidth).Range(0, TControl::MaxPlace);
        Integer("Height", &C::Height, &C::SetHeight).Range(0, TControl::MaxPlace);
    }

    // The platform's own properties of controls, under their usual names and types; each class gives
    // the default it declares.
    TPropBuilder Caption() { return String("Caption", &C::Caption, &C::SetCaption); }
    TPropBuilder Visible() { return Boolean("Visible", &C::Visible, &C::SetVisible).Default(true); }
    TPropBuilder Enabled() { return Boolean("Enabled", &C::Enabled, &C::SetEnabled).Default(true); }
    TPropBuilder Ctl3D() { return Boolean("Ctl3D", &C::Ctl3D, &C::SetCtl3D); }
    TPropBuilder ParentCtl3D() { return Boolean("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D); }
    TPropBuilder TabStop() { return Boolean("TabStop", &C::TabStop, &C::SetTabStop); }
    TPropBuilder TabOrder() {
        return Integer("TabOrder", &C::TabOrder, &C::SetTabOrder).Range(-32768, 32767).Default(-1);
    }
    TPropBuilder DragMode() {
        return Enumeration("DragMode", &C::DragMode, &C::SetDragMode).Default(dmManual);
    }
    TPropBuilder DragCursor() {
        return Integer("DragCursor", &C::DragCursor, &C::SetDragCursor)
            .Range(-32768, 32767)
            .Idents(CursorIdents())
            .Default(crDrag);
    }
    void DragEvents() {
        Event("OnDragOver", &C::OnDragOver);
        Event("OnDragDrop", &C::OnDragDrop);
        Event("OnEndDrag", &C::OnEndDrag);
        Event("OnStartDrag", &C::OnStartDrag);
    }
    void MouseEvents() {
        Event("OnMouseMove", &C::OnMouseMove);
        Event("OnMouseDown", &C::OnMouseDown);
        Event("OnMouseUp", &C::OnMouseUp);
    }

    const TPropList& Properties() const { return FProps; }

private:
    static C* Self(TComponent* c) { return static_cast<C*>(c); }
    template <class G> using ValueType = std::remove_cvref_t<std::invoke_result_t<G, C*>>;

    // A component of the class as it starts, made once for the table's Default().
    TComponent* Start() {
        if (!FStart)
            FStart = std::make_unique<C>(nullptr);
        return FStart.get();
    }
    TPropBuilder Builder(TPropInfo& p) {
        return TPropBuilder(p, [this] { return Start(); });
    }

    TPropInfo& Add(const std::string& name, TPropKind kind) {
        FProps.push_back(TPropInfo{});
        FProps.back().Name = name;
        FProps.back().Kind = kind;
        return FProps.back();
    }
    TPropInfo& Last() { return FProps.back(); }

    template <class G, class S> TPropBuilder Ordinal(const std::string& name, TPropKind kind, G get, S set) {
        using V = ValueType<G>;
        TPropInfo& p = Add(name, kind);
        if constexpr (std::is_integral_v<V>) {
            // An integer's range is its type's, as far as 32 bits reach.
            p.Min = std::max<std::int64_t>(std::numeric_limits<V>::min(),
                                           std::numeric_limits<std::int32_t>::min());
            p.Max = std::min<std::int64_t>(std::numeric_limits<V>::max(),
                                           std::numeric_limits<std::int32_t>::max());
        }
        p.Get = [get](TComponent* c) { return OrdinalValue(static_cast<std::int64_t>(std::invoke(get, Self(c)))); };
        p.Set = [set](TComponent* c, const TPropValue& v) { std::invoke(set, Self(c), static_cast<V>(v.Ordinal)); };
        return Builder(p);
    }

    TPropList FProps;
    std::unique_ptr<C> FStart;
};
