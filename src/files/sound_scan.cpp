// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/sound_scan.h"

#include <cctype>

#include "files/backup_file.h"
#include "files/library_records.h"
#include "files/slot_library.h"
#include "files/syx_file.h"
#include "files/whole_file.h"
#include "platform/file_system.h"

namespace {

// Gathers the sounds of a library or an exclusive file into one SoundFile, each as a copy of its
// bytes with a form and a place. scanSoundFile chooses the reader by the path's ending, which
// endsWith compares without regard to case as long as extension itself is in lower case.
// scanLibrary takes records in file order, while scanExclusive goes over the same bytes several
// times, once for each kind of content. What cannot be used is counted in skipped.
bool endsWith(const std::string& path, const char* extension) {
    const std::string ending(extension);
    if (path.size() < ending.size()) return false;
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - ending.size() + i])) !=
            ending[i])
            return false;
    return true;
}

bool scanLibrary(const std::string& path, SoundFile& file, std::string& error) {
    std::vector<LibraryEntry> entries;
    if (!readLibraryRecords(path, entries, error)) return false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Sound sound;
        sound.form = SoundForm::TimbreBlock;
        sound.data.assign(entries[i].block.bytes, entries[i].block.bytes + TimbreSize);
        sound.name = entries[i].name;
        sound.place = static_cast<int>(i);
        file.sounds.push_back(sound);
    }
    // What is past the records a library holds, or a record cut short.
    OpenFile whole(path.c_str(), OpenMode::Read);
    const long length = whole ? whole.length() : 0;
    // Adds one however much is left over: with two records, any length above 2 * RecordSize counts
    // once. If the file cannot be opened again, length is 0 and nothing is added.
    if (length > static_cast<long>(entries.size()) * RecordSize) ++file.skipped;
    return true;
}

Sound packedSound(SoundForm form, const std::uint8_t* bytes, int size, int place) {
    Sound sound;
    sound.form = form;
    sound.data.assign(bytes, bytes + size);
    sound.place = place;
    return sound;
}

} // namespace

// Adds to file without clearing it, so a caller who wants one file's sounds must pass an empty
// SoundFile, as scanSoundFile does.
void scanExclusive(const std::vector<std::uint8_t>& bytes, std::uint8_t modelId, SoundFile& file) {
    const SyxContents timbres = readSyx(bytes, modelId);
    for (const SlotTimbre& slot : timbres.packedMemory)
        file.sounds.push_back(
            packedSound(SoundForm::PackedTimbre, slot.timbre.bytes, PackedTimbreSize, slot.slot));
    // Memory timbres are taken from packedMemory alone, in their packed form; without this test
    // one could be listed a second time as a block.
    for (const SyxTimbre& timbre : timbres.timbres)
        if (timbre.kind != AreaKind::MemoryTimbre)
            file.sounds.push_back(
                packedSound(SoundForm::TimbreBlock, timbre.block.bytes, TimbreSize, timbre.unit));
    const BackupContents backup = readBackup(bytes, modelId);
    // Slots held only in part are not among these entries; partSlots brings them into skipped
    // below.
    for (const SlotEntry& patch : slotEntries(backup, PatchArea))
        file.sounds.push_back(packedSound(SoundForm::PackedPatch, patch.bytes.data(),
                                          static_cast<int>(patch.bytes.size()), patch.slot));
    for (const SlotEntry& rhythm : slotEntries(backup, RhythmArea))
        file.sounds.push_back(packedSound(SoundForm::PackedRhythm, rhythm.bytes.data(),
                                          static_cast<int>(rhythm.bytes.size()), rhythm.slot));
    const struct {
        BulkKind buffer;
        SoundForm form;
    } EditBuffers[] = {{BulkKind::PatchEdit, SoundForm::PackedPatch},
                       {BulkKind::RhythmEdit, SoundForm::PackedRhythm}};
    for (const auto& edit : EditBuffers) {
        std::vector<std::uint8_t> buffer;
        // An edit buffer belongs to no slot, hence the place -1. One that is not found adds
        // neither a sound nor a skip.
        if (editBufferFromSyx(bytes, modelId, edit.buffer, buffer))
            file.sounds.push_back(
                packedSound(edit.form, buffer.data(), static_cast<int>(buffer.size()), -1));
    }
    // Messages, timbres and slots are added into one number, so skipped tells that something was
    // left out, not how many sounds.
    file.skipped += timbres.otherModels + timbres.badChecksums + timbres.unfinished +
                    timbres.incomplete + static_cast<int>(timbres.refused.size()) +
                    backup.partSlots[PatchArea] + backup.partSlots[RhythmArea];
}

namespace {

bool scanSyx(const std::string& path, std::uint8_t modelId, SoundFile& file, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readBinaryFile(path, bytes, error)) return false;
    scanExclusive(bytes, modelId, file);
    return true;
}

} // namespace

bool scanSoundFile(const std::string& path, std::uint8_t modelId, SoundFile& file,
                   std::string& error) {
    // Emptied before the ending is looked at, so a scan that fails does not leave the sounds of an
    // earlier file.
    file = SoundFile{};
    error.clear();
    if (endsWith(path, ".tmb")) return scanLibrary(path, file, error);
    if (endsWith(path, ".syx")) return scanSyx(path, modelId, file, error);
    // Any other ending gives false with error still empty, so a caller cannot count on a message
    // with every false.
    return false;
}
