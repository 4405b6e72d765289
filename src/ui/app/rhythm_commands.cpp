// SPDX-License-Identifier: GPL-3.0-or-later
// Sections: the rhythm set-ups; the rhythm set-up edit buffer.
#include "ui/app/rhythm_commands.h"

#include <functional>
#include <string>
#include <vector>

#include "files/backup_file.h"
#include "files/slot_library.h"
#include "files/syx_file.h"
#include "midi/area_exchange.h"
#include "midi/backup_exchange.h"
#include "model/count_text.h"
#include "program/edit_state.h"
#include "ui/app/area_transfers.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/syx_prompts.h"
#include "ui/midi/instrument_link.h"

namespace {

// Moves rhythm set-ups and the rhythm edit buffer between the instrument and .syx files. Each
// command settles the file first, and only then talks to the instrument, so a refused name or an
// unusable file costs no exchange. Reads write the raw messages to the file, not the decoded
// bytes. Writes of the edit buffer are compared with what is read back, while set-ups go through
// the shared verified slot write.
void tellPatch(const std::string& text) {
    tell(text, PatchCaption);
}

// Slots are counted from 0 inside and shown from 1, so slot 2 is listed as 3. Each entry begins
// with its own line break, so the list can follow a heading directly, and an empty list adds
// nothing.
std::string slotList(const std::vector<SlotEntry>& entries) {
    std::string text;
    for (const SlotEntry& entry : entries) {
        // Appended piece by piece: "\n" + a temporary string trips GCC 12's -Wrestrict.
        text += '\n';
        text += std::to_string(entry.slot + 1);
        text += "  ";
        text += entry.name;
    }
    return text;
}

// The rhythm set-up edit buffer's exchange with the progress window, counted in the
// messages of its run ("Writing message 3 of 13").
ExchangeEnd withMessageCount(const char* verb,
                             const std::function<ExchangeEnd(const ExchangeProgress&)>& exchange) {
    const int size = bulkAreaInfo(BulkKind::RhythmEdit).size;
    // Rounded up, so that a short last message counts as one: at 128 bytes a message, 1568 bytes
    // would make (1568 + 127) / 128 = 13.
    const int messages = (size + MaxDumpDataBytes - 1) / MaxDumpDataBytes;
    return exchangeWithProgress(verb, "message", messages, [&](const ExchangeProgress& step) {
        // The exchange reports bytes done, which are turned into messages with the same rounding;
        // its own total is ignored. The result of step goes back unchanged, so that a cancel in
        // the progress window reaches the exchange.
        return exchange([&](int done, int) {
            return step((done + MaxDumpDataBytes - 1) / MaxDumpDataBytes, messages);
        });
    });
}

} // namespace

// ---- the rhythm set-ups

void readRhythmSetupsCommand() {
    std::string file;
    if (!askSyxToWrite(file)) return;
    std::vector<std::uint8_t> bytes;
    MidiBytes raw;
    const ExchangeEnd end = readArea(RhythmArea, "set-up", bytes, raw);
    if (end == ExchangeEnd::Cancelled) tellPatch("Reading cancelled. No file was made.");
    // Only a cancel is told above; any other end short of Done returns here without a second
    // message.
    if (end != ExchangeEnd::Done || !writeSyxFile(file, raw)) return;
    tellPatch("Rhythm set-ups read into " + file + ":" +
              slotList(slotEntries(readBackup(raw, editState.modelId), RhythmArea)));
}

void writeRhythmSetupsCommand() {
    std::string file;
    std::vector<SlotEntry> entries;
    std::vector<std::string> skipped;
    if (!askSlotLibrary(RhythmArea, file, entries, skipped)) return;
    const auto count = static_cast<int>(entries.size());
    // The question lists the slots to be overwritten, since each entry goes back to the slot
    // number it carries in the file.
    if (!confirm("Write " + counted(count, "rhythm set-up", "rhythm set-ups") + " of " + file +
                 (count == 1 ? " to its slot?" : " to their slots?") + slotList(entries)))
        return;
    writeVerified(slotImage(RhythmArea, entries), count, "rhythm set-up", "rhythm set-ups",
                  skipped);
}

// ---- the rhythm set-up edit buffer, into a .syx file as the instrument sent it, and back

void readRhythmEditCommand() {
    std::string file;
    if (!askSyxToWrite(file)) return;
    std::vector<std::uint8_t> bytes;
    MidiBytes raw;
    const ExchangeEnd end = withMessageCount("Reading", [&](const ExchangeProgress& step) {
        return readEditBuffer(instrumentLink(), BulkKind::RhythmEdit, bytes, &raw, step);
    });
    if (end == ExchangeEnd::Cancelled) tellPatch("Reading cancelled. No file was made.");
    if (end != ExchangeEnd::Done) return;
    if (writeSyxFile(file, raw)) tellPatch("Rhythm set-up edit buffer read into " + file + ".");
}

void writeRhythmEditCommand() {
    std::string file;
    std::vector<std::uint8_t> bytes;
    // Nothing is sent until the file has been read and found to hold a whole edit buffer.
    if (!askAndReadSyx(file, bytes)) return;
    std::vector<std::uint8_t> edit;
    if (!editBufferFromSyx(bytes, editState.modelId, BulkKind::RhythmEdit, edit)) {
        tellPatch(file + " holds no whole rhythm set-up edit buffer.");
        return;
    }
    std::vector<std::uint8_t> back;
    const ExchangeEnd end = withMessageCount("Writing", [&](const ExchangeProgress& step) {
        return writeEditBuffer(instrumentLink(), BulkKind::RhythmEdit, edit,
                               defaultRestorePacing().settleMs[RhythmArea], back, step);
    });
    if (end == ExchangeEnd::Cancelled)
        tellPatch("Writing cancelled. The edit buffer may be part written.");
    if (end != ExchangeEnd::Done) return; // a failed exchange has said why
    // Done only means that the exchange ran through; success is told only when the bytes read back
    // equal those sent.
    if (back != edit) {
        refuse("The rhythm set-up edit buffer read back otherwise than written.", PatchCaption);
        return;
    }
    tellPatch("Rhythm set-up edit buffer written and verified.");
}
