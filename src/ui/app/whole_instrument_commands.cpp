// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/whole_instrument_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "files/backup_file.h"
#include "files/slot_report.h"
#include "midi/backup_exchange.h"
#include "model/count_text.h"
#include "model/packed_timbre.h"
#include "program/edit_state.h"
#include "ui/app/area_transfers.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/memory_names.h"
#include "ui/app/syx_prompts.h"
#include "ui/midi/instrument_link.h"

namespace {

// Moves the whole instrument between its memory and a .syx file. A backup chooses the file first,
// receives the dump with a progress display, and writes it only when the exchange is done. A
// restore reads and parses the file, stops if it has no whole slot, and asks for confirmation
// before writeVerified sends anything. Both use readBackup, so the same description is shown
// either way.
void tellPatch(const std::string& text) {
    tell(text, PatchCaption);
}

// The memory timbres of a backup, as the instrument sent them.
std::vector<PackedTimbre> memoryTimbresOf(const BackupImage& image) {
    // The slots lie end to end, so slot 2 starts at byte 2 * PackedTimbreSize; the area must hold
    // MemoryTimbreCount of them.
    const std::vector<std::uint8_t>& bytes = image.areas[MemoryTimbreArea].bytes;
    std::vector<PackedTimbre> timbres(MemoryTimbreCount);
    for (std::size_t slot = 0; slot < timbres.size(); ++slot)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(slot * PackedTimbreSize),
                    PackedTimbreSize, timbres[slot].bytes);
    return timbres;
}

} // namespace

void backUpInstrumentCommand() {
    std::string file;
    if (!askSyxToWrite(file)) return;
    MidiBytes dump;
    const int total = backupTotalBytes();
    const ExchangeEnd end =
        exchangeWithProgress("Backing up", "byte", total, [&](const ExchangeProgress& step) {
            return backUpInstrument(instrumentLink(), dump,
                                    [&](int done, int) { return step(done, total); });
        });
    if (end == ExchangeEnd::Cancelled) tellPatch("Backup cancelled. No file was made.");
    // Any other unfinished end leaves without a further box here, and no file is written.
    if (end != ExchangeEnd::Done) return;
    const BackupContents contents = readBackup(dump, editState.modelId);
    // Done before the file is written, so the names are kept even if writing fails.
    keepMemoryNames(memoryTimbresOf(contents.image));
    if (!writeSyxFile(file, dump)) return;
    tellPatch("Backed up into " + file + ".\n" + describeBackup(contents));
}

void restoreInstrumentCommand() {
    std::string file;
    std::vector<std::uint8_t> bytes;
    if (!askAndReadSyx(file, bytes)) return;
    const BackupContents contents = readBackup(bytes, editState.modelId);
    // Adds up the areas: 3 whole slots in one and 5 in another make 8.
    int slots = 0;
    for (const int whole : contents.wholeSlots)
        slots += whole;
    if (slots == 0) {
        tellPatch(file + " holds nothing to restore.\n" + describeBackup(contents));
        return;
    }
    if (refuseDiffering(file, contents)) return;
    std::vector<std::string> skipped;
    for (int area = 0; area < BackupAreaCount; ++area)
        for (const std::string& line : skippedSlots(contents, area, true))
            skipped.push_back(line);
    if (!confirm(describeBackup(contents) + "\nRestore " + counted(slots, "slot", "slots") +
                 " of " + file + " to the instrument?"))
        return;
    writeVerified(contents.image, slots, "slot", "slots", skipped);
}
