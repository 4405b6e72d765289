// SPDX-License-Identifier: GPL-3.0-or-later
// Instrument > Receive dump... under a real X server, by mouse alone and by keyboard
// alone: the instrument sends a dump from its panel while the window listens, the window
// closes once the dump has been quiet and the file holds it as it came; then Done ends a
// listening to which nothing came, and no file is made.
#include <filesystem>
#include <unistd.h>

#include "resources/resource_ids.h"
#include "support/factory_dump.h"
#include "support/roland_bytes.h"
#include "x11/program_walk.h"

namespace {

constexpr milliseconds DumpBound{60000}; // the instrument's wait, the dump and its silence

// The set-up area and the memory timbres of a factory-like unit: 65 messages, 3 s of cable.
Bytes panelDump() {
    VirtualInstrument factory;
    fillFactoryLike(factory, 31);
    const Bytes dump = instrumentDump(factory);
    const std::vector<Bytes> messages = messagesIn(dump);
    Bytes first;
    for (std::size_t i = 0; i < 65; ++i)
        first.insert(first.end(), messages[i].begin(), messages[i].end());
    return first;
}

class ReceiveWalk : public ProgramWalk {
  protected:
    void SetUp() override {
        writeFileBytes(sent(), panelDump());
        // Late enough for the program to start and the window to open first.
        ASSERT_NO_FATAL_FAILURE(startWith({}, {"--send", sent(), "--send-after", "15000"}));
    }
    void TearDown() override { std::filesystem::remove(sent()); }
    // Beside the session's folder, which is made when the session starts.
    static std::string sent() {
        return (std::filesystem::temp_directory_path() /
                ("korva-panel-" + std::to_string(getpid()) + ".syx"))
            .string();
    }
};

TEST_P(ReceiveWalk, ADumpFromThePanelIsKeptAsItCameAndDoneEndsAnEmptyListening) {
    {
        SCOPED_TRACE("Receive dump: the window listens, the dump comes, the box says so");
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerPrompt(CmdReceiveDump, "SYXFILEBOX", "panel.syx");
        const Shown window = waitForDialog("RECEIVEBOX", before);
        EXPECT_EQ("Receive dump", window.window.title);
        EXPECT_TRUE(waitUntil([&] { return !session.isShown(window.window.id); }, DumpBound))
            << "the window stays";
        answerBox(waitForBox(before, "Instrument"), true, false);
        EXPECT_EQ(panelDump(), readFileBytes(session.file("panel.syx")));
        EXPECT_EQ(0u, heardCount()); // nothing asked
    }
    {
        SCOPED_TRACE("Receive dump again: nothing comes, Done, no file");
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerPrompt(CmdReceiveDump, "SYXFILEBOX", "none.syx");
        const Shown window = waitForDialog("RECEIVEBOX", before);
        use(window, OkButton, "Return");
        expectGone(window.window, "the receive window");
        answerBox(waitForBox(before, "Instrument"), true, false);
        EXPECT_FALSE(fileExists(session.file("none.syx")));
    }
}

INSTANTIATE_TEST_SUITE_P(By, ReceiveWalk, ::testing::Values(Input::Mouse, Input::Keyboard),
                         inputName);

} // namespace
