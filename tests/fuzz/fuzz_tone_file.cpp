// The tone card file readers over any file: the editor's whole-file read, the Name/Tone
// panel's one-tone read, and the editor's write back, which leaves the header alone.
// Then a new tone file is made beside a user's own "file.tmp", which must stay as it was.
#include <cstring>
#include <string>

#include "files/tone_file.h"
#include "fuzz_support.h"
#include "memory_file_system.h"

namespace {

constexpr std::uint8_t Card = 3;
constexpr char FileName[] = "tone3.dat";
constexpr char UsersTemporaryFile[] = "file.tmp";

// The field's text: up to its first zero byte or 12 characters; what the file lacks is not there.
std::string fieldAt(const FileBytes& file, long offset) {
    std::string text;
    for (long i = offset; i < offset + ToneFieldSize && i < static_cast<long>(file.size()); ++i) {
        if (file[static_cast<std::size_t>(i)] == 0) break;
        text.push_back(static_cast<char>(file[static_cast<std::size_t>(i)]));
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    countBoxes();
    const FileBytes original(data, data + size);
    MemoryFileSystem files;
    files.put(FileName, original);

    FUZZ_CHECK(readToneFile(FileName));
    for (int t = 0; t < ToneCount; ++t) {
        FUZZ_CHECK(toneTable.names[t] == fieldAt(original, ToneNamesOffset + t * ToneFieldSize));
        FUZZ_CHECK(toneTable.types[t] == fieldAt(original, ToneTypesOffset + t * ToneFieldSize));
    }
    for (const int tone : {0, size > 0 ? data[0] % ToneCount : 1, ToneCount - 1}) {
        char name[ToneSlotSize], type[ToneSlotSize];
        const bool read = readToneInfo(Card, tone, name, type);
        FUZZ_CHECK(read || (name[0] == '\0' && type[0] == '\0'));
        FUZZ_CHECK(name == fieldAt(original, ToneNamesOffset + tone * ToneFieldSize));
        FUZZ_CHECK(type == fieldAt(original, ToneTypesOffset + tone * ToneFieldSize));
    }

    FUZZ_CHECK(writeToneFile(FileName));
    const FileBytes& written = files.bytes(FileName);
    FUZZ_CHECK(written.size() == std::max<std::size_t>(original.size(), ToneFileSize));
    FUZZ_CHECK(std::equal(written.begin(),
                          written.begin() + std::min<long>(ToneHeaderSize, static_cast<long>(size)),
                          original.begin()));
    for (int t = 0; t < ToneCount; ++t)
        FUZZ_CHECK(std::memcmp(written.data() + ToneNamesOffset + t * ToneFieldSize,
                               toneTable.names[t], ToneFieldSize) == 0);

    // The user's own file of the name the creation works under: never touched.
    files.put(UsersTemporaryFile, original);
    const char cardText[] = {size > 1 ? static_cast<char>(data[1]) : '4', '\0'};
    createToneFile(cardText);
    FUZZ_CHECK_OPEN_FAULT(files.has(UsersTemporaryFile) &&
                          files.bytes(UsersTemporaryFile) == original);
    FUZZ_CHECK(files.openFiles() == 0);
    takeBoxCount();
    return 0;
}
