// SPDX-License-Identifier: GPL-3.0-or-later
// The program driven as a user drives it under a real X server, once with the mouse
// alone (text typed only into fields), once with the keyboard alone (menu and label
// mnemonics, Tab, Enter, Escape): its menu, its dialogs, whose controls are placed from
// their templates, its message boxes and the messages the instrument heard.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "x11/korva_session.h"
#include "x11/menu_place.h"

enum class Input { Mouse, Keyboard };
std::string inputName(const ::testing::TestParamInfo<Input>& input);

constexpr char ProgramTitle[] = "KORVA V. 3.00 - ";
constexpr milliseconds Quiet{400}; // how long nothing more may arrive after an answer

// The panels docked in the main window, in the order they come.
inline constexpr const char* DockedPanels[] = {"LEVELBOX", "VIBRATOBOX", "PITCHBOX", "NAMEBOX"};

// How the mouse picks a line of a list: a double click, a click alone, or a click and OK.
enum class LinePick { DoubleClick, Click, ClickThenOk };

std::string mnemonicOf(const char* text); // "&Open" gives "o"
std::string describeMessages(const std::vector<Message>& messages, std::size_t from);
// The exclusive messages of a .syx file, cut at each F0.
std::vector<Message> messagesOf(const Bytes& bytes);
// The bytes the program sent to the instrument, from its --midi-log ("0.000480 out 93").
std::vector<int> sentBytes(const std::string& log);

// A dialog on the screen with the places of its template's controls.
struct Shown {
    XWindowInfo window;
    TemplatePlace place;
    XRect at(int id, int occurrence = 0) const { return place.control(id, occurrence); }
};

class ProgramWalk : public ::testing::TestWithParam<Input> {
  protected:
    // The program started with extra arguments, its About box closed, its menu bar found.
    void startWith(const std::vector<std::string>& extra,
                   const std::vector<std::string>& instrumentOptions = {});

    bool mouse() const { return GetParam() == Input::Mouse; }
    XDisplay& x() { return session.display(); }

    // ---- windows
    Shown waitForDialog(const char* name, const std::vector<XWindowInfo>& before);
    void expectGone(const XWindowInfo& window, const char* what);

    // ---- the menu: the command's popup opened and the command picked
    void choose(int command);
    // The command's menu asked for as choose does; whether it opened (closed again if so).
    bool menuOpens(int command);
    Shown chooseDialog(int command, const char* name);
    // A prompt's field (which has the focus) filled, then OK.
    void answerPrompt(const Shown& dialog, const std::string& text);
    void answerPrompt(int command, const char* name, const std::string& text);
    // The same, with the mouse clicking into the field first.
    void answerPrompt(int command, const char* name, int field, const std::string& text);
    void cancelDialog(int command, const char* name);
    // A .syx command's file prompt answered with name.
    void answerFilePrompt(int command, const std::string& name);
    // Open library...: the chooser's first line taken, which must be library.
    void openLibrary(const char* library);

    // ---- controls: a click with the mouse, keys with the keyboard
    void clickAt(const XRect& rect);
    void keys(const std::string& sequence);
    void typeText(const std::string& text);
    void use(const Shown& dialog, int id, const std::string& keyboard);
    // A field's text replaced: a click into it (or the keys that reach it), then typing.
    void fill(const Shown& dialog, int id, const std::string& reach, const std::string& text);
    // A line of a list picked: a double click on it, or the keys given.
    void chooseLine(const Shown& dialog, int list, int line, const std::string& keyboard,
                    int expected);
    void chooseLine(const Shown& dialog, int list, int line, LinePick pick,
                    const std::string& keyboard, int expected);
    // A part (1..6) given in the PART dialog, which has just been asked for.
    void answerPart(const std::vector<XWindowInfo>& before, int part, const char* dialog = "PART");

    // ---- message boxes: each checked to show its whole text inside the screen
    XWindowInfo waitForBox(const std::vector<XWindowInfo>& before, const std::string& title);
    // The box that ends an exchange, once the progress windows before it (titled as it
    // is, and of progress's size) have gone.
    XWindowInfo waitForBoxAfter(const XWindowInfo& progress, const std::vector<XWindowInfo>& before,
                                const std::string& title, milliseconds bound = WaitBound);
    // The text of the box waited for last, as the program gave it.
    const std::string& lastBoxText() const { return lastBoxText_; }
    std::size_t boxesChecked() const { return boxesDrawn_; } // boxes of the log checked so far
    void answerBox(const XWindowInfo& box, bool ok, bool hasCancel);
    // The progress window of an exchange (titled as the boxes are), up and gone again.
    void waitForExchange(const std::vector<XWindowInfo>& before, milliseconds bound = WaitBound);

    // ---- the instrument: count more messages, and none after them for a while
    std::vector<Message> heardSince(std::size_t from, std::size_t count);
    std::size_t heardCount() { return session.messages().size(); }

    // ---- the program's windows
    bool isPanel(unsigned long id) const;
    int menuBarHeight() const { return menuTitles.front().height; }

    KorvaSession session;
    std::map<std::string, XWindowInfo> panels;

  private:
    void closeStartingAboutBox();
    void findMenuBar();
    void openMenuByKeys(const MenuTemplate& menu, const MenuCommandPlace& place);
    bool waitForPopup(XWindowInfo& popup, milliseconds bound);
    bool isProgramWindow(unsigned long id);

    void expectWholeText(const XWindowInfo& box);

    std::vector<XRect> menuTitles;
    std::size_t boxesDrawn_ = 0;
    std::string lastBoxText_;
};
