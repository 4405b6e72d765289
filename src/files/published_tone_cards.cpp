// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/published_tone_cards.h"

#include <cstring>
#include <string>

#include "files/tone_file.h"
#include "model/tone_card_names.h"
#include "platform/file_system.h"

namespace {

// Builds one card's file image in memory from its published name list, then writes it out in a
// single call. Both text fields of a tone go through putText, which clears the field first and
// cuts longer text at ToneFieldSize, so a text that fills its field has no terminating zero.
void putText(char* field, const std::string& text) {
    std::memset(field, 0, ToneFieldSize);
    std::memcpy(field, text.data(), std::min<std::size_t>(text.size(), ToneFieldSize));
}

} // namespace

bool writePublishedToneCard(int card) {
    if (card < 0 || card >= ToneCardCount) return false;
    const ToneCardNames& list = ToneCardTable[card];
    char name[ToneFileNameSize];
    toneFileName(static_cast<std::uint8_t>(card), name);
    char bytes[ToneFileSize] = {};
    std::memcpy(bytes, name, ToneHeaderSize); // the first seven characters of its name
    // Ends at the shorter of the list and the file's ToneCount; the slots after it keep the zeros
    // of the initialiser.
    for (std::size_t tone = 0; tone < list.count && tone < ToneCount; ++tone) {
        const std::string published = list.names[tone];
        putText(bytes + ToneNamesOffset + ToneFieldSize * tone, shortToneName(published));
        putText(bytes + ToneTypesOffset + ToneFieldSize * tone,
                isRhythmSetupTone(published) ? RhythmSetupType : list.type);
    }
    OpenFile file(name, OpenMode::WriteTruncate);
    return file && file.write(bytes, sizeof bytes) && file.close();
}
