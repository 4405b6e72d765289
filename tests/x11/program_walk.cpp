// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/program_walk.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "support/drawn_boxes.h"

namespace {

// The right and bottom edges are exclusive, so a rectangle at 0,0 of exactly ScreenWidth by
// ScreenHeight still fits; one pixel further right or down does not.
bool fitsScreen(const XRect& r) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= ScreenWidth && r.y + r.height <= ScreenHeight;
}

constexpr int PanelUnitsPixels = 2; // the panels' system font: 2 pixels a dialog unit

// The message box's own layout (it has no template): buttons of 75 x 23 in a row,
// 8 apart, centred, 12 above the bottom.
constexpr int BoxButtonWidth = 75, BoxButtonHeight = 23, BoxButtonGap = 8, BoxMargin = 12;

// KORVA_BOX_SHOTS names a folder: each box checked is kept there as a picture to look at.
void keepShot(XDisplay& display, const XRect& rect, std::size_t number) {
    const char* folder = std::getenv("KORVA_BOX_SHOTS");
    if (!folder) return;
    const std::string path = std::string(folder) + "/box-" + std::to_string(number) + ".ppm";
    // A folder that is missing or not writable only costs the picture. The shots are an aid for
    // the eye, so no check fails here.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    // The binary PPM header gives width, height and the highest sample value, and the raw samples
    // follow with three bytes a pixel.
    std::fprintf(file, "P6\n%d %d\n255\n", rect.width, rect.height);
    for (const unsigned pixel : display.grab(rect)) {
        // Each pixel carries red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, and the
        // casts drop anything above. So 0x00C08040 is written as C0 80 40.
        const unsigned char rgb[] = {static_cast<unsigned char>(pixel >> 16),
                                     static_cast<unsigned char>(pixel >> 8),
                                     static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, sizeof rgb, file);
    }
    std::fclose(file);
}

} // namespace

// The result becomes part of the test's name, where gtest accepts only letters, digits and
// underscores.
std::string inputName(const ::testing::TestParamInfo<Input>& input) {
    return input.param == Input::Mouse ? "Mouse" : "Keyboard";
}

// The letter is lowercased so that it can serve as a key name and be compared between labels:
// "E&xit" gives "x". A null text, one without a marker, or one with "&" as its last character
// gives an empty string.
std::string mnemonicOf(const char* text) {
    for (const char* c = text; c && *c; ++c)
        if (*c == '&' && c[1]) return std::string(1, static_cast<char>(std::tolower(c[1])));
    return "";
}

// A log that cannot be opened yields no lines and therefore an empty vector, which looks the same
// as a program that sent nothing.
std::vector<int> sentBytes(const std::string& log) {
    std::ifstream in(log);
    std::vector<int> bytes;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string time, direction;
        unsigned byte = 0;
        // The third word is read as hexadecimal, so "0.000480 out 93" adds 147. Lines with another
        // direction, too few words or no hexadecimal number are skipped.
        if (words >> time >> direction >> std::hex >> byte && direction == "out")
            bytes.push_back(static_cast<int>(byte));
    }
    return bytes;
}

std::string describeMessages(const std::vector<Message>& messages, std::size_t from) {
    std::string text;
    // Exactly a space, two hexadecimal digits and the terminating zero; the values are eight bits
    // wide, so no third digit can come.
    char byte[4];
    for (std::size_t i = from; i < messages.size(); ++i) {
        text += "\n ";
        for (const std::uint8_t value : messages[i]) {
            std::snprintf(byte, sizeof byte, " %02X", value);
            text += byte;
        }
    }
    return text;
}

// Bytes ahead of the first F0 are dropped, and everything after an F0 stays with it until the next
// one: 01 F0 43 F7 F0 43 gives the two messages F0 43 F7 and F0 43.
std::vector<Message> messagesOf(const Bytes& bytes) {
    std::vector<Message> messages;
    for (const std::uint8_t byte : bytes) {
        if (byte == 0xF0) messages.emplace_back();
        if (!messages.empty()) messages.back().push_back(byte);
    }
    return messages;
}

