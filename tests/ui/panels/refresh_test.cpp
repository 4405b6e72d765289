// SPDX-License-Identifier: GPL-3.0-or-later
// PanelRefresh and broadcastRefresh: what each panel shows of a timbre, the twelve
// Level and Pitch sends, nothing while no timbre is valid, table-shown bytes
// beyond their tables, and the tone card file behind the Name/Tone panel.

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "files/published_tone_cards.h"
#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "ui/panels/panel_fixture.h"
#include "ui/panels/panel_framework.h"

namespace {

// A timbre as a file or the instrument may hold it: some bytes out of range.
void loadTimbre() {
    static const std::uint8_t bytes[TimbreSize] = {
        // "PIANO 1" and five blanks, as packed name halves
        0,   5,  9,  4, 1, 4, 14, 4,  15, 4, 0, 2, 1, 3, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2,
        2,                            // tone card 2
        10,                           // tone 11
        200,                          // level beyond 127
        0,                            // velocity below 1
        12,                           // pressure
        15,  1,  8,  9,               // attack, decay, sustain, release
        60,                           // coarse beyond 56
        64,                           // fine
        3,                            // bender lower
        12,                           // bender upper
        20,  27, 14,                  // aftertouch sensitivities and autobend depth
        16,                           // autobend rate beyond 15
        7,                            // detune
        40,  4,  5,  6, 7, 8, 9,  10, // vibrato: rate, waveform Saw Down, the rest
    };
    std::memcpy(timbreBlock.bytes, bytes, TimbreSize);
    editState.timbreValid = 1;
}

using PanelRefreshTest = PanelTest;

TEST_F(PanelRefreshTest, EveryOpenPanelShowsTheTimbreAndOnlyLevelAndPitchSendTheirTwelveBytes) {
    writeToneFile(2);
    runProgram(
        {[] { click(editState.adsrButton); },
         [this] {
             loadTimbre();
             autoSendOn();
             broadcastRefresh();
             // Clamped on the way: level 127, velocity 1, coarse 56, rate 15.
             const std::vector<Sent> expected = {
                 {1, 26, 127}, {1, 27, 1},  {1, 28, 12}, {1, 33, 56}, {1, 34, 64}, {1, 35, 3},
                 {1, 36, 12},  {1, 37, 20}, {1, 38, 27}, {1, 39, 14}, {1, 40, 15}, {1, 41, 7}};
             EXPECT_EQ(sent(), expected);

             struct Shown {
                 HWND panel;
                 int id;
                 const char* text;
             };
             const Shown shown[] = {
                 {editState.panels.nameBox, NameTimbreField, "PIANO 1     "},
                 {editState.panels.nameBox, NameCardField, "2"},
                 {editState.panels.nameBox, NameToneField, "11"},
                 {editState.panels.nameBox, NameToneNameText, "NAME 10"},
                 {editState.panels.nameBox, NameToneTypeText, "TYPE 10"},
                 {editState.panels.levelBox, 202, "127"},
                 {editState.panels.levelBox, 205, " -7"},
                 {editState.panels.levelBox, 208, "  4"},
                 {editState.panels.pitchBox, 312, " 24"},
                 {editState.panels.pitchBox, 316, "  0"},
                 {editState.panels.pitchBox, 319, "-11"},
                 {editState.panels.pitchBox, 322, " 12"},
                 {editState.panels.pitchBox, 325, "  6"},
                 {editState.panels.pitchBox, 328, " 12"},
                 {editState.panels.pitchBox, 331, "  0"},
                 {editState.panels.pitchBox, 334, " 15"},
                 {editState.panels.pitchBox, 337, "  7"},
                 {editState.panels.adsrBox, 450, "7"},
                 {editState.panels.adsrBox, 451, "-7"},
                 {editState.panels.adsrBox, 452, "0"},
                 {editState.panels.adsrBox, 453, "1"},
                 {editState.panels.vibratoBox, VibWaveformField, "Saw Down"},
             };
             for (const Shown& one : shown)
                 EXPECT_EQ(fieldText(one.panel, one.id), one.text) << "control " << one.id;

             struct Position {
                 HWND panel;
                 int id;
                 int position;
             };
             const Position positions[] = {
                 {editState.panels.adsrBox, 454, -7},    {editState.panels.adsrBox, 455, 7},
                 {editState.panels.adsrBox, 456, 0},     {editState.panels.adsrBox, 457, -1},
                 {editState.panels.vibratoBox, 700, 40}, {editState.panels.vibratoBox, 702, 5},
                 {editState.panels.vibratoBox, 703, 6},  {editState.panels.vibratoBox, 704, 7},
                 {editState.panels.vibratoBox, 705, 8},  {editState.panels.vibratoBox, 706, 9},
                 {editState.panels.vibratoBox, 707, 10},
             };
             for (const Position& one : positions)
                 EXPECT_EQ(scrollPosition(one.panel, one.id), one.position)
                     << "scroll bar " << one.id;
         }});
}

// The texts and positions of every control of the open panels.
std::vector<std::string> everythingShown() {
    std::vector<std::string> shown;
    const PanelId panels[] = {NamePanel, LevelPanel, PitchPanel, VibratoPanel, EnvelopePanel};
    for (PanelId panel : panels)
        for (int id = 1; id < 1000; ++id)
            if (HWND control = GetDlgItem(panelWindow(panel), id)) {
                shown.push_back(std::to_string(id) + " " + fieldText(panelWindow(panel), id) + " " +
                                std::to_string(GetScrollPos(control, SB_CTL)));
            }
    return shown;
}

TEST_F(PanelRefreshTest, WithoutAValidTimbreNothingChangesAndNothingIsSent) {
    runProgram({[] { click(editState.adsrButton); },
                [this] {
                    loadTimbre();
                    editState.timbreValid = 0;
                    const std::vector<std::string> before = everythingShown();
                    autoSendOn();
                    broadcastRefresh();
                    EXPECT_EQ(everythingShown(), before);
                    EXPECT_EQ(receivedCount(), 0u);
                    EXPECT_EQ(byteAt(26), 200); // not clamped
                    EXPECT_EQ(byteAt(27), 0);
                    EXPECT_TRUE(shownBoxes().empty());
                }});
}

// Only a file or the instrument gives such bytes (their bit fields are wider than the
// tables): each shows as its number, and a step brings it into the table.
TEST_F(PanelRefreshTest, TableShownBytesBeyondTheirTablesShowTheirNumber) {
    writeToneFile(2);
    runProgram({[this] {
                    loadTimbre();
                    timbreBlock.bytes[35] = 16;
                    timbreBlock.bytes[37] = 28;
                    timbreBlock.bytes[38] = 31;
                    timbreBlock.bytes[39] = 30;
                    timbreBlock.bytes[43] = 15;
                    autoSendOn();
                    broadcastRefresh();
                    const HWND pitch = editState.panels.pitchBox;
                    EXPECT_EQ(fieldText(pitch, 319), " 16");
                    EXPECT_EQ(fieldText(pitch, 325), " 28");
                    EXPECT_EQ(fieldText(pitch, 328), " 31");
                    EXPECT_EQ(fieldText(pitch, 331), " 30");
                    EXPECT_EQ(fieldText(editState.panels.vibratoBox, VibWaveformField), "15");
                    // The index is shown, not changed: it is sent as it is.
                    EXPECT_EQ(byteAt(38), 31);
                    EXPECT_EQ(sent()[8], (Sent{1, 38, 31}));
                },
                [] {
                    // Either button steps such an index into its table.
                    const HWND pitch = editState.panels.pitchBox;
                    click(pitch, 318);
                    EXPECT_EQ(byteAt(35), 15);
                    EXPECT_EQ(fieldText(pitch, 319), "  0");
                    click(pitch, 326);
                    EXPECT_EQ(byteAt(37), 27);
                    EXPECT_EQ(fieldText(pitch, 325), " 12");
                    click(pitch, 330);
                    EXPECT_EQ(byteAt(39), 27);
                    EXPECT_EQ(fieldText(pitch, 331), " 12");
                    clickScrollPart(editState.panels.vibratoBox, VibWaveformScroll,
                                    ScrollPart::DownArrow);
                    EXPECT_EQ(byteAt(43), 10);
                    EXPECT_EQ(fieldText(editState.panels.vibratoBox, VibWaveformField), "Random4");
                }});
}

// Without the card's file the labels keep their text and error 5 is shown, owned
// by the panel, with a stop icon and the default caption.
TEST_F(PanelRefreshTest, MissingToneFileShowsError5AndKeepsTheLabels) {
    runProgram({[] {
                    loadTimbre();
                    expectModal([](HWND box) { click(box, IDOK); });
                    broadcastRefresh();
                },
                [] {
                    ASSERT_EQ(shownBoxes().size(), 1u);
                    const ShownBox& box = shownBoxes()[0];
                    EXPECT_EQ(box.owner, editState.panels.nameBox);
                    EXPECT_EQ(box.text, "Tone file not found. No tone type and name.");
                    EXPECT_FALSE(box.ownCaption);
                    EXPECT_EQ(box.style, unsigned{MB_OK | MB_ICONSTOP});
                    EXPECT_EQ(fieldText(editState.panels.nameBox, NameToneNameText), "Tone Name");
                    EXPECT_EQ(fieldText(editState.panels.nameBox, NameToneTypeText), "Tone Type");
                    EXPECT_EQ(fieldText(editState.panels.nameBox, NameCardField), "2");
                }});
}

// A tone beyond the card's 128 has no record in the file: empty name and type.
TEST_F(PanelRefreshTest, ToneBeyondTheCardShowsNoNameOrType) {
    writeToneFile(2);
    runProgram({[] {
        loadTimbre();
        timbreBlock.bytes[25] = 200;
        broadcastRefresh();
        EXPECT_EQ(fieldText(editState.panels.nameBox, NameToneField), "201");
        EXPECT_EQ(fieldText(editState.panels.nameBox, NameToneNameText), "");
        EXPECT_EQ(fieldText(editState.panels.nameBox, NameToneTypeText), "");
        EXPECT_TRUE(shownBoxes().empty());
    }});
}

// The installed cards: the internal tones for card 0, as the factory timbres use, and
// a card's own names for a timbre loaded with card 12.
TEST_F(PanelRefreshTest, ThePublishedCardsNameTheTone) {
    struct Row {
        int card, tone;
        const char* name;
        const char* type;
    };
    constexpr Row Rows[] = {
        {0, 0, "A. Piano 1", "Internal"},
        {0, 106, "Brass Strngs", "Internal"},
        {0, 127, "Drums", "Rhythm Setup"},
        {12, 0, "Sax SW 1", "Sax/Trombone"},
        {12, 15, "Tp/Trb SW 1", "Sax/Trombone"},
        {12, 19, "Tp/Trb FF", "Sax/Trombone"},
        {12, 20, "", ""},
        {15, 12, "Brs Combo SF", "Super Brass"},
        {7, 70, "Picking Harm", "Elec Guitar"},
        {10, 1, "Elec. Drums", "Rhythm Setup"},
    };
    for (int card : {0, 7, 10, 12, 15})
        ASSERT_TRUE(writePublishedToneCard(card));
    std::vector<Step> steps;
    for (const Row& row : Rows)
        steps.push_back([&row] {
            SCOPED_TRACE(std::to_string(row.card) + "/" + std::to_string(row.tone));
            loadTimbre();
            timbreBlock.bytes[24] = static_cast<std::uint8_t>(row.card);
            timbreBlock.bytes[25] = static_cast<std::uint8_t>(row.tone);
            broadcastRefresh();
            EXPECT_EQ(fieldText(editState.panels.nameBox, NameCardField), std::to_string(row.card));
            EXPECT_EQ(fieldText(editState.panels.nameBox, NameToneNameText), row.name);
            EXPECT_EQ(fieldText(editState.panels.nameBox, NameToneTypeText), row.type);
            EXPECT_TRUE(shownBoxes().empty());
        });
    runProgram(std::move(steps));
}

} // namespace
