/*
 * Converts property values to display text and back, guided by the kind, names, idents and range
 * in a TPropInfo. PropValueText looks for a name before it falls back to digits, and
 * ParsePropValue likewise tries names before NumberOfText and ColorOfNumber, so both directions
 * agree on named values. Parsing only yields a TPropValue or throws; the component changes later,
 * when the caller passes that value to the property's Set. The ident tables are built once and
 * never change, and the component lookups at the end serve reference properties.
 */
#include "platform/forms/TypInfo.h"

#include <charconv>
#include <cstdio>

#include "platform/forms/Controls.h"
#include "platform/graphics/Color.h"

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // A character other than a blank or tab exists here, so find_last_not_of cannot fail.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string KindName(const TPropInfo& info) {
    switch (info.Kind) {
    case TPropKind::Integer: return "a whole number";
    case TPropKind::Color: return "a colour";
    default: return "one of its values";
    }
}

std::string NamesList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names)
        list += (list.empty() ? "" : ", ") + n;
    return list;
}

} // namespace

// StoredIf can only veto storing: when it returns true, a value equal to the default is still left
// out. The comparison covers both Ordinal and Text.
bool TPropInfo::Stored(TComponent* component) const {
    if (StoredIf && !StoredIf(component))
        return false;
    return !Default || Get(component) != *Default;
}

std::string TPropInfo::Group() const {
    // Cuts at the first dot, so "Font.Name" gives "Font" and a name without a dot gives an empty
    // group.
    const auto dot = Name.find('.');
    return dot == std::string::npos ? std::string() : Name.substr(0, dot);
}

std::string OrdinalName(const TPropInfo& info, std::int64_t value) {
    // Names is indexed by the ordinal, hence the bounds check; Idents below holds scattered values
    // and has to be searched.
    if (info.Kind == TPropKind::Boolean || info.Kind == TPropKind::Enumeration)
        return value >= 0 && value < std::int64_t(info.Names.size()) ? info.Names[std::size_t(value)] : std::string();
    for (const TIdent& ident : info.Idents)
        if (ident.Value == value)
            return ident.Name;
    return {};
}

std::optional<std::int64_t> OrdinalOfName(const TPropInfo& info, const std::string& name) {
    if (info.Kind == TPropKind::Boolean || info.Kind == TPropKind::Enumeration) {
        for (std::size_t i = 0; i < info.Names.size(); ++i)
            if (SameText(info.Names[i], name))
                return std::int64_t(i);
        return std::nullopt;
    }
    for (const TIdent& ident : info.Idents)
        if (SameText(ident.Name, name))
            return ident.Value;
    return std::nullopt;
}

// Both ends are allowed. In ParsePropValue only numbers typed for an Integer pass through here; a
// named value skips the check.
void CheckRange(const TPropInfo& info, std::int64_t value) {
    if (value < info.Min || value > info.Max)
        throw Exception(std::to_string(value) + " is out of range for " + info.Name + " (" + std::to_string(info.Min) +
                        " to " + std::to_string(info.Max) + ")");
}

std::string PropValueText(const TPropInfo& info, const TPropValue& value) {
    switch (info.Kind) {
    case TPropKind::Integer:
    case TPropKind::Boolean:
    case TPropKind::Enumeration: {
        const std::string name = OrdinalName(info, value.Ordinal);
        return name.empty() ? std::to_string(value.Ordinal) : name;
    }
    case TPropKind::Color: {
        const std::string name = OrdinalName(info, value.Ordinal);
        if (!name.empty())
            return name;
        char hex[16];
        // The cast to 32 bits drops the sign extension of a negative colour: -2 without a name
        // prints as $FFFFFFFE, not as sixteen digits, and ColorOfNumber turns that back into -2.
        std::snprintf(hex, sizeof hex, "$%08X", unsigned(std::uint32_t(value.Ordinal)));
        return hex;
    }
    case TPropKind::Set: {
        std::string text = "[";
        // Bits beyond the last name are not shown. With names a, b, c the mask 5 gives [a,c]; a
        // text longer than the opening bracket means an element precedes, so a comma is due.
        for (std::size_t i = 0; i < info.Names.size(); ++i)
            if (value.Ordinal & (std::int64_t(1) << i))
                text += (text.size() > 1 ? "," : "") + info.Names[i];
        return text + "]";
    }
    case TPropKind::Picture: return value.Text.empty() ? "(None)" : "(Picture)";
    default: return value.Text;
    }
}