void ProgramWalk::startWith(const std::vector<std::string>& extra,
                            const std::vector<std::string>& instrumentOptions) {
    std::string error;
    ASSERT_TRUE(session.prepare(error, instrumentOptions)) << error;
    ASSERT_TRUE(session.startProgram(error, extra)) << error;
    // A fatal assertion leaves only the function it stands in, so a failure in a helper has to be
    // passed on explicitly or the start would carry on. The same wrapper is used wherever later
    // steps depend on a helper.
    ASSERT_NO_FATAL_FAILURE(closeStartingAboutBox());
}

void ProgramWalk::closeStartingAboutBox() {
    // The empty list means that no window is excluded as already known.
    const Shown about = waitForDialog("PRESENTATION", {});
    use(about, OkButton, "Return");
    expectGone(about.window, "the About box");
    std::vector<XWindowInfo> windows;
    ASSERT_TRUE(waitUntil([&] {
        windows = session.otherWindows();
        return windows.size() == std::size(DockedPanels);
    })) << "the docked panels did not all come";
    // Names are given purely by position, so the order of otherWindows must be that of
    // DockedPanels. The wait above has made the two equally long, which keeps the index in range.
    for (std::size_t i = 0; i < windows.size(); ++i)
        panels[DockedPanels[i]] = windows[i];
    // This must come after the panels are filled in, because the bar's height is worked out from
    // the NAMEBOX panel.
    ASSERT_NO_FATAL_FAILURE(findMenuBar());
}

void ProgramWalk::findMenuBar() {
    const XRect main = session.mainWindow().rect;
    EXPECT_TRUE(fitsScreen(main)) << "the main window does not fit the screen";
    const XRect name = panels["NAMEBOX"].rect;
    // The panel's template position counts from below the menu bar, so what is left of its
    // distance from the window's top is the bar. With the panel at 52, the window at 10 and a
    // template y of 11, the bar is 52 - 10 - 22 = 20 pixels high.
    const int menuBar = name.y - main.y - dialogTemplate("NAMEBOX").y * PanelUnitsPixels;
    // The strip searched below leaves out two pixels at the top and two at the bottom, so a bar of
    // four or less would leave nothing to search.
    ASSERT_GT(menuBar, 4);
    const std::vector<InkRun> titles =
        inkColumns(x(), {main.x, main.y + 2, main.width, menuBar - 4}, 8);
    // The titles found are later indexed by a popup's number in the template, which holds only if
    // there is one run of ink for each popup.
    ASSERT_EQ(menuPopupCount(*findMenu("krvmenu")), static_cast<int>(titles.size()))
        << "menu titles found on the bar";
    // A run's last column belongs to it, hence the extra one: columns 10 to 41 make a width of 32.
    for (const InkRun& title : titles)
        menuTitles.push_back({title.first, main.y, title.last - title.first + 1, menuBar});
}

// ---- windows

Shown ProgramWalk::waitForDialog(const char* name, const std::vector<XWindowInfo>& before) {
    XWindowInfo window;
    // The expectations here do not stop the function, since gtest's fatal assertions cannot be
    // used in one that returns a value. After a failure the caller still gets a Shown, built on
    // whatever window holds.
    EXPECT_TRUE(session.waitForNewWindow(before, window)) << "no " << name << " appeared";
    Shown shown{window, TemplatePlace(dialogTemplate(name), window.rect)};
    EXPECT_TRUE(shown.place.measured()) << shown.place.describeUnits();
    EXPECT_TRUE(fitsScreen(window.rect)) << name << " does not fit the screen";
    // Keys go to the window holding the focus; a click needs none, but takes it.
    EXPECT_TRUE(session.waitForFocus(window.id)) << name << " did not get the focus";
    return shown;
}

void ProgramWalk::expectGone(const XWindowInfo& window, const char* what) {
    EXPECT_TRUE(session.waitUntilGone(window.id)) << what << " stays open";
}

