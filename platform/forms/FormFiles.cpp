/*
 * Turns a tree of components into form text and back. On the way out WriteComponent collects the
 * root's components into TFormObject records and WriteObject prints them; on the way in Parser
 * builds the same records from text and Loader applies them to an existing root. Loader first runs
 * Plan, which checks classes, names and values against the registry without touching the root, and
 * then Build, which creates and sets, and takes its work back when a step throws a std::exception.
 * The reading functions report bad input as EFormFileError, with the line where one is known.
 * Strings are UTF-8 in memory and plain ASCII in the output, other characters being written as #
 * codes.
 */
#include "platform/forms/FormFiles.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Registry.h"
#include "platform/runtime/Profile.h"

namespace {

// Deeper nesting than any form has; it keeps a hostile file from exhausting the stack.
constexpr int MaxDepth = 64;
// Bytes of binary data written per line, so a full line holds 64 hexadecimal digits. The parser
// skips line breaks between pairs and does not depend on this width.
constexpr std::size_t BinaryLineBytes = 32;

// The cast to unsigned char matters here and in the other ctype calls: a byte above 127 may be a
// negative char, for which these functions are undefined.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
// The value of a hexadecimal digit in either case, or -1 for any other character; the scanning
// loops and Binary rely on the -1 to find the end of the digits or a bad pair.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Appends a code point as one to four bytes: 0x20AC becomes E2 82 AC. It does not check its
// argument, so callers must pass at most 0x10FFFF and no surrogate; NextCodePoint and the # branch
// of String both see to that.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// A byte of the Western code page (Windows-1252), which older form files hold their text in, as a code
// point; its five unassigned bytes stand for the control characters of the same number.
unsigned WesternCodePoint(unsigned char byte) {
    static constexpr unsigned short High[32] = {
        0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    // The table covers 0x80 to 0x9F; outside that range the byte and its code point have the same
    // number, so 0xE4 stays 0xE4.
    return byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80] : byte;
}

// The code point at text[i] and the bytes it takes; a byte that starts no valid UTF-8 sequence is read
// as one of the Western code page.
unsigned NextCodePoint(std::string_view text, std::size_t i, std::size_t& length) {
    // The text must hold a character at i, as the first byte is read before any length check.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned b0 = byte(i);
    // Set before the checks, so that each early return below consumes exactly one byte and the
    // caller's loop always moves on.
    length = 1;
    int extra = b0 >= 0xF0 && b0 < 0xF5 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 && b0 < 0xE0 ? 1 : 0;
    // Plain ASCII leaves here as well as a sequence cut off by the end of the text; past this test
    // the extra bytes can be read without running over the end.
    if (b0 < 0x80 || extra == 0 || i + extra >= text.size())
        return WesternCodePoint(byte(i));
    // Strips the length marker from the first byte: with two extra bytes the mask is 0x0F, so E2
    // gives 2, and the bytes 82 and AC then make 0x82 and 0x20AC.
    unsigned cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        // A letter of the Western code page followed by ordinary text ends here: E4 72 looks like
        // the start of a longer sequence, but 72 does not continue it, so E4 is read alone.
        if ((byte(i + k) & 0xC0) != 0x80)
            return WesternCodePoint(byte(i));
        cp = cp << 6 | (byte(i + k) & 0x3F);
    }
    // The smallest code point that needs each length. A longer spelling than necessary is refused:
    // E0 80 AF would give 0x2F, which is below 0x800, so the first byte is read on its own
    // instead.
    const unsigned least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return WesternCodePoint(byte(i));
    length = std::size_t(extra) + 1;
    return cp;
}

// ---- Reading the text ------------------------------------------------------------------------------

class Parser {
public:
    // Skips a UTF-8 byte order mark, which would otherwise stand where the keyword "object" is
    // expected.
    Parser(const std::string& text, const std::string& file) : T(text), File(file) {
        if (T.compare(0, 3, "\xEF\xBB\xBF") == 0)
            P = 3;
    }

    TFormObject Root() {
        SkipBlanks();
        TFormObject root = Object(0);
        SkipBlanks();
        // A file holds one root object; after its "end" nothing but blanks may follow.
        if (P < T.size())
            Fail("Text after the end of the object " + Describe(root));
        return root;
    }

private:
    // The error carries the current line, so code that wants to blame an earlier place must set L
    // back before it calls this.
    [[noreturn]] void Fail(const std::string& reason) { throw EFormFileError(File, L, reason); }

    static std::string Describe(const TFormObject& o) { return o.Name.empty() ? o.ClassName : o.Name; }

    // The one place that counts lines. Code that steps over a newline in another way would make
    // the lines of later errors wrong; strings, words and numbers cannot contain one.
    void SkipBlanks() {
        while (P < T.size()) {
            const char c = T[P];
            if (c == '\n')
                ++L;
            else if (c != ' ' && c != '\t' && c != '\r')
                break;
            ++P;
        }
    }

    // The header of an object stands on one line.
    void SkipSpaces() {
        while (P < T.size() && (T[P] == ' ' || T[P] == '\t'))
            ++P;
    }

