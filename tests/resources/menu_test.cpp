// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "resources/resources.h"

namespace {

// Checks the menu found as krvmenu: the order of its popups, command numbers, mnemonics,
// indentation and separators. The template is one flat array in which a popup's entries follow its
// head, so the fixture cuts it into groups before each test. The groups point into the template's
// items and hold no copies. The test of the full command list reads the flat array itself, so that
// it sees entries of each kind.
struct Popup {
    const MenuItem* head;
    std::vector<const MenuItem*> items;
};

// The menu bar as its popups, each with the entries up to the next popup.
std::vector<Popup> popupsOf(const MenuTemplate& menu) {
    std::vector<Popup> popups;
    // Entries ahead of the first popup belong to no group and are left out. The first test below
    // checks that item 0 is a popup, so this menu loses none.
    for (int i = 0; i < menu.itemCount; ++i) {
        const MenuItem& item = menu.items[i];
        if (item.kind == MenuItem::Popup || item.kind == MenuItem::RightJustifiedPopup)
            popups.push_back({&item, {}});
        else if (!popups.empty())
            popups.back().items.push_back(&item);
    }
    return popups;
}

// The letters after '&', upper case, one per text.
std::string mnemonics(const char* text) {
    std::string letters;
    // The letter is consumed together with its '&', so "A&&B" yields a single '&' and not two
    // marks. An '&' at the very end yields nothing. The cast matters because toupper is undefined
    // for negative values.
    for (const char* c = text; *c != '\0'; ++c)
        if (*c == '&' && c[1] != '\0')
            letters += static_cast<char>(std::toupper(static_cast<unsigned char>(*++c)));
    return letters;
}

class KrvMenu : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use menu and
    // its item 0 without checking them again.
    void SetUp() override {
        menu = findMenu("krvmenu");
        ASSERT_NE(nullptr, menu);
        ASSERT_GT(menu->itemCount, 0);
        popups = popupsOf(*menu);
    }
    const MenuTemplate* menu = nullptr;
    std::vector<Popup> popups;
};

TEST_F(KrvMenu, BeginsWithAPopupAndHasNoEmptyOne) {
    EXPECT_TRUE(menu->items[0].kind == MenuItem::Popup);
    for (const Popup& popup : popups)
        EXPECT_FALSE(popup.items.empty()) << popup.head->text;
}

TEST_F(KrvMenu, HasItsPopupsInOrderWithHelpAtTheRightEnd) {
    const char* const expected[] = {"&File",       "&Midi I/O", "&Window", "&Tone", "&Options",
                                    "&Instrument", "&Patch",    "&Edit",   "&Help"};
    // Has to be fatal, as the loop uses the popups' count to index expected.
    ASSERT_EQ(std::size(expected), popups.size());
    for (std::size_t i = 0; i < popups.size(); ++i) {
        EXPECT_STREQ(expected[i], popups[i].head->text);
        // Compares two truth values, so it fails both when the last popup is not right-justified
        // and when an earlier one is.
        EXPECT_EQ(i + 1 == popups.size(), popups[i].head->kind == MenuItem::RightJustifiedPopup)
            << expected[i];
        EXPECT_EQ(0, popups[i].head->command);
    }
}

TEST_F(KrvMenu, CarriesEachCommandOnce) {
    // A multiset, because a set would swallow a command that two items carry.
    const std::multiset<int> expected = {11,  12,  13,  14,  15,  16,  17,  21,  22,  31,  32,  33,
                                         34,  41,  42,  43,  44,  45,  51,  52,  61,  62,  63,  64,
                                         65,  66,  67,  68,  69,  71,  72,  73,  81,  82,  83,  84,
                                         91,  131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141,
                                         142, 143, 144, 145, 146, 147, 150, 160, 180};
    std::multiset<int> commands;
    for (int i = 0; i < menu->itemCount; ++i) {
        const MenuItem& item = menu->items[i];
        if (item.kind == MenuItem::Item)
            commands.insert(item.command);
        else
            EXPECT_EQ(0, item.command) << "a popup or separator with a command";
    }
    EXPECT_EQ(expected, commands);
}

