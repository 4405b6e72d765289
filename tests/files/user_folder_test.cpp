// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/user_folder.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Checks where the user's folder is looked for and how it is first filled. The path comes from the
// environment alone, and an empty path stands for no folder, which preparing then refuses with a
// reason. The later tests prepare a folder inside a TempDirectory, where relative names and those
// built on directory.path() reach the same files.
TEST(UserFolder, FollowsXdgDataHomeThenHome) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Copied before the first setenv, which may invalidate what getenv returned; after that the
    // pointers just tell an unset variable from an empty one.
    const std::string savedData = data ? data : "";
    const std::string savedHome = home ? home : "";
    setenv("XDG_DATA_HOME", "/data", 1);
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ("/data/korva", userFolderPath());
    setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored, as XDG says
    EXPECT_EQ("/home/u/.local/share/korva", userFolderPath());
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ("/home/u/.local/share/korva", userFolderPath());
    unsetenv("HOME");
    EXPECT_EQ("", userFolderPath());
    std::string error;
    EXPECT_FALSE(prepareUserFolder(userFolderPath(), {}, error));
    EXPECT_FALSE(error.empty());
    data ? setenv("XDG_DATA_HOME", savedData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    home ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

// The cards come from the first folder that has any; other files there are not taken.
TEST(UserFolder, IsMadeWithTheConfigurationAndTheCards) {
    TempDirectory directory;
    fs::create_directories("empty");
    fs::create_directories("installed");
    writeFileBytes("installed/tone0.dat", {1, 2, 3});
    writeFileBytes("installed/TONE7.DAT", {7});
    writeFileBytes("installed/KRV.HLP", {9});
    const std::string folder = directory.path() + "/share/korva";
    std::string error;
    // A missing folder and one without cards are passed over without an error, so the third
    // supplies both cards, whatever the case of their names.
    ASSERT_TRUE(prepareUserFolder(folder, {"absent", "empty", "installed"}, error)) << error;
    // No source folder holds a krv.cfg, so these bytes are written afresh: model ID 0x2B, then
    // device ID 0x10.
    EXPECT_EQ((Bytes{0x2B, 0x10}), readFileBytes(folder + "/krv.cfg"));
    EXPECT_EQ((Bytes{1, 2, 3}), readFileBytes(folder + "/tone0.dat"));
    EXPECT_EQ((Bytes{7}), readFileBytes(folder + "/TONE7.DAT"));
    EXPECT_FALSE(fileExists(folder + "/KRV.HLP"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory.path() + "/share"))
        ++entries;
    EXPECT_EQ(1, entries) << "the folder it was made in stays behind";
}

// What the user has in the folder is theirs: a deleted krv.cfg is not made again.
TEST(UserFolder, AnExistingFolderIsLeftAsItIs) {
    TempDirectory directory;
    fs::create_directories("korva");
    writeFileBytes("korva/tone0.dat", {5});
    writeFileBytes("cards/tone0.dat", {1});
    std::string error;
    // An existing folder counts as success; the differing bytes, 5 and 1, would show a card copied
    // over the user's.
    ASSERT_TRUE(prepareUserFolder(directory.path() + "/korva", {"cards"}, error)) << error;
    EXPECT_FALSE(fileExists("korva/krv.cfg"));
    EXPECT_EQ((Bytes{5}), readFileBytes("korva/tone0.dat"));
}

TEST(UserFolder, AFolderThatCannotBeMadeIsAnError) {
    TempDirectory directory;
    // A regular file as the parent makes creation fail even for root, which permission bits would
    // not.
    writeFileBytes("file", {0});
    std::string error;
    EXPECT_FALSE(prepareUserFolder(directory.path() + "/file/korva", {}, error));
    EXPECT_NE(std::string::npos, error.find("file/korva")) << error;
}

} // namespace
