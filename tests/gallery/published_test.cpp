// Every class on the palette against its own table of published properties: each property set away
// from its default comes back equal from a form file, a new component writes only what is always
// stored, and a range read from a file holds its value. A class joins by registering its table.

#include <gtest/gtest.h>
#include <set>

#include "controls/Classic.h"
#include "gallery/Palette.h"
#include "gallery/PropertyGrid.h"
#include "platform/forms/FormFiles.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Registry.h"
#include "platform/graphics/Icon.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/Input.h"

namespace {

// The names come page by page in palette order, so a class shown on two pages would come twice.
// The registry has to be filled first, which SetUp does.
std::vector<std::string> PaletteClassNames() {
    std::vector<std::string> names;
    for (const std::string& page : PalettePages())
        for (const std::string& cls : PaletteClasses(page))
            names.push_back(cls);
    return names;
}

// A small picture with a transparent colour, as picture properties store it.
std::string SamplePicture() {
    TBitmap picture(3, 2);
    picture.Canvas()->SetPixel(0, 0, clRed);
    picture.Canvas()->SetPixel(2, 1, clBlue);
    // The transparent colour is the blue just painted at 2, 1, so that pixel becomes see-through
    // while the red one at 0, 0 stays solid. The stored data must carry both kinds.
    picture.SetTransparentColor(clBlue);
    picture.SetTransparent(true);
    TIcon icon;
    icon.Assign(picture);
    return icon.Data();
}

// Values for the property other than its value on a new component and its declared default, in the
// order they are tried: a writer may refuse some (a bevel of 0 to 2 only).
std::vector<TPropValue> Candidates(const TPropInfo& p, const TPropValue& start, const std::string& referenced) {
    std::vector<TPropValue> values;
    // Only the kinds stored as a number use this; text, event, reference and picture values do not
    // look at it.
    const std::int64_t b = start.Ordinal;
    switch (p.Kind) {
    case TPropKind::Boolean: values = {OrdinalValue(!b)}; break;
    case TPropKind::Enumeration:
        // Counting from 1 leaves out the start value and wraps around: with four names and a start
        // of 2 the order is 3, 0, 1.
        for (std::int64_t i = 1; i < std::int64_t(p.Names.size()); ++i)
            values.push_back(OrdinalValue((b + i) % std::int64_t(p.Names.size())));
        break;
    case TPropKind::Integer:
        // Neighbours of the start come first and the ends last, and what lies outside the range is
        // dropped. For a range of 0 to 2 starting at 0 this leaves 1, 0 and 2, and the 0 is erased
        // below as the start value.
        for (std::int64_t v : {b + 1, b - 1, b + 7, p.Min, p.Max})
            if (v >= p.Min && v <= p.Max)
                values.push_back(OrdinalValue(v));
        break;
    case TPropKind::Color: values = {OrdinalValue(0x123456), OrdinalValue(clTeal), OrdinalValue(clBtnFace)}; break;
    // Each of the first two flips a single member, so a start of 1 gives 0 and then 3; the last is
    // the largest value the set declares.
    case TPropKind::Set: values = {OrdinalValue(b ^ 1), OrdinalValue(b ^ 2), OrdinalValue(p.Max)}; break;
    // The text holds what a form file has to quote or escape: an apostrophe, a number sign, a tab
    // and a letter of two UTF-8 bytes.
    case TPropKind::String: values = {TextValue("It's #1:\ttab, caf\xC3\xA9"), TextValue("")}; break;
    case TPropKind::Event: values = {TextValue("Subject" + p.Name)}; break;
    case TPropKind::Reference: values = {TextValue(referenced)}; break;
    case TPropKind::Picture: values = {TextValue(SamplePicture())}; break;
    }
    // A new component may start with a value other than its declared default, so both are taken
    // out. The list can end up empty, and then the caller finds no value taken.
    std::erase_if(values, [&](const TPropValue& v) { return v == start || (p.Default && v == *p.Default); });
    return values;
}

// A form as a designer has it: created, then out of its loading state.
struct DesignForm {
    DesignForm() {
        Form.SetName("Form1");
        Form.AfterConstruction();
    }
    // A component of the class on the form, named Subject.
    TComponent* Place(const std::string& cls) {
        // The form owns the component and frees it, so callers must neither delete it nor use it
        // once the DesignForm is gone.
        TComponent* c = CreateComponent(cls, &Form);
        c->SetName("Subject");
        // A component that is not a control has no parent; it belongs to the form through its
        // owner alone.
        if (auto* control = dynamic_cast<TControl*>(c))
            control->SetParent(&Form);
        return c;
    }
    TForm Form{nullptr};
};

class Published : public testing::Test {
protected:
    // The palette registry is shared by the whole process, so it is emptied before it is filled
    // and again after each test. Registration then starts from nothing whatever ran earlier.
    void SetUp() override {
        ClearPalette();
        RegisterPalette();
    }
    void TearDown() override { ClearPalette(); }
};

TEST_F(Published, EveryPropertyAwayFromItsDefaultLoadsBackEqual) {
    const std::vector<std::string> classes = PaletteClassNames();
    // The loop would pass without checking anything if registration had failed, so a minimum
    // number of classes is asked for first.
    ASSERT_GE(classes.size(), 3u);
    for (const std::string& name : classes) {
        SCOPED_TRACE(name);
        const TComponentClass& cls = *FindComponentClass(name);
        DesignForm fresh;
        // Start values are read from this second component because setting one property of the
        // subject can move another, and its later properties may no longer hold what they started
        // with.
        TComponent* untouched = fresh.Place(name);

        DesignForm saved;
        TComponent* subject = saved.Place(name);
        for (const TPropInfo& p : cls.Properties) {
            std::string referenced;
            if (p.Kind == TPropKind::Reference) {
                // A reference is set and stored by name, so a component of the wanted class with
                // that name has to be on the form before the value is tried. For PopupMenu it is
                // called TargetPopupMenu.
                referenced = "Target" + p.Name;
                CreateComponent(p.RefClass, &saved.Form)->SetName(referenced);
            }
            bool taken = false;
            for (const TPropValue& v : Candidates(p, p.Get(untouched), referenced)) {
                p.Set(subject, v);
                // Whether a value was taken is judged by reading it back, since a setter may
                // quietly clamp or ignore it. The first candidate that stays is kept.
                if ((taken = p.Get(subject) == v))
                    break;
            }
            // A class may hold a property fixed (the spin button's size); written always, it still
            // travels through the file.
            EXPECT_TRUE(taken || !p.Default) << p.Name << " takes no value but its start and its default";
        }
        // The values are read only after every property has been set, because a later one, such as
        // the end of a range, may have changed an earlier one.
        std::vector<TPropValue> expected;
        for (const TPropInfo& p : cls.Properties)
            expected.push_back(p.Get(subject));

        const std::string text = SaveComponentText(&saved.Form);
        DesignForm loaded;
        LoadComponentText(text, &loaded.Form, "roundtrip.dfm");
        TComponent* copy = loaded.Form.FindComponent("Subject");
        ASSERT_NE(copy, nullptr) << text;
        // Both sides are compared as the text of the value, so a failure shows it as the file
        // would spell it.
        for (std::size_t i = 0; i < cls.Properties.size(); ++i)
            EXPECT_EQ(PropValueText(cls.Properties[i], cls.Properties[i].Get(copy)),
                      PropValueText(cls.Properties[i], expected[i]))
                << cls.Properties[i].Name << " in\n"
                << text;
        // Saving the loaded form must give the very same text, which also covers the form's own
        // properties and the reference targets.
        EXPECT_EQ(SaveComponentText(&loaded.Form), text);
    }
}

TEST_F(Published, ANewComponentWritesOnlyWhatIsAlwaysStored) {
    for (const std::string& name : PaletteClassNames()) {
        SCOPED_TRACE(name);
        const TComponentClass& cls = *FindComponentClass(name);
        DesignForm design;
        TComponent* subject = design.Place(name);
        std::vector<std::string> always;
        // A property without a declared default has nothing to be left out against, so it is
        // always written unless its StoredIf says no for this component.
        for (const TPropInfo& p : cls.Properties)
            if (!p.Default && (!p.StoredIf || p.StoredIf(subject)))
                always.push_back(p.Name);
        std::vector<std::string> written;
        // The object tree is inspected before it becomes text, so the names come straight from
        // what the writer chose.
        const TFormObject form = WriteComponents(&design.Form);
        for (const TFormProperty& p : form.Children.at(0).Properties)
            written.push_back(p.Name);
        // The lists are compared whole, so the writer also has to keep the order of the class's
        // table.
        EXPECT_EQ(written, always);
    }
}

// Classes with a range read Max and Min before Value, so a value far from the start range survives.
TEST_F(Published, ARangeFromAFileKeepsItsValue) {
    for (const std::string& name : PaletteClassNames()) {
        const TComponentClass& cls = *FindComponentClass(name);
        const TPropInfo* max = FindProperty(cls, "Max");
        const TPropInfo* min = FindProperty(cls, "Min");
        const TPropInfo* value = FindProperty(cls, "Value");
        // The table decides which classes have a range: one without all three properties is passed
        // over.
        if (!max || !min || !value)
            continue;
        SCOPED_TRACE(name);
        DesignForm saved;
        TComponent* subject = saved.Place(name);
        min->Set(subject, OrdinalValue(200));
        max->Set(subject, OrdinalValue(300));
        // The value is set last, when the range is already 200 to 300, so that 250 is not clamped
        // before it is saved.
        value->Set(subject, OrdinalValue(250));
        DesignForm loaded;
        LoadComponentText(SaveComponentText(&saved.Form), &loaded.Form, "range.dfm");
        EXPECT_EQ(value->Get(loaded.Form.FindComponent("Subject")).Ordinal, 250);
    }
}

TEST_F(Published, AFormFileReadsAsItDidInTheDesigner) {
    DesignForm design;
    design.Form.SetClientWidth(200);
    design.Form.SetClientHeight(100);
    auto* label = static_cast<TControl*>(design.Place("TLabel3D"));
    label->SetBounds(8, 8, 120, 24);
    label->SetCaption("Don't panic");
    // The form stores its client size while the label stores its outer bounds, and the apostrophe
    // in the caption is doubled. The label's font lines and Color2 were not set here: they are
    // among the properties that are always written.
    EXPECT_EQ(SaveComponentText(&design.Form), "object Form1: TForm\n"
                                               "  Caption = ''\n"
                                               "  ClientHeight = 100\n"
                                               "  ClientWidth = 200\n"
                                               "  Font.Charset = DEFAULT_CHARSET\n"
                                               "  Font.Color = clWindowText\n"
                                               "  Font.Height = -11\n"
                                               "  Font.Name = 'MS Sans Serif'\n"
                                               "  Font.Style = []\n"
                                               "  object Subject: TLabel3D\n"
                                               "    Left = 8\n"
                                               "    Top = 8\n"
                                               "    Width = 120\n"
                                               "    Height = 24\n"
                                               "    Caption = 'Don''t panic'\n"
                                               "    Font.Charset = DEFAULT_CHARSET\n"
                                               "    Font.Color = clWindowText\n"
                                               "    Font.Height = -11\n"
                                               "    Font.Name = 'MS Sans Serif'\n"
                                               "    Font.Style = [fsBold]\n"
                                               "    Color2 = clBlack\n"
                                               "  end\n"
                                               "end\n");
}

TEST_F(Published, APlaceBeyondWhatAWindowTakesIsRefused) {
    DesignForm design;
    try {
        // The number still fits a signed 32-bit integer, so it reads as a number and is refused by
        // the range of Width, not as bad syntax.
        LoadComponentText("object Form1: TForm\n  object B: TClassic\n    Width = 2147483647\n  end\nend\n",
                          &design.Form, "huge.dfm");
        ADD_FAILURE() << "a width of 2147483647 was taken";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(e.Line(), 3);
        EXPECT_EQ(e.Reason(), "2147483647 is out of range for Width (0 to 32767)");
    }
    // The component is announced on the second line, before the fault on the third, yet a failed
    // load must not leave it on the form.
    EXPECT_EQ(design.Form.ComponentCount(), 0);
}

// Save, open and save again give the same text: the first save of what the designer holds, and
// every save of a form a file made.
::testing::AssertionResult OpensAgainAndSavesTheSame(const std::string& saved) {
    DesignForm opened;
    // A text that does not open becomes a failed result with the reason and the text in it, so the
    // caller's trace shows which case it came from.
    try {
        LoadComponentText(saved, &opened.Form, "saved.dfm");
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << e.what() << " in\n" << saved;
    }
    // The comparison starts with this save: the text passed in only has to open, while what is
    // saved from it must stay the same after one more round.
    const std::string again = SaveComponentText(&opened.Form);
    DesignForm reopened;
    LoadComponentText(again, &reopened.Form, "again.dfm");
    if (SaveComponentText(&reopened.Form) != again)
        return ::testing::AssertionFailure() << "saved\n"
                                             << again << "then\n"
                                             << SaveComponentText(&reopened.Form);
    return ::testing::AssertionSuccess();
}

// Every integer a class publishes, at either end of its range: the control paints, takes the keys and
// a click without overflowing (the sanitizer build watches), and what it then saves opens again.
TEST_F(Published, EveryIntegerAtEitherEndPaintsAndSavesWhatOpensAgain) {
    for (const std::string& name : PaletteClassNames()) {
        const TComponentClass& cls = *FindComponentClass(name);
        for (const TPropInfo& p : cls.Properties) {
            // Other kinds are passed over as the property under test; booleans still take part
            // through the flipped runs below.
            if (p.Kind != TPropKind::Integer)
                continue;
            // Each integer gets four runs, two ends with the booleans as they start and flipped,
            // and each run has a new form so that nothing carries over.
            for (const std::int64_t end : {p.Min, p.Max})
                for (const bool flipped : {false, true}) {
                    SCOPED_TRACE(name + "." + p.Name + " = " + std::to_string(end) +
                                 (flipped ? ", booleans flipped" : ""));
                    DesignForm design;
                    TComponent* subject = design.Place(name);
                    auto* control = dynamic_cast<TControl*>(subject);
                    // The small size keeps painting cheap where the property under test does not
                    // change it; a component that is not a control is only saved and opened.
                    if (control)
                        control->SetBounds(4, 4, 60, 40);
                    // The lamp, the labels and the other parts a boolean switches on take part too.
                    for (const TPropInfo& b : cls.Properties)
                        if (flipped && b.Kind == TPropKind::Boolean && b.Name != "Visible" &&
                            b.Name != "Enabled")
                            b.Set(subject, OrdinalValue(!b.Get(subject).Ordinal));
                    // The end value is set after the booleans, so it meets the parts they have
                    // switched on.
                    p.Set(subject, OrdinalValue(end));
                    // Painting is limited to 1048576 pixels. A control made 32767 wide and still
                    // 40 high has 1310680 and skips it. The product is taken in 64 bits so that it
                    // cannot overflow.
                    if (control && std::int64_t(control->Width()) * control->Height() <= (1 << 20)) {
                        input::Capture(control);
                        // The keys step, page and jump both ways, so a value at either end of its
                        // range is pushed against that end as well as away from it.
                        for (unsigned short key : {VK_UP, VK_PRIOR, VK_END, VK_DOWN, VK_NEXT, VK_HOME})
                            input::PressKey(control, key);
                        input::Click(control, control->Width() / 2, control->Height() / 2);
                        // The second picture shows the state that the keys and the click have
                        // left, which may differ from the one first painted.
                        input::Capture(control);
                    }
                    // This stands outside the size check, so huge controls and components that are
                    // not controls have to save and open again too.
                    EXPECT_TRUE(OpensAgainAndSavesTheSame(SaveComponentText(&design.Form)));
                }
        }
    }
}

// Forms that sized a control beyond what a file takes, or changed a value at each save.
TEST_F(Published, FormsThatOnceWouldNotOpenOrKeptChangingOpenAndStay) {
    // These beginnings leave the object open, so that each case can add properties to it; the loop
    // adds the two closing end lines.
    const std::string fader = "object Form1: TForm\n  object F: TGFader\n    Width = 200\n";
    const std::string spin = "object Form1: TForm\n  object S: TGSpin\n";
    // A control may outgrow the size in its file to hold its parts, but no further than 32767. The
    // fader given a width of 200 and an EmptyXZone of 65535 therefore opens 32767 wide. A height
    // of -1 marks a case where the exact height is not compared.
    const struct {
        std::string body;
        int width, height; // of the control, once opened
    } cases[] = {
        {fader + "    MarksPos = 65535\n", 200, 32767},
        {fader + "    LongMarksLen = 65535\n", 200, 32767},
        {fader + "    ShortMarksLen = 65535\n", 200, 32767},
        {fader + "    LabelsPos = 32740\n", 200, 32767},
        {fader + "    EmptyYZone = 32740\n", 200, 32767},
        {fader + "    EmptyXZone = 65535\n", 32767, 42},
        {fader + "    EmptyXZone = 65535\n    EmptyYZone = 65535\n", 32767, 32767},
        {fader + "    FaderKind = fkVertical\n    EmptyXZone = 65535\n", 32767, 28},
        {fader + "    LabelsFont.Height = 32767\n", 200, -1},
        {fader + "    LabelsFont.Height = -32768\n", 200, -1},
        {spin + "    Value = 50\n    Max = 10\n    Min = 20\n", 19, 25},
        {spin + "    Max = -1\n", 19, 25},
        {spin + "    Value = 15\n    Max = 10\n    Min = 20\n", 19, 25},
        // Value before its range, as a file written elsewhere may have it: brought into the range.
        {fader + "    Height = 42\n    Value = 1\n    Max = 16\n    Min = 2\n", 200, 42},
        {"object Form1: TForm\n  object B: TGXHBar\n    Width = 80\n    Value = 200\n    Max = 10\n", 80, 0},
        {"object Form1: TForm\n  object B: TGXHBar\n    Width = 80\n    ButtonsSize = 32767\n", 80, 0},
    };
    for (const auto& c : cases) {
        const std::string text = c.body + "  end\nend\n";
        SCOPED_TRACE(text);
        DesignForm opened;
        // Stops this test on a failed load, because the next line needs the component that the
        // load creates.
        ASSERT_NO_THROW(LoadComponentText(text, &opened.Form, "sized.dfm"));
        auto* control = static_cast<TControl*>(opened.Form.Components(0));
        EXPECT_EQ(control->Width(), c.width);
        // Zero is a real expectation, met by the bars whose text gives no height, so only negative
        // numbers skip the comparison.
        if (c.height >= 0) {
            EXPECT_EQ(control->Height(), c.height);
        }
        EXPECT_GE(control->Height(), 0);
        // A size that was cut or a value that was brought into its range has to settle at once, or
        // each further save would differ from the one before.
        EXPECT_TRUE(OpensAgainAndSavesTheSame(SaveComponentText(&opened.Form)));
    }
}

// The focus raises a classic button's frame for as long as it lasts; the file holds the designed one.
TEST_F(Published, AFocusedClassicButtonSavesItsDesignedBorder) {
    // Focus adds one, so these become 1, 2 and 3; the last is the telling case, as 3 must not
    // reach the file.
    for (int designed : {0, 1, 2}) {
        SCOPED_TRACE(designed);
        DesignForm design;
        // The second button gives the focus another place to be, so the button under test can be
        // saved both without it and with it.
        auto* other = static_cast<TWinControl*>(CreateComponent("TClassic", &design.Form));
        other->SetName("Other");
        other->SetParent(&design.Form);
        auto* button = static_cast<TClassic*>(design.Place("TClassic"));
        button->SetBorder(designed);
        // The form is shown first because a window has to be visible before it can take the focus.
        design.Form.Show();
        input::Focus(other);
        const std::string unfocused = SaveComponentText(&design.Form);
        input::Focus(button);
        // Without the raised frame the equal texts below would prove nothing, so the test stops
        // here if focusing did not change the border.
        ASSERT_EQ(button->Border(), designed + 1);
        // The focus has moved from one classic button to the other, so equal texts mean that
        // neither stores its raised frame.
        EXPECT_EQ(SaveComponentText(&design.Form), unfocused);
        EXPECT_EQ(unfocused.find("Border = 3"), std::string::npos);
        EXPECT_TRUE(OpensAgainAndSavesTheSame(SaveComponentText(&design.Form)));
    }
}

// A form file written elsewhere: the form of its own class with its own properties, the five controls.
const char* const WrittenElsewhere = "object Form1: TForm1\n"
                                     "  Left = 192\n"
                                     "  Top = 107\n"
                                     "  Width = 400\n"
                                     "  Height = 300\n"
                                     "  Caption = 'Mixer'\n"
                                     "  Color = clBtnFace\n"
                                     "  Font.Charset = DEFAULT_CHARSET\n"
                                     "  Font.Color = clWindowText\n"
                                     "  Font.Height = -11\n"
                                     "  Font.Name = 'MS Sans Serif'\n"
                                     "  Font.Style = []\n"
                                     "  OldCreateOrder = False\n"
                                     "  PixelsPerInch = 96\n"
                                     "  TextHeight = 13\n"
                                     "  object Label3D1: TLabel3D\n"
                                     "    Left = 8\n    Top = 8\n    Width = 120\n    Height = 24\n"
                                     "    Caption = 'Level'\n"
                                     "  end\n"
                                     "  object Classic1: TClassic\n"
                                     "    Left = 8\n    Top = 40\n    Width = 75\n    Height = 25\n"
                                     "    Caption = 'Mute'\n    Led = True\n"
                                     "  end\n"
                                     "  object GFader1: TGFader\n"
                                     "    Left = 8\n    Top = 72\n    Width = 200\n    Height = 45\n"
                                     "    Value = 70\n"
                                     "  end\n"
                                     "  object GXHBar1: TGXHBar\n"
                                     "    Left = 8\n    Top = 130\n    Width = 150\n    Height = 21\n"
                                     "  end\n"
                                     "  object GSpin1: TGSpin\n"
                                     "    Left = 170\n    Top = 130\n    Width = 19\n    Height = 25\n"
                                     "    Value = 3\n"
                                     "  end\n"
                                     "end\n";

TEST_F(Published, AFormFileWrittenElsewhereOpensShowsItsControlsAndSavesBack) {
    DesignForm design;
    LoadComponentText(WrittenElsewhere, &design.Form, "elsewhere.dfm");
    // The five objects are all controls, so both counts agree: the form owns each of them and is
    // also the parent of each.
    EXPECT_EQ(design.Form.ComponentCount(), 5);
    EXPECT_EQ(design.Form.ControlCount(), 5);
    EXPECT_EQ(design.Form.Caption(), "Mixer");
    EXPECT_EQ(design.Form.Width(), 400);
    EXPECT_EQ(design.Form.Height(), 300);
    // What the form does not use itself is kept for the next save: its class name, left, top,
    // pixels per inch and text height. The width and height were applied to the form instead.
    EXPECT_EQ(design.Form.FileKeep(), (TFormFileKeep{"TForm1", 192, 107, 96, 13}));
    const std::string saved = SaveComponentText(&design.Form);
    // Each text spans several lines, so it also checks that they follow one another: nothing may
    // come between Top and Caption, and the kept values stand just before the first control.
    for (const char* line : {"object Form1: TForm1\n  Left = 192\n  Top = 107\n  Caption = 'Mixer'\n",
                             "  PixelsPerInch = 96\n  TextHeight = 13\n  object Label3D1: TLabel3D\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
    // This property is accepted when read but not kept, so it does not come back on saving.
    EXPECT_EQ(saved.find("OldCreateOrder"), std::string::npos);
    EXPECT_TRUE(OpensAgainAndSavesTheSame(saved));

    // A file that fails leaves what the form kept; a TForm of its own keeps nothing.
    EXPECT_THROW(
        LoadComponentText("object Form1: TForm2\n  PixelsPerInch = 0\nend\n", &design.Form, "bad.dfm"),
        EFormFileError);
    // The failed file names its class before the bad value, so the reader must not hand over the
    // new class name until the whole file has been read.
    EXPECT_EQ(design.Form.FileKeep().ClassName, "TForm1");
    DesignForm plain;
    // The form first takes on kept values from this file, so that the load after it has something
    // to clear.
    LoadComponentText(saved, &plain.Form, "elsewhere.dfm");
    LoadComponentText("object Form1: TForm\nend\n", &plain.Form, "plain.dfm");
    EXPECT_EQ(plain.Form.FileKeep(), TFormFileKeep());
}

TEST_F(Published, ARootOfAnotherKnownClassOrNotOfATypeNameIsRefused) {
    // One is a registered class, one lacks the leading T and one has nothing after it. An unknown
    // class with a proper type name, such as TForm1 above, is taken as the form.
    for (const char* cls : {"TLabel3D", "Form1", "T"}) {
        DesignForm design;
        try {
            LoadComponentText(std::string("object Form1: ") + cls + "\nend\n", &design.Form, "other.dfm");
            ADD_FAILURE() << cls << " was read as the form";
        } catch (const EFormFileError& e) {
            EXPECT_EQ(e.Reason(), std::string("The file holds a ") + cls + ", not a TForm");
        }
    }
}

// The form's name is one of the form's names: a component cannot take it, nor the form another's.
TEST_F(Published, ThePropertyGridKeepsNamesUniqueInTheWholeForm) {
    DesignForm design;
    TComponent* label = design.Place("TLabel3D");
    // The form owns the grid, so it is freed with the form; the parent set next gives it a place
    // to show its fields.
    TPropertyGrid grid(&design.Form);
    grid.SetParent(&design.Form);
    grid.SetBounds(0, 0, 300, 400);
    // The form comes first and then the label, so a clash is tried in both directions.
    for (TComponent* renamed : {static_cast<TComponent*>(&design.Form), label}) {
        grid.ShowProperties(renamed);
        const std::string before = renamed->Name();
        // The taken name is spelled in other letter case, since names that differ only in case
        // count as the same. The other two are words of the form file itself, in any case, and
        // could not be told from its structure.
        for (const char* taken : {renamed == label ? "FORM1" : "subject", "end", "Object"}) {
            EXPECT_THROW(grid.Enter("Name", taken), Exception) << taken;
            // A refused name must leave the old one in place, not a half-made change.
            EXPECT_EQ(renamed->Name(), before);
        }
    }
    grid.ShowProperties(label);
    // A free name still goes through, which shows that the refusals above came from the names and
    // not from the grid refusing every rename.
    grid.Enter("Name", "Level");
    EXPECT_EQ(label->Name(), "Level");
}

} // namespace
