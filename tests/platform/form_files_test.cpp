// Form files: the text both ways, loading through the writers in the loading state, and refusing a
// faulty file without leaving anything of it behind.

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/forms/FormFiles.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Registry.h"
#include "testing/Fakes.h"

namespace {

// ---- The text --------------------------------------------------------------------------------------

std::string OneProperty(const std::string& literal) { return "object A: TProbe\n  P = " + literal + "\nend\n"; }

// Runs every literal through the reader and back through the writer. The second column is what the
// writer must produce, which differs from the input where several spellings mean one value: $FF
// comes back as 255, and a string split with + comes back in one piece.
TEST(FormText, ReadsEachKindOfValueAndWritesItInTheClassicForm) {
    struct {
        const char* written;
        const char* canonical;
        const char* text; // the string or identifier read, where there is one
    } cases[] = {
        {"'plain'", "'plain'", "plain"},
        {"'It''s'", "'It''s'", "It's"},
        {"''", "''", ""},
        {"'a'#13#10'b'", "'a'#13#10'b'", "a\r\nb"},
        {"'caf'#233", "'caf'#233", "caf\xC3\xA9"},
        {"#$41'B'", "'AB'", "AB"},
        {"'one ' +\n    'two'", "'one two'", "one two"},
        {"#9", "#9", "\t"},
        {"-12", "-12", nullptr},
        {"$FF", "255", nullptr},
        {"clBtnFace", "clBtnFace", "clBtnFace"},
        {"Font.Name", "Font.Name", "Font.Name"},
        {"[ psA ,psC ]", "[psA, psC]", nullptr},
        {"[]", "[]", nullptr},
        {"1.5", "1.5", nullptr},
        {"{ 0aFF\n   10 }", "{\n    0AFF10}", "\x0A\xFF\x10"},
        // Bytes that are not UTF-8 are text of the Western code page (Windows-1252).
        {"'ab\xFF\xE9"
         "cd'",
         "'ab'#255#233'cd'",
         "ab\xC3\xBF\xC3\xA9"
         "cd"},
        {"'\x80 \x93q\x94'", "#8364' '#8220'q'#8221", "\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D"},
        {"'\x81\x9D'", "#129#157", "\xC2\x81\xC2\x9D"},
        {"'\xC3\xA9\xE9\xC3'", "#233#233#195", "\xC3\xA9\xC3\xA9\xC3\x83"},
        {"'\xE2\x82'", "#226#8218", "\xC3\xA2\xE2\x80\x9A"},
    };
    // The last rows decode byte by byte. In C3 A9 E9 C3 the first two bytes form valid UTF-8 and
    // give character 233, the lone E9 gives 233 again through the code page, and the final C3 has
    // no continuation byte, so it gives 195. In the cut-off sequence E2 82 both bytes go through
    // the code page and give 226 and 8218.
    for (const auto& c : cases) {
        const TFormObject form = ParseFormText(OneProperty(c.written), "a.dfm");
        ASSERT_EQ(form.Properties.size(), 1u) << c.written;
        EXPECT_EQ(FormText(form), OneProperty(c.canonical)) << c.written;
        // Rows with a null text, such as numbers and sets, are checked by their written form
        // alone.
        if (c.text) {
            EXPECT_EQ(form.Properties[0].Value.Text, c.text) << c.written;
        }
    }
}

TEST(FormText, WritesCharactersOutsideAsciiAsCodePoints) {
    // Built by hand instead of parsed, so the writer is tested without help from the reader. The
    // string holds the euro sign in UTF-8, a space, a 5 and the control character 7F.
    TFormObject form{"A", "TProbe", {{"P", {TFormValue::vaString, 0, "\xE2\x82\xAC 5\x7F", {}}, 0}}, {}, 0};
    // 7F lies within ASCII but is not printable, so it too is written as a code, #127.
    EXPECT_EQ(FormText(form), OneProperty("#8364' 5'#127"));
    EXPECT_EQ(ParseFormText(FormText(form), "a.dfm").Properties[0].Value.Text, "\xE2\x82\xAC 5\x7F");
}

// A text that holds bytes that are not UTF-8 is written as the reader reads them: after one round trip
// the text stays.
TEST(FormText, WritesBytesThatAreNotUtf8AsTheReaderReadsThem) {
    // FF, E9 and 80 cannot start or continue a character here, so the writer takes them as code
    // page bytes: 255, 233 and, for 80, the euro sign 8364.
    TFormObject form{"A", "TProbe", {{"P", {TFormValue::vaString, 0, "ab\xFF\xE9\x80", {}}, 0}}, {}, 0};
    EXPECT_EQ(FormText(form), OneProperty("'ab'#255#233#8364"));
    const std::string once = ParseFormText(FormText(form), "a.dfm").Properties[0].Value.Text;
    EXPECT_EQ(once, "ab\xC3\xBF\xC3\xA9\xE2\x82\xAC");
    // The text read back is now valid UTF-8. Writing it again must give the same literal, which
    // shows that the conversion happens once and does not pile up with further round trips.
    form.Properties[0].Value.Text = once;
    EXPECT_EQ(FormText(form), OneProperty("'ab'#255#233#8364"));
}

TEST(FormText, NestsObjectsAndKeepsTheirLines) {
    // The text starts with a UTF-8 byte order mark and ends without a line break; the reader has
    // to accept both.
    const TFormObject form = ParseFormText("\xEF\xBB\xBFobject Form1: TForm\n"
                                           "  object TProbe\n"
                                           "    object Inner: TProbe\n"
                                           "    end\n"
                                           "  end\n"
                                           "end",
                                           "a.dfm");
    ASSERT_EQ(form.Children.size(), 1u);
    // An object header may give the class alone. The parser then leaves the name empty; it is
    // loading into a form that refuses a nameless component.
    EXPECT_EQ(form.Children[0].Name, "");
    EXPECT_EQ(form.Children[0].ClassName, "TProbe");
    EXPECT_EQ(form.Children[0].Children[0].Name, "Inner");
    // Lines count from 1 and an object keeps the line of its header, so Inner, on the third line,
    // has 3.
    EXPECT_EQ(form.Children[0].Children[0].Line, 3);
}

TEST(FormText, RefusesBrokenTextWithItsLineAndReason) {
    std::string deep;
    for (int i = 0; i < 70; ++i)
        deep += "object TProbe\n";
    struct {
        // A std::string and not a char pointer, because the last case holds a zero byte; its
        // length of 22 is passed explicitly so that the text is not cut off after "object A".
        std::string text;
        // The line the message must name. An object without "end" is reported at its header, not
        // at the end of the text, while a string missing after "+" is reported on the line where
        // it was looked for.
        int line;
        const char* reason;
    } cases[] = {
        {"", 1, "\"object\" expected"},
        {"inherited A: TProbe\nend", 1, "\"inherited\" objects are not supported"},
        {"object A: TProbe\n  P = 'open\nend", 2, "no closing quote"},
        {"object A: TProbe\n  P = 1\n", 1, "The object A has no \"end\""},
        {"object A: TProbe\n  P 1\nend", 2, "\"=\" expected after P"},
        {"object A: TProbe\n  P = (1 2)\nend", 2, "Lists in parentheses"},
        {"object A: TProbe\n  P = <\n>\nend", 2, "Collections"},
        {"object A: TProbe\n\n  P = {0A1}\nend", 3, "pairs of hexadecimal digits"},
        {"object A: TProbe\n  P = #55296\nend", 2, "character code"},
        {"object A: TProbe\n  P = [a b]\nend", 2, "\",\" or \"]\" expected"},
        {"object A: TProbe\n  P = 99999999999999999999\nend", 2, "too large"},
        {"object A: TProbe\nend\nobject B: TProbe\nend", 3, "Text after the end"},
        {"object A: TProbe\n  P = 'x' +\nend", 3, "A string expected after \"+\""},
        {"object A:\nend", 1, "A class name expected after \"A:\" but the end of the line found"},
        {"object A: TProbe[1]\nend", 1, "Ordered objects"},
        {deep, 66, "nested too deeply"},
        {"object A: TProbe\n  Left = --1\nend", 2, "A number expected but \"--1\" found"},
        {"object A: TProbe\n  Left = -x\nend", 2, "A number expected but \"-x\" found"},
        {std::string("object A\0B: TProbe\nend", 22), 1, "but \"#0B:\" found"},
    };
    for (const auto& c : cases) {
        try {
            // Must throw. If it returns, the next line records a failure without stopping the
            // loop, so the remaining cases still run.
            ParseFormText(c.text, "bad.dfm");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.File(), "bad.dfm");
            EXPECT_EQ(e.Line(), c.line) << c.text;
            // Only a part of the reason is compared, so the wording around it may change without
            // breaking the case.
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()), "bad.dfm, line " + std::to_string(c.line) + ": " + e.Reason());
        }
    }
}

