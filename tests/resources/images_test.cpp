// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources/resources.h"

namespace {

// The colour of the pixel at x, y; -1 for a letter outside the palette.
long colourAt(const PixelImage& image, int x, int y) {
    // strchr also matches the terminating null, so a '\0' pixel would return the end of the
    // letters instead of null. The next line turns both cases into -1.
    const char* found = std::strchr(image.paletteLetters, image.rows[y][x]);
    if (found == nullptr || *found == '\0') return -1;
    // A letter's position is its index in the palette: with letters "gB", a 'B' pixel takes
    // palette[1].
    return static_cast<long>(image.palette[found - image.paletteLetters]);
}

class EveryImage : public ::testing::TestWithParam<const PixelImage*> {};

// Collects addresses, so allImages() must refer to storage that lives beyond this call.
std::vector<const PixelImage*> imagePointers() {
    std::vector<const PixelImage*> images;
    for (const PixelImage& image : allImages())
        images.push_back(&image);
    return images;
}

INSTANTIATE_TEST_SUITE_P(Images, EveryImage, ::testing::ValuesIn(imagePointers()),
                         [](const auto& named) { return std::string(named.param->name); });

TEST_P(EveryImage, HasRowsOfItsWidthInPaletteLetters) {
    const PixelImage& image = *GetParam();
    ASSERT_GT(image.width, 0);
    ASSERT_GT(image.height, 0);
    ASSERT_NE(nullptr, image.rows);
    const std::string letters = image.paletteLetters;
    // A set drops repeats, so the sizes differ if a letter occurs twice. colourAt would then not
    // reach the second one's colour.
    EXPECT_EQ(letters.size(), std::set<char>(letters.begin(), letters.end()).size())
        << "a palette letter twice";
    for (int y = 0; y < image.height; ++y) {
        // Fatal, because strlen and the loop below read the row.
        ASSERT_NE(nullptr, image.rows[y]) << "row " << y;
        EXPECT_EQ(static_cast<std::size_t>(image.width), std::strlen(image.rows[y])) << "row " << y;
        // The width check above doesn't end the test, so the loop also stops at the end of a row
        // that is too short.
        for (int x = 0; x < image.width && image.rows[y][x] != '\0'; ++x)
            EXPECT_NE(std::string::npos, letters.find(image.rows[y][x]))
                << "'" << image.rows[y][x] << "' at " << x << ", " << y;
    }
    for (std::size_t i = 0; i < letters.size(); ++i)
        EXPECT_LE(image.palette[i], 0xFFFFFFu) << "colour of '" << letters[i] << "'";
}

TEST(Images, AreTheSizesTheWindowsShow) {
    struct Row {
        const char* name;
        int width, height;
    };
    // Columns are width and height in pixels.
    const Row rows[] = {{"NOTA_BR", 8, 8},    {"krvicon", 32, 32},  {"AUTOS", 32, 32},
                        {"LETTER_K", 32, 32}, {"LETTER_O", 32, 32}, {"LETTER_R", 32, 32},
                        {"LETTER_V", 32, 32}, {"LETTER_A", 32, 32}};
    for (const Row& row : rows) {
        const PixelImage* image = findImage(row.name);
        ASSERT_NE(nullptr, image) << row.name;
        EXPECT_EQ(row.width, image->width) << row.name;
        EXPECT_EQ(row.height, image->height) << row.name;
    }
}

// The visible pattern of the main window: a blue note on light grey.
TEST(Images, NotaBrIsTheBlueNoteOnLightGrey) {
    // Here 'B' is blue and 'g' is grey. These letters belong to the test alone; the image may use
    // others, since the comparison is by colour.
    const char* const expected[] = {"gggggBBg", "gggggBBB", "gggggBBB", "gggggBgg",
                                    "ggBBBBgg", "gBBBBBgg", "gBBBBBgg", "ggBBBggg"};
    const PixelImage* nota = findImage("NOTA_BR");
    ASSERT_NE(nullptr, nota);
    // Both sizes are fixed before the loops, which index eight rows of eight.
    ASSERT_EQ(8, nota->width);
    ASSERT_EQ(8, nota->height);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(expected[y][x] == 'B' ? 0x0000FF : 0xC0C0C0, colourAt(*nota, x, y))
                << "pixel " << x << ", " << y;
}

TEST(Images, AutosReadsOnAYellowGround) {
    const PixelImage* autos = findImage("AUTOS");
    ASSERT_NE(nullptr, autos);
    // Counts pixels by colour. A letter outside the palette is counted under -1.
    std::map<long, int> counts;
    for (int y = 0; y < autos->height; ++y)
        for (int x = 0; x < autos->width; ++x)
            ++counts[colourAt(*autos, x, y)];
    // At 32 by 32 pixels, half is 512, so at least 513 must be yellow.
    EXPECT_GT(counts[0xFFFF00], autos->width * autos->height / 2);
    EXPECT_GE(counts.size(), 2u) << "nothing written on the ground";
    for (int y : {0, autos->height - 1})
        for (int x : {0, autos->width - 1})
            EXPECT_EQ(0xFFFF00, colourAt(*autos, x, y)) << "corner " << x << ", " << y;
}

// Each letter of the About box is drawn on its own; a letter icon that repeated
// another's pixels would spell a different name.
TEST(Images, LetterIconsAreDistinctAndInked) {
    const char* const names[] = {"LETTER_K", "LETTER_O", "LETTER_R", "LETTER_V", "LETTER_A"};
    // Holds the pixels of each letter as one string, so a failed insert means an identical
    // drawing.
    std::set<std::string> pictures;
    for (const char* name : names) {
        const PixelImage* letter = findImage(name);
        ASSERT_NE(nullptr, letter) << name;
        // Rows are joined without a separator. That is unambiguous while the icons have one size,
        // which AreTheSizesTheWindowsShow checks.
        std::string picture;
        for (int y = 0; y < letter->height; ++y)
            picture += letter->rows[y];
        EXPECT_TRUE(pictures.insert(picture).second) << name << " repeats another letter";
        // Takes '.' as the background letter of these icons: a picture made of dots alone counts
        // as empty.
        EXPECT_NE(std::string::npos, picture.find_first_not_of('.')) << name << " is empty";
    }
}

} // namespace
