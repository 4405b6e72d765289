// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/syx_file.h"

#include <algorithm>

#include "files/exclusive_stream.h"
#include "model/count_text.h"
#include "model/packed_timbre.h"

namespace {

// The bytes of every unit of one area, and which of them the file held.
struct AreaImage {
    // kind is declared before bytes and held, and members are initialised in that order, so
    // units() and size() can already read it here. Moving kind below them would size both vectors
    // from an unset value.
    explicit AreaImage(AreaKind areaKind)
        : kind(areaKind), bytes(static_cast<std::size_t>(units() * size())),
          held(bytes.size(), false) {}
    int units() const { return areaInfo(kind).units; }
    int size() const { return areaInfo(kind).size; }
    AreaKind kind;
    std::vector<std::uint8_t> bytes;
    std::vector<bool> held;
};

// A DT1's data run over consecutive addresses, and so perhaps over several units.
bool takeDataSet(const DataSet& set, std::vector<AreaImage>& images) {
    // Each byte is placed by its own address, so one message may end one timbre and begin the
    // next. Bytes that locateAddress does not place are passed over without losing the rest.
    bool taken = false;
    for (std::size_t i = 0; i < set.data.size(); ++i) {
        AreaPlace place{};
        if (!locateAddress(set.address + static_cast<SysexAddress>(i), place)) continue;
        // The kind's numeric value is the index, so readSyx must build the vector in the order of
        // those values.
        AreaImage& image = images[static_cast<int>(place.kind)];
        // The units lie end to end: with units of 10 bytes, offset 5 of unit 2 is byte 25.
        const auto at = static_cast<std::size_t>(place.unit * image.size() + place.offset);
        // A byte sent twice keeps the later value, so the last message in the file wins.
        image.bytes[at] = set.data[i];
        image.held[at] = true;
        taken = true;
    }
    return taken;
}

void takeMessage(const MidiBytes& message, std::uint8_t modelId, std::vector<AreaImage>& images,
                 SyxContents& contents) {
    DataSet set;
    // Counted here are data sets that place no byte at all, an empty one included; a single placed
    // byte is enough to keep a message out of the count. When modelDataSet returns false, nothing
    // is added here.
    if (modelDataSet(message, modelId, contents, set) && !takeDataSet(set, images))
        ++contents.otherMessages;
}

// Turns one unit's bytes into a timbre, or notes in contents why there is none. It runs only after
// every message has been taken, since a later one may still fill a gap.
void collectUnit(const AreaImage& image, int unit, SyxContents& contents) {
    const auto from = static_cast<std::size_t>(unit * image.size());
    const auto to = from + static_cast<std::size_t>(image.size());
    const long held = std::count(image.held.begin() + static_cast<long>(from),
                                 image.held.begin() + static_cast<long>(to), true);
    // The file said nothing about this unit, which is no fault and is not counted; a unit with
    // some but not all of its bytes is incomplete.
    if (held == 0) return;
    if (held < image.size()) {
        ++contents.incomplete;
        return;
    }
    SyxTimbre timbre{image.kind, unit, {}};
    std::string error;
    bool converted = true;
    if (image.kind == AreaKind::PartParameters) {
        std::copy(image.bytes.begin() + static_cast<long>(from),
                  image.bytes.begin() + static_cast<long>(to), timbre.block.bytes);
        // Taken by the rule of the packed form, so that the library it makes can be
        // written and exported.
        converted = blockFitsFields(timbre.block, error);
    } else {
        PackedTimbre packed;
        std::copy(image.bytes.begin() + static_cast<long>(from),
                  image.bytes.begin() + static_cast<long>(to), packed.bytes);
        // Kept before the conversion, so a memory timbre that is refused below is still in
        // packedMemory. The two lists can therefore differ in length and must not be matched by
        // index.
        if (image.kind == AreaKind::MemoryTimbre) contents.packedMemory.push_back({unit, packed});
        converted = packedToBlock(packed, timbre.block, error);
    }
    if (!converted) {
        // Units count from 0 but are shown from 1: unit 0 is named as 1.
        contents.refused.push_back(std::string(areaInfo(image.kind).name) + " " +
                                   std::to_string(unit + 1) + ": " + error);
        return;
    }
    contents.timbres.push_back(timbre);
}

} // namespace

