// SPDX-License-Identifier: GPL-3.0-or-later
// Which tone cards the user has: asked once, the first time Load timbre meets a card;
// a loaded timbre whose card is not installed is marked by a box; Instrument >
// Installed cards... changes the answer.
#include <gtest/gtest.h>

#include "files/library_file.h"
#include "files/published_tone_cards.h"
#include "files/settings.h"
#include "resources/resource_ids.h"
#include "ui/app/tone_cards_command.h"
#include "ui/command_fixture.h"

namespace {

constexpr int CardOffset = 24;

// Records 1-3 play the internal tones, card 12 and card 13.
void writeCardLibrary() {
    writeLibrary("CARDS.TMB", {{"PIANO", 10}, {"SAX", 20}, {"STRINGS", 30}});
    Bytes bytes = readFileBytes("CARDS.TMB");
    bytes[RecordSize + BlockOffset + CardOffset] = 12;
    bytes[2 * RecordSize + BlockOffset + CardOffset] = 13;
    writeFileBytes("CARDS.TMB", bytes);
    for (const int card : {0, 12, 13})
        ASSERT_TRUE(writePublishedToneCard(card));
}

// CARDSBOX: the line of card (1-15) chosen and its mark turned, then OK.
ModalScript haveCard(int card) {
    return [card](HWND dialog) {
        chooseLine(GetDlgItem(dialog, CardsList), card - 1);
        click(dialog, CardsToggleButton);
        click(dialog, OkButton);
    };
}

Settings savedSettings() {
    Settings settings;
    std::string error;
    EXPECT_TRUE(loadSettings(settingsPath(), settings, error)) << error;
    return settings;
}

class ToneCardsCommand : public PanelTest {
  protected:
    void TearDown() override {
        askToneCardsOnLoad(false);
        PanelTest::TearDown();
    }
};

// Never asked (the demo folder): every card counts as installed, nothing is said.
TEST_F(ToneCardsCommand, NeverAskedEveryCardCountsAsInstalled) {
    ASSERT_NO_FATAL_FAILURE(writeCardLibrary());
    runProgram({[] {
                    expectModal(chooseFile("CARDS.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    expectModal(chooseTimbre(2));
                    command(CmdLoadTimbre);
                }});
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_FALSE(savedSettings().toneCardsAsked);
}

// In the user folder, with the published cards installed.
TEST_F(ToneCardsCommand, AreAskedOnceAndALoadedTimbreOfACardNotInstalledIsMarked) {
    ASSERT_NO_FATAL_FAILURE(writeCardLibrary());
    askToneCardsOnLoad(true);
    std::vector<std::string> lines;
    runProgram({[] {
                    expectModal(chooseFile("CARDS.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    expectModal(chooseTimbre(0)); // the internal tones: nothing asked
                    command(CmdLoadTimbre);
                },
                [] {
                    EXPECT_TRUE(boxTexts().empty());
                    EXPECT_FALSE(savedSettings().toneCardsAsked);
                    expectModal(chooseTimbre(1)); // card 12: asked, and the user has it
                    expectModal(closeBox());
                    expectModal(haveCard(12));
                    command(CmdLoadTimbre);
                },
                [] {
                    EXPECT_EQ(std::vector<int>{12}, savedSettings().toneCards);
                    expectModal(chooseTimbre(2)); // card 13: not asked again, marked
                    expectModal(closeBox());
                    command(CmdLoadTimbre);
                },
                [&lines] {
                    expectModal([&lines](HWND dialog) {
                        lines = listLines(GetDlgItem(dialog, CardsList));
                        chooseLine(GetDlgItem(dialog, CardsList), 12);
                        click(dialog, CardsToggleButton);
                        click(dialog, OkButton);
                    });
                    command(CmdInstalledCards);
                },
                [] {
                    expectModal(chooseTimbre(2)); // card 13 now installed: no box
                    command(CmdLoadTimbre);
                }});
    EXPECT_EQ((std::vector<std::string>{
                  "This timbre plays tone card 12. Which tone cards do you have? (Instrument > "
                  "Installed cards... changes it.)",
                  "STRINGS plays tone card 13 (Super Strings (From JV-80)), which is not among "
                  "your installed cards."}),
              boxTexts());
    ASSERT_EQ(15u, lines.size());
    EXPECT_EQ("[ ]  1 Pipe Organ and Harpsichord", lines[0]);
    EXPECT_EQ("[x] 12 Sax and Trombone", lines[11]);
    EXPECT_EQ((std::vector<int>{12, 13}), savedSettings().toneCards);
}

} // namespace
