// SPDX-License-Identifier: GPL-3.0-or-later
// Every menu command, dialog, message box and panel of the built program as a user
// meets them under a real X server: once with the mouse alone (text typed only into
// fields), once with the keyboard alone (menu and label mnemonics, Tab, Enter, Escape,
// arrow keys). Each step is checked where it shows: the files in the folder, the
// messages the instrument heard, the windows, their titles and the input focus.
#include <algorithm>
#include <functional>

#include "resources/resource_ids.h"
#include "x11/program_walk.h"

namespace {

constexpr int AdsrButtonX = 310, AdsrButtonY = 170, AdsrButtonSize = 80; // main window pixels

// Fixture of all the tests here. Messages are counted by taking heardCount() before an action and
// windows are told apart by listing them before it, so both must be noted ahead of the click or
// key they are to measure.
class Walkthrough : public ProgramWalk {
  protected:
    // A fatal failure here keeps the test body from running, so no test goes on without a started
    // program.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startWith({})); }

    // The error 5 boxes that come, each closed at once, and none that stays or brings
    // another (one for each showing of the tone at most). Any window besides the panels
    // is taken for a box, also one that came while the one before was closing.
    void closeErrorBoxes() {
        // Looks for a window that is not a panel for up to Quiet * 5, that is 2 seconds, and
        // leaves it in box. It relies on the ids in panels being current.
        const auto nextBox = [&](XWindowInfo& box) {
            return waitUntil(
                [&] {
                    for (const XWindowInfo& window : session.otherWindows())
                        if (!isPanel(window.id)) {
                            box = window;
                            return true;
                        }
                    return false;
                },
                Quiet * 5);
        };
        // The limit of 4 ends the loop even if each closed box brings another. It is tested before
        // nextBox, so the wait for a further box is spared once the limit is reached.
        int boxes = 0;
        for (XWindowInfo box; boxes < 4 && nextBox(box); ++boxes) {
            EXPECT_EQ("Error", box.title);
            // The focus is awaited first because an answer given by keys goes to whichever window
            // holds it.
            ASSERT_TRUE(session.waitForFocus(box.id)) << "box " << boxes + 1 << " has no focus";
            answerBox(box, true, false);
            ASSERT_FALSE(session.isShown(box.id)) << "box " << boxes + 1 << " does not close";
        }
        EXPECT_GE(boxes, 1) << "no error 5";
        EXPECT_LE(boxes, 2) << "each box closed brought another";
        ASSERT_EQ(std::size(DockedPanels), session.otherWindows().size()) << "a box stays";
    }

    // ---- the instrument

    void expectParameters(std::size_t from, const std::vector<int>& offsets) {
        // The loop below stops at the shorter of the two lists, so a message too few is not read
        // past the end.
        const std::vector<Message> heard = heardSince(from, offsets.size());
        for (std::size_t i = 0; i < heard.size() && i < offsets.size(); ++i) {
            const ParameterMessage parameter = parameterOf(heard[i]);
            EXPECT_EQ(offsets[i], parameter.offset) << describeMessages(heard, 0);
            // The test must have set autoSendPart to the part it chose, or this comparison fails
            // with the initial 0.
            EXPECT_EQ(autoSendPart, parameter.part);
        }
    }

    // The messages once no more have come for a while (a drag's count is the pointer's).
    std::vector<Message> settledMessages() {
        // Each pass waits up to Quiet (400 ms) for the count to grow and then takes the new count.
        // The outer wait ends with the first pass in which nothing came.
        std::size_t count = heardCount();
        waitUntil([&] {
            const bool more = waitUntil([&] { return heardCount() > count; }, Quiet);
            count = heardCount();
            return !more;
        });
        return session.messages();
    }

    // ---- the walkthrough's pieces

    Shown panel(const char* name) {
        // The rectangle is the one stored in panels, not a fresh reading, and at() throws for a
        // name that is not there. Call this again after the panels have been replaced.
        const XWindowInfo& window = panels.at(name);
        return {window, TemplatePlace(dialogTemplate(name), window.rect)};
    }

