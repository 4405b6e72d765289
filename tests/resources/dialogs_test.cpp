// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

#include "resources/resource_ids.h"
#include "resources/resources.h"

namespace {

// Contents
//   rules every template keeps
//   facts of single templates the program relies on

std::span<const ControlTemplate> controlsOf(const DialogTemplate& dialog) {
    // A view into the template's own array: nothing is copied, and the order is that of the
    // template, which the tests on tab stops, labels and letter icons depend on.
    return {dialog.controls, static_cast<std::size_t>(dialog.controlCount)};
}

// Throws because GoogleTest's ASSERT macros cannot be used in a function that returns a value. The
// exception fails the calling test and names the missing dialog, where a null pointer would crash
// it.
const DialogTemplate& dialogNamed(const char* name) {
    const DialogTemplate* dialog = findDialog(name);
    if (dialog == nullptr) throw std::runtime_error(std::string("no dialog ") + name);
    return *dialog;
}

// Returns the first control with this number, or null if there is none. The answer is unambiguous
// only for positive numbers, which EveryDialog holds to be unique; -1 may be shared by several
// statics.
const ControlTemplate* control(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& item : controlsOf(dialog))
        if (item.id == id) return &item;
    return nullptr;
}

// True only if all the given flags are set, so has(style, A | B) is false when just one of them
// is. To ask for any of several, the tests compare style & flags with 0 instead.
bool has(std::uint32_t style, std::uint32_t flags) {
    return (style & flags) == flags;
}

// The letter after a single '&', or 0; "&&" stands for an ampersand.
char mnemonicOf(const ControlTemplate& item) {
    // In these statics an '&' marks no letter: SS_NOPREFIX shows it as it is, and the text of an
    // icon is the name of its image.
    if (item.controlClass == ControlClass::Static && (item.style & (SS_NOPREFIX | SS_ICON)))
        return 0;
    for (const char* c = item.text; *c != '\0'; ++c) {
        if (*c != '&') continue;
        // Steps over the second '&' too, or it would be taken for the start of a mnemonic. "A &&
        // &b" therefore gives 'B'.
        if (c[1] == '&') {
            ++c;
            continue;
        }
        // Upper case makes "&s" and "&S" the same letter, as they are on the keyboard. The cast is
        // needed because toupper is undefined for negative char values. A lone '&' at the end of
        // the text yields 0, the same as no mnemonic.
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c[1])));
    }
    return 0;
}

// ---- rules every template keeps

class EveryDialog : public ::testing::TestWithParam<const DialogTemplate*> {};

// The last argument names each test after its template, so a failure shows the dialog and not an
// index. GoogleTest accepts only letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Templates, EveryDialog,
                         ::testing::ValuesIn(allDialogs().begin(), allDialogs().end()),
                         [](const auto& named) { return std::string(named.param->name); });

TEST_P(EveryDialog, NumbersEachControlOnceExceptUnaddressedStatics) {
    std::set<int> seen;
    for (const ControlTemplate& item : controlsOf(*GetParam())) {
        if (item.id == -1) {
            EXPECT_EQ(ControlClass::Static, item.controlClass) << "an unaddressed control";
            continue;
        }
        EXPECT_GT(item.id, 0);
        // insert reports false in second when the number is already in the set.
        EXPECT_TRUE(seen.insert(item.id).second) << "control " << item.id << " twice";
    }
}

TEST_P(EveryDialog, KeepsEveryControlInsideItsRectangle) {
    const DialogTemplate& dialog = *GetParam();
    ASSERT_GT(dialog.width, 0);
    ASSERT_GT(dialog.height, 0);
    // A template without controls would pass the loops of the other tests unnoticed, so it is
    // refused here.
    ASSERT_GT(dialog.controlCount, 0);
    for (const ControlTemplate& item : controlsOf(dialog)) {
        SCOPED_TRACE(testing::Message() << "control " << item.id << " \"" << item.text << '"');
        EXPECT_GT(item.width, 0);
        EXPECT_GT(item.height, 0);
        EXPECT_GE(item.x, 0);
        EXPECT_GE(item.y, 0);
        // A control may touch the right or bottom edge: x 100 with width 44 just fits a dialog 144
        // wide.
        EXPECT_LE(item.x + item.width, dialog.width);
        EXPECT_LE(item.y + item.height, dialog.height);
    }
}