    // What stands at the reading position, for an error message.
    std::string Found() {
        if (P >= T.size())
            return "the end of the file";
        if (T[P] == '\n' || T[P] == '\r')
            return "the end of the line";
        std::size_t end = P;
        while (end < T.size() && end - P < 20 && !std::isspace(static_cast<unsigned char>(T[end])))
            ++end;
        // Control characters as the file would write them, so that none goes raw into a message.
        std::string found;
        // At least one character is shown even when the scan above stopped at once, as it does on
        // a form feed, which comes out as "#12".
        for (std::size_t i = P; i < std::max(end, P + 1); ++i) {
            const auto c = static_cast<unsigned char>(T[i]);
            found += c < 32 || c == 127 ? "#" + std::to_string(c) : std::string(1, char(c));
        }
        return "\"" + found + "\"";
    }

    std::string Word() {
        std::size_t start = P;
        while (P < T.size() && IsIdentChar(T[P]))
            ++P;
        return T.substr(start, P - start);
    }

    // An identifier; with dotted, a dotted name such as Font.Name.
    std::string Identifier(bool dotted) {
        if (P >= T.size() || !IsIdentStart(T[P]))
            return {};
        std::string name = Word();
        // A dot is taken only when a name follows it: "Font." yields "Font" and leaves the dot for
        // the caller to reject.
        while (dotted && P + 1 < T.size() && T[P] == '.' && IsIdentStart(T[P + 1])) {
            ++P;
            name += "." + Word();
        }
        return name;
    }

    // Reads one object from its keyword to its "end", calling itself for the objects inside.
    // Properties and children may be mixed in the text but end up in two lists, each in file
    // order.
    TFormObject Object(int depth) {
        TFormObject object;
        object.Line = L;
        const std::string keyword = Identifier(false);
        if (SameText(keyword, "inherited") || SameText(keyword, "inline"))
            Fail("\"" + keyword + "\" objects are not supported");
        if (!SameText(keyword, "object"))
            Fail("\"object\" expected but " + (keyword.empty() ? Found() : "\"" + keyword + "\"") + " found");
        // Checked before anything nested is read. The root has depth 0, so 65 levels are accepted
        // and the 66th is refused; the later walks over a parsed tree are thereby bounded too.
        if (depth > MaxDepth)
            Fail("Objects are nested too deeply");
        SkipSpaces();
        // The first word is a name or a class, which the next character decides: "Button1:
        // TButton" gives both, while "TButton" alone gives a class and leaves Name empty. Loader
        // accepts a missing name for the root but not for a child.
        std::string first = Identifier(false);
        if (first.empty())
            Fail("A component name or class expected but " + Found() + " found");
        SkipSpaces();
        if (P < T.size() && T[P] == ':') {
            ++P;
            SkipSpaces();
            object.Name = first;
            object.ClassName = Identifier(false);
            if (object.ClassName.empty())
                Fail("A class name expected after \"" + first + ":\" but " + Found() + " found");
            SkipSpaces();
        } else {
            object.ClassName = first;
        }
        if (P < T.size() && T[P] == '[')
            Fail("Ordered objects (\"[n]\") are not supported");
        for (;;) {
            SkipBlanks();
            if (P >= T.size()) {
                // The error names the line where the unfinished object begins, not the last line
                // of the file, where the reader ran out of text.
                L = object.Line;
                Fail("The object " + Describe(object) + " has no \"end\"");
            }
            // Kept so that the position can return to the start of the word if it turns out to
            // open a nested object. The line is that of the property's name, even when its value
            // stands on a later line.
            const std::size_t start = P;
            const int line = L;
            const std::string word = Identifier(true);
            if (word.empty())
                Fail("A property, an object or \"end\" expected but " + Found() + " found");
            if (SameText(word, "end"))
                break;
            if (SameText(word, "object") || SameText(word, "inherited") || SameText(word, "inline")) {
                // Object reads its keyword itself, so the word is given back first. No line count
                // needs undoing, since an identifier cannot span lines.
                P = start;
                object.Children.push_back(Object(depth + 1));
                continue;
            }
            SkipBlanks();
            if (P >= T.size() || T[P] != '=')
                Fail("\"=\" expected after " + word + " but " + Found() + " found");
            ++P;
            SkipBlanks();
            // The members of a braced initializer are evaluated from left to right; the line was
            // saved beforehand because Value may move L on.
            TFormProperty property{word, Value(), line};
            object.Properties.push_back(std::move(property));
        }
        return object;
    }

