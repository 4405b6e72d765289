// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/collection_commands.h"

#include <cstdio>

#include "collection/collection_add.h"
#include "collection/collection_compare.h"
#include "files/library_file.h"
#include "files/settings.h"
#include "files/sound_scan.h"
#include "model/timbre_block.h"
#include "platform/message_box.h"
#include "platform/window_system.h"
#include "program/edit_state.h"
#include "resources/collection_ids.h"
#include "ui/app/exchange_dialogs.h"

namespace {

// Opens the user's collection on demand, feeds it with sounds and runs the menu commands on it.
// The collect functions turn edit buffers, libraries and instrument data into Sound objects and
// pass them to collectSounds, which checks the setting, the collection and write access before
// adding. The commands get the collection from userCollection and stop quietly on null, since the
// reason has been shown once. Duplicates and Similar build parallel lists of lines and entry ids
// for runCollectionList.
constexpr char Caption[] = "Collection";
constexpr int SimilarShown = 30;

// tried without open means that opening failed; later calls then return null without another
// attempt. failureSaid is shared by failed opening, a read-only collection and failed adding, so
// after one of these messages the others stay silent until resetCollectionCommands.
struct CollectionState {
    Collection collection;
    bool tried = false; // opened, or the reason said
    bool open = false;
    bool failureSaid = false;
};
CollectionState state;

void sayOnce(const std::string& text) {
    if (state.failureSaid) return;
    state.failureSaid = true;
    MessageBox(editState.mainWindow, text.c_str(), Caption, MB_OK | MB_ICONSTOP);
}

void tellCollection(const std::string& text) {
    MessageBox(editState.mainWindow, text.c_str(), Caption, MB_OK | MB_ICONINFORMATION);
}

// Reads the settings file at each call, so a change takes effect with the next read or opened
// library. A failure to load is not reported here.
bool autoAddOn() {
    Settings settings;
    std::string ignored;
    loadSettings(settingsPath(), settings, ignored);
    return settings.collectionAutoAdd != 0;
}

Sound blockSound(const TimbreBlock& block, const std::string& name, int place) {
    Sound sound;
    sound.form = SoundForm::TimbreBlock;
    sound.data.assign(block.bytes, block.bytes + TimbreSize);
    sound.name = name;
    sound.place = place;
    return sound;
}

} // namespace

// The pointer is to the one static collection and holds until resetCollectionCommands closes it.
Collection* userCollection() {
    if (!state.tried) {
        // Set before the attempt, so a failure counts as tried too.
        state.tried = true;
        std::string error;
        const std::string path = defaultCollectionPath();
        if (path.empty())
            sayOnce("There is no collection: neither XDG_DATA_HOME nor HOME is set.");
        else if (!openCollection(state.collection, path, error))
            sayOnce(error + "\nKORVA goes on without it.");
        else
            state.open = true;
    }
    return state.open ? &state.collection : nullptr;
}

void resetCollectionCommands() {
    closeCollection(state.collection);
    state.tried = state.open = state.failureSaid = false;
}

void collectSounds(const std::vector<Sound>& sounds, const std::string& file) {
    // Tested before userCollection, so with adding switched off the collection is neither opened
    // nor complained about.
    if (sounds.empty() || !autoAddOn()) return;
    Collection* collection = userCollection();
    if (!collection) return;
    if (collection->readOnly) {
        sayOnce("The collection " + collection->path +
                " is read-only: what is read and opened is not added to it.");
        return;
    }
    SoundOrigin origin;
    origin.file = file;
    origin.device = editState.deviceId + 1;
    AddCounts counts;
    std::string error;
    if (!addSounds(*collection, sounds, origin, counts, error)) sayOnce(error);
}

void collectEditedTimbre() {
    char name[TimbreNameLength + 1];
    unpackName(name);
    collectSounds({blockSound(timbreBlock, name, -1)});
}

void collectOpenLibrary() {
    const std::string path = editState.libraryPath;
    SoundFile file;
    std::string ignored;
    // A library that cannot be scanned is passed over without a message.
    if (!scanSoundFile(path, editState.modelId, file, ignored)) return;
    collectSounds(file.sounds, path);
}

// Cuts the bytes into units and numbers them from firstSlot. With units of 100 bytes, 250 bytes
// and firstSlot 5, two sounds get slots 5 and 6 and the last 50 bytes are left out. A negative
// firstSlot gives all of them -1. The size of the form must be above zero, or the loop would not
// advance.
void collectPacked(SoundForm form, const void* bytes, std::size_t size, int firstSlot) {
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    const auto unit = static_cast<std::size_t>(soundFormSize(form));
    std::vector<Sound> sounds;
    for (std::size_t at = 0; at + unit <= size; at += unit) {
        Sound sound;
        sound.form = form;
        sound.data.assign(data + at, data + at + unit);
        sound.place = firstSlot < 0 ? -1 : firstSlot + static_cast<int>(at / unit);
        sounds.push_back(sound);
    }
    collectSounds(sounds);
}

