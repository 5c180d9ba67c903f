// Writes the program's icon for the desktop's icon theme: PNG pictures at the sizes the theme knows and
// one scalable SVG, all from the picture the windows and the tray show.
//
//   dovrane_icons FOLDER NAME    makes FOLDER/hicolor/SIZExSIZE/apps/NAME.png and .../scalable/apps/NAME.svg

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppIcon.h"
#include "platform/graphics/Icon.h"
#include "platform/runtime/Exception.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER NAME\n", argv[0]);
        return 2;
    }
    const std::filesystem::path theme = std::filesystem::path(argv[1]) / "hicolor";
    const std::string name = argv[2];
    try {
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
            const auto folder = theme / sizeName / "apps";
            std::filesystem::create_directories(folder);
            TIcon icon;
            icon.Assign(*DrawAppIcon(size));
            icon.SaveToFile((folder / (name + ".png")).string());
        }
        const auto folder = theme / "scalable" / "apps";
        std::filesystem::create_directories(folder);
        std::ofstream svg(folder / (name + ".svg"));
        svg << AppIconSvg();
        if (!svg.flush())
            throw Exception("Cannot write the scalable icon");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dovrane_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