// ---- Components ------------------------------------------------------------------------------------

enum TProbeKind { pkOne, pkTwo, pkThree };

// What the probes did, in order.
std::vector<std::string> Journal;

// A control with a property of each kind. Value is kept within Min..Max as it is written, so a file
// read in the wrong order loses it.
class TProbe : public TWinControl {
public:
    using TWinControl::TWinControl;

    int Max() const { return FMax; }
    // Stores the bound and leaves FValue alone, as SetMin does. A Value clamped under the old
    // range therefore stays clamped after the range is widened.
    void SetMax(int v) { FMax = v; }
    int Min() const { return FMin; }
    void SetMin(int v) { FMin = v; }
    int Value() const { return FValue; }
    void SetValue(int v) {
        // With the initial range 0 to 100, writing 250 stores 100; with Min 200 and Max 300
        // already set it stores 250. The outer max means that Min wins should it exceed Max.
        FValue = std::max(FMin, std::min(v, FMax));
        // Records only writes made while the loader has the component in the loading state, so
        // values the tests set directly leave no entry in the Journal.
        if (ComponentState() & csLoading)
            Journal.push_back(Name() + " value while loading");
    }
    short Small() const { return FSmall; }
    // The parameter is a short, so a number from a file has to be range-checked before it gets
    // here. The Range given in RegisterProbe does that: 40000 is refused instead of being
    // narrowed.
    void SetSmall(short v) { FSmall = v; }
    bool Flag() const { return FFlag; }
    void SetFlag(bool v) { FFlag = v; }
    TProbeKind Kind() const { return FKind; }
    void SetKind(TProbeKind v) { FKind = v; }
    // A bit mask in which the first registered name is bit 0: 5 stands for psA and psC, 6 for psB
    // and psC.
    unsigned Styles() const { return FStyles; }
    void SetStyles(unsigned v) { FStyles = v; }
    TColor Tint() const { return FTint; }
    void SetTint(TColor v) { FTint = v; }
    const std::string& Note() const { return FNote; }
    void SetNote(const std::string& v) {
        // Lets a test make a setter fail in the middle of a load. It throws before the assignment,
        // so the old note stays.
        if (v == "refused")
            throw Exception("The note is refused");
        FNote = v;
    }
    // A plain pointer to another probe, not owned. In a file it is stored as that component's
    // name.
    TProbe* Buddy() const { return FBuddy; }
    void SetBuddy(TProbe* v) { FBuddy = v; }
    TNotifyEvent OnChange;

protected:
    void Loaded() override {
        // Noted on entry, before the inherited call, so the Journal shows the order in which the
        // loader reaches the components.
        Journal.push_back(Name() + " loaded");
        TWinControl::Loaded();
    }

private:
    // These starting values must agree with the Default calls in RegisterProbe. The writer leaves
    // out a property equal to its registered default, so a mismatch would drop a value from the
    // file that a new probe does not have by itself.
    int FMax = 100, FMin = 0, FValue = 0;
    short FSmall = 0;
    bool FFlag = false;
    TProbeKind FKind = pkOne;
    unsigned FStyles = 0;
    TColor FTint = clBtnFace;
    // Registered without a default, which is why every saved probe carries a Note line, even an
    // untouched one with 'new'.
    std::string FNote = "new";
    TProbe* FBuddy = nullptr;
};