void collectExclusive(const std::vector<std::uint8_t>& bytes) {
    SoundFile file;
    scanExclusive(bytes, editState.modelId, file);
    collectSounds(file.sounds);
}

void showCollectionMenuState() {
    // Without a main window there is no menu to mark.
    if (editState.mainWindow)
        CheckMenuItem(editState.mainWindow, CmdCollectionAutoAdd, autoAddOn());
}

void collectionAutoAddCommand() {
    const bool on = !autoAddOn();
    std::string error;
    if (!changeSettings([on](Settings& settings) { settings.collectionAutoAdd = on ? 1 : 0; },
                        error))
        MessageBox(editState.mainWindow, error.c_str(), Caption, MB_OK | MB_ICONSTOP);
    // The mark is set from the stored settings, not from on, so after a failed change it still
    // shows what is in force.
    showCollectionMenuState();
}

// Adds what the user names whether or not automatic adding is on. The work runs inside the
// progress dialog; failure is carried out of it in failed, so that the message comes after the
// dialog has ended.
void addFilesToCollectionCommand() {
    Collection* collection = userCollection();
    if (!collection) return;
    std::string path;
    if (!askPromptText("ADDBOX", CollAddField, path)) return;
    AddReport report;
    std::string error;
    const std::uint8_t model = editState.modelId;
    const SoundScanner scan = [model](const std::string& file, SoundFile& found, std::string& why) {
        return scanSoundFile(file, model, found, why);
    };
    bool failed = false;
    exchangeWithProgress("Adding", "file", 1, [&](const ExchangeProgress& progress) {
        failed = !addPaths(
            *collection, {path}, scan,
            [&progress](const std::string&, int done, int total) {
                // The total can still be zero, and the progress is then given 1, the same total it
                // was started with.
                return progress(done, total > 0 ? total : 1);
            },
            report, error);
        return report.cancelled ? ExchangeEnd::Cancelled : ExchangeEnd::Done;
    });
    if (failed) {
        MessageBox(editState.mainWindow, error.c_str(), Caption, MB_OK | MB_ICONSTOP);
        return;
    }
    std::string text = std::to_string(report.files) +
                       " files added: " + std::to_string(report.sounds.added) + " new entries, " +
                       std::to_string(report.sounds.known) + " seen before, " +
                       std::to_string(report.sounds.skipped) + " things skipped; " +
                       std::to_string(report.filesSkipped) + " other files skipped.";
    if (report.cancelled) text += "\nCancelled: the files not reached were not added.";
    // At most five problems are listed, to keep the message box to a readable height.
    for (std::size_t i = 0; i < report.problems.size() && i < 5; ++i)
        text += "\n" + report.problems[i];
    tellCollection(text);
}

void browseCollectionCommand() {
    if (userCollection()) runBrowseDialog();
}

void collectionDuplicatesCommand() {
    Collection* collection = userCollection();
    if (!collection) return;
    std::vector<DuplicateGroup> groups;
    std::string error;
    if (!collectionDuplicates(*collection, groups, error)) {
        MessageBox(editState.mainWindow, error.c_str(), Caption, MB_OK | MB_ICONSTOP);
        return;
    }
    std::vector<std::string> lines;
    std::vector<long long> entries;
    // The heading line and the indented source lines of a group all carry its entry id, so Load
    // works from any of them: a group with two sources gives three lines and three equal ids. The
    // count in the heading is of groups, not lines.
    for (const DuplicateGroup& group : groups) {
        lines.push_back(group.name);
        entries.push_back(group.entry);
        for (const EntrySource& source : group.sources) {
            lines.push_back("    " + describeSource(source));
            entries.push_back(group.entry);
        }
    }
    const std::string count = std::to_string(groups.size());
    runCollectionList("Duplicates",
                      count + (groups.size() == 1 ? " sound" : " sounds") +
                          " seen under more than one name:",
                      lines, entries);
}

void similarTimbresCommand() {
    Collection* collection = userCollection();
    if (!collection) return;
    std::vector<SimilarTimbre> similar;
    std::string error;
    // Compares with the timbre as it is being edited, unsaved changes included, and asks for at
    // most SimilarShown results.
    if (!similarTimbres(*collection, timbreBlock, SimilarShown, similar, error)) {
        MessageBox(editState.mainWindow, error.c_str(), Caption, MB_OK | MB_ICONSTOP);
        return;
    }
    std::vector<std::string> lines;
    std::vector<long long> entries;
    for (const SimilarTimbre& timbre : similar) {
        char line[96];
        std::snprintf(line, sizeof line, "%-12s  %2d parameters differ  (distance %.2f)",
                      timbre.name.c_str(), timbre.differing, timbre.distance);
        lines.push_back(line);
        entries.push_back(timbre.entry);
    }
    runCollectionList("Similar to the edited timbre", "The nearest timbres, nearest first:", lines,
                      entries);
}
