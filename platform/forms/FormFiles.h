#pragma once
// Form files: a root component, the components it owns and their published properties, in the
// classic text form:
//
//     object Form1: TForm
//       Caption = 'It''s a form'#13#10'of two lines'
//       Font.Style = [fsBold]
//       object Label3D1: TLabel3D
//         Left = 8
//         Color2 = clBtnFace
//       end
//     end
//
// A property is written when it is always stored or differs from its declared default, in the order of
// its class's table. Strings are quoted, '' standing for a quote and #nnn for a control character or
// a character outside ASCII (a code point; the text is UTF-8); sets are written in brackets; booleans,
// enumerations and named values by name; pictures as hexadecimal data in braces; events as the names
// of their handlers. Every component belongs to the root; a control is written inside its parent, a
// menu item inside its menu, any other component inside the root.
//
// Loading reads the whole file first and refuses it, with its file name, line and reason, when it
// names an unknown class or property, holds a value of the wrong type, or breaks the form. Then it puts
// each component in the loading state, makes it, places it and sets its properties through their
// writers in file order; references to other components are set once all exist; last, Loaded runs on
// each component, the ones inside before the one that holds them, the root last. A load that fails
// takes away what it made and puts the root's properties back: nothing half-built stays.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Classes.h"
#include "platform/forms/TypInfo.h"
#include "platform/runtime/Exception.h"

// A value as the file writes it, before it meets a property.
struct TFormValue {
    enum TKind { vaInteger, vaFloat, vaString, vaIdent, vaSet, vaBinary };
    TKind Kind = vaInteger;
    std::int64_t Integer = 0;
    std::string Text;                  // the string, the identifier or the binary data
    std::vector<std::string> Elements; // a set's
    friend bool operator==(const TFormValue&, const TFormValue&) = default;
};

struct TFormProperty {
    std::string Name;
    TFormValue Value;
    int Line = 0;
};

struct TFormObject {
    std::string Name;
    std::string ClassName;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
    int Line = 0;
};

// A form file that cannot be read, with where and why.
class EFormFileError : public Exception {
public:
    EFormFileError(const std::string& file, int line, const std::string& reason);
    const std::string& File() const { return FFile; }
    int Line() const { return FLine; } // 0 when the fault is not on a line (a file that cannot be opened)
    const std::string& Reason() const { return FReason; }

private:
    std::string FFile;
    int FLine;
    std::string FReason;
};

// A name a component can take: an identifier that is none of the file's own words (object, end ...).
bool IsValidComponentName(std::string_view name);

// The text and the object tree, both ways; fileName only names the file in errors.
TFormObject ParseFormText(const std::string& text, const std::string& fileName);
std::string FormText(const TFormObject& root);

// The handler of an event a file names: given the component, the event ("OnClick") and the name
// ("Button1Click"). It may raise an Exception to refuse a name it does not know.
using THandlerResolver =
    std::function<TEventHandler(TComponent* component, const std::string& event, const std::string& handler)>;

// The root and what it owns as an object tree, and back. Every class met must be registered.
TFormObject WriteComponents(TComponent* root);
// Without a resolver the handlers' names are kept and no handler is bound.
void ReadComponents(const TFormObject& form, TComponent* root, const std::string& fileName,
                    const THandlerResolver& resolver = {});

// The same through text and files.
std::string SaveComponentText(TComponent* root);
void LoadComponentText(const std::string& text, TComponent* root, const std::string& fileName,
                       const THandlerResolver& resolver = {});
// Writes the file whole and at once: a reader never sees half of it. Raises an Exception when refused.
void WriteComponentFile(const std::string& fileName, TComponent* root);
void ReadComponentFile(const std::string& fileName, TComponent* root, const THandlerResolver& resolver = {});