// Builds the property table of TProbe. Its order is the order in which properties are written, and
// since a file is read from top to bottom, also the order in which a saved file sets them.
void RegisterProbe() {
    TPublished<TProbe> p;
    // Max and Min have to stand before Value, so that a saved Value of 250 meets its range of 200
    // to 300 and not the initial 0 to 100.
    p.Integer("Max", &TProbe::Max, &TProbe::SetMax).Default(100);
    p.Integer("Min", &TProbe::Min, &TProbe::SetMin).Default(0);
    p.Integer("Value", &TProbe::Value, &TProbe::SetValue).Default(0);
    p.Integer("Small", &TProbe::Small, &TProbe::SetSmall).Range(-32768, 32767).Default(0);
    p.Boolean("Flag", &TProbe::Flag, &TProbe::SetFlag).Default(false);
    // The names go by position and must follow the order of the enumeration: pkThree is 2, the
    // third name.
    p.Enumeration("Kind", &TProbe::Kind, &TProbe::SetKind, {"pkOne", "pkTwo", "pkThree"}).Default(pkOne);
    p.Set("Styles", &TProbe::Styles, &TProbe::SetStyles, {"psA", "psB", "psC"}).Default(0);
    p.Color("Tint", &TProbe::Tint, &TProbe::SetTint).Default(clBtnFace);
    p.String("Note", &TProbe::Note, &TProbe::SetNote);
    // The class name given here appears in the error when the named component is of another class,
    // as in: there is no TProbe named "Menu".
    p.Reference<TProbe>("Buddy", "TProbe", &TProbe::Buddy, &TProbe::SetBuddy);
    p.Event("OnChange", &TProbe::OnChange);
    // The name under which the class is registered is the one looked up for "object A: TProbe".
    RegisterClasses({ComponentClass<TProbe>("TProbe", p)});
}

