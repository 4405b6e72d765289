// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/lib_collection.h"

#include <cstring>

#include "collection/collection_add.h"
#include "collection/collection_compare.h"
#include "collection/collection_edit.h"
#include "collection/collection_search.h"
#include "files/library_records.h"
#include "files/slot_library.h"
#include "files/sound_scan.h"
#include "files/whole_file.h"
#include "lib/lib_tool.h"
#include "model/packed_timbre.h"
#include "platform/file_system.h"

namespace {

// Runs the collection subcommands: adding files, searching, listing duplicates and similar
// timbres, tagging and exporting. libCollection() checks the words against a table, opens the
// collection and hands over to one CollectionTool method, whose return value is the exit status.
// Listings go to out; errors, progress and counts go to err, so a listing can be piped on its own.
// Search, tagging and export pick their entries through the same searchCollection() call, so a
// search shows what the same text would tag or export.
constexpr int ListLimit = 1000000;
constexpr int SimilarShown = 20;

// Holds the collection by reference, so it must not outlive it. The methods are const because they
// change no member, yet add() and tag() do change the collection behind the reference.
struct CollectionTool {
    Collection& collection;
    std::uint8_t modelId;
    std::uint8_t device;
    bool force;
    std::FILE* out;
    std::FILE* err;
    bool progress;

    int fail(const std::string& message) const {
        std::fprintf(err, "korva-lib: %s\n", message.c_str());
        return LibFailed;
    }

    SoundScanner scanner() const {
        // The model ID is copied so that the callback does not hold this and can outlive the tool.
        const std::uint8_t model = modelId;
        return [model](const std::string& path, SoundFile& file, std::string& error) {
            return scanSoundFile(path, model, file, error);
        };
    }

    // A failure of addPaths() itself ends the command without a summary. Problems noted in the
    // report are listed and the summary still follows, but the status is then LibFailed, even if
    // other files were added.
    int add(const std::vector<std::string>& paths) const {
        AddReport report;
        std::string error;
        const bool shown = progress;
        std::FILE* to = err;
        const AddProgress step = [shown, to](const std::string&, int done, int total) {
            if (shown)
                std::fprintf(to, "\rAdding file %d of %d%s", done, total,
                             done == total ? "\n" : "");
            return true;
        };
        if (!addPaths(collection, paths, scanner(), step, report, error)) return fail(error);
        for (const std::string& problem : report.problems)
            std::fprintf(err, "korva-lib: %s\n", problem.c_str());
        std::fprintf(err,
                     "%d files added: %d new entries, %d seen before, %d things skipped; %d other"
                     " files skipped\n",
                     report.files, report.sounds.added, report.sounds.known, report.sounds.skipped,
                     report.filesSkipped);
        return report.problems.empty() ? LibDone : LibFailed;
    }

    int search(const std::string& text) const {
        std::vector<CollectionEntry> entries;
        std::string error;
        if (!searchCollection(collection, text, ListLimit, entries, error)) return fail(error);
        for (const CollectionEntry& entry : entries) {
            // Only timbres have a card and tone to show. For other kinds the text stays empty, and
            // the fixed width in the format keeps the later columns in line.
            std::string tone;
            if (entry.kind == SoundKind::Timbre)
                tone = "card " + std::to_string(entry.card) + " tone " + std::to_string(entry.tone);
            std::fprintf(out, "%6lld  %-13s  %-12s  %-16s  %d sources%s%s%s\n",
                         static_cast<long long>(entry.id), soundKindName(entry.kind),
                         entry.name.c_str(), tone.c_str(), entry.sources,
                         entry.favourite ? "  fav" : "",
                         entry.tags.empty() ? "" : "  tags: ", entry.tags.c_str());
        }
        std::fprintf(err, "%zu entries\n", entries.size());
        return LibDone;
    }

    int duplicates() const {
        std::vector<DuplicateGroup> groups;
        std::string error;
        if (!collectionDuplicates(collection, groups, error)) return fail(error);
        // Each group is a line with the entry's number and name, followed by its sources,
        // indented.
        for (const DuplicateGroup& group : groups) {
            std::fprintf(out, "%lld %s\n", static_cast<long long>(group.entry), group.name.c_str());
            for (const EntrySource& source : group.sources)
                std::fprintf(out, "    %s\n", describeSource(source).c_str());
        }
        std::fprintf(err, "%zu sounds under more than one name\n", groups.size());
        return LibDone;
    }

