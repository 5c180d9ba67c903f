// Control packages: a control of one's own (the level meter of examples/) loaded from its shared
// library reaches the palette and is placed, inspected, worked, saved and opened like the library's
// own; packages that cannot be used are refused with their reason. This suite runs on the shared
// libraries, as the gallery program does, and sees the control only through the registry.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "gallery/Gallery.h"
#include "gallery/Packages.h"
#include "gallery/Palette.h"
#include "platform/forms/FormFiles.h"
#include "platform/forms/Packages.h"
#include "platform/forms/Registry.h"
#include "testing/Fakes.h"
#include "testing/Input.h"

namespace {

const std::string meterPackage = LEVEL_METER_PACKAGE;

std::int64_t Ordinal(TComponent* component, const std::string& property) {
    return FindProperty(*ComponentClassOf(component), property)->Get(component).Ordinal;
}

class Packages : public testing::Test {
protected:
    void SetUp() override {
        ClearPalette();
        RegisterPalette();
    }
    void TearDown() override {
        G.reset();
        ClearPalette();
    }
    void MakeGallery() {
        G = std::make_unique<TGalleryForm>(nullptr);
        G->AfterConstruction();
    }
    bool Logged(const std::string& line) const {
        for (int i = 0; i < G->EventLog->Items()->Count(); ++i)
            if (G->EventLog->Items()->Strings(i) == line)
                return true;
        return false;
    }

    std::unique_ptr<TGalleryForm> G;
};

TEST_F(Packages, APackagesControlIsOnThePaletteAndIsPlacedWorkedSavedAndOpenedLikeTheLibrarys) {
    LoadPackage(meterPackage);
    LoadPackage(meterPackage); // loading again registers nothing twice
    EXPECT_EQ(PaletteClasses("Samples"), std::vector<std::string>{"TLevelMeter"});
    MakeGallery();
    ASSERT_EQ(G->Palette->PageCount(), int(PalettePages().size()));

    TComponent* meter = G->Place("TLevelMeter", 8, 8);
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->Name(), "LevelMeter1");
    ASSERT_NE(G->Grid->Editor("Segments"), nullptr);
    G->Grid->Enter("Segments", "5");
    G->Grid->Enter("Warning", "3");
    G->Grid->Enter("OnChange", "MeterChange");
    auto* control = dynamic_cast<TControl*>(meter);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Width(), 121);

    // Tried as in a program, a press on the fourth of five lamps lights four: three green, one red.
    G->SetTrying(true);
    input::Click(control, 80, 8);
    EXPECT_EQ(Ordinal(meter, "Level"), 4);
    EXPECT_TRUE(Logged("LevelMeter1.OnChange: MeterChange"));
    const TBitmap picture = input::Capture(control);
    EXPECT_EQ(picture.Canvas()->Pixels(5, 8), clLime);
    EXPECT_EQ(picture.Canvas()->Pixels(80, 8), clRed);
    EXPECT_EQ(picture.Canvas()->Pixels(110, 8), clGreen);
    EXPECT_EQ(picture.Canvas()->Pixels(0, 0), clBlack);

    TestDirectory dir;
    G->SaveFile(dir.File("meter.dfm"));
    G->NewForm();
    G->OpenFile(dir.File("meter.dfm"));
    TComponent* opened = G->DesignForm()->FindComponent("LevelMeter1");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Ordinal(opened, "Segments"), 5);
    EXPECT_EQ(Ordinal(opened, "Level"), 4);
    EXPECT_EQ(opened->HandlerName("OnChange"), "MeterChange");
    const TBitmap again = input::Capture(static_cast<TControl*>(opened));
    for (int x : {5, 80, 110})
        EXPECT_EQ(again.Canvas()->Pixels(x, 8), picture.Canvas()->Pixels(x, 8)) << x;
}

TEST_F(Packages, APackageThatCannotServeIsRefusedWithItsReason) {
    TestDirectory dir;
    const std::string text = dir.File("notes.so");
    std::ofstream(text) << "not a library\n";
    struct Case {
        std::string File;
        std::string Reason;
    };
    const Case cases[] = {
        {dir.File("missing.so"), "cannot be loaded"},
        {text, "cannot be loaded"},
        // A library, but no package: the platform's own.
        {std::filesystem::path(meterPackage).parent_path().parent_path() / "lib" / "libdovrane-platform.so",
         "has no function DovraneRegisterPackage"},
    };
    for (const Case& c : cases) {
        try {
            LoadPackage(c.File);
            ADD_FAILURE() << c.File << " loaded";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.File), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.Reason), std::string::npos) << e.Message();
        }
    }
}

TEST_F(Packages, TheGalleryLoadsThePluginsFolderAndTheNamedPackagesAndShowsWhatFails) {
    TestDirectory dir; // the gallery's folder
    std::filesystem::create_directory(PluginsDirectory());
    std::filesystem::copy_file(meterPackage, PluginsDirectory() + "/level-meter.so");
    FakeMessageBoxes boxes;
    const std::vector<std::string> rest =
        LoadGalleryPackages({"--package", dir.File("none.so"), "form.dfm", "--package"});
    EXPECT_EQ(rest, std::vector<std::string>{"form.dfm"});
    EXPECT_EQ(PaletteClasses("Samples"), std::vector<std::string>{"TLevelMeter"});
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_NE(boxes.Boxes()[0].Text.find(dir.File("none.so")), std::string::npos);
    EXPECT_NE(boxes.Boxes()[1].Text.find("--package needs"), std::string::npos);
}

} // namespace