    // OK, given by give, refuses part 9 with the error box, which is then closed by
    // a click, or with the keyboard by boxKey; PART stays open.
    void refusePart(const Shown& dialog, const std::function<void()>& give,
                    const std::string& boxKey) {
        // Listed before give() runs, so that the error box counts as a new window even if it comes
        // at once.
        const std::vector<XWindowInfo> before = session.otherWindows();
        give();
        const XWindowInfo box = waitForBox(before, "Error");
        if (mouse())
            answerBox(box, true, false);
        else
            keys(boxKey);
        expectGone(box, "the box of error 9");
        EXPECT_TRUE(session.isShown(dialog.window.id)) << "PART closed on part 9";
    }

    // Chooses a part in the PART dialog opened by command. With boxKey, part 9 comes
    // first: its error box gives the focus back to the control that had it, and the
    // keys that follow go there, with no click back into the field.
    void choosePart(int command, int part, const char* boxKey = nullptr) {
        const Shown dialog = chooseDialog(command, "PART");
        if (boxKey && mouse()) {
            // The click on OK has taken the focus from the field to the button: the
            // keys after the box reach the button, not the field, and Space presses it.
            fill(dialog, PartField, "", "9");
            refusePart(
                dialog, [&] { clickAt(dialog.at(OkButton)); }, "");
            // If these keys reached the field they would turn the 9 into a valid part and the next
            // press of OK would be accepted. The second error box therefore proves that the field
            // still holds 9.
            keys("BackSpace");
            typeText(std::to_string(part));
            refusePart(
                dialog, [&] { keys("space"); }, "");
            // Enter in the field keeps the focus there; the box clicked gives it back.
            clickAt(dialog.at(PartField));
            refusePart(
                dialog, [&] { keys("Return"); }, "");
            // The click may have put the caret on either side of the 9. End brings it behind the
            // digit, so that BackSpace removes it and the part typed below stands alone.
            keys("End BackSpace");
        } else if (boxKey) {
            // No key is needed to reach the field, which has the focus when PART opens.
            typeText("9");
            refusePart(
                dialog, [&] { keys("Return"); }, boxKey);
            keys("BackSpace");
        } else {
            use(dialog, PartField, "");
        }
        typeText(std::to_string(part));
        // Listed afresh after the refusals, so that only a box raised by this last OK counts as
        // new.
        const std::vector<XWindowInfo> before = session.otherWindows();
        use(dialog, OkButton, "Return");
        XWindowInfo box;
        // The wait ends on either outcome, PART closing or another box coming, so a refusal is
        // reported at once and not after the full time. The inner wait of 0 ms makes it a single
        // look in each round.
        ASSERT_TRUE(waitUntil([&] {
            return !session.isShown(dialog.window.id) ||
                   session.waitForNewWindow(before, box, milliseconds(0));
        })) << "PART stays open";
        // The id is filled in only when a new window was found; 0 means that PART closed without a
        // box.
        ASSERT_EQ(0u, box.id) << "error 9 again: the field did not take the keys";
    }

