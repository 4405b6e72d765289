// SPDX-License-Identifier: GPL-3.0-or-later
// Help > Index opens our help document, found beside the program whatever the
// current directory.

#include <QCoreApplication>

#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/command_fixture.h"

namespace {

// Writes the tone file of card 0 before the program starts; the help command itself uses none of
// it.
class HelpTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        writeToneFile(0);
    }
};

TEST_F(HelpTest, IndexOpensKrvHlpBesideTheProgram) {
    const std::string beside = QCoreApplication::applicationDirPath().toStdString() + "/KRV.HLP";
    ASSERT_TRUE(fileExists(beside)) << "the build puts the help document beside the program";
    // With no copy in the current directory, the help document can be found only through the
    // program's own directory.
    ASSERT_FALSE(fileExists("KRV.HLP"));
    runProgram({[] {
                    // Nothing is shown yet, so the path seen in the next step comes from this
                    // command.
                    EXPECT_EQ(helpShown(), "");
                    command(CmdHelpIndex);
                },
                [beside] {
                    EXPECT_EQ(helpShown(), beside);
                    EXPECT_TRUE(shownBoxes().empty());
                    // Closes the help window that the command opened, so that it does not outlast
                    // the test.
                    WinHelp(editState.mainWindow, "KRV.HLP", HELP_QUIT, 0);
                }});
}

} // namespace
