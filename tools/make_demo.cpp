// SPDX-License-Identifier: GPL-3.0-or-later
// korva-make-demo DIR: fills DIR with a ready demo set of our own: krv.cfg for the
// built-in instrument, the library DEMO.TMB and the tone card files of cards 0-3.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/library_file.h"
#include "files/tone_file.h"
#include "model/timbre_block.h"
#include "platform/file_system.h"
#include "ports/sim/virtual_instrument.h"
#include "program/edit_state.h"

namespace {

// Builds a demo set in the folder named on the command line: the configuration, then the library,
// then the tone cards, stopping at the first failure. main first makes that folder the working
// directory, because the writers use bare file names. The library and tone writers fill the
// program's shared timbre block and tone table, then have the file modules write them out, so each
// record or card must be complete before its write call.
constexpr char DemoLibrary[] = "DEMO.TMB";
constexpr unsigned char DemoConfig[] = {VirtualInstrument::DefaultModelId,
                                        VirtualInstrument::DefaultDeviceId};

// One byte to change: its offset within the timbre block and the new value.
struct Tweak {
    int offset;
    std::uint8_t value;
};

// A library timbre: one of the instrument's voicings, renamed and changed a little.
struct DemoRecord {
    const char* libraryName;
    const char* timbreName;
    int basePart;
    // Entries not listed are zero-filled, so FAT BASS has two tweaks and two with offset 0, which
    // writeLibrary skips.
    Tweak tweaks[4]; // offset 0 ends the list: the name bytes are never tweaked
};

// Records are appended in this order, which is alphabetical by library name. Timbre names are
// padded with spaces to 12 characters, and the base part runs from 1 to 6.
constexpr DemoRecord DemoRecords[] = {
    {"BELLS", "GLASS BELLS ", 5, {}},
    {"BRASS", "BRASS STAB  ", 4, {}},
    {"BRIGHT PIANO", "BRIGHT PNO  ", 1, {{26, 120}, {34, 70}, {29, 10}}},
    {"CHURCH ORGAN", "CHURCH ORGAN", 6, {}},
    {"FAT BASS", "FAT BASS    ", 3, {{41, 6}, {26, 124}}},
    {"PAD STRINGS", "PAD STRINGS ", 2, {{29, 13}, {32, 13}, {47, 10}}},
    {"PIANO", "CONCERT PNO ", 1, {}},
    {"ROUND BASS", "ROUND BASS  ", 3, {}},
    {"SOFT BRASS", "SOFT BRASS  ", 4, {{26, 90}, {27, 6}, {29, 11}}},
    {"STRINGS", "WARM STRINGS", 2, {}},
};

// Tone names of our own: sixteen families of eight, numbered within each family.
struct ToneFamily {
    const char* name;
    const char* type;
};

constexpr ToneFamily ToneFamilies[] = {
    {"PIANO", "KEYBOARD"},   {"E.PIANO", "KEYBOARD"}, {"CLAV", "KEYBOARD"},  {"ORGAN", "ORGAN"},
    {"STRINGS", "ENSEMBLE"}, {"CHOIR", "ENSEMBLE"},   {"BRASS", "WIND"},     {"SAX", "WIND"},
    {"FLUTE", "WIND"},       {"GUITAR", "PLUCKED"},   {"HARP", "PLUCKED"},   {"BASS", "BASS"},
    {"SYNTH", "SYNTH"},      {"BELL", "MALLET"},      {"MARIMBA", "MALLET"}, {"DRUMS", "RHYTHM"},
};
constexpr int TonesPerFamily = 8;
constexpr int DemoCards = 4;

bool writeConfig() {
    OpenFile file("krv.cfg", OpenMode::WriteTruncate);
    // The result of close() counts too, since a write error may be reported only there.
    return file && file.write(DemoConfig, sizeof DemoConfig) && file.close();
}

bool writeLibrary() {
    char fileName[TextBufferSize];
    if (!createLibraryFile("DEMO", fileName)) return false;
    // createLibraryFile hands back the file name, and it is put in the edit state before the first
    // record is appended.
    copyText(editState.libraryName, TextBufferSize, fileName);
    for (const DemoRecord& record : DemoRecords) {
        const VirtualInstrument::Memory base = VirtualInstrument::demoTimbre(record.basePart);
        // The order matters: the copy replaces the whole block, so the new name and the tweaks
        // must come after it, and the append last.
        std::memcpy(timbreBlock.bytes, base.data(), TimbreSize);
        packName(record.timbreName);
        for (const Tweak& tweak : record.tweaks)
            if (tweak.offset != 0) timbreBlock.bytes[tweak.offset] = tweak.value;
        if (!appendTimbreRecord(record.libraryName)) return false;
    }
    return true;
}

bool writeToneCard(int card) {
    // One digit is enough for cards 0 to 3; this form would fail from card 10 on.
    char cardText[] = {static_cast<char>('0' + card), '\0'};
    if (!createToneFile(cardText)) return false;
    for (int tone = 0; tone < ToneCount; ++tone) {
        // Each card starts its families elsewhere, so the cards differ.
        const ToneFamily& family =
            ToneFamilies[(tone / TonesPerFamily + card * 3) % std::size(ToneFamilies)];
        // Cards 0 to 3 start at families 0, 3, 6 and 9, and the remainder wraps past the
        // sixteenth. Tone 10 of card 1 gives 10 / 8 + 3 = 4, the family STRINGS, and 10 % 8 + 1 =
        // 3, so it is named "STRINGS 3".
        std::snprintf(toneTable.names[tone], ToneSlotSize, "%s %d", family.name,
                      tone % TonesPerFamily + 1);
        std::snprintf(toneTable.types[tone], ToneSlotSize, "%s", family.type);
    }
    char fileName[ToneFileNameSize];
    toneFileName(static_cast<std::uint8_t>(card), fileName);
    // The table is shared by all cards, but the loop has set each of its ToneCount names and
    // types, so nothing of the card before remains.
    return writeToneFile(fileName);
}

} // namespace

constexpr char Usage[] =
    "Usage: korva-make-demo DIR\n"
    "Writes a demo set into the folder DIR (made if need be): krv.cfg for the\n"
    "built-in instrument, the library DEMO.TMB and tone card files 0 to 3.\n";

int main(int argc, char** argv) {
    // Tested before the check for a leading dash, which would otherwise answer --help as an error
    // on stderr with status 2.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(Usage, stdout);
        return 0;
    }
    // An option mistyped would otherwise become a folder of that name.
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(Usage, stderr);
        return 2;
    }
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(argv[1], error);
    if (error || !fileSystem().changeDirectory(argv[1])) {
        std::fprintf(stderr, "korva-make-demo: cannot use %s\n", argv[1]);
        return 1;
    }
    // Looked up inside DIR, as the working directory has changed by now, and before anything is
    // written, so an existing library and its configuration stay untouched. Only the library is
    // tested: a krv.cfg without it is overwritten.
    if (std::filesystem::exists(DemoLibrary)) {
        std::fprintf(stderr, "korva-make-demo: %s already holds a demo set\n", argv[1]);
        return 1;
    }
    bool made = writeConfig() && writeLibrary();
    // made is tested before each card, so a failed configuration, library or card ends the work
    // and leads to exit status 1.
    for (int card = 0; made && card < DemoCards; ++card)
        made = writeToneCard(card);
    if (!made) {
        std::fprintf(stderr, "korva-make-demo: could not write the demo set\n");
        return 1;
    }
    std::printf("Demo set written to %s\n", argv[1]);
    return 0;
}
