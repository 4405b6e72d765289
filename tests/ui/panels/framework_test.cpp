// SPDX-License-Identifier: GPL-3.0-or-later
// The panel framework through the running program: start-up, docking, the
// keyboard inside a panel, closing, colours, Clear Timbre and the Window menu.

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "support/recorded_boxes.h"
#include "ui/panels/panel_fixture.h"
#include "ui/panels/panel_framework.h"

namespace {

// The tests here drive the panels through the running program and check their places, focus,
// colours and life from opening to closing. Each test builds a list of steps for runProgram; one
// step acts, and a later one looks at the windows, editState, the timbre block and what was sent.
// Tables give the expected places, tab orders and colours. Window handles saved in one step tell a
// later one whether a panel was kept, destroyed or made anew. Several tests match such saved lists
// with a table by index, so the order of the docked panels is shared between them.
constexpr PanelId DockedPanels[] = {NamePanel, LevelPanel, PitchPanel, VibratoPanel};

// Gives the label that SCOPED_TRACE adds to a failure inside the loops. There is no default case,
// so a compiler that checks switches can report a panel added to the enum but not here.
const char* nameOf(PanelId id) {
    switch (id) {
    case NamePanel: return "NAMEBOX";
    case LevelPanel: return "LEVELBOX";
    case PitchPanel: return "PITCHBOX";
    case VibratoPanel: return "VIBRATOBOX";
    case EnvelopePanel: return "ADSRBOX";
    case PanelCount: break;
    }
    return "";
}

// The template's place in pixels (2 a dialog unit) against the main window's client area.
struct DockedPlace {
    PanelId panel;
    int x, y;
};
// The Name panel has to stay first, as the start-up test measures the other places from entry 0.
// Pitch, for example, must lie 402 - 4 = 398 pixels to the right of it and 12 - 4 = 8 below.
constexpr DockedPlace TemplatePlaces[] = {
    {NamePanel, 4, 4}, {LevelPanel, 0, 126}, {PitchPanel, 402, 12}, {VibratoPanel, 6, 262}};

// The result is in screen coordinates, so rectangles of different windows can be subtracted from
// one another. The window has to exist.
RECT rectOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

using PanelFrameworkTest = PanelTest;

using PanelStartUpTest = PanelTest;

TEST_F(PanelStartUpTest, MakesTheFourDockedPanelsAtTheirPlacesAndFocusesTheMainWindow) {
    runProgram({[] {
        EXPECT_EQ(editState.panels.adsrBox, nullptr);
        RECT client;
        GetClientRect(editState.mainWindow, &client);
        const RECT main = rectOf(editState.mainWindow);
        for (const DockedPlace& place : TemplatePlaces) {
            SCOPED_TRACE(nameOf(place.panel));
            const HWND panel = panelWindow(place.panel);
            ASSERT_TRUE(IsWindow(panel));
            EXPECT_TRUE(IsWindowVisible(panel));
            // The record keeps the panel's distance from the outer corner of the main window, not
            // from its client area, and the panel's outer size.
            const DockRecord& dock = dockRecords[place.panel];
            const RECT own = rectOf(panel);
            EXPECT_EQ(dock.dx, own.left - main.left);
            EXPECT_EQ(dock.dy, own.top - main.top);
            EXPECT_EQ(dock.width, own.right - own.left);
            EXPECT_EQ(dock.height, own.bottom - own.top);
        }
        // Relative to one another the panels keep the template's places.
        const RECT name = rectOf(editState.panels.nameBox);
        // Measuring from the Name panel cancels the main window's frame, title and menu, whose
        // sizes depend on the system. Vibrato comes out at 6 - 4 = 2 and 262 - 4 = 258.
        for (const DockedPlace& place : TemplatePlaces) {
            SCOPED_TRACE(nameOf(place.panel));
            const RECT own = rectOf(panelWindow(place.panel));
            EXPECT_EQ(own.left - name.left, place.x - TemplatePlaces[0].x);
            EXPECT_EQ(own.top - name.top, place.y - TemplatePlaces[0].y);
        }
        // Nothing was committed or shown before the first refresh.
        EXPECT_EQ(GetFocus(), editState.mainWindow) << "focus on control " << focusedId();
        EXPECT_EQ(fieldText(editState.panels.levelBox, LevelTimbreLevelField), "");
        EXPECT_EQ(fieldText(editState.panels.pitchBox, PitchCoarseField), "");
        EXPECT_EQ(fieldText(editState.panels.nameBox, NameToneNameText), "Tone Name");
        // Copied to ints so that the block is compared as a whole and a failure prints plain
        // numbers.
        const std::vector<int> block(std::begin(timbreBlock.bytes), std::end(timbreBlock.bytes));
        EXPECT_EQ(block, std::vector<int>(TimbreSize, 0));
    }});
}

TEST_F(PanelFrameworkTest, DockedPanelsFollowAMoveOfTheMainWindowAndTheEnvelopePanelStays) {
    struct Offset {
        int dx, dy, width, height;
        // EXPECT_EQ on two offsets needs this operator; the default one compares all four numbers.
        bool operator==(const Offset&) const = default;
    };
    auto offsetOf = [](HWND panel) {
        const RECT main = rectOf(editState.mainWindow), own = rectOf(panel);
        return Offset{own.left - main.left, own.top - main.top, own.right - own.left,
                      own.bottom - own.top};
    };
    // The steps fill and read these locals by reference, so they have to live until runProgram
    // returns.
    std::vector<Offset> before;
    RECT mainBefore{}, envelopeBefore{};
    runProgram({[] { click(editState.adsrButton); },
                [&] {
                    for (PanelId id : DockedPanels)
                        before.push_back(offsetOf(panelWindow(id)));
                    mainBefore = rectOf(editState.mainWindow);
                    envelopeBefore = rectOf(editState.panels.adsrBox);
                    // Puts a maximised or minimised window back to its normal state before it is
                    // moved.
                    ShowWindow(editState.mainWindow, SW_SHOWNORMAL);
                    // The two shifts differ, 37 across and 23 down, so an exchange of the axes
                    // would show.
                    MoveWindow(editState.mainWindow, mainBefore.left + 37, mainBefore.top + 23, 700,
                               560, true);
                },
                [&] {
                    const RECT main = rectOf(editState.mainWindow);
                    // If the main window had not moved, the offsets below would match without any
                    // panel having followed.
                    ASSERT_NE(main.left, mainBefore.left);
                    ASSERT_NE(main.top, mainBefore.top);
                    for (std::size_t i = 0; i < std::size(DockedPanels); ++i) {
                        SCOPED_TRACE(nameOf(DockedPanels[i]));
                        EXPECT_EQ(offsetOf(panelWindow(DockedPanels[i])), before[i]);
                    }
                    // The envelope panel is compared by its place on the screen, not by its
                    // offset: it must not follow.
                    const RECT envelope = rectOf(editState.panels.adsrBox);
                    EXPECT_EQ(envelope.left, envelopeBefore.left);
                    EXPECT_EQ(envelope.top, envelopeBefore.top);
                }});
}

// Each docked panel's tab stops in order, from the one its Window command focuses.
struct TabCase {
    PanelId panel;
    int command;
    std::vector<int> order;
};

// The order is that of the tab stops and not of the numbers: in the Pitch panel 312 comes before
// 311. The first entry is also the control that the Window command must focus.
const TabCase TabCases[] = {
    {NamePanel, CmdWindowNameTone, {102, 104, 106}},
    {LevelPanel, CmdWindowLevel, {202, 205, 208}},
    {PitchPanel, CmdWindowPitch, {312, 311, 313, 316, 315, 317, 318, 320, 322, 321, 323, 324,
                                  326, 327, 329, 330, 332, 334, 333, 335, 337, 336, 338}},
    {VibratoPanel, CmdWindowVibrato, {799, 704, 700, 705, 702, 706, 703, 707}},
};

TEST_F(PanelFrameworkTest, TabAndShiftTabGoRoundTheTabStopsOfOnePanelAndNeverLeaveIt) {
    writeToneFile(0); // leaving the tone fields shows the tone
    std::vector<Step> steps;
    for (const TabCase& row : TabCases) {
        steps.push_back([&row] { menuCommand(row.command); });
        const std::size_t count = row.order.size();
        // One step more than there are stops, so the way round is closed: for the Level panel the
        // checks see 202, 205, 208 and 202 again.
        for (std::size_t i = 0; i <= count; ++i)
            steps.push_back([&row, i, count] {
                SCOPED_TRACE(std::string(nameOf(row.panel)) + " Tab " + std::to_string(i));
                EXPECT_TRUE(focusIsIn(panelWindow(row.panel)));
                EXPECT_EQ(focusedId(), row.order[i % count]);
                pressKey(Key::Tab);
            });
        // The last Tab above has moved on to the second stop. Two Shift+Tabs from there go back to
        // the first and then round to the last, for the Level panel 205, 202, 208.
        steps.push_back([&row] {
            EXPECT_EQ(focusedId(), row.order[1 % row.order.size()]);
            pressKey(Key::Tab, ShiftKey);
        });
        steps.push_back([&row] { pressKey(Key::Tab, ShiftKey); });
        steps.push_back([&row] {
            SCOPED_TRACE(nameOf(row.panel));
            EXPECT_TRUE(focusIsIn(panelWindow(row.panel)));
            EXPECT_EQ(focusedId(), row.order.back());
        });
    }
    runProgram(std::move(steps));
}

// The docked panels have no default button: Enter and Escape give the commands
// 1 and 2, which they ignore, whatever control has the focus.
TEST_F(PanelFrameworkTest, EnterAndEscapeDoNothingInADockedPanel) {
    writeToneFile(0);
    std::vector<Step> steps;
    for (const TabCase& row : TabCases) {
        // The steps run only after this loop has ended, so a reference to a local of the loop
        // would dangle. The shared pointer keeps one block per panel alive for both steps that use
        // it.
        auto block = std::make_shared<std::vector<int>>();
        steps.push_back([&row] { menuCommand(row.command); });
        steps.push_back([this, block] {
            *block = std::vector<int>(std::begin(timbreBlock.bytes), std::end(timbreBlock.bytes));
            // With Auto-Send on, a commit caused by either key would also show up among the sent
            // bytes.
            autoSendOn();
            pressKey(Key::Enter);
        });
        steps.push_back([] { pressKey(Key::Escape); });
        steps.push_back([this, &row, block] {
            SCOPED_TRACE(nameOf(row.panel));
            EXPECT_TRUE(IsWindow(panelWindow(row.panel)));
            EXPECT_TRUE(IsWindowVisible(panelWindow(row.panel)));
            EXPECT_EQ(focusedId(), row.order[0]);
            EXPECT_EQ(std::vector<int>(std::begin(timbreBlock.bytes), std::end(timbreBlock.bytes)),
                      *block);
            EXPECT_EQ(sent(), std::vector<Sent>{});
            // Switched off again so that the move to the next panel, which takes the focus from a
            // field, happens without Auto-Send.
            editState.autoSend = 0;
        });
    }
    runProgram(std::move(steps));
}

struct ColourCase {
    PanelId panel;
    COLORREF background;
};
// The docked panels come first, in the order of DockedPanels, and the envelope panel last. The
// closing test fills its list of handles in the same order and compares by index.
constexpr ColourCase SchemeColours[] = {{NamePanel, RGB(0, 255, 255)},
                                        {LevelPanel, RGB(255, 255, 0)},
                                        {PitchPanel, RGB(128, 128, 128)},
                                        {VibratoPanel, RGB(192, 192, 192)},
                                        {EnvelopePanel, RGB(0, 0, 255)}};

void expectSchemeColours() {
    for (const ColourCase& row : SchemeColours) {
        SCOPED_TRACE(nameOf(row.panel));
        // A failed ASSERT leaves only this helper, not the calling step, and the remaining panels
        // go unchecked.
        ASSERT_TRUE(IsWindow(panelWindow(row.panel)));
        EXPECT_EQ(panelBackground(panelWindow(row.panel)), row.background);
    }
}

TEST_F(PanelFrameworkTest, ClosedPanelsComeBackWithTheSameColours) {
    std::vector<HWND> closed;
    runProgram({[] { click(editState.adsrButton); },
                [&] {
                    expectSchemeColours();
                    for (PanelId id : DockedPanels) {
                        // The handle is saved before the panel closes, as panelWindow gives null
                        // afterwards.
                        closed.push_back(panelWindow(id));
                        // Posting only queues the message, so the panels close after this call has
                        // returned and are looked at in the next step.
                        PostMessage(panelWindow(id), WM_CLOSE, 0, 0); // the window's close command
                    }
                    closed.push_back(editState.panels.adsrBox);
                    click(editState.panels.adsrBox, AdsrCloseButton);
                },
                [&] {
                    for (std::size_t i = 0; i < std::size(SchemeColours); ++i) {
                        SCOPED_TRACE(nameOf(SchemeColours[i].panel));
                        // Both are needed: the stored handle must be cleared, and the window
                        // itself destroyed and not just hidden.
                        EXPECT_EQ(panelWindow(SchemeColours[i].panel), nullptr);
                        EXPECT_FALSE(IsWindow(closed[i]));
                    }
                    // A closed panel hears of nothing and is not made again by its command.
                    editState.timbreValid = 1;
                    // With a valid timbre the refresh has something to show, and it must cope with
                    // all five panels being closed.
                    broadcastRefresh();
                    SetFocus(editState.mainWindow);
                    // The focus was put on the main window first, so the next step can tell that
                    // the command neither moved it nor made a panel.
                    menuCommand(CmdWindowLevel);
                },
                [] {
                    EXPECT_EQ(GetFocus(), editState.mainWindow);
                    EXPECT_EQ(editState.panels.levelBox, nullptr);
                    // Confirming Clear Timbre makes the docked panels again; the envelope panel
                    // needs its button, pressed in the next step, before all five colours can be
                    // checked.
                    clearTimbre(IDOK);
                },
                [] {
                    EXPECT_EQ(editState.panels.adsrBox, nullptr); // stays closed
                    click(editState.adsrButton);
                },
                [] { expectSchemeColours(); }});
}

TEST_F(PanelFrameworkTest, TheEnvelopePanelOpensOnceAndWindowEnvelopeFocusesOrMakesIt) {
    HWND first = nullptr;
    runProgram({[] { click(editState.adsrButton); },
                [&] {
                    first = editState.panels.adsrBox;
                    ASSERT_TRUE(IsWindow(first));
                    // The arrow changes what field 450 shows, so a panel made anew by the second
                    // click on the button would be noticed by its text as well as by its handle.
                    clickScrollPart(first, 454, ScrollPart::UpArrow);
                    const std::string shown = fieldText(first, 450);
                    click(editState.adsrButton);
                    EXPECT_EQ(editState.panels.adsrBox, first);
                    EXPECT_EQ(fieldText(first, 450), shown);
                    // Takes the focus out of the panel, so that finding it there later is the work
                    // of the command.
                    SetFocus(editState.mainWindow);
                    menuCommand(CmdWindowEnvelope);
                },
                [&] {
                    EXPECT_EQ(editState.panels.adsrBox, first);
                    EXPECT_TRUE(focusIsIn(first));
                    click(first, AdsrCloseButton);
                    // The handle is already null within the same step, so the command that follows
                    // finds no panel and has to make one.
                    EXPECT_EQ(editState.panels.adsrBox, nullptr);
                    menuCommand(CmdWindowEnvelope);
                },
                [] {
                    ASSERT_TRUE(IsWindow(editState.panels.adsrBox));
                    EXPECT_TRUE(focusIsIn(editState.panels.adsrBox));
                    // A panel made by the command starts with the focus on the scroll control 454.
                    EXPECT_EQ(focusedId(), 454);
                }});
}

TEST_F(PanelFrameworkTest, WindowCommandsFocusTheDockedPanels) {
    writeToneFile(0);
    std::vector<Step> steps;
    for (const TabCase& row : TabCases) {
        steps.push_back([&row] {
            // Each pass starts from the main window, so focus left by the panel before cannot pass
            // for the command's work.
            SetFocus(editState.mainWindow);
            menuCommand(row.command);
        });
        steps.push_back([&row] {
            SCOPED_TRACE(nameOf(row.panel));
            EXPECT_TRUE(focusIsIn(panelWindow(row.panel)));
            EXPECT_EQ(focusedId(), row.order[0]);
        });
    }
    runProgram(std::move(steps));
}

TEST_F(PanelFrameworkTest, ClearTimbreAnsweredWithCancelChangesNothing) {
    std::vector<HWND> panels;
    runProgram({[&] {
                    // The name, the valid flag and one byte of the block get values that clearing
                    // would wipe, so that a Cancel treated as OK would be seen.
                    copyText(editState.currentTimbreName, TextBufferSize, "STRINGS");
                    editState.timbreValid = 1;
                    timbreBlock.bytes[26] = 99;
                    for (PanelId id : DockedPanels)
                        panels.push_back(panelWindow(id));
                    clearTimbre(IDCANCEL);
                },
                [&] {
                    // The next line takes the first box by reference, so the step must stop here
                    // if there is none.
                    ASSERT_EQ(shownBoxes().size(), 1u);
                    const ShownBox& box = shownBoxes()[0];
                    EXPECT_EQ(box.owner, editState.mainWindow);
                    EXPECT_EQ(box.text, "Clear current timbre?");
                    EXPECT_EQ(box.caption, "Warning");
                    EXPECT_EQ(box.style, unsigned{MB_OKCANCEL | MB_ICONQUESTION});
                    EXPECT_EQ(box.answer, IDCANCEL);
                    EXPECT_STREQ(editState.currentTimbreName, "STRINGS");
                    EXPECT_EQ(editState.timbreValid, 1);
                    EXPECT_EQ(byteAt(26), 99);
                    // Equal handles show that the panels were not even destroyed and made again
                    // with the same contents.
                    for (std::size_t i = 0; i < panels.size(); ++i)
                        EXPECT_EQ(panelWindow(DockedPanels[i]), panels[i]);
                }});
}

TEST_F(PanelFrameworkTest, ClearTimbreEmptiesTheTimbreAndMakesTheDockedPanelsAnew) {
    writeToneFile(7); // the card of the timbre shown before
    std::vector<HWND> panels;
    runProgram({[] { click(editState.adsrButton); },
                [&] {
                    copyText(editState.libraryName, TextBufferSize, "DEMO.TMB");
                    copyText(editState.currentTimbreName, TextBufferSize, "STRINGS");
                    editState.timbreValid = 1;
                    // This also sets the tone card in byte 24 to 7, which is why the tone file
                    // written at the start is the one for card 7.
                    std::memset(timbreBlock.bytes, 7, TimbreSize);
                    broadcastRefresh();
                    for (PanelId id : DockedPanels)
                        panels.push_back(panelWindow(id));
                    // Turned on before clearing, so that a field which commits while the panels
                    // are taken down or rebuilt would be caught by the check on the sent bytes.
                    autoSendOn();
                    clearTimbre(IDOK);
                },
                [&] {
                    EXPECT_STREQ(editState.currentTimbreName, "");
                    EXPECT_EQ(editState.timbreValid, 0);
                    // Clearing concerns the timbre only: the library name and the Auto-Send mode
                    // must survive it.
                    EXPECT_STREQ(editState.libraryName, "DEMO.TMB");
                    EXPECT_EQ(editState.selectedPart, 1);
                    EXPECT_EQ(editState.autoSend, 1);
                    char title[80];
                    GetWindowText(editState.mainWindow, title, sizeof title);
                    // The title ends after the colon and the space because the timbre's name is
                    // now empty.
                    EXPECT_STREQ(title, "KORVA V. 3.00 - DEMO.TMB: ");
                    EXPECT_EQ(editState.panels.adsrBox, nullptr);
                    for (std::size_t i = 0; i < panels.size(); ++i) {
                        SCOPED_TRACE(nameOf(DockedPanels[i]));
                        // The old window must be gone and the panel's entry must hold a live one,
                        // which together show a replacement.
                        EXPECT_FALSE(IsWindow(panels[i]));
                        EXPECT_TRUE(IsWindow(panelWindow(DockedPanels[i])));
                    }
                    // Opened on the cleared block: empty fields, nothing committed or sent.
                    EXPECT_EQ(fieldText(editState.panels.levelBox, LevelTimbreLevelField), "");
                    EXPECT_EQ(fieldText(editState.panels.nameBox, NameTimbreField), "");
                    EXPECT_EQ(fieldText(editState.panels.nameBox, NameToneNameText), "Tone Name");
                    EXPECT_EQ(fieldText(editState.panels.vibratoBox, VibWaveformField), "");
                    // Vibrato depth at the bottom of its 0-15.
                    EXPECT_EQ(scrollPosition(editState.panels.vibratoBox, VibDepthScroll), 0);
                    EXPECT_EQ(sent(), std::vector<Sent>{});
                    EXPECT_EQ(GetFocus(), editState.mainWindow);
                }});
}

// Without krv.cfg the colour scheme is never set up: error 12, system colours.
// (Each run of the program releases its colours at its end.)
class PanelsWithoutConfigTest : public PanelTest {
  protected:
    // GoogleTest runs the constructor before SetUp, so both settings are in place before anything
    // is started. The queued script clicks OK on the box that the absent file causes during
    // start-up.
    PanelsWithoutConfigTest() {
        withConfig_ = false;
        startBoxes_.push_back([](HWND box) { click(box, IDOK); });
    }
};

TEST_F(PanelsWithoutConfigTest, PanelsKeepTheSystemColours) {
    runProgram({[] { click(editState.adsrButton); },
                [] {
                    // Stops the step if no box came, as the next line reads the first one.
                    ASSERT_FALSE(shownBoxes().empty());
                    EXPECT_EQ(shownBoxes()[0].text, errorText(ErrConfigFile));
                    // The Level panel serves as the reference: all five panels must share its
                    // colour, and none may have the one the scheme would give it.
                    const COLORREF system = panelBackground(editState.panels.levelBox);
                    for (const ColourCase& row : SchemeColours) {
                        SCOPED_TRACE(nameOf(row.panel));
                        EXPECT_NE(panelBackground(panelWindow(row.panel)), row.background);
                        EXPECT_EQ(panelBackground(panelWindow(row.panel)), system);
                    }
                }});
}

} // namespace
