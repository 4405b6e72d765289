// SPDX-License-Identifier: GPL-3.0-or-later
// KORVA as the installed package gives it to a desktop user: the program of an install
// prefix started as its desktop entry starts it, in a home folder with nothing in it. It
// must start without error 12, read a part from the instrument at device 17, and find an
// instrument set to device 25 and keep that in its own folder's krv.cfg.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ports/sim/virtual_instrument.h"
#include "resources/resource_ids.h"
#include "x11/program_walk.h"

namespace {

namespace fs = std::filesystem;

// The value of a key of the installed desktop entry; "" when it has none.
std::string desktopValue(const std::string& key) {
    for (const fs::directory_entry& entry :
         fs::directory_iterator(KORVA_INSTALL_PREFIX "/share/applications")) {
        if (entry.path().extension() != ".desktop") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return {};
}

// The arguments after the program in the Exec line of the installed desktop entry.
std::vector<std::string> desktopArguments() {
    const std::string exec = desktopValue("Exec");
    if (exec.empty()) ADD_FAILURE() << "no desktop entry with an Exec line";
    std::istringstream words(exec);
    std::string program;
    words >> program;
    EXPECT_EQ("korva", program);
    std::vector<std::string> arguments;
    for (std::string word; words >> word;)
        arguments.push_back(word);
    return arguments;
}

class Installed : public ProgramWalk {
  protected:
    // korva of the install prefix in an empty home, with the instrument set as options say.
    void startInstalled(const std::vector<std::string>& instrumentOptions) {
        home = session.folder() + "/home";
        fs::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        // Started from the desktop menu, the program starts in the home folder.
        fs::current_path(home);
        session.useProgram(KORVA_INSTALL_PREFIX "/bin/korva");
        // The About box must be the first window: error 12 would come before it.
        ASSERT_NO_FATAL_FAILURE(startWith(desktopArguments(), instrumentOptions));
    }
    std::string userFile(const std::string& name) const {
        return home + "/.local/share/korva/" + name;
    }
    std::string home;
};

TEST_P(Installed, StartsInItsOwnFolderAndReadsThePartAtDevice17) {
    ASSERT_NO_FATAL_FAILURE(startInstalled({}));
    EXPECT_EQ((Bytes{0x2B, 0x10}), readFileBytes(userFile("krv.cfg")));
    // A desktop ties the window to its launcher by the class of the window.
    EXPECT_EQ(desktopValue("StartupWMClass"), x().windowClass(session.mainWindow().id));
    EXPECT_FALSE(desktopValue("StartupWMClass").empty());
    for (const char* card : {"tone0.dat", "tone1.dat", "tone2.dat", "tone3.dat"})
        EXPECT_EQ(7u + 3072u, readFileBytes(userFile(card)).size()) << card;

    SCOPED_TRACE("Midi I/O > Midi Read of part 1, kept as a timbre of a new library");
    const std::size_t from = heardCount();
    const std::vector<XWindowInfo> before = session.otherWindows();
    ASSERT_NO_FATAL_FAILURE(choose(CmdMidiRead));
    ASSERT_NO_FATAL_FAILURE(answerPart(before, 1));
    const std::vector<Message> heard = heardSince(from, 1);
    ASSERT_EQ(1u, heard.size());
    EXPECT_EQ(
        (Message{0xF0, 0x41, 0x10, 0x2B, 0x11, 0x10, 0x10, 0x00, 0x00, 0x00, 0x32, 0x2E, 0xF7}),
        heard[0])
        << describeMessages(heard, 0);
    answerPrompt(CmdNewLibrary, "NEWLIB", NewLibNameField, "read");
    answerPrompt(CmdSave, "SAVETIMBRE", SaveTimbreNameField, "part one");
    Bytes record;
    EXPECT_TRUE(waitUntil([&] {
        record = readFileBytes(userFile("READ.TMB"));
        return record.size() == 62;
    })) << "READ.TMB has "
        << record.size() << " bytes";
    const VirtualInstrument::Memory part = VirtualInstrument::demoTimbre(1);
    EXPECT_EQ(Bytes(part.begin(), part.end()), Bytes(record.begin() + 12, record.end()))
        << "the timbre read from part 1";
}

TEST_P(Installed, FindsTheInstrumentAtDevice25AndKeepsItInKrvCfg) {
    ASSERT_NO_FATAL_FAILURE(startInstalled({"--device", "25"}));
    const std::vector<XWindowInfo> before = session.otherWindows();
    ASSERT_NO_FATAL_FAILURE(choose(CmdFindInstrument));
    // The progress window stays while IDs 17 to 24 are given their waits.
    XWindowInfo progress;
    ASSERT_TRUE(session.waitForNewWindow(before, progress)) << "no progress window";
    EXPECT_EQ("Instrument", progress.title);
    EXPECT_TRUE(session.waitUntilGone(progress.id)) << "the progress window stays";
    const XWindowInfo box = waitForBox(before, "Instrument");
    EXPECT_EQ((Bytes{0x2B, 0x10}), readFileBytes(userFile("krv.cfg"))) << "nothing before OK";
    answerBox(box, true, true);
    EXPECT_TRUE(waitUntil([&] {
        return readFileBytes(userFile("krv.cfg")) == Bytes{0x2B, 0x18};
    })) << "krv.cfg holds "
        << readFileBytes(userFile("krv.cfg")).size() << " bytes";
    const std::vector<Message> heard = session.messages();
    ASSERT_EQ(9u, heard.size()) << describeMessages(heard, 0);
    for (std::size_t i = 0; i < heard.size(); ++i)
        EXPECT_EQ(0x10 + static_cast<int>(i), heard[i].at(2)) << "device byte of request " << i;

    SCOPED_TRACE("Midi Read goes to device 25 from now on, without a box");
    const std::vector<XWindowInfo> still = session.otherWindows();
    ASSERT_NO_FATAL_FAILURE(choose(CmdMidiRead));
    ASSERT_NO_FATAL_FAILURE(answerPart(still, 1));
    const std::vector<Message> read = heardSince(heard.size(), 1);
    ASSERT_EQ(1u, read.size());
    EXPECT_EQ(0x18, read[0].at(2));
    XWindowInfo error;
    EXPECT_FALSE(session.waitForNewWindow(still, error, Quiet * 3)) << "a box: " << error.title;
}

INSTANTIATE_TEST_SUITE_P(By, Installed, ::testing::Values(Input::Mouse, Input::Keyboard),
                         inputName);

} // namespace
