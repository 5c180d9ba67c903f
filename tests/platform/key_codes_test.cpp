// The key table, read both ways: what a user's press becomes, and what a test's press sends.

#include <gtest/gtest.h>

#include <Qt>
#include <string>

#include "platform/windows/KeyCodes.h"
#include "platform/windows/VirtualKeys.h"

namespace {

TEST(KeyCodes, QtKeysMapToTheWindowSystemsCodes) {
    const struct {
        int qt;
        unsigned short vk;
    } cases[] = {
        {Qt::Key_0, '0'},          {Qt::Key_Z, 'Z'},           {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Clear, 0x0C},     {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Down, VK_DOWN},   {Qt::Key_F1, VK_F1},        {Qt::Key_F24, VK_F1 + 23},
        {Qt::Key_F25, 0},          {Qt::Key_Exclam, 0},        {Qt::Key_unknown, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyOf(c.qt), c.vk) << std::hex << c.qt;
}

TEST(KeyCodes, EveryCodeMapsBackToAKeyThatGivesItAndTypesItsText) {
    // Starts at 1 because 0 is the answer for "none" in both directions. The round trip runs from
    // the code and not from the Qt key, since Key_Return and Key_Enter both give VK_RETURN and
    // only one of them can come back.
    for (unsigned vk = 1; vk < 0x100; ++vk) {
        const int qt = QtKeyOf(static_cast<unsigned short>(vk));
        if (qt != 0) {
            EXPECT_EQ(VirtualKeyOf(qt), vk) << std::hex << vk;
        }
    }
    const struct {
        unsigned short vk;
        int qt;
        std::string text;
    } cases[] = {
        {VK_RETURN, Qt::Key_Return, "\r"}, {VK_ESCAPE, Qt::Key_Escape, "\x1b"}, {VK_SPACE, Qt::Key_Space, " "},
        {'G', Qt::Key_G, "g"},             {'7', Qt::Key_7, "7"},               {VK_LEFT, Qt::Key_Left, ""},
        {VK_ADD, Qt::Key_Plus, "+"},       {VK_F1 + 1, Qt::Key_F2, ""},         {0xFF, 0, ""},
    };
    for (const auto& c : cases) {
        // Starts from a text that no key gives, so an empty result proves that QtKeyOf cleared the
        // string. That holds for 0xFF too, which has no key at all and still must not leave the
        // old text behind.
        std::string text = "unchanged";
        EXPECT_EQ(QtKeyOf(c.vk, &text), c.qt) << std::hex << c.vk;
        EXPECT_EQ(text, c.text) << std::hex << c.vk;
    }
}

} // namespace
