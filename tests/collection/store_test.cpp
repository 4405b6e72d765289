// SPDX-License-Identifier: GPL-3.0-or-later
// The collection's file: its schema brought up to date with a copy of the old file kept;
// a damaged, read-only, newer, unreachable or locked file said once and never written
// over; whole after a kill at any moment; shared by two processes at once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "collection/collection_add.h"
#include "collection/collection_search.h"
#include "collection_fixture.h"

namespace {

// Gives one sound per number from first up to first + count - 1, the number serving as both seed
// and name: batch(0, 3) yields T0, T1 and T2. Ranges that don't overlap therefore share no name,
// which the row counts below rely on.
std::vector<Sound> batch(int first, int count) {
    std::vector<Sound> sounds;
    for (int i = first; i < first + count; ++i)
        sounds.push_back(
            blockSound(seededBlock(i, "T" + std::to_string(i)), "T" + std::to_string(i), i));
    return sounds;
}

bool addBatch(Collection& collection, int first, int count, const std::string& file,
              std::string& error) {
    AddCounts counts;
    return addSounds(collection, batch(first, count), {file, 0, 0}, counts, error);
}

// Looks through a connection of its own. A failed open or a failed step comes back as its error
// text, so comparing the result with "ok" catches those as well as real damage.
std::string integrity(const std::string& path) {
    SqlDatabase db;
    std::string error;
    if (!db.open(path, true, error)) return error;
    SqlStatement check(db, "PRAGMA integrity_check");
    return check.step() ? check.text(0) : db.lastError();
}

TEST(CollectionStore, AnOlderFileIsCopiedThenBroughtUpToDate) {
    TempDirectory directory;
    const std::string path = directory.path() + "/korva/collection.db";
    std::string error;
    {
        Collection old;
        ASSERT_TRUE(openCollection(old, path, error, 1)) << error; // the first schema alone
        EXPECT_EQ(1, collectionVersion(old));
        // Rows go in under the first schema, so that the upgrade has contents to carry over and
        // the copy has contents to keep.
        ASSERT_TRUE(addBatch(old, 0, 3, "/lib/OLD.TMB", error)) << error;
    }
    Collection collection;
    ASSERT_TRUE(openCollection(collection, path, error)) << error;
    EXPECT_EQ(CollectionSchemaVersion, collectionVersion(collection));
    std::vector<CollectionEntry> found;
    // Of T0, T1 and T2 only T1 matches. It was stored before the upgrade, so finding it shows that
    // existing rows became searchable too, not just later ones.
    ASSERT_TRUE(searchCollection(collection, "t1", 10, found, error)) << error; // indexed now
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ("T1", found[0].name);

    const std::string copy = directory.path() + "/korva/collection-v1.db";
    ASSERT_TRUE(fileExists(copy));
    Collection kept;
    // Opened at schema 1 again: a plain open would bring the copy itself up to date, and the
    // version check below would then fail.
    ASSERT_TRUE(openCollection(kept, copy, error, 1)) << error;
    EXPECT_EQ(1, collectionVersion(kept));
    EXPECT_EQ(3, countRows(kept, "entries"));
    closeCollection(kept);
    closeCollection(collection);

    // Opening again migrates nothing and copies nothing more.
    ASSERT_TRUE(openCollection(collection, path, error)) << error;
    EXPECT_FALSE(fileExists(directory.path() + "/korva/collection-v1-2.db"));
}

struct Unusable {
    const char* name;
    void (*arrange)(const std::string& path);
    const char* says;
};

// 8192 equal bytes lack the signature an SQLite file starts with, so SQLite refuses it as no
// database at all.
void damaged(const std::string& path) {
    Bytes bytes(8192, 0x5A);
    writeFileBytes(path, bytes);
}
void truncatedDatabase(const std::string& path) {
    {
        Collection collection;
        std::string error;
        ASSERT_TRUE(openCollection(collection, path, error));
        ASSERT_TRUE(addBatch(collection, 0, 200, "/x.TMB", error));
        // Moves everything from the write-ahead log into the main file. Pages still in the log
        // would be read in place of those overwritten below, hiding the damage.
        ASSERT_TRUE(collection.db.exec("PRAGMA wal_checkpoint(TRUNCATE)", error));
    }
    Bytes bytes = readFileBytes(path);
    // SQLite's file header is the first 100 bytes and stays intact, so the file still passes for a
    // database. What breaks is the b-tree header behind it on page one, which gives "malformed"
    // instead of "not a database". The length doesn't change.
    for (std::size_t i = 100; i < 600; ++i)
        bytes[i] = 0xFF; // the first page's header
    writeFileBytes(path, bytes);
}
// A sound SQLite file whose version number alone is the reason to refuse it.
void newer(const std::string& path) {
    SqlDatabase db;
    std::string error;
    ASSERT_TRUE(db.open(path, false, error));
    ASSERT_TRUE(db.exec("PRAGMA user_version = 99", error));
}
void underAFile(const std::string& path) {
    writeFileBytes(std::filesystem::path(path).parent_path().string(), {1, 2, 3});
}

const Unusable UnusableCases[] = {
    {"not a database", damaged, "file is not a database"},
    {"damaged", truncatedDatabase, "malformed"},
    {"from a newer program", newer, "a newer version of KORVA made it"},
    {"its folder a file", underAFile, "unable to open"},
};

class UnusableCollection : public ::testing::TestWithParam<Unusable> {};

TEST_P(UnusableCollection, SaysWhyOnceAndWritesNothing) {
    TempDirectory directory;
    const std::string path = directory.path() + "/korva/collection.db";
    std::filesystem::create_directories(directory.path() + "/korva");
    // This case writes a plain file where the folder would be, so the folder just made has to go
    // first.
    if (GetParam().arrange == underAFile) std::filesystem::remove(directory.path() + "/korva");
    GetParam().arrange(path);
    const Bytes before = readFileBytes(path);
    Collection collection;
    std::string error;
    EXPECT_FALSE(openCollection(collection, path, error));
    EXPECT_NE(std::string::npos, error.find("The collection " + path + " cannot be used")) << error;
    EXPECT_NE(std::string::npos, error.find(GetParam().says)) << error;
    EXPECT_FALSE(collection.db.isOpen());
    // Compared after the refused open, so even a changed version number or header would show.
    EXPECT_EQ(before, readFileBytes(path));
    EXPECT_FALSE(fileExists(path + "-wal"));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableCollection, ::testing::ValuesIn(UnusableCases));

TEST(CollectionStore, AReadOnlyFileIsSearchedButNeverChanged) {
    TempDirectory directory;
    const std::string path = directory.path() + "/collection.db";
    std::string error;
    {
        Collection collection;
        openFresh(collection, path);
        // Done in a scope of its own, so the writing collection is gone before the permissions
        // change and the bytes are taken for comparison.
        ASSERT_TRUE(addBatch(collection, 0, 5, "/a.TMB", error));
    }
    ASSERT_EQ(0, chmod(path.c_str(), 0444));
    const Bytes before = readFileBytes(path);
    Collection collection;
    ASSERT_TRUE(openCollection(collection, path, error)) << error;
    EXPECT_TRUE(collection.readOnly);
    std::vector<CollectionEntry> found;
    ASSERT_TRUE(searchCollection(collection, "t3", 10, found, error)) << error;
    EXPECT_EQ(1u, found.size());
    // T10 and T11 are not in the file yet, so the refusal can't come from their being duplicates.
    EXPECT_FALSE(addBatch(collection, 10, 2, "/b.TMB", error));
    EXPECT_EQ("The collection " + path + " is read-only.", error);
    closeCollection(collection);
    // Checked after closing, because closing a connection can itself write to an SQLite file.
    EXPECT_EQ(before, readFileBytes(path));
}

TEST(CollectionStore, ALockedFileIsBusyAfterTheWaitAndFreeAfterwards) {
    TempDirectory directory;
    const std::string path = directory.path() + "/collection.db";
    Collection holder, waiter;
    openFresh(holder, path);
    waiter.busyMs = 200;
    openFresh(waiter, path);
    std::string error;
    // The holder keeps its write transaction open until commitWrite, so the waiter has to run
    // through its whole wait of 200 ms.
    ASSERT_TRUE(beginWrite(holder, error));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(addBatch(waiter, 0, 1, "/a.TMB", error));
    // The bound is 50 ms below the wait, leaving room for timer differences while still telling a
    // wait from an immediate refusal.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_NE(std::string::npos, error.find("is busy: another program is writing it")) << error;
    ASSERT_TRUE(commitWrite(holder, error));
    // The same batch on the same connection: the failed attempt must leave the waiter able to
    // write.
    EXPECT_TRUE(addBatch(waiter, 0, 1, "/a.TMB", error)) << error;
}

// A child adds batches of 50 in transactions of their own until it is killed.
pid_t startAdding(const std::string& path, int seed) {
    const pid_t child = fork();
    // The child opens a connection of its own, since SQLite connections must not be carried across
    // a fork. It leaves through _exit, which skips the parent's destructors and exit handlers,
    // among them the temporary directory's.
    if (child == 0) {
        Collection collection;
        std::string error;
        if (!openCollection(collection, path, error)) _exit(2);
        for (int i = 0;; ++i)
            if (!addBatch(collection, seed + 50 * i, 50, "/f" + std::to_string(seed + i), error))
                _exit(3);
    }
    return child;
}

TEST(CollectionStore, AKillDuringAnAddLeavesWholeTransactions) {
    TempDirectory directory;
    const std::string path = directory.path() + "/collection.db";
    {
        Collection collection;
        openFresh(collection, path);
    }
    // Different delays land the kill at different moments. One that comes before the first commit
    // passes too, as no rows at all is also a multiple of 50.
    for (int delayMs : {5, 30, 80, 150}) {
        // Spaces the rounds far apart: the first starts at 500000 and the second at 3000000, room
        // for 50000 batches before names would repeat.
        const pid_t child = startAdding(path, delayMs * 100000);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that left with 2 or 3 failed to open or to add, and its round would prove
        // nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the adding child ended by itself: " << status;
        Collection collection;
        openFresh(collection, path);
        EXPECT_EQ("ok", integrity(path));
        // Rows pile up over the rounds, yet each whole batch adds 50, so the remainder stays 0. A
        // transaction cut short at 23 rows would leave 23.
        EXPECT_EQ(0, countRows(collection, "entries") % 50) << "after " << delayMs << " ms";
        // Each entry has one source row and one text row here, so unequal counts would mean an
        // entry stored only in part.
        EXPECT_EQ(countRows(collection, "entries"), countRows(collection, "sources"));
        EXPECT_EQ(countRows(collection, "entries"), countRows(collection, "entry_text"));
    }
}

TEST(CollectionStore, TwoProcessesAddAtOnceWithoutLosingEither) {
    TempDirectory directory;
    const std::string path = directory.path() + "/collection.db";
    {
        Collection collection;
        openFresh(collection, path);
    }
    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        // The parent's collection went out of scope before this, so no open connection is
        // inherited. Process 0 adds numbers 0 to 999 and process 1 adds 10000 to 10999, with no
        // overlap.
        const pid_t child = fork();
        if (child == 0) {
            Collection collection;
            std::string error;
            if (!openCollection(collection, path, error)) _exit(2);
            for (int i = 0; i < 40; ++i)
                if (!addBatch(collection, process * 10000 + 25 * i, 25,
                              "/p" + std::to_string(process) + "-" + std::to_string(i), error))
                    _exit(3);
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        // Starts at -1, which doesn't read as a normal exit, so a waitpid that fails counts as a
        // failed child.
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    Collection collection;
    openFresh(collection, path);
    // 2000 distinct sounds: a batch lost to the other process's writes would leave the total 25
    // short.
    EXPECT_EQ(2 * 40 * 25, countRows(collection, "entries"));
    EXPECT_EQ("ok", integrity(path));
}

} // namespace