bool ProgramWalk::isPanel(unsigned long id) const {
    return std::any_of(panels.begin(), panels.end(),
                       [id](const auto& entry) { return entry.second.id == id; });
}

// The main window, a docked panel or the Envelope panel.
bool ProgramWalk::isProgramWindow(unsigned long id) {
    // The ids already known are compared first; the window list is fetched only when they do not
    // match.
    if (id == session.mainWindow().id || isPanel(id)) return true;
    const std::vector<XWindowInfo> windows = session.otherWindows();
    return std::any_of(windows.begin(), windows.end(), [id](const XWindowInfo& window) {
        return window.id == id && window.title == "Envelope";
    });
}

// ---- the menu

void ProgramWalk::choose(int command) {
    const MenuTemplate& menu = *findMenu("krvmenu");
    const MenuCommandPlace place = menuCommandPlace(menu, command);
    // The index is cast to an unsigned type below, where a negative value would turn into a huge
    // one.
    ASSERT_GE(place.popupIndex, 0);
    if (mouse()) {
        const XRect& title = menuTitles.at(static_cast<std::size_t>(place.popupIndex));
        ASSERT_TRUE(x().click(title.centreX(), title.centreY()));
    } else {
        // Keys go where the window manager has put the focus, once it has done so.
        EXPECT_TRUE(waitUntil([&] { return isProgramWindow(x().focusedWindow()); }))
            << "the focus is on no window of the program: " << x().focusedWindow();
        ASSERT_NO_FATAL_FAILURE(openMenuByKeys(menu, place));
    }
    XWindowInfo popup;
    ASSERT_TRUE(waitForPopup(popup, WaitBound))
        << "the menu " << place.popupText << " did not open; the focus is on "
        << x().focusedWindow() << ", the main window is " << session.mainWindow().id;
    if (mouse()) {
        std::vector<InkRun> items;
        // Three pixels are left out on each side so that the popup's edge is not counted as ink: a
        // popup 100 wide is searched over 94.
        const XRect inside{popup.rect.x + 3, popup.rect.y + 3, popup.rect.width - 6,
                           popup.rect.height - 6};
        // Drawn a moment after the window is mapped.
        ASSERT_TRUE(waitUntil([&] {
            items = inkRows(x(), inside, 3);
            // Waiting for the template's full count matters because itemIndex picks among the rows
            // found; a half-drawn menu would shift the choice.
            return static_cast<int>(items.size()) == menuItemCount(menu, place.popupIndex);
        })) << "items found in "
            << place.popupText << ": " << items.size();
        const InkRun& item = items.at(static_cast<std::size_t>(place.itemIndex));
        ASSERT_TRUE(x().click(popup.rect.x + popup.rect.width / 3, item.centre()));
    } else {
        // With the popup open, the item's letter alone picks it, without Alt.
        ASSERT_TRUE(x().key(mnemonicOf(place.itemText)));
    }
    // Only the popup opened here is watched, by its id. Returning before it has gone could let a
    // following call take it for its own.
    ASSERT_TRUE(waitUntil([&] {
        for (const XWindowInfo& window : x().popups())
            if (window.id == popup.id) return false;
        return true;
    })) << "the menu "
        << place.popupText << " stays open";
}

// Alt and the title's letter; where a docked panel's label has that letter (a panel
// holding the focus takes it as a dialog does), Alt and Options' letter, then Left.
bool ProgramWalk::waitForPopup(XWindowInfo& popup, milliseconds bound) {
    return waitUntil(
        [&] {
            // Popups whose top is at the screen's upper edge or above it are passed over. The
            // caller's popup is written only when one qualifies, so it keeps its old value after a
            // timeout.
            for (const XWindowInfo& window : x().popups())
                if (window.rect.y > 0) {
                    popup = window;
                    return true;
                }
            return false;
        },
        bound);
}