// Gives every test a freshly filled registry, an empty Journal and a root probe named Root to save
// from or load into.
class FormFile : public testing::Test {
protected:
    void SetUp() override {
        ClearPalette();
        RegisterProbe();
        // Some tests load TPopupMenu and TMenuItem, which must be registered as well.
        Menus::Register();
        // The Journal is global and would otherwise carry entries over from the test before.
        Journal.clear();
        Root.SetName("Root");
    }
    void TearDown() override { ClearPalette(); }

    // Returns null both when there is no such component and when it is not a TProbe.
    TProbe* Child(const std::string& name) { return dynamic_cast<TProbe*>(Root.FindComponent(name)); }
    // Root owns the new probe whatever its parent is, so Child finds nested probes too, while the
    // parent alone decides where the probe is written in the file.
    TProbe* Add(const std::string& name, TWinControl* parent) {
        auto* probe = new TProbe(&Root);
        probe->SetName(name);
        probe->SetParent(parent);
        return probe;
    }

    TProbe Root{nullptr};
};

TEST_F(FormFile, WritesWhatDiffersFromTheDefaultsInTableOrderAndControlsInsideTheirParents) {
    TProbe* outer = Add("Outer", &Root);
    TProbe* inner = Add("Inner", outer);
    Add("Second", &Root);
    // The bounds are set before the value; in the other order 250 would be cut to 100.
    outer->SetMin(200);
    outer->SetMax(300);
    outer->SetValue(250);
    // A color without a name is written as a decimal number: 0x123456 is 1193046. The clRed given
    // to Inner below is written by name.
    outer->SetTint(0x123456);
    outer->SetStyles(5);
    // Outer refers to a component that comes later in the file, since an object's properties are
    // written before the objects inside it.
    outer->SetBuddy(inner);
    inner->SetKind(pkThree);
    inner->SetFlag(true);
    inner->SetSmall(-7);
    inner->SetTint(clRed);
    inner->SetNote("It's");
    // Only the name of the handler is set and OnChange itself stays empty; the name is enough for
    // the event to be saved.
    inner->SetHandlerName("OnChange", "InnerChange");
    EXPECT_EQ(SaveComponentText(&Root), "object Root: TProbe\n"
                                        "  Note = 'new'\n"
                                        "  object Outer: TProbe\n"
                                        "    Max = 300\n"
                                        "    Min = 200\n"
                                        "    Value = 250\n"
                                        "    Styles = [psA, psC]\n"
                                        "    Tint = 1193046\n"
                                        "    Note = 'new'\n"
                                        "    Buddy = Inner\n"
                                        "    object Inner: TProbe\n"
                                        "      Small = -7\n"
                                        "      Flag = True\n"
                                        "      Kind = pkThree\n"
                                        "      Tint = clRed\n"
                                        "      Note = 'It''s'\n"
                                        "      OnChange = InnerChange\n"
                                        "    end\n"
                                        "  end\n"
                                        "  object Second: TProbe\n"
                                        "    Note = 'new'\n"
                                        "  end\n"
                                        "end\n");
}