    // The part that expectParameters looks for in each message, set by a test once it has switched
    // Auto-Send on.
    int autoSendPart = 0;
};

// The steps share one running program, and Quit must come last because it ends it.
TEST_P(Walkthrough, AboutConfigurePartsAndTheMidiCommands) {
    EXPECT_EQ(std::string(ProgramTitle) + "<untitled>: ", session.mainTitle());

    {
        SCOPED_TRACE("File > About");
        const Shown about = chooseDialog(CmdAbout, "PRESENTATION");
        if (!mouse()) keys("Escape"); // the About box takes no Escape
        use(about, OkButton, "Return");
        expectGone(about.window, "the About box");
    }
    {
        SCOPED_TRACE("Options > Configure, twice: device 5, then 17 again");
        // The file holds the device less one in its second byte: device 5 gives 2B 04 and device
        // 17 gives 2B 10. The second round also shows that an existing file is replaced.
        for (const int device : {5, 17}) {
            const Shown config = chooseDialog(CmdConfigure, "CONFIG");
            EXPECT_EQ("Keyboard Configuration", config.window.title);
            fill(config, ConfigDeviceField, "Tab", std::to_string(device));
            // With the keyboard this Tab only moves from the field to OK; the Return below presses
            // it.
            use(config, OkButton, "Tab");
            if (!mouse()) keys("Return");
            expectGone(config.window, "CONFIG");
            EXPECT_TRUE(waitUntil([&] {
                return readFileBytes(session.file("krv.cfg")) ==
                       Bytes{0x2B, static_cast<std::uint8_t>(device - 1)};
            })) << "krv.cfg for device "
                << device;
        }
    }
    {
        SCOPED_TRACE("Midi I/O > Midi Read of part 2, after part 9's error box");
        // Counted before the refused part 9, so a message sent for that part would turn up beside
        // the one expected.
        const std::size_t from = heardCount();
        ASSERT_NO_FATAL_FAILURE(choosePart(CmdMidiRead, 2, "Return"));
        const std::vector<Message> heard = heardSince(from, 1);
        ASSERT_EQ(1u, heard.size());
        EXPECT_EQ(13u, heard[0].size());
        EXPECT_EQ(0x11, heard[0][4]) << "an RQ1";
        // The byte at index 6 is 0x0F plus the part: 0x11 for part 2 here, and 0x13 for part 4 in
        // the next step.
        EXPECT_EQ(0x11, heard[0][6]) << "for part 2";
    }
    {
        SCOPED_TRACE("Midi I/O > Midi Send to part 4, after part 9's error box");
        const std::size_t from = heardCount();
        ASSERT_NO_FATAL_FAILURE(choosePart(CmdMidiSend, 4, "Escape"));
        const std::vector<Message> heard = heardSince(from, 1);
        ASSERT_EQ(1u, heard.size());
        EXPECT_EQ(60u, heard[0].size()) << "a whole timbre";
        EXPECT_EQ(0x13, heard[0][6]) << "for part 4";
    }
    {
        SCOPED_TRACE(
            "Options > Auto-Send for part 3 after part 9's error box, then Send on Request");
        const std::size_t from = heardCount();
        // The three commands close their error box with a different key each, Return, Escape and
        // space, so between them the keyboard run covers all three.
        ASSERT_NO_FATAL_FAILURE(choosePart(CmdAutoSend, 3, "space"));
        ASSERT_NO_FATAL_FAILURE(choose(CmdSendOnRequest));
        heardSince(from, 0); // switching sends nothing
    }
    {
        SCOPED_TRACE("File > Quit");
        ASSERT_NO_FATAL_FAILURE(choose(CmdQuit));
        // The end of the process is awaited, since choosing Quit returns before the program has
        // gone.
        EXPECT_TRUE(waitUntil([&] { return !session.programRunning(); }))
            << "the program is still running";
    }
}

// Auto-Send is switched on first, as every later step is judged by the parameter messages it
// causes. The panels are docked already; only the Envelope has to be opened.
TEST_P(Walkthrough, PanelsWithAutoSendCountedAtTheInstrument) {
    ASSERT_NO_FATAL_FAILURE(choosePart(CmdAutoSend, 3));
    autoSendPart = 3;

    const Shown level = panel("LEVELBOX");
    const Shown pitch = panel("PITCHBOX");
    const Shown vibrato = panel("VIBRATOBOX");
    {
        SCOPED_TRACE("Level and Pitch: - and + buttons, or a value typed and Tab");
        const std::size_t from = heardCount();
        if (mouse()) {
            // The two buttons have the ids on either side of the field's own, so they are reached
            // as field + 1 and field - 1. Both change the same parameter, hence offset 26 twice
            // with the mouse.
            clickAt(level.at(LevelTimbreLevelField + 1));
            clickAt(level.at(LevelTimbreLevelField - 1));
            clickAt(pitch.at(PitchCoarseField + 1));
        } else {
            ASSERT_NO_FATAL_FAILURE(choose(CmdWindowLevel));
            EXPECT_TRUE(session.waitForFocus(level.window.id));
            // Of the four messages expected with the keyboard, 26 is this field left by Tab, 27
            // the next field, left when the Pitch panel is chosen. The two at 33 are the pitch
            // field left by Tab and then the + button pressed.
            typeText("99");
            keys("Tab"); // the field commits as it loses the focus
            ASSERT_NO_FATAL_FAILURE(choose(CmdWindowPitch));
            EXPECT_TRUE(session.waitForFocus(pitch.window.id));
            keys("Tab Tab space"); // past the field and - to +
        }
        // With the keyboard each field left is committed and sent too.
        expectParameters(from,
                         mouse() ? std::vector<int>{26, 26, 33} : std::vector<int>{26, 27, 33, 33});
    }
    {
        SCOPED_TRACE("Vibrato: Rise Time's arrow, shaft and thumb");
        const XRect bar = vibrato.at(VibRiseScroll);
        // The clicks below are measured in arrow widths: half an arrow in from the right end hits
        // the middle of the right arrow, and a whole arrow plus 4 pixels hits the shaft just
        // before it.
        const int arrow = bar.height; // the arrows are square
        if (!mouse()) {
            ASSERT_NO_FATAL_FAILURE(choose(CmdWindowVibrato));
            EXPECT_TRUE(session.waitForFocus(vibrato.window.id));
        }
        std::size_t from = heardCount();
        if (mouse())
            ASSERT_TRUE(x().click(bar.x + bar.width - arrow / 2, bar.centreY()));
        else
            keys("alt+" + mnemonicOf("&Rise Time:") + " Right");
        expectParameters(from, {46, 46}); // a line, then the end of scrolling
        // Kept as the mark that the dragged thumb has to pass further down.
        const int afterArrow = parameterOf(session.messages().back()).value;
        EXPECT_EQ(1, afterArrow) << "one step up from the bottom";

        // Counted anew for each gesture, so the messages of the arrow are not taken for those of
        // the shaft.
        from = heardCount();
        if (mouse())
            ASSERT_TRUE(x().click(bar.x + bar.width - arrow - 4, bar.centreY()));
        else
            keys("Page_Down");
        expectParameters(from, {46, 46}); // a page moves nothing, then the end

        // Only the mouse can drag, so the keyboard run has no counterpart. The drag starts one and
        // a half arrow widths from the left end, where the thumb stands at value 1, and ends at
        // the middle of the bar.
        if (mouse()) {
            from = heardCount();
            // The thumb stands next to the left arrow at a low value.
            ASSERT_TRUE(
                x().drag(bar.x + arrow + arrow / 2, bar.centreY(), bar.centreX(), bar.centreY()));
            // At least three messages must come, but the exact number depends on the pointer's
            // steps. The list is therefore read only when it has settled, and each new message is
            // checked for its offset alone.
            ASSERT_TRUE(session.waitForMessages(from + 3));
            const std::vector<Message> heard = settledMessages();
            for (std::size_t i = from; i < heard.size(); ++i)
                EXPECT_EQ(46, parameterOf(heard[i]).offset);
            EXPECT_GT(parameterOf(heard.back()).value, afterArrow) << "the thumb moved up";
        }
    }
    {
        SCOPED_TRACE("Envelope: opened, Attack's arrow, closed");
        const std::vector<XWindowInfo> before = session.otherWindows();
        if (mouse()) {
            // The button has no template to place it, so its position is given in pixels below the
            // menu bar. The click goes to its middle, 310 + 40 = 350 across and 170 + 40 = 210
            // down.
            const XRect main = session.mainWindow().rect;
            const int menuBar = menuBarHeight();
            ASSERT_TRUE(x().click(main.x + AdsrButtonX + AdsrButtonSize / 2,
                                  main.y + menuBar + AdsrButtonY + AdsrButtonSize / 2));
        } else {
            ASSERT_NO_FATAL_FAILURE(choose(CmdWindowEnvelope));
        }
        XWindowInfo window;
        ASSERT_TRUE(session.waitForNewWindow(before, window));
        EXPECT_EQ("Envelope", window.title);
        const Shown envelope{window, TemplatePlace(dialogTemplate("ADSRBOX"), window.rect)};
        // With a base of 0 every control would shrink to a point at the window's corner and the
        // clicks would miss, so the test stops here.
        ASSERT_TRUE(envelope.place.measured()) << envelope.place.describeUnits();
        const std::size_t from = heardCount();
        if (mouse()) {
            // This bar is vertical and its arrows are as high as the bar is wide, so half the
            // width down from the top is the middle of the upper arrow.
            const XRect bar = envelope.at(AdsrScroll);
            ASSERT_TRUE(x().click(bar.centreX(), bar.y + bar.width / 2));
        } else {
            // The scroll bar has the focus when the panel opens, so Up needs no key before it.
            EXPECT_TRUE(session.waitForFocus(window.id));
            keys("Up");
        }
        expectParameters(from, {29, 29});
        use(envelope, AdsrCloseButton, "alt+" + mnemonicOf("&Close"));
        expectGone(window, "the Envelope panel");
    }
}

// Each step builds on the files and the loaded timbre left by the one before: MINE.TMB is made,
// filled with two timbres and listed beside DEMO.TMB. The steps cannot be reordered or run alone.
TEST_P(Walkthrough, LibraryAndToneDialogsReachTheDisk) {
    const std::string untitled = std::string(ProgramTitle) + "<untitled>: ";
    {
        SCOPED_TRACE("File > Load timbre with no library: error 2, no dialog");
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdLoadTimbre));
        answerBox(waitForBox(before, "Error"), true, false);
    }
    {
        SCOPED_TRACE("File > New: Cancel, then MINE");
        cancelDialog(CmdNewLibrary, "NEWLIB");
        EXPECT_FALSE(fileExists(session.file("MINE.TMB")));
        // The name is typed in small letters without an extension; the program makes MINE.TMB of
        // it.
        answerPrompt(CmdNewLibrary, "NEWLIB", NewLibNameField, "mine");
        EXPECT_TRUE(session.waitForTitle(std::string(ProgramTitle) + "MINE.TMB: "))
            << session.mainTitle();
        EXPECT_TRUE(fileExists(session.file("MINE.TMB")));
    }
    {
        SCOPED_TRACE("File > Save of a timbre without a name, then Save As: Cancel, ANOTHER");
        // Save asks for a name here because the timbre has none yet. Once BRASS is loaded further
        // down, the same command asks nothing.
        answerPrompt(CmdSave, "SAVETIMBRE", SaveTimbreNameField, "walk one");
        EXPECT_TRUE(session.waitForTitle(std::string(ProgramTitle) + "MINE.TMB: WALK ONE"))
            << session.mainTitle();
        cancelDialog(CmdSaveAs, "SAVETIMBRE");
        // One timbre takes 62 bytes, so this size shows that the cancelled Save As added no second
        // one.
        EXPECT_EQ(62u, readFileBytes(session.file("MINE.TMB")).size());
        answerPrompt(CmdSaveAs, "SAVETIMBRE", SaveTimbreNameField, "another");
        EXPECT_TRUE(session.waitForTitle(std::string(ProgramTitle) + "MINE.TMB: ANOTHER"))
            << session.mainTitle();
        // ANOTHER was saved last yet stands first, at bytes 0 to 6, and WALK ONE has moved to the
        // second record, at bytes 62 to 69.
        const Bytes library = readFileBytes(session.file("MINE.TMB"));
        ASSERT_EQ(2u * 62u, library.size());
        EXPECT_EQ("ANOTHER", std::string(library.begin(), library.begin() + 7)) << "sorted";
        EXPECT_EQ("WALK ONE", std::string(library.begin() + 62, library.begin() + 70));
    }
    {
        SCOPED_TRACE("File > Open library: Cancel, DEMO by a double click, MINE by OK");
        cancelDialog(CmdOpenLibrary, "OPENFILEBOX");
        EXPECT_EQ(std::string(ProgramTitle) + "MINE.TMB: ANOTHER", session.mainTitle());
        const struct {
            int line;
            LinePick pick;
            const char* keys;
            const char* library;
        } choices[] = {{0, LinePick::DoubleClick, "space Return", "DEMO.TMB"},
                       {1, LinePick::ClickThenOk, "Down Return", "MINE.TMB"},
                       {0, LinePick::DoubleClick, "space Return", "DEMO.TMB"}};
        for (const auto& choice : choices) {
            SCOPED_TRACE(choice.library);
            const Shown dialog = chooseDialog(CmdOpenLibrary, "OPENFILEBOX");
            ASSERT_NO_FATAL_FAILURE(
                chooseLine(dialog, OpenFileFileList, choice.line, choice.pick, choice.keys, 2));
            expectGone(dialog.window, "OPENFILEBOX");
            // The title still ends in ANOTHER because opening a library leaves the timbre being
            // edited as it is.
            EXPECT_TRUE(
                session.waitForTitle(std::string(ProgramTitle) + choice.library + ": ANOTHER"))
                << session.mainTitle();
        }
    }
    {
        SCOPED_TRACE("File > Load timbre: Cancel, BELLS by a double click, BRASS by OK; Save");
        Shown dialog = chooseDialog(CmdLoadTimbre, "TIMBREBOX");
        EXPECT_EQ("Load a Timbre", dialog.window.title);
        use(dialog, CancelButton, "Escape");
        expectGone(dialog.window, "TIMBREBOX");
        // Kept to compare with the file after Save: BRASS is loaded and saved unchanged, so the
        // library must keep the same bytes.
        const Bytes library = readFileBytes(session.file("DEMO.TMB"));
        const struct {
            int line;
            LinePick pick;
            const char* keys;
            const char* timbre;
        } choices[] = {{0, LinePick::DoubleClick, "Return", "BELLS"},
                       {1, LinePick::ClickThenOk, "Down Return", "BRASS"}};
        for (const auto& choice : choices) {
            SCOPED_TRACE(choice.timbre);
            dialog = chooseDialog(CmdLoadTimbre, "TIMBREBOX");
            ASSERT_NO_FATAL_FAILURE(
                chooseLine(dialog, TimbreBoxList, choice.line, choice.pick, choice.keys, 10));
            expectGone(dialog.window, "TIMBREBOX");
            EXPECT_TRUE(
                session.waitForTitle(std::string(ProgramTitle) + "DEMO.TMB: " + choice.timbre))
                << session.mainTitle();
        }
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdSave)); // in place, with no question
        EXPECT_EQ(before.size(), session.otherWindows().size());
        EXPECT_TRUE(waitUntil([&] { return readFileBytes(session.file("DEMO.TMB")) == library; }));
    }
    {
        SCOPED_TRACE("Tone > New tone file: Cancel, then card 7, into the editor");
        cancelDialog(CmdNewToneFile, "NEWTONE");
        // Listed before the prompt, because the editor opens by itself once the prompt is answered
        // and must still count as new then.
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerPrompt(CmdNewToneFile, "NEWTONE", NewToneCardField, "7");
        // A new tone file is a 7-byte head followed by 3072 bytes, 3079 in all. The head holds the
        // first 7 characters of the file's own name, so tone7.dat is cut to tone7.d.
        const Bytes made = readFileBytes(session.file("tone7.dat"));
        ASSERT_EQ(7u + 3072u, made.size());
        EXPECT_EQ("tone7.d", std::string(made.begin(), made.begin() + 7));

        SCOPED_TRACE("the editor on tone0.dat: tone 1 renamed and saved, OK");
        const Shown editor = waitForDialog("EDITTONEBOX", before);
        // With the keyboard no line is picked, since the editor opens on the first tone.
        if (mouse()) {
            ASSERT_NO_FATAL_FAILURE(chooseLine(editor, ToneEditList, 0, LinePick::Click, "", 128));
        }
        use(editor, ToneEditNameField, "alt+" + mnemonicOf("Tone &name:"));
        // Eleven BackSpaces from the end empty the field for a name of up to 11 characters; those
        // left over for a shorter name do nothing.
        keys("End BackSpace BackSpace BackSpace BackSpace BackSpace "
             "BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
        typeText("walked");
        use(editor, ToneEditSaveButton, "alt+" + mnemonicOf("&Save"));
        // The first tone's name starts right after the 7-byte head, at bytes 7 to 13. The length 7
        // is given to the string so that the zero ending WALKED is compared too. The size test
        // keeps the range inside a file that is still being written.
        EXPECT_TRUE(waitUntil([&] {
            const Bytes tones = readFileBytes(session.file("tone0.dat"));
            return tones.size() > 14 &&
                   std::string(tones.begin() + 7, tones.begin() + 14) == std::string("WALKED\0", 7);
        })) << "tone 1 of tone0.dat";
        // Enter would press Save, the button holding the focus.
        use(editor, OkButton, "alt+" + mnemonicOf("&OK"));
        expectGone(editor.window, "EDITTONEBOX");
    }
    {
        SCOPED_TRACE("Tone > Edit a tone file: a field left, OK, the question answered Cancel");
        const Bytes tones = readFileBytes(session.file("tone0.dat"));
        const Shown editor = chooseDialog(CmdEditToneFile, "EDITTONEBOX");
        use(editor, ToneEditNameField, "alt+" + mnemonicOf("Tone &name:"));
        typeText("x");
        // Moving on to another field makes the name field commit its x, so OK finds an unsaved
        // change and asks.
        use(editor, ToneEditTypeField, "alt+" + mnemonicOf("Tone &type"));
        const std::vector<XWindowInfo> before = session.otherWindows();
        use(editor, OkButton, "alt+" + mnemonicOf("&OK"));
        // Cancel here drops the change but still lets the editor close, which is why the window
        // must go while tone0.dat keeps its bytes.
        answerBox(waitForBox(before, "Warning"), false, true);
        expectGone(editor.window, "EDITTONEBOX");
        EXPECT_EQ(tones, readFileBytes(session.file("tone0.dat")));

        SCOPED_TRACE("and again: Cancel");
        cancelDialog(CmdEditToneFile, "EDITTONEBOX");
    }
}