bool ProgramWalk::menuOpens(int command) {
    const MenuTemplate& menu = *findMenu("krvmenu");
    const MenuCommandPlace place = menuCommandPlace(menu, command);
    if (mouse()) {
        const XRect& title = menuTitles.at(static_cast<std::size_t>(place.popupIndex));
        EXPECT_TRUE(x().click(title.centreX(), title.centreY()));
    } else {
        openMenuByKeys(menu, place);
    }
    XWindowInfo popup;
    // Not opening is a valid answer here, so the wait is the short Quiet and a timeout fails no
    // test.
    const bool opened = waitForPopup(popup, Quiet);
    // The menu is closed by keys in the mouse run too.
    if (opened) keys("Escape Escape");
    return opened;
}

void ProgramWalk::openMenuByKeys(const MenuTemplate& menu, const MenuCommandPlace& place) {
    const std::string letter = mnemonicOf(place.popupText);
    bool taken = false;
    // The label letters come from the templates, not from the screen. ADSRBOX is searched as well,
    // although it is not among DockedPanels.
    for (const char* name : {"NAMEBOX", "LEVELBOX", "PITCHBOX", "VIBRATOBOX", "ADSRBOX"}) {
        const DialogTemplate& dialog = dialogTemplate(name);
        for (int i = 0; i < dialog.controlCount; ++i)
            taken = taken || mnemonicOf(dialog.controls[i].text) == letter;
    }
    if (!taken) {
        keys("alt+" + letter);
        return;
    }
    // Options is found through a command it contains, so its title and position come from the menu
    // template.
    const MenuCommandPlace options = menuCommandPlace(menu, CmdConfigure);
    keys("alt+" + mnemonicOf(options.popupText));
    // The steps are the distance between the two popups. For popup 1 with Options at 3 the loop
    // runs for 1 and 2 and sends Left twice; for Options itself it sends nothing.
    const std::string step = place.popupIndex < options.popupIndex ? "Left" : "Right";
    for (int i = std::min(place.popupIndex, options.popupIndex);
         i < std::max(place.popupIndex, options.popupIndex); ++i)
        keys(step);
}

Shown ProgramWalk::chooseDialog(int command, const char* name) {
    // The windows must be listed before the command is given; a dialog already in the list would
    // not count as new and the wait would run out.
    const std::vector<XWindowInfo> before = session.otherWindows();
    choose(command);
    return waitForDialog(name, before);
}

// The text goes to whatever field has the focus, and nothing is cleared first.
void ProgramWalk::answerPrompt(const Shown& dialog, const std::string& text) {
    typeText(text);
    use(dialog, OkButton, "Return");
    expectGone(dialog.window, dialog.window.title.c_str());
}

void ProgramWalk::answerPrompt(int command, const char* name, const std::string& text) {
    answerPrompt(chooseDialog(command, name), text);
}

void ProgramWalk::answerPrompt(int command, const char* name, int field, const std::string& text) {
    const Shown dialog = chooseDialog(command, name);
    // With the empty sequence the keyboard run does nothing here and relies on the focus the
    // dialog gave; only the mouse clicks into the field.
    use(dialog, field, "");
    answerPrompt(dialog, text);
}

void ProgramWalk::cancelDialog(int command, const char* name) {
    const Shown dialog = chooseDialog(command, name);
    use(dialog, CancelButton, "Escape");
    expectGone(dialog.window, name);
}

void ProgramWalk::answerFilePrompt(int command, const std::string& name) {
    const Shown dialog = chooseDialog(command, "SYXFILEBOX");
    EXPECT_EQ(".syx file", dialog.window.title);
    answerPrompt(dialog, name);
}

void ProgramWalk::openLibrary(const char* library) {
    const Shown dialog = chooseDialog(CmdOpenLibrary, "OPENFILEBOX");
    ASSERT_NO_FATAL_FAILURE(chooseLine(dialog, OpenFileFileList, 0, "space Return", 1));
    expectGone(dialog.window, "OPENFILEBOX");
    // The title is the proof that the right library was taken, as the list line was picked by
    // position alone.
    EXPECT_TRUE(session.waitForTitle(std::string(ProgramTitle) + library + ": "))
        << session.mainTitle();
}