TEST_F(FormFile, LoadsBackWhatItSaved) {
    TProbe* outer = Add("Outer", &Root);
    TProbe* inner = Add("Inner", outer);
    outer->SetMin(200);
    outer->SetMax(300);
    outer->SetValue(250);
    outer->SetBuddy(inner);
    inner->SetStyles(6);
    // The line break and the accented letter go into the file as character codes and must come
    // back as the same bytes.
    inner->SetNote("two\r\nlines \xC3\xA9");
    const std::string text = SaveComponentText(&Root);

    // Starts without a name and takes Root from the file.
    TProbe copy(nullptr);
    LoadComponentText(text, &copy, "copy.dfm");
    auto* outerCopy = dynamic_cast<TProbe*>(copy.FindComponent("Outer"));
    auto* innerCopy = dynamic_cast<TProbe*>(copy.FindComponent("Inner"));
    ASSERT_TRUE(outerCopy && innerCopy);
    EXPECT_EQ(copy.Name(), "Root");
    EXPECT_EQ(outerCopy->Parent(), &copy);
    EXPECT_EQ(innerCopy->Parent(), outerCopy);
    EXPECT_EQ(outerCopy->Value(), 250);
    EXPECT_EQ(outerCopy->Buddy(), innerCopy);
    EXPECT_EQ(innerCopy->Styles(), 6u);
    EXPECT_EQ(innerCopy->Note(), "two\r\nlines \xC3\xA9");
    // Saving the copy must give the identical text, which also covers properties not compared one
    // by one above.
    EXPECT_EQ(SaveComponentText(&copy), text);
}

TEST_F(FormFile, SetsPropertiesInFileOrder) {
    // Min and Max come first in the table, so a saved Value is read within its range; a file that
    // names Value first has it clamped to the range as it then stands.
    LoadComponentText("object Root: TProbe\n"
                      "  object InOrder: TProbe\n    Max = 300\n    Min = 200\n    Value = 250\n  end\n"
                      "  object ValueFirst: TProbe\n    Value = 250\n    Max = 300\n    Min = 200\n  end\n"
                      "end",
                      &Root, "order.dfm");
    EXPECT_EQ(Child("InOrder")->Value(), 250);
    // Value came first and was clamped by min(250, 100) to 100. The bounds set afterwards do not
    // touch it, so it ends below its own Min of 200.
    EXPECT_EQ(Child("ValueFirst")->Value(), 100);
}

TEST_F(FormFile, LoadsInTheLoadingStateAndCallsLoadedOnTheInnerComponentsFirst) {
    LoadComponentText("object Root: TProbe\n"
                      "  Value = 1\n"
                      "  object Outer: TProbe\n"
                      "    object Inner: TProbe\n      Value = 2\n    end\n"
                      "  end\n"
                      "  object Last: TProbe\n  end\n"
                      "end",
                      &Root, "loaded.dfm");
    // Values appear in file order, the outer object first. The calls to Loaded run the other way:
    // Inner before Outer, and Root after all it contains.
    EXPECT_EQ(Journal, (std::vector<std::string>{"Root value while loading", "Inner value while loading",
                                                 "Inner loaded", "Outer loaded", "Last loaded", "Root loaded"}));
    // The cast gives both list elements the same type, without which the loop's list could not be
    // deduced. Root and a nested component are checked, as the flag must be gone from both.
    for (TComponent* c : {static_cast<TComponent*>(&Root), Root.FindComponent("Inner")})
        EXPECT_EQ(c->ComponentState() & csLoading, 0u);
}