// The commands are numbered by popup: 1x File, 2x Midi I/O, 3x Options, 4x Window,
// 5x Tone, 6x and 7x Instrument, 8x Edit, 9x Help, 13x and 14x Patch; from 150 on the
// decades are handed out in blocks, each decade to one popup. An item under the wrong
// popup breaks the run.
TEST_F(KrvMenu, KeepsEachPopupsCommandsInOneDecade) {
    std::set<int> handedOut; // the decades from 15 on, each in one popup only
    for (const Popup& popup : popups) {
        std::set<int> decades;
        // 147 / 10 gives 14, so a popup with 131, 147 and 150 starts with the decades 13, 14 and
        // 15.
        for (const MenuItem* item : popup.items)
            if (item->kind == MenuItem::Item) decades.insert(item->command / 10);
        for (auto decade = decades.lower_bound(15); decade != decades.end();) {
            EXPECT_TRUE(handedOut.insert(*decade).second) << popup.head->text << " " << *decade;
            // A high decade is dropped while others remain, but a popup's last one stays, so that
            // the final count is still one: 13, 14, 15 becomes 13, 14, while 15, 16 becomes 16.
            decade = decades.size() > 1 ? decades.erase(decade) : std::next(decade);
        }
        // The second decade of a pair is removed once its partner is confirmed, which leaves one
        // for the count below.
        if (decades.count(7) != 0) {
            EXPECT_EQ(1u, decades.count(6)) << popup.head->text << ": 7x only beside 6x";
            decades.erase(7);
        }
        if (decades.count(14) != 0) {
            EXPECT_EQ(1u, decades.count(13)) << popup.head->text << ": 14x only beside 13x";
            decades.erase(14);
        }
        EXPECT_EQ(1u, decades.size()) << popup.head->text;
    }
}

TEST_F(KrvMenu, GivesEveryEntryOneMnemonicUniqueInItsPopup) {
    // Letters of the bar are kept apart from those inside a popup, so a popup and one of its
    // entries may share a letter.
    std::set<char> bar;
    for (const Popup& popup : popups) {
        const std::string head = mnemonics(popup.head->text);
        // Fatal, because head[0] is read next and an empty string has no first letter.
        ASSERT_EQ(1u, head.size()) << popup.head->text;
        EXPECT_TRUE(bar.insert(head[0]).second) << popup.head->text;
        std::set<char> letters;
        for (const MenuItem* item : popup.items) {
            if (item->kind == MenuItem::Separator) continue;
            const std::string own = mnemonics(item->text);
            ASSERT_EQ(1u, own.size()) << item->text;
            EXPECT_TRUE(letters.insert(own[0]).second) << item->text;
        }
    }
}

TEST_F(KrvMenu, IndentsTheFirstFiveFileItemsAndNothingElse) {
    int indented = 0;
    for (const Popup& popup : popups)
        for (const MenuItem* item : popup.items)
            if (item->text[0] == ' ') {
                ++indented;
                EXPECT_STREQ("&File", popup.head->text);
                EXPECT_GE(item->command, 11);
                EXPECT_LE(item->command, 15);
            }
    // Five indented items within 11 to 15, with no command used twice, can only be exactly those
    // five.
    EXPECT_EQ(5, indented);
}

TEST_F(KrvMenu, SeparatesAboutFromTheFileCommandsAndFromQuit) {
    std::vector<int> file; // commands, 0 for a separator
    // Separators are kept as 0 so that their positions are compared along with the commands.
    for (const MenuItem* item : popups.at(0).items)
        file.push_back(item->kind == MenuItem::Separator ? 0 : item->command);
    EXPECT_EQ((std::vector<int>{11, 12, 13, 14, 15, 0, 16, 0, 17}), file);
}

} // namespace