    // Chooses the kind of value by its first character and expects blanks to be skipped already.
    // The kind says only how the value was written; whether it suits the property is decided later
    // by PropValueOf.
    TFormValue Value() {
        TFormValue value;
        if (P >= T.size())
            Fail("A value expected but the end of the file found");
        const char c = T[P];
        if (c == '\'' || c == '#') {
            value.Kind = TFormValue::vaString;
            value.Text = String();
            // A long string goes on over several lines, its pieces joined by "+".
            for (;;) {
                // Looks ahead for a "+" across line breaks. Position and line are restored
                // together when there is none, as the next SkipBlanks would otherwise count the
                // same newlines twice.
                const std::size_t save = P;
                const int saveLine = L;
                SkipBlanks();
                if (P >= T.size() || T[P] != '+') {
                    P = save;
                    L = saveLine;
                    break;
                }
                ++P;
                SkipBlanks();
                if (P >= T.size() || (T[P] != '\'' && T[P] != '#'))
                    Fail("A string expected after \"+\" but " + Found() + " found");
                value.Text += String();
            }
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '$') {
            Number(value);
        } else if (IsIdentStart(c)) {
            value.Kind = TFormValue::vaIdent;
            value.Text = Identifier(true);
        } else if (c == '[') {
            value.Kind = TFormValue::vaSet;
            Set(value);
        } else if (c == '{') {
            value.Kind = TFormValue::vaBinary;
            Binary(value);
        } else if (c == '(') {
            Fail("Lists in parentheses are not supported");
        } else if (c == '<') {
            Fail("Collections are not supported");
        } else {
            Fail("A value expected but " + Found() + " found");
        }
        return value;
    }

    // Joins quoted parts and character codes that stand side by side: 'It''s'#13#10 gives It's
    // followed by two control characters. Blanks end the string; only Value's "+" continues it.
    std::string String() {
        std::string text;
        while (P < T.size() && (T[P] == '\'' || T[P] == '#')) {
            if (T[P] == '\'') {
                ++P;
                for (;;) {
                    // A quoted part must close on its own line, so a forgotten quote is reported
                    // where it happened instead of swallowing the rest of the file.
                    if (P >= T.size() || T[P] == '\n' || T[P] == '\r')
                        Fail("The string has no closing quote");
                    if (T[P] == '\'') {
                        // Two quotes in a row stand for one quote in the text; a single one closes
                        // the part.
                        if (P + 1 < T.size() && T[P + 1] == '\'') {
                            text += '\'';
                            P += 2;
                            continue;
                        }
                        ++P;
                        break;
                    }
                    if (static_cast<unsigned char>(T[P]) < 0x80) {
                        text += T[P++];
                        continue;
                    }
                    // UTF-8 as it stands; any other byte is text of the Western code page.
                    std::size_t length = 1;
                    // Decoding and encoding again turns a Western byte into UTF-8: a lone E4
                    // becomes C3 A4, while valid UTF-8 comes out unchanged.
                    AppendUtf8(text, NextCodePoint(T, P, length));
                    P += length;
                }
            } else {
                ++P;
                // A code is decimal, or hexadecimal after "$": #65 and #$41 are both the letter A.
                // It is a code point, not a byte, so #228 adds two bytes to the text.
                const int base = P < T.size() && T[P] == '$' ? 16 : 10;
                if (base == 16)
                    ++P;
                std::size_t start = P;
                while (P < T.size() && (base == 16 ? HexDigit(T[P]) >= 0 : std::isdigit(static_cast<unsigned char>(T[P]))))
                    ++P;
                unsigned code = 0;
                auto [end, error] = std::from_chars(T.data() + start, T.data() + P, code, base);
                // Catches a "#" without digits and a number that overflows unsigned, as well as
                // codes outside Unicode; AppendUtf8 would encode the last without complaint.
                if (start == P || error != std::errc() || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    Fail("A character code (0 to 1114111, not a surrogate) expected after \"#\"");
                (void)end;
                AppendUtf8(text, code);
            }
        }
        return text;
    }

    // Reads an integer, a hexadecimal integer after "$", or a float, with an optional sign in
    // front. The whole spelling, sign and "$" included, is what goes to NumberOfText.
    void Number(TFormValue& value) {
        const std::size_t start = P;
        if (T[P] == '-' || T[P] == '+')
            ++P;
        const bool hex = P < T.size() && T[P] == '$';
        if (hex)
            ++P;
        const std::size_t digits = P;
        while (P < T.size() && (hex ? HexDigit(T[P]) >= 0 : std::isdigit(static_cast<unsigned char>(T[P]))))
            ++P;
        if (digits == P) {
            // Goes back to the sign or "$", so that the message for "-x" shows "-x" and not just
            // "x".
            P = start;
            Fail("A number expected but " + Found() + " found");
        }
        if (!hex && P < T.size() && (T[P] == '.' || T[P] == 'e' || T[P] == 'E')) {
            // Takes the float as loosely spelled text without converting it. A sign belongs to it
            // only straight after the exponent letter: "1e-3" is taken whole, while "1-3" never
            // gets here and stops at the minus.
            while (P < T.size() && (std::isdigit(static_cast<unsigned char>(T[P])) || T[P] == '.' || T[P] == 'e' ||
                                    T[P] == 'E' || ((T[P] == '-' || T[P] == '+') && (T[P - 1] == 'e' || T[P - 1] == 'E'))))
                ++P;
            // No property kind accepts a float, so PropValueOf refuses it; the spelling is kept
            // for that message.
            value.Kind = TFormValue::vaFloat;
            value.Text = T.substr(start, P - start);
            return;
        }
        const std::optional<std::int64_t> number = NumberOfText(std::string_view(T).substr(start, P - start));
        if (!number)
            Fail("The number " + T.substr(start, P - start) + " is too large");
        value.Kind = TFormValue::vaInteger;
        value.Integer = *number;
    }

    void Set(TFormValue& value) {
        ++P;
        SkipBlanks();
        // "[]" is the empty set. This test stands before the loop, so a comma must be followed by
        // an element and "[a,]" is an error.
        if (P < T.size() && T[P] == ']') {
            ++P;
            return;
        }
        for (;;) {
            SkipBlanks();
            std::string element = Identifier(false);
            if (element.empty())
                Fail("A set element expected but " + Found() + " found");
            value.Elements.push_back(element);
            SkipBlanks();
            if (P < T.size() && T[P] == ',') {
                ++P;
                continue;
            }
            if (P < T.size() && T[P] == ']') {
                ++P;
                return;
            }
            Fail("\",\" or \"]\" expected in a set but " + Found() + " found");
        }
    }

    // Collects the decoded bytes in Text. Blanks and line breaks may stand between pairs but not
    // inside one.
    void Binary(TFormValue& value) {
        ++P;
        for (;;) {
            SkipBlanks();
            if (P >= T.size())
                Fail("The binary data has no closing \"}\"");
            if (T[P] == '}') {
                ++P;
                return;
            }
            const int high = HexDigit(T[P]);
            // A lone digit at the end of the file counts as a bad pair rather than being read past
            // the end.
            const int low = P + 1 < T.size() ? HexDigit(T[P + 1]) : -1;
            if (high < 0 || low < 0)
                Fail("Binary data holds pairs of hexadecimal digits, not " + Found());
            // The first digit is the high half: "4D" gives 4 * 16 + 13 = 77.
            value.Text += char(high << 4 | low);
            P += 2;
        }
    }

    // A reference, so the text must outlive the parser; ParseFormText uses up its temporary parser
    // within one expression.
    const std::string& T;
    std::string File;
    std::size_t P = 0;
    int L = 1;
};

// ---- Writing the text ------------------------------------------------------------------------------

std::string Quoted(const std::string& text) {
    // Without the pair of quotes nothing would follow the "=", and the parser would take the next
    // word as the value.
    if (text.empty())
        return "''";
    std::string out;
    // Whether a quoted part is open. Quotes are written only on a change between printable
    // characters and codes, which also keeps a digit after a code apart from it: newline then 5
    // gives #10'5'.
    bool open = false;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const unsigned cp = NextCodePoint(text, i, length);
        i += length;
        if (cp >= 32 && cp < 127) {
            if (!open)
                out += '\'';
            open = true;
            out += cp == '\'' ? "''" : std::string(1, char(cp));
        } else {
            if (open)
                out += '\'';
            open = false;
            out += "#" + std::to_string(cp);
        }
    }
    if (open)
        out += '\'';
    return out;
}

