// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/tone_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "files/temporary_file.h"
#include "platform/file_system.h"
#include "program/errors.h"

ToneTable toneTable{};

namespace {

constexpr char ToneFilePrefix[] = "tone";
constexpr char ToneFileSuffix[] = ".dat";
constexpr char NewFieldByte = ' ';
constexpr long ToneFieldsSize = ToneFileSize - ToneHeaderSize; // names, then types
constexpr long TypesInFields = ToneTypesOffset - ToneNamesOffset;

// The header is cut from the file's own name, which is never shorter than this.
static_assert(sizeof ToneFilePrefix - 1 + sizeof ToneFileSuffix - 1 >= ToneHeaderSize);

// One field read from where the file stands; bytes the file does not hold leave
// the text shorter, so a short file never shows what the slot held before.
void readField(OpenFile& file, char slot[ToneSlotSize]) {
    std::memset(slot, 0, ToneSlotSize);
    file.read(slot, ToneFieldSize);
}

bool readFieldAt(OpenFile& file, long offset, char slot[ToneSlotSize]) {
    if (!file.seek(offset)) return false;
    readField(file, slot);
    return true;
}

// The header is the first seven characters of the tone file's own name.
bool fillNewToneFile(OpenFile& file, const char* name) {
    char spaces[ToneFieldsSize];
    std::memset(spaces, NewFieldByte, sizeof spaces);
    return file.write(name, ToneHeaderSize) && file.write(spaces, sizeof spaces);
}

} // namespace

void toneFileName(std::uint8_t card, char out[ToneFileNameSize]) {
    std::snprintf(out, ToneFileNameSize, "%s%d%s", ToneFilePrefix, card, ToneFileSuffix);
}

bool readToneFile(const char* name) {
    OpenFile file(name, OpenMode::Read);
    if (!file || !file.seek(ToneNamesOffset)) return false;
    for (char* slot : toneTable.names)
        readField(file, slot);
    for (char* slot : toneTable.types)
        readField(file, slot);
    return true;
}

bool writeToneFile(const char* name) {
    char fields[ToneFieldsSize];
    for (int t = 0; t < ToneCount; ++t) {
        std::memcpy(fields + t * ToneFieldSize, toneTable.names[t], ToneFieldSize);
        std::memcpy(fields + TypesInFields + t * ToneFieldSize, toneTable.types[t], ToneFieldSize);
    }
    OpenFile file(name, OpenMode::ReadWrite);
    if (!file || !file.seek(ToneNamesOffset) || !file.write(fields, sizeof fields) ||
        !file.close()) {
        reportError(ErrFileWrite);
        return false;
    }
    return true;
}

bool createToneFile(const char* cardText) {
    const char card[] = {
        cardText ? static_cast<char>(std::toupper(static_cast<unsigned char>(cardText[0]))) : '\0',
        '\0'};
    char name[ToneFileNameSize];
    std::snprintf(name, sizeof name, "%s%s%s", ToneFilePrefix, card, ToneFileSuffix);
    // The character is typed by the user: a name that would leave the current
    // directory is refused like an existing one, before anything is made.
    if (!isBareFileName(name)) {
        reportError(ErrFileExists);
        return false;
    }
    // The file is made whole under a temporary name of its own, then renamed;
    // renaming never replaces, so it appears only when none of that name exists.
    TemporaryFile temporary = TemporaryFile::numbered("", "file", ".tmp");
    if (!temporary) {
        reportError(ErrFileExists);
        return false;
    }
    if (!fillNewToneFile(temporary.file(), name) || !temporary.close()) {
        reportError(ErrFileWrite); // the temporary file goes with it
        return false;
    }
    if (!temporary.renameNoReplace(name)) {
        reportError(ErrFileExists);
        return false;
    }
    return true;
}

bool readToneInfo(std::uint8_t card, int tone, char name[ToneSlotSize], char type[ToneSlotSize]) {
    name[0] = type[0] = '\0';
    if (tone < 0 || tone >= ToneCount) return false;
    char fileName[ToneFileNameSize];
    toneFileName(card, fileName);
    OpenFile file(fileName, OpenMode::Read);
    if (!file || !readFieldAt(file, ToneNamesOffset + tone * ToneFieldSize, name) ||
        !readFieldAt(file, ToneTypesOffset + tone * ToneFieldSize, type)) {
        name[0] = type[0] = '\0';
        return false;
    }
    return true;
}