TEST_P(EveryDialog, GivesEachControlOnlyTheStylesOfItsClass) {
    struct ClassStyles {
        ControlClass controlClass;
        std::uint32_t own;
    };
    // The styles each class may carry. A new class style has to be added to its row here; until
    // then it is in no mask and the check below does not see it.
    const ClassStyles table[] = {
        {ControlClass::Static, SS_LEFT | SS_CENTER | SS_ICON | SS_NOPREFIX},
        {ControlClass::Button, BS_PUSHBUTTON | BS_DEFPUSHBUTTON | BS_AUTOCHECKBOX | BS_AUTOREPEAT},
        {ControlClass::Edit, ES_LEFT | ES_RIGHT | ES_UPPERCASE | ES_AUTOHSCROLL | ES_OEMCONVERT},
        {ControlClass::ListBox, LBS_NOTIFY | LBS_SORT | LBS_HASSTRINGS},
        {ControlClass::ComboBox, CBS_DROPDOWN | CBS_SORT},
        {ControlClass::ScrollBar, SBS_HORZ | SBS_VERT},
    };
    // The union of all rows tells class styles apart from general ones. It relies on the style
    // constants having bits of their own: a style of value 0 could not be seen, and a bit shared
    // by two classes would count as allowed for both.
    std::uint32_t everyClassStyle = 0;
    for (const ClassStyles& row : table)
        everyClassStyle |= row.own;
    // Styles that belong to a dialog's own window and have no place on a control inside it.
    const std::uint32_t windowOnly =
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_THICKFRAME | DS_MODALFRAME;

    for (const ControlTemplate& item : controlsOf(*GetParam())) {
        SCOPED_TRACE(testing::Message() << "control " << item.id << " \"" << item.text << '"');
        EXPECT_TRUE(has(item.style, WS_CHILD | WS_VISIBLE));
        EXPECT_EQ(0u, item.style & windowOnly);
        for (const ClassStyles& row : table) {
            if (row.controlClass == item.controlClass) {
                // What remains is any class style that is not in the control's own row. ES_RIGHT
                // on a button is left over and fails, while WS_BORDER is in no row and is masked
                // out.
                EXPECT_EQ(0u, item.style & everyClassStyle & ~row.own);
            }
        }
        // True if one side has a bit set and the other has none; both or neither fail. Within one
        // side, several bits count as one.
        auto exactlyOne = [&](std::uint32_t a, std::uint32_t b) {
            return ((item.style & a) != 0) != ((item.style & b) != 0);
        };
        switch (item.controlClass) {
        case ControlClass::Static: EXPECT_TRUE(exactlyOne(SS_LEFT | SS_ICON, SS_CENTER)); break;
        case ControlClass::Button:
            // Together with the next check this leaves exactly one of the three button kinds: the
            // first rules out a default button that is also another kind, the second a push button
            // that is also a check box.
            EXPECT_TRUE(exactlyOne(BS_PUSHBUTTON | BS_AUTOCHECKBOX, BS_DEFPUSHBUTTON));
            EXPECT_FALSE(has(item.style, BS_PUSHBUTTON | BS_AUTOCHECKBOX));
            break;
        case ControlClass::Edit: EXPECT_FALSE(has(item.style, ES_LEFT | ES_RIGHT)); break;
        case ControlClass::ScrollBar: EXPECT_TRUE(exactlyOne(SBS_HORZ, SBS_VERT)); break;
        default: break;
        }
    }
}

TEST_P(EveryDialog, HasAFrameAndACaptionOnlyWithATitleBar) {
    const DialogTemplate& dialog = *GetParam();
    EXPECT_TRUE(has(dialog.style, WS_POPUP));
    EXPECT_EQ(0u, dialog.style & WS_CHILD);
    // Any one of the three frames is enough, so has, which asks for all of them, would be wrong
    // here.
    EXPECT_NE(0u, dialog.style & (WS_DLGFRAME | DS_MODALFRAME | WS_THICKFRAME));
    // The null pointer is what counts, not the length: an empty caption, as in OPENFILEBOX, still
    // calls for WS_CAPTION.
    EXPECT_EQ(dialog.caption != nullptr, has(dialog.style, WS_CAPTION));
    // The system menu sits in the title bar, so it needs a caption to appear.
    EXPECT_FALSE(has(dialog.style, WS_SYSMENU) && !has(dialog.style, WS_CAPTION));
}