TPropValue ParsePropValue(const TPropInfo& info, const std::string& input) {
    const std::string text = Trimmed(input);
    switch (info.Kind) {
    case TPropKind::Integer:
    case TPropKind::Color:
    case TPropKind::Boolean:
    case TPropKind::Enumeration: {
        // Names come first for all four kinds, since an Integer may have idents too, such as
        // crDrag.
        if (auto named = OrdinalOfName(info, text))
            return OrdinalValue(*named);
        const std::optional<std::int64_t> number = NumberOfText(text);
        if (number && info.Kind == TPropKind::Integer) {
            CheckRange(info, *number);
            return OrdinalValue(*number);
        }
        // A number outside the colour range leaves this empty and ends in the exception below.
        // Booleans and enumerations accept no digits, only names.
        if (const auto color = number ? ColorOfNumber(*number) : std::nullopt;
            color && info.Kind == TPropKind::Color)
            return OrdinalValue(*color);
        if (info.Kind == TPropKind::Boolean || info.Kind == TPropKind::Enumeration)
            throw Exception("\"" + text + "\" is not a value of " + info.Name + ": use one of " + NamesList(info.Names));
        throw Exception("\"" + text + "\" is not " + KindName(info) + " for " + info.Name);
    }
    case TPropKind::Set: {
        std::string body = text;
        // The brackets are optional, but are removed only as a pair.
        if (body.size() >= 2 && body.front() == '[' && body.back() == ']')
            body = body.substr(1, body.size() - 2);
        std::int64_t mask = 0;
        std::size_t start = 0;
        // For "a,b" start goes 0, 2, 4 and the loop ends past size 3. Where no comma is left, min
        // turns npos into the end of the body. Empty elements are skipped, so "[]" gives 0 and
        // "a,,b" equals "a,b".
        while (start <= body.size()) {
            const std::size_t comma = std::min(body.find(',', start), body.size());
            const std::string element = Trimmed(body.substr(start, comma - start));
            if (!element.empty()) {
                const std::optional<std::int64_t> bit = ElementBit(info, element);
                if (!bit)
                    throw Exception("\"" + element + "\" is not an element of " + info.Name + ": use " +
                                    NamesList(info.Names));
                // Or-ing makes a repeated element harmless.
                mask |= *bit;
            }
            start = comma + 1;
        }
        return OrdinalValue(mask);
    }
    case TPropKind::Event:
        // Empty text is accepted and stands for no handler.
        if (!text.empty() && !IsValidIdent(text))
            throw Exception("\"" + text + "\" is not a valid name for a handler");
        return TextValue(text);
    // Whether the component exists and has the right class is checked only when the value is set,
    // by the Set that TPublished::Reference builds.
    case TPropKind::Reference: return TextValue(text);
    case TPropKind::Picture: throw Exception(info.Name + " takes a picture, not text");
    case TPropKind::String: break;
    }
    // Strings take the untrimmed input, as blanks at either end belong to the value.
    return TextValue(input);
}

std::optional<std::int64_t> NumberOfText(std::string_view text) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        ++at;
    int base = 10;
    if (at < text.size() && text[at] == '$') {
        base = 16;
        ++at;
    }
    if (at == text.size())
        return std::nullopt;
    // Parsing into an unsigned type makes from_chars refuse a second sign, so "--5" is no number.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), magnitude, base);
    // The whole text must be used up, which rejects "12a". Limiting the magnitude to the largest
    // signed value keeps the negation below from overflowing.
    if (error != std::errc() || end != text.data() + text.size() ||
        magnitude > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
}