    // The record number counts from 1 among the file's timbres only. In a file holding a patch and
    // then two timbres, record 2 is the third sound.
    int similar(const std::string& path, const std::string& record) const {
        SoundFile file;
        std::string error;
        // The scan can fail with an empty error, which is taken to mean a file of neither kind;
        // the message is then supplied here.
        if (!scanSoundFile(path, modelId, file, error))
            return fail(error.empty() ? path + " is neither a library (.TMB) nor a .syx file"
                                      : error);
        std::vector<Sound> timbres;
        for (const Sound& sound : file.sounds)
            if (soundKind(sound.form) == SoundKind::Timbre) timbres.push_back(sound);
        char* end = nullptr;
        const long n = std::strtol(record.c_str(), &end, 10);
        // The whole word must be a number: for "12x" the parse stops at the x and the record is
        // refused. A number too large for long comes back as the largest long, which the upper
        // bound refuses. With no timbres in the file, every number is refused.
        if (record.empty() || *end != '\0' || n < 1 || n > static_cast<long>(timbres.size()))
            return fail(path + " holds timbres 1 to " + std::to_string(timbres.size()) + ", not " +
                        record);
        const std::vector<std::uint8_t> values =
            soundValues(timbres[static_cast<std::size_t>(n - 1)]);
        TimbreBlock block{};
        // The values go in after the first 2 * TimbreNameLength bytes, which stay zero from the
        // initialisation. The copy takes its length from values, so they must fit in the rest of
        // the block.
        std::copy(values.begin(), values.end(), block.bytes + 2 * TimbreNameLength);
        std::vector<SimilarTimbre> near;
        if (!similarTimbres(collection, block, SimilarShown, near, error)) return fail(error);
        for (const SimilarTimbre& timbre : near)
            std::fprintf(out, "%6lld  %-12s  %2d differ  distance %.3f\n",
                         static_cast<long long>(timbre.entry), timbre.name.c_str(),
                         timbre.differing, timbre.distance);
        return LibDone;
    }

    int tag(const std::string& tagText, const std::string& text, bool add) const {
        std::vector<CollectionEntry> entries;
        std::string error;
        // The tag is checked before the search, so a bad one ends the command before any entry is
        // touched.
        if (!validTag(tagText, error)) return fail(error);
        if (!searchCollection(collection, text, ListLimit, entries, error)) return fail(error);
        std::vector<std::int64_t> ids;
        for (const CollectionEntry& entry : entries)
            ids.push_back(entry.id);
        if (!tagEntries(collection, ids, tagText, add, error)) return fail(error);
        // The count is of the entries found, whether or not they already had the tag.
        std::fprintf(err, "%s %s: %zu entries\n", add ? "tagged" : "untagged", tagText.c_str(),
                     ids.size());
        return LibDone;
    }

    int exportTo(const std::string& text, const std::string& path) const {
        std::vector<CollectionEntry> entries;
        std::string error;
        if (!searchCollection(collection, text, ListLimit, entries, error)) return fail(error);
        // The ending chooses the format, and only in all capitals or all small letters: "a.Tmb" is
        // written as a .syx file.
        const bool library = path.size() >= 4 && (path.ends_with(".TMB") || path.ends_with(".tmb"));
        // A non-empty full path is taken to mean that the file exists. An existing library is
        // refused even with --force, which applies to .syx files only; the message offers the
        // option just for those.
        if ((library || !force) && !fileSystem().fullPath(path.c_str()).empty())
            return fail("cannot create " + path + ": it exists already" +
                        (library ? "" : " (--force replaces it)"));
        return library ? exportLibrary(entries, path) : exportSyx(entries, path);
    }

    int exportLibrary(const std::vector<CollectionEntry>& entries, const std::string& path) const {
        std::vector<LibraryEntry> records;
        int left = 0;
        for (const CollectionEntry& entry : entries) {
            // Patches and rhythm set-ups are passed over without being counted. left counts only
            // timbres beyond the capacity: with 170 found and room for 160, the last 10 in search
            // order are left out.
            if (entry.kind != SoundKind::Timbre) continue;
            if (records.size() == static_cast<std::size_t>(LibraryCapacity)) {
                ++left;
                continue;
            }
            LibraryEntry record{};
            // strncpy fills a short name up with zeros, but writes no terminator when the name
            // takes up all of NameFieldSize.
            std::strncpy(record.name, entry.name.c_str(), NameFieldSize);
            record.block = entryTimbre(entry);
            records.push_back(record);
        }
        std::string error;
        // Checked before the file is created, so a search without timbres leaves no empty library
        // behind.
        if (records.empty()) return fail("the search finds no timbre; nothing written");
        if (!writeNewLibrary(path, records, error)) return fail(error);
        std::fprintf(err, "%zu timbres written to %s", records.size(), path.c_str());
        if (left) std::fprintf(err, "; %d more left out (a library holds 160)", left);
        std::fputc('\n', err);
        return LibDone;
    }