// The indent is that of the property's own line; binary data goes two spaces deeper. The other
// kinds stay on one line, however long.
std::string ValueText(const TFormValue& value, const std::string& indent) {
    switch (value.Kind) {
    case TFormValue::vaInteger: return std::to_string(value.Integer);
    case TFormValue::vaFloat:
    case TFormValue::vaIdent: return value.Text;
    case TFormValue::vaString: return Quoted(value.Text);
    case TFormValue::vaSet: {
        std::string text = "[";
        for (std::size_t i = 0; i < value.Elements.size(); ++i)
            text += (i ? ", " : "") + value.Elements[i];
        return text + "]";
    }
    case TFormValue::vaBinary: {
        static const char* const digits = "0123456789ABCDEF";
        std::string text = "{";
        for (std::size_t i = 0; i < value.Text.size(); ++i) {
            // Breaks before the first byte and after every 32: 40 bytes take a line of 64 digits
            // and one of 16. Empty data gives "{}".
            if (i % BinaryLineBytes == 0)
                text += "\n" + indent + "  ";
            const auto byte = static_cast<unsigned char>(value.Text[i]);
            text += digits[byte >> 4];
            text += digits[byte & 15];
        }
        return text + "}";
    }
    }
    return {};
}

// Prints an object with two spaces per level, its properties before its children. Without a name
// it writes the class alone, the short header that Object also reads.
void WriteObject(std::string& out, const TFormObject& object, int depth) {
    const std::string indent(std::size_t(depth) * 2, ' ');
    out += indent + "object " + (object.Name.empty() ? object.ClassName : object.Name + ": " + object.ClassName) + "\n";
    for (const TFormProperty& p : object.Properties)
        out += indent + "  " + p.Name + " = " + ValueText(p.Value, indent + "  ") + "\n";
    for (const TFormObject& child : object.Children)
        WriteObject(out, child, depth + 1);
    out += indent + "end\n";
}

// ---- Values and properties -------------------------------------------------------------------------