TEST_F(FormFile, ResolvesReferencesOnceEveryComponentExists) {
    // Both references stand before the object they name, so they cannot be resolved while the
    // properties are read. LATER also shows that the lookup ignores case.
    LoadComponentText("object Root: TProbe\n"
                      "  Buddy = Later\n"
                      "  object Early: TProbe\n    Buddy = LATER\n  end\n"
                      "  object Later: TProbe\n  end\n"
                      "end",
                      &Root, "refs.dfm");
    EXPECT_EQ(Root.Buddy(), Child("Later"));
    EXPECT_EQ(Child("Early")->Buddy(), Child("Later"));
}

TEST_F(FormFile, BindsEventsThroughTheResolverAndKeepsTheirNames) {
    std::vector<std::string> calls;
    THandlerResolver resolver = [&](TComponent* component, const std::string& event, const std::string& handler) {
        if (handler == "Missing")
            throw Exception("There is no handler Missing");
        // The component and the names are captured by value because the handler outlives this
        // call; calls is a local of the test and lives longer than the handler is used.
        return [&calls, component, event, handler](TObject* sender) {
            calls.push_back(handler + " " + event + (sender == component ? " from its component" : ""));
        };
    };
    LoadComponentText("object Root: TProbe\n  object P: TProbe\n    OnChange = PChange\n  end\nend", &Root,
                      "events.dfm", resolver);
    Child("P")->OnChange(Child("P"));
    EXPECT_EQ(calls, (std::vector<std::string>{"PChange OnChange from its component"}));
    // A bound function does not tell its name, so the component must keep the name beside it for
    // the file to be saved again.
    EXPECT_NE(SaveComponentText(&Root).find("    OnChange = PChange\n"), std::string::npos);

    try {
        LoadComponentText("object Root: TProbe\n  object Q: TProbe\n\n    OnChange = Missing\n  end\nend", &Root,
                          "events.dfm", resolver);
        ADD_FAILURE() << "a handler the resolver refuses was taken";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(e.Line(), 4);
        EXPECT_EQ(e.Reason(), "There is no handler Missing");
    }
    // Q already existed when its handler was refused, so it must have been removed again.
    EXPECT_EQ(Child("Q"), nullptr);
}