// Works in two passes: all messages are first laid into the images, then each unit is judged. This
// is why a timbre may be spread over several messages in any order.
SyxContents readSyx(const std::vector<std::uint8_t>& bytes, std::uint8_t modelId) {
    // Listed by the numeric value of AreaKind, which takeDataSet and the loop below use as the
    // index; the order in which timbres are reported is set by that loop instead.
    std::vector<AreaImage> images = {AreaImage(AreaKind::PartParameters),
                                     AreaImage(AreaKind::PartPacked),
                                     AreaImage(AreaKind::MemoryTimbre)};
    SyxContents contents;
    contents.unfinished = eachExclusive(
        bytes, [&](const MidiBytes& message) { takeMessage(message, modelId, images, contents); });
    // Memory timbres first, in slot order; then the parts, per-parameter before packed.
    for (const AreaKind kind :
         {AreaKind::MemoryTimbre, AreaKind::PartParameters, AreaKind::PartPacked}) {
        const AreaImage& image = images[static_cast<int>(kind)];
        for (int unit = 0; unit < image.units(); ++unit)
            collectUnit(image, unit, contents);
    }
    return contents;
}

std::string describeSyx(const SyxContents& contents) {
    int memory = 0;
    for (const SyxTimbre& timbre : contents.timbres)
        if (timbre.kind == AreaKind::MemoryTimbre) ++memory;
    // Whatever is not a memory timbre is a part timbre, so a part found in both the parameter and
    // the packed area counts twice. Five timbres with two from memory give three.
    const int parts = static_cast<int>(contents.timbres.size()) - memory;
    std::string text = counted(contents.messages, "message", "messages") + ": " +
                       counted(memory, "memory timbre", "memory timbres") + ", " +
                       counted(parts, "part timbre", "part timbres") + " found.";
    // Each row with a count above zero becomes a line of its own; zero rows are left out.
    const struct {
        int count;
        const char* what;
    } skipped[] = {
        {contents.otherModels, "of other makers or models"},
        {contents.badChecksums, "with a bad checksum"},
        {contents.otherMessages, "without timbre data"},
        {contents.unfinished, "cut off"},
    };
    for (const auto& row : skipped)
        if (row.count > 0)
            text += "\nSkipped " + counted(row.count, "message", "messages") + " " + row.what + ".";
    if (contents.incomplete > 0)
        text += "\nSkipped " +
                counted(contents.incomplete, "incomplete timbre", "incomplete timbres") + ".";
    for (const std::string& why : contents.refused)
        text += "\nSkipped " + why;
    return text;
}

bool syxIdsFit(std::uint8_t device, std::uint8_t model) {
    return device < FirstStatus && model < FirstStatus;
}

// part counts from 1 while areaAddress takes a unit from 0, so part 1 goes to unit 0. The IDs are
// not checked here: they must already satisfy syxIdsFit.
MidiBytes partTimbreSyx(const TimbreBlock& block, int part, std::uint8_t device,
                        std::uint8_t model) {
    return dt1Message(device, model, areaAddress(AreaKind::PartParameters, part - 1), block.bytes,
                      TimbreSize);
}

bool librarySyx(const std::vector<LibraryEntry>& entries, std::uint8_t device, std::uint8_t model,
                MidiBytes& out, std::string& error) {
    // device is the byte as sent, one less than the number users see: byte 0x10 is device 17.
    // Hence the message says 1 to 128 where the byte runs from 0 to 127.
    if (!syxIdsFit(device, model)) {
        error = "the model ID must be 0 to 127 and the device ID 1 to 128";
        return false;
    }
    // Gathered apart and moved to out only at the end, so that a record that cannot be packed
    // leaves the caller's out as it was.
    MidiBytes bytes;
    // Entries past the last memory slot are left out without an error: of 200 entries, 128 are
    // written. No entries at all give an empty result and true.
    const int count = std::min(static_cast<int>(entries.size()), MemoryTimbreCount);
    for (int slot = 0; slot < count; ++slot) {
        PackedTimbre packed;
        if (!blockToPacked(entries[static_cast<std::size_t>(slot)].block, packed, error)) {
            // The reason from blockToPacked is wrapped with the record's number, counted from 1,
            // and its name.
            error = "Record " + std::to_string(slot + 1) + " (" +
                    entries[static_cast<std::size_t>(slot)].name + "): " + error;
            return false;
        }
        const MidiBytes message =
            dt1Message(device, model, areaAddress(AreaKind::MemoryTimbre, slot), packed.bytes,
                       PackedTimbreSize);
        bytes.insert(bytes.end(), message.begin(), message.end());
    }
    out = std::move(bytes);
    return true;
}

// Entries are packed together without regard to the slot they came from: memory timbres of units 0
// and 5 become entries 0 and 1.
std::vector<LibraryEntry> syxLibraryEntries(const SyxContents& contents) {
    std::vector<LibraryEntry> entries;
    for (const SyxTimbre& timbre : contents.timbres) {
        // A full library ends the copy. As readSyx puts memory timbres first, the parts' timbres
        // are the first to be dropped.
        if (entries.size() == static_cast<std::size_t>(LibraryCapacity)) break;
        LibraryEntry entry{};
        entry.block = timbre.block;
        timbreOwnName(timbre.block, entry.name);
        entries.push_back(entry);
    }
    return entries;
}