TFormValue FormValueOf(const TPropInfo& info, const TPropValue& value) {
    TFormValue v;
    switch (info.Kind) {
    case TPropKind::Integer:
    case TPropKind::Boolean:
    case TPropKind::Enumeration:
    case TPropKind::Color:
        v.Text = OrdinalName(info, value.Ordinal);
        // A value with a name is written by that name; one without, such as a plain number, is
        // written as digits.
        v.Kind = v.Text.empty() ? TFormValue::vaInteger : TFormValue::vaIdent;
        v.Integer = value.Ordinal;
        break;
    case TPropKind::Set:
        v.Kind = TFormValue::vaSet;
        // Bit i stands for Names[i], so the ordinal 5, binary 101, lists the first and the third
        // name. Bits beyond the names are not written.
        for (std::size_t i = 0; i < info.Names.size(); ++i)
            if (value.Ordinal & (std::int64_t(1) << i))
                v.Elements.push_back(info.Names[i]);
        break;
    case TPropKind::String:
        v.Kind = TFormValue::vaString;
        v.Text = value.Text;
        break;
    case TPropKind::Event:
    case TPropKind::Reference:
        v.Kind = TFormValue::vaIdent;
        v.Text = value.Text;
        break;
    case TPropKind::Picture:
        v.Kind = TFormValue::vaBinary;
        v.Text = value.Text;
        break;
    }
    return v;
}

std::string FoundText(const TFormValue& v) {
    switch (v.Kind) {
    case TFormValue::vaInteger: return "the number " + std::to_string(v.Integer);
    case TFormValue::vaFloat: return "the number " + v.Text;
    case TFormValue::vaString: return "a string";
    case TFormValue::vaIdent: return "the name " + v.Text;
    case TFormValue::vaSet: return "a set";
    case TFormValue::vaBinary: return "binary data";
    }
    return {};
}

std::string NeededText(const TPropInfo& info) {
    switch (info.Kind) {
    case TPropKind::Integer: return "a whole number";
    case TPropKind::Boolean: return "True or False";
    case TPropKind::Enumeration: return "a value of its type";
    case TPropKind::Set: return "a set in brackets";
    case TPropKind::Color: return "a colour";
    case TPropKind::String: return "a string";
    case TPropKind::Event: return "the name of a handler";
    case TPropKind::Reference: return "the name of a component";
    case TPropKind::Picture: return "picture data in braces";
    }
    return {};
}

// Never returns, which is why cases in PropValueOf may end with it and not run on into the next
// one.
[[noreturn]] void WrongType(const TPropInfo& info, const TFormValue& v) {
    throw Exception("Invalid value for " + info.Name + ": " + NeededText(info) + " expected but " + FoundText(v) +
                    " found");
}

// Converts a written value to the property's type or throws a plain Exception. The line is unknown
// here; Loader's Plan catches the exception and adds it.
TPropValue PropValueOf(const TPropInfo& info, const TFormValue& v) {
    switch (info.Kind) {
    case TPropKind::Integer:
    case TPropKind::Color:
        if (v.Kind == TFormValue::vaInteger) {
            if (info.Kind == TPropKind::Color) {
                const std::optional<std::int64_t> color = ColorOfNumber(v.Integer);
                if (!color)
                    throw Exception(std::to_string(v.Integer) + " is no colour value for " + info.Name);
                return OrdinalValue(*color);
            }
            CheckRange(info, v.Integer);
            return OrdinalValue(v.Integer);
        }
        // A whole number or colour may also be given by name, so anything but a number is tried as
        // a name, as for the kinds below.
        [[fallthrough]];
    case TPropKind::Boolean:
    case TPropKind::Enumeration:
        if (v.Kind == TFormValue::vaIdent) {
            if (auto ordinal = OrdinalOfName(info, v.Text))
                return OrdinalValue(*ordinal);
            throw Exception("Invalid value for " + info.Name + ": " + v.Text + " is not one of its values");
        }
        WrongType(info, v);
    case TPropKind::Set: {
        if (v.Kind != TFormValue::vaSet)
            WrongType(info, v);
        std::int64_t mask = 0;
        for (const std::string& element : v.Elements) {
            const std::optional<std::int64_t> bit = ElementBit(info, element);
            if (!bit)
                throw Exception("Invalid value for " + info.Name + ": " + element + " is not one of its elements");
            // The bits collected so far reveal a repeat: in "[a, a]" the second a finds its bit
            // already set. Setting it again would change nothing, but the file is refused.
            if (mask & *bit)
                throw Exception("Invalid value for " + info.Name + ": " + element + " is written twice");
            mask |= *bit;
        }
        return OrdinalValue(mask);
    }
    case TPropKind::String:
        if (v.Kind != TFormValue::vaString)
            WrongType(info, v);
        return TextValue(v.Text);
    case TPropKind::Event:
    case TPropKind::Reference:
        // Identifiers are read with dots allowed, so a dotted name reaches this point and is
        // refused. Whether the component exists is checked later, when all names are known.
        if (v.Kind != TFormValue::vaIdent || v.Text.find('.') != std::string::npos)
            WrongType(info, v);
        return TextValue(v.Text);
    case TPropKind::Picture:
        if (v.Kind != TFormValue::vaBinary)
            WrongType(info, v);
        return TextValue(v.Text);
    }
    WrongType(info, v);
}