TEST_F(FormFile, RefusesAFaultyFileAndLeavesTheFormAsItWas) {
    // Present before any load, so it shows whether a failed load disturbs what was there. It also
    // supplies the taken name for one of the cases.
    TProbe* old = Add("Old", &Root);
    old->SetValue(7);
    Root.SetNote("before");
    struct {
        const char* body; // after the first two lines; the line of the fault less 1
        int line;
        const char* reason;
    } cases[] = {
        {"  Note = 'changed'\n  object A: TNope\n  end\n", 3, "Class TNope not found"},
        {"  object A: TProbe\n    Colr = 1\n  end\n", 3, "Property Colr does not exist in TProbe"},
        {"  object A: TProbe\n    Max = 'ten'\n  end\n", 3,
         "Invalid value for Max: a whole number expected but a string found"},
        {"  object A: TProbe\n    Flag = 1\n  end\n", 3, "Invalid value for Flag: True or False expected"},
        {"  object A: TProbe\n    Kind = pkFour\n  end\n", 3, "pkFour is not one of its values"},
        {"  object A: TProbe\n    Styles = [psA, psD]\n  end\n", 3, "psD is not one of its elements"},
        {"  object A: TProbe\n    Small = 40000\n  end\n", 3,
         "40000 is out of range for Small (-32768 to 32767)"},
        {"  object A: TProbe\n    Note = Plain\n  end\n", 3, "a string expected but the name Plain found"},
        {"  object A: TProbe\n    Value = 1.5\n  end\n", 3, "the number 1.5 found"},
        {"  object A: TProbe\n    OnChange = 'x'\n  end\n", 3, "the name of a handler expected"},
        {"  object A: TProbe\n  end\n  object a: TProbe\n  end\n", 4, "A component named a already exists"},
        {"  object Old: TProbe\n  end\n", 2, "A component named Old already exists"},
        {"  object A: TProbe\n    Buddy = Nobody\n  end\n", 3,
         "names Nobody, which is no component of the form"},
        {"  object A: TProbe\n    Value = 5\n  end\n  object B: TProbe\n    Note = 'refused'\n  end\n", 6,
         "The note is refused"},
        {"  object Menu: TPopupMenu\n  end\n  object A: TProbe\n    Buddy = Menu\n  end\n", 5,
         "Buddy: there is no TProbe named \"Menu\""},
        {"  object A: TProbe\n    object Item: TMenuItem\n    end\n  end\n", 3,
         "A TMenuItem cannot be placed inside A"},
        // Names are unique in the whole form, the form's own included; keywords and no name are refused.
        {"  object Root: TProbe\n  end\n", 2, "A component named Root already exists"},
        {"  object ROOT: TProbe\n  end\n", 2, "A component named ROOT already exists"},
        {"  object end: TProbe\n  end\n", 2, "\"end\" is not a valid component name"},
        {"  object Object: TProbe\n  end\n", 2, "\"Object\" is not a valid component name"},
        {"  object Inline: TProbe\n  end\n", 2, "\"Inline\" is not a valid component name"},
        {"  object TProbe\n  end\n", 2, "The TProbe has no name"},
        // A property or a set element written twice.
        {"  object A: TProbe\n    Max = 5\n    Min = 1\n    max = 6\n  end\n", 5,
         "Property max is written twice (first on line 4)"},
        {"  object A: TProbe\n    Styles = [psA, psB, PSA]\n  end\n", 3, "PSA is written twice"},
    };
    // All cases load into the same Root, so anything one of them leaves behind also upsets the
    // checks of those after it.
    for (const auto& c : cases) {
        const std::string text = std::string("object Root: TProbe\n  Value = 60\n") + c.body + "end\n";
        try {
            LoadComponentText(text, &Root, "bad.dfm");
            ADD_FAILURE() << "accepted:\n" << text;
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.Line(), c.line + 1) << text;
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
        // Old alone may remain. In the 'refused' case A had been read in full before B failed, and
        // it has to go as well.
        EXPECT_EQ(Root.ComponentCount(), 1) << text;
        EXPECT_EQ(Root.ControlCount(), 1) << text;
        // Each file sets Value to 60 on its second line, ahead of the fault, yet the root must
        // still show 0.
        EXPECT_EQ(Root.Value(), 0) << text;
        EXPECT_EQ(Root.Note(), "before") << text;
        // The loading state must end on the failing path too, or later writes would count as part
        // of a load.
        EXPECT_EQ(Root.ComponentState() & csLoading, 0u) << text;
        EXPECT_EQ(old->Value(), 7) << text;
    }
}

TEST_F(FormFile, RefusesAFileForAnotherClassOfForm) {
    try {
        // TPopupMenu is a registered class, so the refusal comes from comparing the root's class
        // with that of the component being filled.
        LoadComponentText("object Form1: TPopupMenu\nend", &Root, "menu.dfm");
        ADD_FAILURE() << "a menu was loaded into a probe";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(e.Line(), 1);
        EXPECT_EQ(e.Reason(), "The file holds a TPopupMenu, not a TProbe");
    }
}

