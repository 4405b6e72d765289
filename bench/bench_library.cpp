// SPDX-License-Identifier: GPL-3.0-or-later
// CPU time of the library file operations on a full (160-record) library, against one
// read of the library file as the floor.
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench.h"
#include "files/library_file.h"
#include "model/timbre_block.h"
#include "platform/file_system.h"
#include "program/edit_state.h"

namespace {

// Builds one full library in memory, writes it to a temporary directory made the current one, and
// times the operations on it through report. The mean of the plain read comes first because the
// later rows take it as their floor. The rows share the file on disk and editState, so their order
// matters: each row either uses the file the step before left or rewrites it first. Failures go to
// benchFailed and do not stop the run.
constexpr char BenchLibrary[] = "BENCH.TMB";

// 160 records with names in a scrambled order, so the sort has work to do.
std::vector<std::uint8_t> scrambledLibrary() {
    std::vector<std::uint8_t> bytes;
    // A fixed seed gives the same names in every run, so the sort meets the same order each time.
    std::uint32_t state = 12345;
    for (int k = 0; k < LibraryCapacity; ++k) {
        std::uint8_t record[RecordSize] = {};
        for (int c = 0; c < NameFieldSize - 4; ++c) {
            // Unsigned arithmetic wraps at 32 bits by definition. The letter comes from the upper
            // half because the low bits of such a generator repeat after few steps.
            state = state * 1103515245u + 12345u;
            record[c] = static_cast<std::uint8_t>('A' + (state >> 16) % 26);
        }
        // Record 3 holds 3, 4, 5 and so on, so records differ in their data as well as their
        // names.
        for (int b = 0; b < TimbreSize; ++b)
            record[BlockOffset + b] = static_cast<std::uint8_t>(k + b);
        bytes.insert(bytes.end(), record, record + RecordSize);
    }
    return bytes;
}

void writeLibrary(const std::vector<std::uint8_t>& bytes) {
    OpenFile file(BenchLibrary, OpenMode::WriteTruncate);
    // With no bytes the write is skipped, and truncation alone leaves an empty library.
    if (!file || (!bytes.empty() && !file.write(bytes.data(), static_cast<long>(bytes.size()))))
        benchFailed("library", "the library could not be written");
}

// The least any operation on the library costs: the whole file in one read.
void readWholeFile(std::size_t size) {
    // The spare byte lets a file longer than a full library show up as a wrong count.
    static std::vector<std::uint8_t> buffer(LibraryCapacity * RecordSize + 1);
    const int fd = ::open(BenchLibrary, O_RDONLY | O_CLOEXEC);
    // A failed open becomes -1, which fails the size check below like a short read.
    const ssize_t got = fd < 0 ? -1 : ::read(fd, buffer.data(), buffer.size());
    if (fd >= 0) ::close(fd);
    if (got != static_cast<ssize_t>(size)) benchFailed("library floor", "the file read short");
}

void expect(bool done, const char* what) {
    if (!done) benchFailed(what, "the operation failed");
}

} // namespace

void benchLibrary() {
    const std::string previous = fileSystem().currentDirectory();
    std::string directory =
        (std::filesystem::temp_directory_path() / "korva-bench-XXXXXX").string();
    if (!::mkdtemp(directory.data()) || !fileSystem().changeDirectory(directory.c_str())) {
        std::printf("library benchmarks skipped: no temporary directory\n");
        return;
    }
    resetEditState();
    copyText(editState.libraryName, TextBufferSize, BenchLibrary);
    const std::vector<std::uint8_t> scrambled = scrambledLibrary();
    writeLibrary(scrambled);

    const double floor = report("library: one read of the file (floor)", 2000,
                                [&scrambled] { readWholeFile(scrambled.size()); });
    report(
        "library: index 160 records", 2000,
        [] {
            expect(readLibraryIndex(BenchLibrary) && editState.recordCount == LibraryCapacity,
                   "library: index 160 records");
        },
        floor);
    report(
        "library: 160 appends to an empty library", 50,
        [] {
            // Each run must start empty, or the second would append to a full library. The
            // truncation is part of the figure.
            writeLibrary({});
            for (int k = 0; k < LibraryCapacity; ++k)
                expect(appendTimbreRecord("BENCH"), "library: 160 appends");
        },
        floor);
    report(
        "library: rewrite 160 unsorted records", 200, [&scrambled] { writeLibrary(scrambled); },
        floor);
    report(
        "library: rewrite, back up, sort 160 records", 50,
        [&scrambled] {
            // Without this the second run would sort a sorted file. The row above gives the cost
            // of the rewrite alone.
            writeLibrary(scrambled);
            sortLibrary();
        },
        floor);
    // The sort kept every record.
    expect(readLibraryIndex(BenchLibrary) && editState.recordCount == LibraryCapacity,
           "library: sort");

    resetEditState();
    // Leaves the directory before it is removed.
    fileSystem().changeDirectory(previous.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}