// ---- Components ------------------------------------------------------------------------------------

// Where a component of the root is written: inside its parent, its menu, or the root.
TComponent* ContainerOf(TComponent* component, TComponent* root) {
    if (auto* control = dynamic_cast<TControl*>(component); control && control->Parent()) {
        TComponent* parent = control->Parent();
        // A parent that is neither the root nor owned by it will not be written itself; the
        // control then goes directly under the root instead of being lost.
        if (parent == root || parent->Owner() == root)
            return parent;
    }
    if (auto* item = dynamic_cast<TMenuItem*>(component))
        for (int i = 0; i < root->ComponentCount(); ++i)
            if (auto* menu = dynamic_cast<TPopupMenu*>(root->Components(i)))
                for (int k = 0; k < menu->Count(); ++k)
                    if (menu->Items(k) == item)
                        return menu;
    return root;
}

// Each call searches the root's whole list for the components whose container is this one, so
// siblings are written in the order the root holds them.
TFormObject WriteComponent(TComponent* component, TComponent* root) {
    const TComponentClass* cls = ComponentClassOf(component);
    if (!cls)
        throw Exception("The class of the component \"" + component->Name() + "\" is not registered");
    TFormObject object;
    object.Name = component->Name();
    object.ClassName = cls->Name;
    // A form read from a file under a class name of its own, such as TForm1, is written back under
    // that name instead of the registered one.
    if (auto* form = dynamic_cast<TForm*>(component);
        form && component == root && !form->FileKeep().ClassName.empty())
        object.ClassName = form->FileKeep().ClassName;
    for (const TPropInfo& p : cls->Properties)
        if (p.Stored(component))
            object.Properties.push_back({p.Name, FormValueOf(p, p.Get(component)), 0});
    for (int i = 0; i < root->ComponentCount(); ++i)
        if (TComponent* child = root->Components(i); child != component && ContainerOf(child, root) == component)
            object.Children.push_back(WriteComponent(child, root));
    return object;
}

// A file object checked against the registry: its class and its properties' values, ready to set.
struct Planned {
    struct Value {
        // Points into the registry's property list, as Class does into the registry; neither is
        // owned by the plan.
        const TPropInfo* Info;
        TPropValue Value;
        int Line;
    };
    // Refers into the tree passed to Load, which must live until the load is finished.
    const TFormObject* Object = nullptr;
    const TComponentClass* Class = nullptr;
    std::vector<Value> Values;
    std::vector<Planned> Children;
};

// Made for a single load: names, created components and references pile up in its members and are
// never cleared.
class Loader {
public:
    Loader(TComponent* root, const std::string& file, const THandlerResolver& resolver)
        : Root(root), File(file), Resolver(resolver) {}

    void Load(const TFormObject& form) {
        const TComponentClass* rootClass = ComponentClassOf(Root);
        if (!rootClass)
            Fail(form.Line, "The form to load into is of a class that is not registered");
        // A form of its own class (TForm1), as a file written elsewhere holds it, is read as the form.
        auto* asForm = dynamic_cast<TForm*>(Root);
        // The unknown class is accepted only for a form, and only when it starts with T and is not
        // registered. TForm1 passes; the name of another registered class is refused as the wrong
        // kind of file.
        const bool ownClass =
            asForm && !SameText(rootClass->Name, form.ClassName) && form.ClassName.size() > 1 &&
            (form.ClassName[0] == 'T' || form.ClassName[0] == 't') && !FindComponentClass(form.ClassName);
        if (!SameText(rootClass->Name, form.ClassName) && !ownClass)
            Fail(form.Line, "The file holds a " + form.ClassName + ", not a " + rootClass->Name);
        // Components already on the root count too: loading adds to them, so a file that repeats
        // one of their names is refused.
        for (int i = 0; i < Root->ComponentCount(); ++i)
            Names.insert(Lower(Root->Components(i)->Name()));
        // Names are unique in the whole form, the form's own among them.
        CheckName(form, form.Name.empty() ? Root->Name() : form.Name);
        Planned plan = Plan(form, rootClass, true);
        // Runs after the whole plan, when Names is complete, so a reference may name a component
        // that stands further down in the file.
        CheckReferences(plan);
        if (!asForm) {
            Build(plan);
            return;
        }
        // What the form keeps of the file is put back with its properties when the load fails.
        const TFormFileKeep keptBefore = asForm->FileKeep();
        // Emptied before building, so that nothing remembered from an earlier file remains with
        // the new one.
        asForm->FileKeep() = TFormFileKeep();
        if (ownClass)
            asForm->FileKeep().ClassName = form.ClassName;
        try {
            Build(plan);
        } catch (...) {
            asForm->FileKeep() = keptBefore;
            throw;
        }
    }

private:
    [[noreturn]] void Fail(int line, const std::string& reason) { throw EFormFileError(File, line, reason); }