// The panels are replaced halfway through by Clear Timbre, so what comes after it must take its
// windows from the renewed map.
TEST_P(Walkthrough, NameToneWindowsClearTimbreHelpAndErrorBoxes) {
    ASSERT_NO_FATAL_FAILURE(choosePart(CmdAutoSend, 1));
    autoSendPart = 1;
    {
        SCOPED_TRACE("a timbre name with Auto-Send: one message a byte of it");
        const Shown name = panel("NAMEBOX");
        if (!mouse()) {
            ASSERT_NO_FATAL_FAILURE(choose(CmdWindowNameTone));
            EXPECT_TRUE(session.waitForFocus(name.window.id));
        }
        const std::size_t from = heardCount();
        fill(name, NameTimbreField, "alt+" + mnemonicOf("Timbre &Name......."), "hello");
        use(name, NameCardField, "Tab"); // the name commits as its field loses the focus
        // The five letters of the name bring 24 messages, offsets 0 to 23 in rising order: the
        // whole name area is sent, not only the characters typed.
        std::vector<int> offsets;
        for (int offset = 0; offset < 24; ++offset)
            offsets.push_back(offset);
        expectParameters(from, offsets);
    }
    {
        SCOPED_TRACE("Window > each panel takes the focus; Envelope opens");
        for (const auto& [command, panelName] :
             {std::pair{CmdWindowLevel, "LEVELBOX"}, std::pair{CmdWindowPitch, "PITCHBOX"},
              std::pair{CmdWindowVibrato, "VIBRATOBOX"}, std::pair{CmdWindowNameTone, "NAMEBOX"}}) {
            ASSERT_NO_FATAL_FAILURE(choose(command));
            EXPECT_TRUE(session.waitForFocus(panels[panelName].id)) << panelName;
        }
        // The Envelope is not docked, so it appears as a new window, where the four panels above
        // only took the focus. It is left open on purpose for the next step.
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdWindowEnvelope));
        XWindowInfo envelope;
        ASSERT_TRUE(session.waitForNewWindow(before, envelope));
        EXPECT_EQ("Envelope", envelope.title);
        EXPECT_TRUE(session.waitForFocus(envelope.id));
    }
    {
        SCOPED_TRACE("Options > Clear Timbre: Cancel, then OK");
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdClearTimbre));
        answerBox(waitForBox(before, "Warning"), false, true);
        // The count includes the open Envelope panel, so after Cancel all five windows must still
        // be there.
        EXPECT_EQ(before.size(), session.otherWindows().size());
        EXPECT_EQ(std::string(ProgramTitle) + "<untitled>: ", session.mainTitle());
        ASSERT_NO_FATAL_FAILURE(choose(CmdClearTimbre));
        answerBox(waitForBox(before, "Warning"), true, true);
        // The docked panels come anew; the Envelope panel goes.
        std::vector<XWindowInfo> after;
        // The number alone would not do: the five old windows must all have gone, so the four
        // found are also checked by id against the earlier list. This also keeps the wait from
        // ending halfway through the exchange.
        EXPECT_TRUE(waitUntil([&] {
            after = session.otherWindows();
            return after.size() == std::size(DockedPanels) &&
                   std::none_of(after.begin(), after.end(), [&](const XWindowInfo& window) {
                       return std::any_of(
                           before.begin(), before.end(),
                           [&](const XWindowInfo& old) { return old.id == window.id; });
                   });
        })) << after.size()
            << " windows";
        // The windows come in the order of DockedPanels, so each is stored under the name at the
        // same index. Without this, panel() would click by the old windows and closeErrorBoxes
        // would take the new panels for error boxes.
        for (std::size_t i = 0; i < after.size() && i < std::size(DockedPanels); ++i)
            panels[DockedPanels[i]] = after[i];
        EXPECT_TRUE(session.waitForTitle(std::string(ProgramTitle) + "<untitled>: "))
            << session.mainTitle();
    }
    {
        SCOPED_TRACE("Help > Index");
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdHelpIndex));
        XWindowInfo help;
        ASSERT_TRUE(session.waitForNewWindow(before, help)) << "no help viewer";
        EXPECT_EQ("KORVA Help", help.title);
        ASSERT_TRUE(session.waitForFocus(help.id));
        keys("alt+F4"); // the window manager's close
        expectGone(help, "the help viewer");
    }
    {
        SCOPED_TRACE("Tone Card 5 has no file: every error box closes, none brings another");
        // Taken after the map was renewed, so the places and the id belong to the panel now on the
        // screen.
        const Shown name = panel("NAMEBOX");
        const std::string reachCard = "alt+" + mnemonicOf("Tone &Card...");
        if (!mouse()) {
            ASSERT_NO_FATAL_FAILURE(choose(CmdWindowNameTone));
            EXPECT_TRUE(session.waitForFocus(name.window.id));
        }
        fill(name, NameCardField, reachCard, "5");
        // Leaving the field commits the card and shows its tone: a box.
        use(name, NameToneField, "Tab");
        ASSERT_NO_FATAL_FAILURE(closeErrorBoxes());
        // A step of the tone number shows the tone again: a box.
        if (mouse()) {
            // Three pixels below the top edge lies within the upper arrow.
            const XRect bar = name.at(NameToneScroll);
            ASSERT_TRUE(x().click(bar.centreX(), bar.y + 3)); // its upper arrow
        } else {
            // The closed box has given the focus back to the tone field, so the digit goes there,
            // and Tab commits it.
            typeText("3");
            keys("Tab");
        }
        ASSERT_NO_FATAL_FAILURE(closeErrorBoxes());
        // Card 0 again: the tone number, left in the mouse's case, shows its tone once more.
        if (mouse()) {
            // This click leaves the tone field, which commits and raises a box. It must be closed
            // before the card is typed. The keyboard run left that field with its Tab above.
            use(name, NameCardField, "");
            ASSERT_NO_FATAL_FAILURE(closeErrorBoxes());
        }
        fill(name, NameCardField, reachCard, "0");
        use(name, NameTimbreField, "Tab");
        // Here the wait is meant to run out: a fifth window beside the four docked panels within
        // 400 ms would be an error box.
        EXPECT_FALSE(waitUntil([&] { return session.otherWindows().size() > 4; }, Quiet))
            << "a box for card 0, whose file is there";
    }
}

// Each test above runs twice, and inputName supplies the ending of its name for either way of
// input.
INSTANTIATE_TEST_SUITE_P(By, Walkthrough, ::testing::Values(Input::Mouse, Input::Keyboard),
                         inputName);

} // namespace