// ---- controls

void ProgramWalk::clickAt(const XRect& rect) {
    ASSERT_TRUE(x().click(rect.centreX(), rect.centreY()));
}

void ProgramWalk::keys(const std::string& sequence) {
    // An empty sequence is how callers say that the keyboard has nothing to do at this step.
    if (sequence.empty()) return;
    ASSERT_TRUE(x().key(sequence));
}

void ProgramWalk::typeText(const std::string& text) {
    ASSERT_TRUE(x().type(text));
}

void ProgramWalk::use(const Shown& dialog, int id, const std::string& keyboard) {
    if (mouse())
        clickAt(dialog.at(id));
    else
        keys(keyboard);
}

void ProgramWalk::fill(const Shown& dialog, int id, const std::string& reach,
                       const std::string& text) {
    use(dialog, id, reach);
    // Four characters at most are removed, so the field must not hold more: "12345" would keep its
    // "1" in front of the new text.
    keys("End BackSpace BackSpace BackSpace BackSpace");
    typeText(text);
}

void ProgramWalk::chooseLine(const Shown& dialog, int list, int line, const std::string& keyboard,
                             int expected) {
    chooseLine(dialog, list, line, LinePick::DoubleClick, keyboard, expected);
}

// The lines are found where their texts are drawn; at least expected must be in view.
void ProgramWalk::chooseLine(const Shown& dialog, int list, int line, LinePick pick,
                             const std::string& keyboard, int expected) {
    // The keyboard run ignores line, pick and expected, so the keys given must themselves reach
    // the line and take it.
    if (!mouse()) {
        keys(keyboard);
        return;
    }
    const XRect area = dialog.at(list);
    const XRect inside{area.x + 3, area.y + 3, area.width / 2, area.height - 6};
    std::vector<InkRun> lines;
    ASSERT_TRUE(waitUntil([&] {
        lines = inkRows(x(), inside, 2);
        return static_cast<int>(lines.size()) >= std::min(expected, line + 1);
    })) << "lines found in list "
        << list << ": " << lines.size();
    const int y = lines.at(static_cast<std::size_t>(line)).centre();
    if (pick == LinePick::DoubleClick) {
        ASSERT_TRUE(x().doubleClick(area.x + area.width / 3, y));
        return;
    }
    ASSERT_TRUE(x().click(area.x + area.width / 3, y));
    if (pick == LinePick::ClickThenOk) clickAt(dialog.at(OkButton));
}

void ProgramWalk::answerPart(const std::vector<XWindowInfo>& before, int part, const char* name) {
    const Shown dialog = waitForDialog(name, before);
    use(dialog, PartField, "");
    answerPrompt(dialog, std::to_string(part));
}

// ---- message boxes

XWindowInfo ProgramWalk::waitForBox(const std::vector<XWindowInfo>& before,
                                    const std::string& title) {
    XWindowInfo box;
    EXPECT_TRUE(session.waitForNewWindow(before, box)) << "no box " << title;
    EXPECT_EQ(title, box.title);
    EXPECT_TRUE(session.waitForFocus(box.id)) << "the box " << title << " has no focus";
    // This uses up the box's entry in the log, so each box should be waited for once and in the
    // order shown; a second wait for the same box would look for an entry that is not there.
    expectWholeText(box);
    return box;
}

XWindowInfo ProgramWalk::waitForBoxAfter(const XWindowInfo& progress,
                                         const std::vector<XWindowInfo>& before,
                                         const std::string& title, milliseconds bound) {
    const auto isNew = [&](const XWindowInfo& window) {
        return std::none_of(before.begin(), before.end(),
                            [&](const XWindowInfo& old) { return old.id == window.id; });
    };
    XWindowInfo box;
    EXPECT_TRUE(waitUntil(
        [&] {
            // Title and novelty cannot tell the box from another progress window, so size decides:
            // after a progress window of 300 x 80, a new one of 300 x 120 is taken and another of
            // 300 x 80 is not.
            for (const XWindowInfo& window : session.otherWindows())
                if (isNew(window) && (window.rect.width != progress.rect.width ||
                                      window.rect.height != progress.rect.height)) {
                    box = window;
                    return true;
                }
            return false;
        },
        bound))
        << "no box " << title << " after the progress window";
    EXPECT_EQ(title, box.title);
    EXPECT_TRUE(session.waitForFocus(box.id)) << "the box " << title << " has no focus";
    expectWholeText(box);
    return box;
}