    static std::string Lower(std::string s) {
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    // Checks one object and those inside it without changing any component. A mistake anywhere in
    // the tree is therefore found before the first component is created.
    Planned Plan(const TFormObject& object, const TComponentClass* cls, bool isRoot) {
        Planned plan;
        plan.Object = &object;
        plan.Class = cls;
        // Load has already entered the root's name; checking it again would report it as a
        // duplicate of itself.
        if (!isRoot)
            CheckName(object, object.Name);
        // Keyed by the property found rather than the spelling in the file, with the line of its
        // first appearance for the message.
        std::map<const TPropInfo*, int> written;
        for (const TFormProperty& p : object.Properties) {
            const TPropInfo* info = FindProperty(*cls, p.Name);
            if (!info)
                Fail(p.Line, "Property " + p.Name + " does not exist in " + cls->Name);
            if (const auto [at, first] = written.emplace(info, p.Line); !first)
                Fail(p.Line, "Property " + p.Name + " is written twice (first on line " +
                                 std::to_string(at->second) + ")");
            try {
                plan.Values.push_back({info, PropValueOf(*info, p.Value), p.Line});
            } catch (const EFormFileError&) {
                throw;
            } catch (const std::exception& e) {
                Fail(p.Line, e.what());
            }
        }
        for (const TFormObject& child : object.Children) {
            const TComponentClass* childClass = FindComponentClass(child.ClassName);
            if (!childClass)
                Fail(child.Line, "Class " + child.ClassName + " not found");
            plan.Children.push_back(Plan(child, childClass, false));
        }
        return plan;
    }

    void CheckName(const TFormObject& object, const std::string& name) {
        if (name.empty())
            Fail(object.Line, "The " + object.ClassName + " has no name");
        if (!IsValidComponentName(name))
            Fail(object.Line, "\"" + name + "\" is not a valid component name");
        // Compared in lower case, so Button1 and button1 clash. The insertion both tests the name
        // and reserves it for the objects that follow.
        if (!Names.insert(Lower(name)).second)
            Fail(object.Line, "A component named " + name + " already exists");
    }

    void CheckReferences(const Planned& plan) {
        for (const Planned::Value& v : plan.Values)
            if (v.Info->Kind == TPropKind::Reference && !v.Value.Text.empty() && !Names.count(Lower(v.Value.Text)))
                Fail(v.Line, v.Info->Name + " names " + v.Value.Text + ", which is no component of the form");
        for (const Planned& child : plan.Children)
            CheckReferences(child);
    }

    // Carries out a checked plan. The order counts: names and plain values while components are
    // created, references once all exist, and the end of loading last. Setters can still refuse a
    // value, hence the undo.
    void Build(const Planned& plan) {
        const TComponentClass& rootClass = *plan.Class;
        std::vector<TPropValue> before;
        // Read before the first change, as the undo below writes these values back by index.
        for (const TPropInfo& p : rootClass.Properties)
            before.push_back(p.Get(Root));
        const std::string nameBefore = Root->Name();
        // A root that was already loading belongs to a load started by the caller, so this one
        // neither ends nor cancels that state.
        const bool wasLoading = Root->ComponentState() & csLoading;
        Line = plan.Object->Line;
        try {
            Root->BeginLoading();
            if (!plan.Object->Name.empty())
                Root->SetName(plan.Object->Name);
            SetValues(Root, plan);
            for (const Planned& child : plan.Children)
                Make(child, Root);
            for (const auto& [component, value] : References) {
                Line = value->Line;
                value->Info->Set(component, value->Value);
            }
            EndLoading(plan, Root, !wasLoading);
        } catch (const std::exception& e) {
            // The reason is copied before the undo, which runs deletions and setters of its own.
            const std::string reason = e.what();
            // Undone newest first, so that a control goes before the one that holds it.
            for (auto it = Made.rbegin(); it != Made.rend(); ++it)
                delete *it;
            for (std::size_t i = 0; i < rootClass.Properties.size(); ++i) {
                try {
                    rootClass.Properties[i].Set(Root, before[i]);
                } catch (const std::exception&) {
                    // The value it had is put back as far as its writer takes it.
                }
            }
            Root->SetName(nameBefore);
            if (!wasLoading)
                Root->CancelLoading();
            // An error from Place already names its line; any other exception gets the line of the
            // step that was running.
            if (auto* error = dynamic_cast<const EFormFileError*>(&e))
                throw *error;
            Fail(Line, reason);
        }
    }

    void SetValues(TComponent* component, const Planned& plan) {
        for (const Planned::Value& v : plan.Values) {
            // Recorded before each step that may throw, because a setter's exception does not say
            // which line of the file caused it.
            Line = v.Line;
            if (v.Info->Kind == TPropKind::Reference) {
                // Put off until every component is made. The stored address points into the plan,
                // which must not be copied or changed in between.
                References.emplace_back(component, &v);
                continue;
            }
            v.Info->Set(component, v.Value);
            // Set stores the handler's name; Bind connects what the resolver finds for it. Without
            // a resolver, the name alone is kept.
            if (v.Info->Kind == TPropKind::Event && Resolver && !v.Value.Text.empty())
                v.Info->Bind(component, Resolver(component, v.Info->Name, v.Value.Text));
        }
    }

    void Make(const Planned& plan, TComponent* container) {
        Line = plan.Object->Line;
        // Every component is owned by the root, however deep it stands in the file; Place then
        // gives it its container.
        TComponent* component = plan.Class->Create(Root);
        // Recorded straight after creation, so that a failure in any of the following steps still
        // has it deleted.
        Made.push_back(component);
        MadeFor[&plan] = component;
        component->BeginLoading();
        component->SetName(plan.Object->Name);
        // Placed before its values are set, so the setters run on a component that already stands
        // in its parent or menu.
        Place(component, container, plan);
        SetValues(component, plan);
        for (const Planned& child : plan.Children)
            Make(child, component);
    }

    void Place(TComponent* component, TComponent* container, const Planned& plan) {
        auto* control = dynamic_cast<TControl*>(component);
        if (auto* parent = dynamic_cast<TWinControl*>(container); control && parent) {
            control->SetParent(parent);
            return;
        }
        auto* item = dynamic_cast<TMenuItem*>(component);
        if (auto* menu = dynamic_cast<TPopupMenu*>(container); item && menu) {
            menu->Add(item);
            return;
        }
        // What is neither a control in a window nor an item in a menu may stand directly under the
        // root, a timer for example, but not inside another component.
        if (container != Root)
            Fail(plan.Object->Line, "A " + plan.Class->Name + " cannot be placed inside " +
                                        (container->Name().empty() ? "its container" : container->Name()));
    }

    // The components inside first, the one that holds them last.
    void EndLoading(const Planned& plan, TComponent* component, bool end) {
        for (const Planned& child : plan.Children)
            EndLoading(child, MadeFor.at(&child), true);
        if (end && (component->ComponentState() & csLoading)) {
            Line = plan.Object->Line;
            component->EndLoading();
        }
    }

    TComponent* Root;
    std::string File;
    const THandlerResolver& Resolver;
    std::set<std::string> Names;
    std::vector<TComponent*> Made;
    // Finds the component made for a node by the node's address, which works because the plan
    // stays in place during Build.
    std::map<const Planned*, TComponent*> MadeFor;
    std::vector<std::pair<TComponent*, const Planned::Value*>> References;
    // The line of the file being worked on, for errors that carry none.
    int Line = 0;
};

// Why a file was refused: a name that is there but no regular file says so, rather than the error
// left over from the check.
std::string WhyRefused(const std::string& fileName, int error) {
    std::error_code ec;
    const auto status = std::filesystem::status(fileName, ec);
    if (!ec && std::filesystem::is_directory(status))
        return "it is a folder, not a file";
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return "it is not a regular file";
    return std::strerror(error);
}

} // namespace