std::optional<std::int64_t> ColorOfNumber(std::int64_t number) {
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::int64_t(std::numeric_limits<std::uint32_t>::max()))
        return std::nullopt;
    // Wraps the upper half of the unsigned range to negative values: 4294967295 becomes -1, while
    // numbers already negative stay as they are.
    return std::int32_t(std::uint32_t(number));
}

std::optional<std::int64_t> ElementBit(const TPropInfo& info, std::string_view element) {
    for (std::size_t i = 0; i < info.Names.size(); ++i)
        if (SameText(info.Names[i], element))
            return std::int64_t(1) << i;
    return std::nullopt;
}

// The table must outlive the property tables, because TPropInfo::Idents is a span that points into
// it; a static local does.
const std::vector<TIdent>& ColorIdents() {
    static const std::vector<TIdent> idents = {
        {clBlack, "clBlack"},
        {clMaroon, "clMaroon"},
        {clGreen, "clGreen"},
        {clOlive, "clOlive"},
        {clNavy, "clNavy"},
        {clPurple, "clPurple"},
        {clTeal, "clTeal"},
        {clGray, "clGray"},
        {clSilver, "clSilver"},
        {clRed, "clRed"},
        {clLime, "clLime"},
        {clYellow, "clYellow"},
        {clBlue, "clBlue"},
        {clFuchsia, "clFuchsia"},
        {clAqua, "clAqua"},
        {clWhite, "clWhite"},
        {clNone, "clNone"},
        {clScrollBar, "clScrollBar"},
        {clBackground, "clBackground"},
        {clActiveCaption, "clActiveCaption"},
        {clInactiveCaption, "clInactiveCaption"},
        {clMenu, "clMenu"},
        {clWindow, "clWindow"},
        {clWindowFrame, "clWindowFrame"},
        {clMenuText, "clMenuText"},
        {clWindowText, "clWindowText"},
        {clCaptionText, "clCaptionText"},
        {clActiveBorder, "clActiveBorder"},
        {clInactiveBorder, "clInactiveBorder"},
        {clAppWorkSpace, "clAppWorkSpace"},
        {clHighlight, "clHighlight"},
        {clHighlightText, "clHighlightText"},
        {clBtnFace, "clBtnFace"},
        {clBtnShadow, "clBtnShadow"},
        {clGrayText, "clGrayText"},
        {clBtnText, "clBtnText"},
        {clInactiveCaptionText, "clInactiveCaptionText"},
        {clBtnHighlight, "clBtnHighlight"},
        {cl3DDkShadow, "cl3DDkShadow"},
        {cl3DLight, "cl3DLight"},
        {clInfoText, "clInfoText"},
        {clInfoBk, "clInfoBk"},
    };
    return idents;
}

const std::vector<TIdent>& CursorIdents() {
    static const std::vector<TIdent> idents = {{crDefault, "crDefault"}, {crDrag, "crDrag"}};
    return idents;
}

const std::vector<TIdent>& CharsetIdents() {
    static const std::vector<TIdent> idents = {{ANSI_CHARSET, "ANSI_CHARSET"},
                                               {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
                                               {HEBREW_CHARSET, "HEBREW_CHARSET"}};
    return idents;
}

// Searches only the components owner holds directly, and the first match wins. A null owner is
// allowed because FindReferenced passes on the Owner() of a root.
TComponent* FindOwnedComponent(const TComponent* owner, const std::string& name) {
    if (!owner)
        return nullptr;
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (SameText(owner->Components(i)->Name(), name))
            return owner->Components(i);
    return nullptr;
}

TComponent* FindReferenced(const TComponent* component, const std::string& name) {
    TComponent* found = FindOwnedComponent(component->Owner(), name);
    // The owner's components take precedence; the component's own are tried whenever that search
    // finds nothing, not just for a root.
    return found ? found : FindOwnedComponent(component, name);
}