    // Timbres become messages as they are met, while patches and rhythm set-ups are gathered in
    // lists and appended afterwards, so the file holds timbres, then patches, then set-ups.
    // Positions are given out afresh in search order, from 0 for each kind, whatever slot a sound
    // came from.
    int exportSyx(const std::vector<CollectionEntry>& entries, const std::string& path) const {
        MidiBytes bytes;
        std::vector<SlotEntry> slots[2]; // patches, rhythm set-ups
        int timbres = 0, left = 0;
        std::string error;
        for (const CollectionEntry& entry : entries) {
            if (entry.kind == SoundKind::Timbre) {
                PackedTimbre packed{};
                // Data already packed is copied byte for byte; other forms are converted. One
                // failed conversion ends the export, and as the file is written last, nothing of
                // it reaches the disk.
                if (entry.form == SoundForm::PackedTimbre)
                    std::memcpy(packed.bytes, entry.data.data(), PackedTimbreSize);
                else if (!blockToPacked(entryTimbre(entry), packed, error))
                    return fail(entry.name + ": " + error + "; nothing written");
                if (timbres == MemoryTimbreCount) {
                    ++left;
                    continue;
                }
                // timbres is both the count so far and the next free position, so the first timbre
                // goes to position 0 and the count is right after the increment.
                const MidiBytes message =
                    dt1Message(device, modelId, areaAddress(AreaKind::MemoryTimbre, timbres++),
                               packed.bytes, PackedTimbreSize);
                bytes.insert(bytes.end(), message.begin(), message.end());
                continue;
            }
            const bool patch = entry.kind == SoundKind::Patch;
            // Whatever is neither timbre nor patch lands in the second list, so a new kind of
            // sound would need its own case ahead of this line.
            std::vector<SlotEntry>& list = slots[patch ? 0 : 1];
            if (static_cast<int>(list.size()) == (patch ? PatchCount : RhythmSetupCount)) {
                ++left;
                continue;
            }
            SlotEntry slot{};
            slot.slot = static_cast<int>(list.size());
            slot.bytes = entry.data;
            list.push_back(slot);
        }
        for (int i = 0; i < 2; ++i) {
            // An empty list adds no message, so the file says nothing about an area for which the
            // search found no entry.
            if (slots[i].empty()) continue;
            const MidiBytes area =
                slotLibrarySyx(i == 0 ? PatchArea : RhythmArea, slots[i], device, modelId);
            bytes.insert(bytes.end(), area.begin(), area.end());
        }
        if (bytes.empty()) return fail("the search finds nothing; nothing written");
        if (!writeBinaryFile(path, bytes, error)) return fail(error);
        std::fprintf(err, "%d timbres, %zu patches and %zu rhythm set-ups written to %s", timbres,
                     slots[0].size(), slots[1].size(), path.c_str());
        if (left) std::fprintf(err, "; %d more left out (the memory holds no more)", left);
        std::fputc('\n', err);
        return LibDone;
    }
};

// Lets a search text be typed without quotes: the words from index from on are joined by single
// spaces. With from past the end the text is empty.
std::string joined(const std::vector<std::string>& words, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i)
        text += (text.empty() ? "" : " ") + words[i];
    return text;
}

} // namespace

int libCollection(const std::vector<std::string>& words, std::uint8_t modelId, std::uint8_t device,
                  bool force, std::FILE* out, std::FILE* err, bool progress) {
    // The bounds do more than catch typing errors: they guarantee that words[2] and words[3] exist
    // where the calls at the end use them.
    struct Row {
        const char* name;
        std::size_t least, most; // words after the subcommand
    };
    static const Row Rows[] = {{"add", 1, 100000}, {"search", 0, 100000}, {"dups", 0, 0},
                               {"similar", 2, 2},  {"tag", 2, 100000},    {"untag", 2, 100000},
                               {"export", 2, 2}};
    const std::string sub = words.size() > 1 ? words[1] : "";
    const Row* row = nullptr;
    for (const Row& candidate : Rows)
        if (sub == candidate.name) row = &candidate;
    // The size is unsigned, so taking 2 from a list of one word would wrap to a huge number; hence
    // the test first.
    const std::size_t given = words.size() < 2 ? 0 : words.size() - 2;
    if (!row || given < row->least || given > row->most) {
        const std::string why =
            row ? "collection " + sub + " takes other arguments"
                : "collection takes add, search, dups, similar, tag, untag or export";
        std::fprintf(err, "korva-lib: %s\n%s", why.c_str(), LibUsageText);
        return LibBadUsage;
    }
    // Opened only after the words have passed, so a mistyped command does not touch the
    // collection. It is declared before the tool that refers to it, and so outlives it.
    Collection collection;
    std::string error;
    const std::string path = defaultCollectionPath();
    if (path.empty()) {
        std::fprintf(err, "korva-lib: no collection: neither XDG_DATA_HOME nor HOME is set\n");
        return LibFailed;
    }
    if (!openCollection(collection, path, error)) {
        std::fprintf(err, "korva-lib: %s\n", error.c_str());
        return LibFailed;
    }
    const CollectionTool tool{collection, modelId, device, force, out, err, progress};
    if (sub == "add") return tool.add({words.begin() + 2, words.end()});
    if (sub == "search") return tool.search(joined(words, 2));
    if (sub == "dups") return tool.duplicates();
    if (sub == "similar") return tool.similar(words[2], words[3]);
    if (sub == "tag" || sub == "untag") return tool.tag(words[2], joined(words, 3), sub == "tag");
    // Only export is left, because the table has turned away every other word. A subcommand added
    // to Rows needs its own line above, or it would run as an export.
    return tool.exportTo(words[2], words[3]);
}
