// SPDX-License-Identifier: GPL-3.0-or-later
// The tone card file readers over any file: the editor's whole-file read, the Name/Tone
// panel's one-tone read, and the editor's write back, which leaves the header alone.
// Then a new tone file is made beside a user's own "file.tmp" (the second input byte is
// the card, in upper or lower case by the third), which must stay as it was, with every
// change to the disk failed alone in turn: the new file is whole or not there, a file
// not made is reported, and nothing the creation made for itself is left behind.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "files/tone_file.h"
#include "fuzz_support.h"
#include "memory_file_system.h"

namespace {

constexpr std::uint8_t Card = 3;
constexpr char FileName[] = "tone3.dat";
constexpr char UsersTemporaryFiles[][9] = {"file.tmp", "FILE.TMP"};
constexpr int MaxChanges = 64; // more than any creation makes

// The field's text: up to its first zero byte or 12 characters; what the file lacks is not there.
std::string fieldAt(const FileBytes& file, long offset) {
    std::string text;
    for (long i = offset; i < offset + ToneFieldSize && i < static_cast<long>(file.size()); ++i) {
        if (file[static_cast<std::size_t>(i)] == 0) break;
        text.push_back(static_cast<char>(file[static_cast<std::size_t>(i)]));
    }
    return text;
}

// A new file is the first seven characters of its name, then every field blank.
bool isNewToneFile(const FileBytes& file, const std::string& name) {
    return file.size() == static_cast<std::size_t>(ToneFileSize) &&
           std::memcmp(file.data(), name.data(), ToneHeaderSize) == 0 &&
           std::all_of(file.begin() + ToneHeaderSize, file.end(),
                       [](std::uint8_t byte) { return byte == ' '; });
}

// The creation with its nth change failed (0: none), beside the card's file as written
// and the user's own temporary file.
void checkCreation(const FileBytes& toneFile, const FileBytes& usersFile, const char* usersName,
                   const char cardText[2]) {
    for (int n = 0;; ++n) {
        MemoryFileSystem files;
        files.put(FileName, toneFile);
        files.put(usersName, usersFile);
        if (n > 0) files.changes().failOnly(n);
        const char card[] = {
            static_cast<char>(std::toupper(static_cast<unsigned char>(cardText[0]))), '\0'};
        const std::string name = std::string("tone") + card + ".dat";
        const bool existed = files.has(name);
        const bool created = createToneFile(cardText);
        const int boxes = takeBoxCount();
        FUZZ_CHECK(files.openFiles() == 0);
        FUZZ_CHECK(files.has(usersName) && files.bytes(usersName) == usersFile);
        FUZZ_CHECK(files.bytes(FileName) == toneFile);
        FUZZ_CHECK(boxes == (created ? 0 : 1));
        // Nothing left over but a file whose removal failed.
        FUZZ_CHECK(files.fileCount() <=
                   2 + (created ? 1u : 0u) + static_cast<unsigned>(files.refusedRemovals()));
        if (created) FUZZ_CHECK(!existed && isNewToneFile(files.bytes(name), name));
        if (n == 0 || files.changes().refused() == 0) {
            // Untouched, the creation fails only where it must.
            FUZZ_CHECK(created == (!existed && isBareFileName(name.c_str())));
            if (n > 0) return;
        }
        FUZZ_CHECK(n < MaxChanges);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    countBoxes();
    const FileBytes original(data, data + size);
    FileBytes written;
    {
        MemoryFileSystem files;
        files.put(FileName, original);

        FUZZ_CHECK(readToneFile(FileName));
        for (int t = 0; t < ToneCount; ++t) {
            FUZZ_CHECK(toneTable.names[t] ==
                       fieldAt(original, ToneNamesOffset + t * ToneFieldSize));
            FUZZ_CHECK(toneTable.types[t] ==
                       fieldAt(original, ToneTypesOffset + t * ToneFieldSize));
        }
        for (const int tone : {0, size > 0 ? data[0] % ToneCount : 1, ToneCount - 1}) {
            char name[ToneSlotSize], type[ToneSlotSize];
            const bool read = readToneInfo(Card, tone, name, type);
            FUZZ_CHECK(read || (name[0] == '\0' && type[0] == '\0'));
            FUZZ_CHECK(name == fieldAt(original, ToneNamesOffset + tone * ToneFieldSize));
            FUZZ_CHECK(type == fieldAt(original, ToneTypesOffset + tone * ToneFieldSize));
        }

        FUZZ_CHECK(writeToneFile(FileName));
        written = files.bytes(FileName);
        FUZZ_CHECK(written.size() == std::max<std::size_t>(original.size(), ToneFileSize));
        FUZZ_CHECK(
            std::equal(written.begin(),
                       written.begin() + std::min<long>(ToneHeaderSize, static_cast<long>(size)),
                       original.begin()));
        for (int t = 0; t < ToneCount; ++t)
            FUZZ_CHECK(std::memcmp(written.data() + ToneNamesOffset + t * ToneFieldSize,
                                   toneTable.names[t], ToneFieldSize) == 0);

        FUZZ_CHECK(files.openFiles() == 0);
        takeBoxCount();
    }

    // The user's own file of the name the creation would like to work under: never touched.
    const char cardText[] = {size > 1 ? static_cast<char>(data[1]) : '4', '\0'};
    checkCreation(written, original, UsersTemporaryFiles[size > 2 ? data[2] % 2 : 0], cardText);
    return 0;
}