TEST_P(EveryDialog, UsesTheSystemFontOrEightPointHelv) {
    const DialogTemplate& dialog = *GetParam();
    if (dialog.fontName == nullptr) {
        EXPECT_EQ(0, dialog.pointSize); // a size without a font would be a lost font name
    } else {
        EXPECT_STREQ("Helv", dialog.fontName);
        EXPECT_EQ(8, dialog.pointSize);
    }
}

TEST_P(EveryDialog, ShowsOnlyIconsThatExist) {
    for (const ControlTemplate& item : controlsOf(*GetParam())) {
        if (!(item.style & SS_ICON)) continue;
        EXPECT_EQ(ControlClass::Static, item.controlClass);
        // An icon control carries the name of its image as its text, so a misspelt name would only
        // show as a missing picture.
        EXPECT_NE(nullptr, findImage(item.text)) << "no icon " << item.text;
    }
}

TEST_P(EveryDialog, HasAtMostOneDefaultButton) {
    int defaults = 0;
    for (const ControlTemplate& item : controlsOf(*GetParam()))
        defaults += (item.style & BS_DEFPUSHBUTTON) != 0;
    EXPECT_LE(defaults, 1);
}

TEST_P(EveryDialog, GivesEachMnemonicToOneControl) {
    std::set<char> seen;
    for (const ControlTemplate& item : controlsOf(*GetParam())) {
        if (char letter = mnemonicOf(item); letter != 0) {
            // Compares the upper-case letters from mnemonicOf, across labels and buttons alike,
            // because they all answer to the same Alt key in one dialog.
            EXPECT_TRUE(seen.insert(letter).second) << "&" << letter << " twice";
        }
    }
}

// A label's mnemonic focuses the control after it, so that control must be one
// that takes the focus.
TEST_P(EveryDialog, PutsTheControlOfALabelsMnemonicRightAfterIt) {
    const std::span<const ControlTemplate> items = controlsOf(*GetParam());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].controlClass != ControlClass::Static || mnemonicOf(items[i]) == 0) continue;
        // Must be an ASSERT: the next line reads items[i + 1], which does not exist after the last
        // control.
        ASSERT_LT(i + 1, items.size()) << items[i].text << " is the last control";
        EXPECT_NE(ControlClass::Static, items[i + 1].controlClass) << items[i].text;
    }
}

// ---- facts of single templates

// The docked panels tile the main window from these places; ADSRBOX floats.
TEST(PanelTemplates, StandAtTheirPlacesWithTheirFrames) {
    struct Row {
        const char* name;
        int x, y, width, height;
    };
    const Row rows[] = {{"NAMEBOX", 2, 2, 158, 55},
                        {"LEVELBOX", 0, 63, 144, 61},
                        {"PITCHBOX", 201, 6, 111, 182},
                        {"VIBRATOBOX", 3, 131, 315, 84},
                        {"ADSRBOX", 104, 77, 118, 128}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DialogTemplate& panel = dialogNamed(row.name);
        EXPECT_EQ(row.x, panel.x);
        EXPECT_EQ(row.y, panel.y);
        EXPECT_EQ(row.width, panel.width);
        EXPECT_EQ(row.height, panel.height);
        EXPECT_EQ(nullptr, panel.fontName);
        EXPECT_TRUE(has(panel.style, WS_POPUP | WS_VISIBLE)); // modeless: shown as created
        EXPECT_EQ(0u, panel.style & WS_SYSMENU);
        // The floating panel has a title bar and a frame that can be resized; the docked ones must
        // have no caption and only the plain dialog frame.
        if (std::strcmp(row.name, "ADSRBOX") == 0) {
            EXPECT_STREQ("Envelope", panel.caption);
            EXPECT_TRUE(has(panel.style, WS_CAPTION | WS_THICKFRAME));
        } else {
            EXPECT_EQ(0u, panel.style & WS_CAPTION);
            EXPECT_TRUE(has(panel.style, WS_DLGFRAME));
        }
    }
}

