// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "resources/resources.h"

namespace {

// Checks that dialogs, menus and images are found by name: listed names are found, case makes no
// difference, and near misses or null find nothing. The lookups return pointers, so two spellings
// of a name are compared by address. The last test folds names to upper case here, changing a to z
// alone, and takes a refused insert into a set as a clash.
std::string upper(const char* name) {
    std::string text(name);
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

TEST(Lookup, FindsEveryResourceTheProgramLoads) {
    const char* const dialogs[] = {
        "PRESENTATION", "NAMEBOX",     "LEVELBOX",    "PITCHBOX",     "VIBRATOBOX", "ADSRBOX",
        "PART",         "OPENFILEBOX", "TIMBREBOX",   "NEWLIB",       "SAVETIMBRE", "EDITTONEBOX",
        "NEWTONE",      "CONFIG",      "PROGRESSBOX", "SLOTBOX",      "SYXFILEBOX", "PORTBOX",
        "PATCHSLOTBOX", "USEDSLOTBOX", "PATCHBOX",    "SAVEPATCHBOX", "PATCHLIBBOX", "EXPORTPART",
        "RHYTHMBOX",    "RHYTHMSLOTBOX", "FOLLOWBOX", "ARRANGEBOX"};
    for (const char* name : dialogs) {
        const DialogTemplate* found = findDialog(name);
        // A null result ends the test here, before found->name is read.
        ASSERT_NE(nullptr, found) << name;
        EXPECT_STREQ(name, found->name);
    }
    // The names above are distinct and were all found, so equal counts mean that the list covers
    // the whole table. A dialog added to the resources has to be added here too.
    EXPECT_EQ(std::size(dialogs), allDialogs().size());

    ASSERT_NE(nullptr, findMenu("krvmenu"));
    for (const char* name : {"NOTA_BR", "krvicon", "AUTOS"})
        EXPECT_NE(nullptr, findImage(name)) << name;
}

TEST(Lookup, IgnoresTheCaseOfNames) {
    // Two nulls would compare equal as well, so these pairs use names that the test above has
    // shown to exist.
    EXPECT_EQ(findDialog("NAMEBOX"), findDialog("namebox"));
    EXPECT_EQ(findDialog("EDITTONEBOX"), findDialog("EditToneBox"));
    EXPECT_EQ(findMenu("krvmenu"), findMenu("KRVMENU"));
    EXPECT_EQ(findImage("krvicon"), findImage("KRVICON"));
    EXPECT_EQ(findImage("NOTA_BR"), findImage("nota_br"));
}

TEST(Lookup, FindsNothingForAnUnknownOrNullName) {
    // One letter short, one too many, empty, a trailing space, and a menu's name asked for as a
    // dialog.
    for (const char* name : {"NAMEBO", "NAMEBOXX", "", "PART ", "krvmenu"})
        EXPECT_EQ(nullptr, findDialog(name)) << '"' << name << '"';
    EXPECT_EQ(nullptr, findDialog(nullptr));
    EXPECT_EQ(nullptr, findMenu("krvmen"));
    EXPECT_EQ(nullptr, findMenu(nullptr));
    EXPECT_EQ(nullptr, findImage("AUTOSEND"));
    EXPECT_EQ(nullptr, findImage(nullptr));
}

// Two names of one kind differing only in case would make one of them unreachable.
TEST(Lookup, NamesOfOneKindAreDistinctWhateverTheirCase) {
    // One set per kind: a menu may share its name with a dialog.
    std::set<std::string> dialogs, menus, images;
    for (const DialogTemplate* dialog : allDialogs())
        EXPECT_TRUE(dialogs.insert(upper(dialog->name)).second) << dialog->name;
    for (const MenuTemplate* menu : allMenus())
        EXPECT_TRUE(menus.insert(upper(menu->name)).second) << menu->name;
    for (const PixelImage& image : allImages())
        EXPECT_TRUE(images.insert(upper(image.name)).second) << image.name;
}

} // namespace