void ProgramWalk::expectWholeText(const XWindowInfo& box) {
    std::vector<DrawnBox> drawn;
    const bool logged = waitUntil([&] {
        drawn = readDrawnBoxes(session.boxLog());
        // The log grows by an entry for each box drawn, so more entries than were counted before
        // means that this box has written its text.
        return drawn.size() > boxesDrawn_;
    });
    ASSERT_TRUE(logged) << "the box " << box.title << " drew no text";
    // The count jumps to the log's full length instead of rising by one. If several entries came
    // since the last check, only the newest is examined and the others are not looked at later.
    boxesDrawn_ = drawn.size();
    const DrawnBox& last = drawn.back();
    lastBoxText_ = last.text;
    EXPECT_EQ(box.title, last.caption);
    const XRect& r = box.rect;
    EXPECT_TRUE(fitsScreen(r)) << "the box " << box.title << " does not fit the screen";
    // Only a text taller than the screen may scroll, in a box as tall as the screen allows.
    const bool scrolls = r.height > ScreenHeight * 3 / 4;
    EXPECT_EQ("", textCutIn(last, scrolls)) << "in the box " << box.title;
    keepShot(x(), r, boxesDrawn_);
}

void ProgramWalk::answerBox(const XWindowInfo& box, bool ok, bool hasCancel) {
    if (mouse()) {
        const XRect& r = box.rect;
        // Two buttons and their gap take 2 * 75 + 8 = 158. In a box 300 wide at x 100, OK starts
        // at 100 + 71 = 171 and Cancel 83 further on, at 254. Without a Cancel button ok must be
        // true for the mouse, or the click lands to the right of the only button.
        const int row = hasCancel ? 2 * BoxButtonWidth + BoxButtonGap : BoxButtonWidth;
        const int left = r.x + (r.width - row) / 2 + (ok ? 0 : BoxButtonWidth + BoxButtonGap);
        clickAt(
            {left, r.y + r.height - BoxMargin - BoxButtonHeight, BoxButtonWidth, BoxButtonHeight});
    } else {
        keys(ok ? "Return" : "Escape");
    }
    expectGone(box, box.title.c_str());
}

void ProgramWalk::waitForExchange(const std::vector<XWindowInfo>& before, milliseconds bound) {
    XWindowInfo progress;
    // This one is fatal because the wait below needs the window's id.
    ASSERT_TRUE(session.waitForNewWindow(before, progress)) << "no progress window";
    EXPECT_EQ("Instrument", progress.title);
    EXPECT_TRUE(waitUntil([&] { return !session.isShown(progress.id); }, bound))
        << "the progress window stays";
}

// ---- the instrument

std::vector<Message> ProgramWalk::heardSince(std::size_t from, std::size_t count) {
    EXPECT_TRUE(session.waitForMessages(from + count))
        << "heard:" << describeMessages(session.messages(), from);
    // The result is dropped on purpose: the wait ends early if a surplus message arrives and
    // otherwise lasts the whole Quiet time. The exact count is checked afterwards.
    waitUntil([&] { return session.messages().size() > from + count; }, Quiet);
    const std::vector<Message> all = session.messages();
    EXPECT_EQ(from + count, all.size()) << describeMessages(all, from);
    // When fewer than from messages were heard, the start is held at the end of the list and the
    // result is empty: from 5 with 3 heard gives none.
    return std::vector<Message>(all.begin() + static_cast<long>(std::min(from, all.size())),
                                all.end());
}