TEST_F(FormFile, WritesMenuItemsInsideTheirMenu) {
    LoadComponentText("object Root: TProbe\n"
                      "  object Menu: TPopupMenu\n"
                      "    object Show: TMenuItem\n      Caption = '&Show'\n      Default = True\n    end\n"
                      "    object Hide: TMenuItem\n      Caption = '&Hide'\n      Enabled = False\n    end\n"
                      "  end\n"
                      "end\n",
                      &Root, "menu.dfm");
    auto* menu = dynamic_cast<TPopupMenu*>(Root.FindComponent("Menu"));
    ASSERT_NE(menu, nullptr);
    // Stops the test if the count is wrong, since the lines below index the items.
    ASSERT_EQ(menu->Count(), 2);
    EXPECT_EQ(menu->Items(0)->Caption(), "&Show");
    EXPECT_TRUE(menu->Items(0)->Default());
    EXPECT_FALSE(menu->Items(1)->Enabled());
    // Caption, Default and Enabled appear only where they differ from their defaults, so Show has
    // no Enabled line and Hide no Default line. Root gains a Note line that the loaded text did
    // not have.
    EXPECT_EQ(SaveComponentText(&Root), "object Root: TProbe\n"
                                        "  Note = 'new'\n"
                                        "  object Menu: TPopupMenu\n"
                                        "    object Show: TMenuItem\n      Caption = '&Show'\n      Default = True\n    end\n"
                                        "    object Hide: TMenuItem\n      Caption = '&Hide'\n      Enabled = False\n    end\n"
                                        "  end\n"
                                        "end\n");
}

TEST_F(FormFile, SavingAComponentOfAnUnregisteredClassFails) {
    // TWinControl is the base of TProbe but is not registered itself. It is given an owner and no
    // parent, and saving must still fail rather than skip it.
    auto* stranger = new TWinControl(&Root);
    stranger->SetName("Stranger");
    EXPECT_THROW(SaveComponentText(&Root), Exception);
}

TEST_F(FormFile, FilesAreWrittenAndReadWhole) {
    TestDirectory dir;
    Add("Saved", &Root)->SetValue(42);
    WriteComponentFile(dir.File("form.dfm"), &Root);
    TProbe copy(nullptr);
    ReadComponentFile(dir.File("form.dfm"), &copy);
    ASSERT_NE(copy.FindComponent("Saved"), nullptr);
    EXPECT_EQ(static_cast<TProbe*>(copy.FindComponent("Saved"))->Value(), 42);

    try {
        ReadComponentFile(dir.File("missing.dfm"), &copy);
        ADD_FAILURE() << "a missing file was read";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(e.Line(), 0);
        EXPECT_EQ(std::string(e.what()), dir.File("missing.dfm") + ": cannot be read: No such file or directory");
    }
    // Writing does not create missing folders; it fails.
    EXPECT_THROW(WriteComponentFile(dir.File("no/such/folder.dfm"), &Root), Exception);
}

// A name that is there but no regular file says what it is, reading and writing.
TEST_F(FormFile, AFolderAFifoOrADeviceIsRefusedForWhatItIs) {
    TestDirectory dir;
    std::filesystem::create_directory(dir.File("folder.dfm"));
    // Opening a FIFO for reading normally blocks until a writer appears, so if the kind of file
    // were not checked first, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(dir.File("fifo.dfm").c_str(), 0600), 0);
    const struct {
        std::string file;
        const char* why;
    } cases[] = {
        {dir.File("folder.dfm"), "it is a folder, not a file"},
        {dir.File("fifo.dfm"), "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
    };
    for (const auto& c : cases) {
        // A new target for each case, so no read depends on what an earlier one did.
        TProbe copy(nullptr);
        try {
            ReadComponentFile(c.file, &copy);
            ADD_FAILURE() << "read " << c.file;
        } catch (const EFormFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.file + ": cannot be read: " + c.why);
        }
        if (c.file == "/dev/zero")
            continue; // not ours to write to
        try {
            WriteComponentFile(c.file, &Root);
            ADD_FAILURE() << "wrote " << c.file;
        } catch (const Exception& e) {
            // A write error is caught as the general Exception and puts the file name in quotes,
            // unlike the read error above; the reason at the end is the same for both.
            EXPECT_EQ(e.Message(), "Cannot write \"" + c.file + "\": " + c.why);
        }
    }
}

} // namespace