EFormFileError::EFormFileError(const std::string& file, int line, const std::string& reason)
    : Exception(line > 0 ? file + ", line " + std::to_string(line) + ": " + reason : file + ": " + reason),
      FFile(file), FLine(line), FReason(reason) {}

TFormObject ParseFormText(const std::string& text, const std::string& fileName) {
    return Parser(text, fileName).Root();
}

std::string FormText(const TFormObject& root) {
    std::string out;
    WriteObject(out, root, 0);
    return out;
}

TFormObject WriteComponents(TComponent* root) { return WriteComponent(root, root); }

void ReadComponents(const TFormObject& form, TComponent* root, const std::string& fileName,
                    const THandlerResolver& resolver) {
    Loader(root, fileName, resolver).Load(form);
}

std::string SaveComponentText(TComponent* root) { return FormText(WriteComponents(root)); }

void LoadComponentText(const std::string& text, TComponent* root, const std::string& fileName,
                       const THandlerResolver& resolver) {
    // The text is parsed completely before the root is touched, so a syntax error leaves the root
    // as it was.
    ReadComponents(ParseFormText(text, fileName), root, fileName, resolver);
}

// Refuses the words with which the form text marks its own structure, and otherwise follows the
// rule for identifiers.
bool IsValidComponentName(std::string_view name) {
    for (const char* keyword : {"object", "end", "inherited", "inline"})
        if (SameText(name, keyword))
            return false;
    return IsValidIdent(name);
}

void WriteComponentFile(const std::string& fileName, TComponent* root) {
    // The text is complete before the file is written, so a component that cannot be saved throws
    // while an existing file is still untouched.
    const std::string text = SaveComponentText(root);
    if (!WriteWholeFile(fileName, text)) {
        // Taken at once, since the calls that build the message may overwrite errno;
        // ReadComponentFile does the same.
        const int error = errno;
        throw Exception("Cannot write \"" + fileName + "\": " + WhyRefused(fileName, error));
    }
}

void ReadComponentFile(const std::string& fileName, TComponent* root, const THandlerResolver& resolver) {
    std::string text;
    if (!ReadWholeFile(fileName, text)) {
        const int error = errno;
        throw EFormFileError(fileName, 0, "cannot be read: " + WhyRefused(fileName, error));
    }
    LoadComponentText(text, root, fileName, resolver);
}