TEST(DialogTemplates, HaveTheTitleBarsTheProgramShows) {
    struct Row {
        const char* name;
        const char* caption; // null: no title bar
        bool systemMenu;
    };
    const Row rows[] = {
        {"OPENFILEBOX", "", true},
        {"TIMBREBOX", "Load a Timbre", true},
        {"CONFIG", "Keyboard Configuration", false},
        {"PRESENTATION", nullptr, false},
        {"PART", nullptr, false},
        {"NEWLIB", nullptr, false},
        {"SAVETIMBRE", nullptr, false},
        {"EDITTONEBOX", nullptr, false},
        {"NEWTONE", nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DialogTemplate& dialog = dialogNamed(row.name);
        // A null caption and an empty one are different cases: OPENFILEBOX has a title bar with no
        // text in it, PART has no title bar.
        if (row.caption == nullptr)
            EXPECT_EQ(nullptr, dialog.caption);
        else
            EXPECT_STREQ(row.caption, dialog.caption);
        EXPECT_EQ(row.systemMenu, has(dialog.style, WS_SYSMENU));
    }
}

// These dialogs let the dialog manager put the focus on their first tab stop.
TEST(DialogTemplates, OpenWithTheFocusOnTheirFirstTabStop) {
    struct Row {
        const char* name;
        int firstTabStop;
    };
    const Row rows[] = {{"PRESENTATION", OkButton},
                        {"ADSRBOX", AdsrScroll},
                        {"PART", PartField},
                        {"CONFIG", ConfigModelField}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int first = 0;
        // The dialog manager follows the order of the controls in the template, so the first match
        // is where the focus lands. Disabled controls are passed over because they cannot take it.
        // If nothing matches, first stays 0, which is no control's number, and the check fails.
        for (const ControlTemplate& item : controlsOf(dialogNamed(row.name)))
            if ((item.style & WS_TABSTOP) && !(item.style & WS_DISABLED)) {
                first = item.id;
                break;
            }
        EXPECT_EQ(row.firstTabStop, first);
    }
}

// The steppers find a field's - button at its number - 1 and its + button at + 1.
TEST(StepperPanels, FlankEachFieldWithItsMinusAndPlusButtons) {
    struct Row {
        const char* name;
        // The expected count keeps the test from passing on a panel where the loop finds no edit
        // fields.
        int fields;
    };
    for (const Row row : {Row{"LEVELBOX", 3}, Row{"PITCHBOX", 9}}) {
        SCOPED_TRACE(row.name);
        const DialogTemplate& panel = dialogNamed(row.name);
        int fields = 0;
        for (const ControlTemplate& field : controlsOf(panel)) {
            if (field.controlClass != ControlClass::Edit) continue;
            ++fields;
            SCOPED_TRACE(testing::Message() << "field " << field.id);
            EXPECT_TRUE(has(field.style, ES_RIGHT | WS_BORDER));
            // Field numbers must therefore lie at least three apart, or the buttons of
            // neighbouring fields would claim the same number.
            const ControlTemplate* minus = control(panel, field.id - 1);
            const ControlTemplate* plus = control(panel, field.id + 1);
            ASSERT_NE(nullptr, minus);
            ASSERT_NE(nullptr, plus);
            EXPECT_STREQ("-", minus->text);
            EXPECT_STREQ("+", plus->text);
            // Strict comparisons: at least one dialog unit stays free between the field and each
            // button.
            EXPECT_LT(minus->x + minus->width, field.x);
            EXPECT_GT(plus->x, field.x + field.width);
            EXPECT_LE(std::abs(minus->y - field.y), 2); // on the field's row
            EXPECT_LE(std::abs(plus->y - field.y), 2);
        }
        EXPECT_EQ(row.fields, fields);
    }
}

// Bytes shown through a table change by the buttons only.
TEST(StepperPanels, LetTypingOnlyIntoTheNumericPitchFields) {
    const DialogTemplate& pitch = dialogNamed("PITCHBOX");
    const std::set<int> readOnly = {PitchBenderLowerField, PitchChAftertouchField,
                                    PitchPolyAftertouchField, PitchAutobendDepthField};
    for (const ControlTemplate& field : controlsOf(pitch)) {
        if (field.controlClass != ControlClass::Edit) continue;
        // Fields in the set must be disabled and out of the tab order, the others enabled and in
        // it. A new field shown through a table has to be added to readOnly, or it is expected to
        // take typing.
        const bool shownOnly = readOnly.count(field.id) != 0;
        EXPECT_EQ(shownOnly, has(field.style, WS_DISABLED)) << field.id;
        EXPECT_EQ(!shownOnly, has(field.style, WS_TABSTOP)) << field.id;
    }
}

// Scroll bar AdsrScroll + i edits byte 29 + i and shows it in text AdsrValueText + i.
TEST(EnvelopePanel, PairsEachVerticalScrollBarWithAValueText) {
    const DialogTemplate& adsr = dialogNamed("ADSRBOX");
    for (int i = 0; i < AdsrParameterCount; ++i) {
        const ControlTemplate* bar = control(adsr, AdsrScroll + i);
        const ControlTemplate* value = control(adsr, AdsrValueText + i);
        ASSERT_NE(nullptr, bar);
        ASSERT_NE(nullptr, value);
        EXPECT_EQ(ControlClass::ScrollBar, bar->controlClass);
        EXPECT_TRUE(has(bar->style, SBS_VERT | WS_TABSTOP));
        EXPECT_EQ(ControlClass::Static, value->controlClass);
        // This check and the next say that text and bar overlap horizontally. With a bar at x 10,
        // width 8, and a text at x 6, width 14: 6 < 18 and 20 > 10. The vertical position is not
        // compared.
        EXPECT_LT(value->x, bar->x + bar->width); // above its bar
        EXPECT_GT(value->x + value->width, bar->x);
    }
}

// Control n edits byte 42 + (n - 700); 799 only steps the waveform.
TEST(VibratoPanel, HasAHorizontalBarForEachNumericByte) {
    const DialogTemplate& vibrato = dialogNamed("VIBRATOBOX");
    for (int id : {VibRateScroll, VibDepthScroll, VibDelayScroll, VibRiseScroll, VibModDepthScroll,
                   VibChAftertouchScroll, VibPolyAftertouchScroll}) {
        const ControlTemplate* bar = control(vibrato, id);
        ASSERT_NE(nullptr, bar) << id;
        EXPECT_EQ(ControlClass::ScrollBar, bar->controlClass) << id;
        EXPECT_TRUE(has(bar->style, SBS_HORZ | WS_TABSTOP)) << id;
    }
    const ControlTemplate* waveform = control(vibrato, VibWaveformField);
    const ControlTemplate* stepper = control(vibrato, VibWaveformScroll);
    ASSERT_NE(nullptr, waveform);
    ASSERT_NE(nullptr, stepper);
    EXPECT_EQ(ControlClass::Edit, waveform->controlClass);
    // The waveform is shown as a name, so the field takes no typing; the small vertical bar beside
    // it does the stepping.
    EXPECT_TRUE(has(waveform->style, WS_DISABLED));
    EXPECT_TRUE(has(stepper->style, SBS_VERT));
}

// The letter icons stand in a row and spell the product name; the program icon below.
TEST(AboutBox, ShowsTheLetterIconsInARowAndTheProgramIcon) {
    const DialogTemplate& about = dialogNamed("PRESENTATION");
    std::string spelt;
    bool programIcon = false;
    for (const ControlTemplate& item : controlsOf(about)) {
        if (!(item.style & SS_ICON)) continue;
        if (std::strcmp(item.text, "krvicon") == 0) {
            programIcon = true;
            EXPECT_EQ(2, item.x);
            EXPECT_EQ(40, item.y);
            continue;
        }
        // The letters found so far give the position of the next one, so the icons must stand in
        // the template in reading order: x is 15, 33, 51, 69 and 87. The program icon is skipped
        // above and takes no place in the row.
        const int n = static_cast<int>(spelt.size());
        EXPECT_EQ(15 + 18 * n, item.x) << item.text;
        EXPECT_EQ(11, item.y) << item.text;
        EXPECT_EQ(18, item.width) << item.text;
        EXPECT_EQ(20, item.height) << item.text;
        // The last character of an icon's name is its letter, so the comparison below checks the
        // number of letter icons and their order in one go.
        spelt += item.text[std::strlen(item.text) - 1];
    }
    EXPECT_EQ("KORVA", spelt);
    EXPECT_TRUE(programIcon);
}

} // namespace
