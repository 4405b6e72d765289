// SPDX-License-Identifier: GPL-3.0-or-later
// Collection > Browse...: the entries the search field finds, refreshed as the user
// types, and what can be done with the selected ones; and the list dialog of Sources...,
// Duplicates... and Similar...
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "collection/collection_compare.h"
#include "collection/collection_edit.h"
#include "collection/collection_search.h"
#include "files/library_file.h"
#include "files/tone_file.h"
#include "midi/roland_link.h"
#include "model/packed_timbre.h"
#include "model/parameter_names.h"
#include "platform/message_box.h"
#include "platform/window_system.h"
#include "program/edit_history.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "program/title.h"
#include "resources/collection_ids.h"
#include "resources/resource_ids.h"
#include "ui/app/collection_commands.h"
#include "ui/app/midi_port_command.h"
#include "ui/app/patch_commands.h"
#include "ui/app/patch_window.h"
#include "ui/midi/instrument_link.h"
#include "ui/midi/part_dialog.h"
#include "ui/panels/panel_framework.h"

namespace {

// Runs two modal dialogs over the collection: a search list with actions on its selection, and a
// plain list of prepared lines. The browse handlers turn selected rows into pointers or ids
// through browse.entries, and those that change the collection then call fillList to search again.
// Loading is split: loadable checks the entry and leaves its id in toLoad, the dialog closes, and
// loadCollectionEntry then takes the id. Audition and adding to the library borrow the global
// timbreBlock and put the edited timbre back. The handlers dereference userCollection() unchecked,
// so it must be open first, which browseCollectionCommand sees to.
constexpr char Caption[] = "Collection";
constexpr int Shown = 1000; // lines the list takes at most
// As large as Shown, so the row buffers below hold the selection even when the whole list is
// selected.
constexpr int MaxSelected = 1000;
constexpr int SearchSize = 256;

// Row n of the list box is entries[n]; fillList fills both in the same order and the selection
// helpers depend on it. runBrowseDialog replaces the whole object before and after the dialog, so
// a removal can be undone only while that dialog stays open.
struct Browse {
    std::vector<CollectionEntry> entries; // as the list shows them
    std::vector<RemovedEntries> removed;  // what Undo remove puts back, the last last
};
Browse browse;

// The arguments of runCollectionList, left where listProc can reach them. The vectors are pointed
// to, not copied, so they must outlive the dialog. entries is either empty, when no line can be
// loaded, or parallel to lines.
struct ListDialog {
    const char* caption;
    std::string heading;
    const std::vector<std::string>* lines;
    const std::vector<long long>* entries;
};
ListDialog listDialog;
long long toLoad = 0; // the entry a dialog closed for, loaded once it is gone

void problem(const std::string& text) {
    MessageBox(editState.mainWindow, text.c_str(), Caption, MB_OK | MB_ICONSTOP);
}

// The tone's name from the card's tone file in the current directory, as the Name/Tone
// panel shows it; "" without the file.
std::string toneName(int card, int tone) {
    char name[ToneSlotSize + 1] = "";
    char type[ToneSlotSize + 1] = "";
    // Entries count tones from 1 and readToneInfo from 0, so tone 91 is read as index 90. A
    // negative card is refused before the cast, which would turn it into a valid-looking byte.
    if (card < 0 || tone < 1 ||
        !readToneInfo(static_cast<std::uint8_t>(card), tone - 1, name, type))
        return {};
    // Ends the text even when the name fills its whole slot.
    name[ToneSlotSize] = '\0';
    return name;
}

// "*BRASS 1       timbre          0/91  BRASS 1       2 places  warm"
std::string entryLine(const CollectionEntry& entry, const std::string& tone) {
    // Stays empty for patches and rhythm set-ups, whose column is then padded with blanks. Card 0,
    // tone 91 gives " 0/91 ", six characters, the width of the column.
    char cardTone[24] = "";
    if (entry.kind == SoundKind::Timbre)
        std::snprintf(cardTone, sizeof cardTone, "%2d/%-3d", entry.card, entry.tone);
    char line[192];
    // The tags come last, so when a line is longer than the buffer it is their end that snprintf
    // cuts.
    std::snprintf(line, sizeof line, "%s%-12s  %-13s  %-6s %-12s  %d %s%s%s",
                  entry.favourite ? "*" : " ", entry.name.c_str(), soundKindName(entry.kind),
                  cardTone, tone.c_str(), entry.sources, entry.sources == 1 ? "place" : "places",
                  entry.tags.empty() ? "" : "  ", entry.tags.c_str());
    return line;
}

// Gives ids instead of rows because a new search moves entries to other rows. The rows are looked
// up in browse.entries, so this must run while that still matches the list box.
std::set<std::int64_t> selectedIds(HWND dialog) {
    int rows[MaxSelected];
    const auto count = SendDlgItemMessage(dialog, CollEntryList, LB_GETSELITEMS, MaxSelected,
                                          reinterpret_cast<LPARAM>(rows));
    std::set<std::int64_t> ids;
    // An error count of -1 from the list box makes the loop run zero times, leaving the set empty.
    for (int i = 0; i < count; ++i)
        if (rows[i] >= 0 && rows[i] < static_cast<int>(browse.entries.size()))
            ids.insert(browse.entries[static_cast<std::size_t>(rows[i])].id);
    return ids;
}

// Searches again with the text now in the field and rebuilds the list, the count and the
// selection. Replacing browse.entries ends the life of the pointers that selected and first gave
// out, so a handler must finish with them before calling this. A failed search leaves the list
// empty and puts the error in the place of the count.
void fillList(HWND dialog) {
    char text[SearchSize];
    GetDlgItemText(dialog, CollSearchField, text, sizeof text);
    std::string error;
    std::vector<CollectionEntry> found;
    Collection* collection = userCollection();
    // One more than is shown is asked for, just to learn whether the list is cut: 1001 found gives
    // "The first 1000 entries found", exactly 1000 gives "1000 entries found".
    const bool ok = collection && searchCollection(*collection, text, Shown + 1, found, error);
    // Taken before the list box and browse.entries are cleared; afterwards the rows could no
    // longer be turned into ids.
    const std::set<std::int64_t> wereSelected = selectedIds(dialog); // kept through a refill
    SendDlgItemMessage(dialog, CollEntryList, LB_RESETCONTENT, 0, 0);
    browse.entries.clear();
    if (!ok) {
        SetDlgItemText(dialog, CollCountText, error.c_str());
        return;
    }
    const bool more = found.size() > static_cast<std::size_t>(Shown);
    if (more) found.resize(Shown);
    browse.entries = found;
    std::map<std::pair<int, int>, std::string> tones; // each tone file read once a fill
    for (const CollectionEntry& entry : browse.entries) {
        const auto key = std::make_pair(entry.card, entry.tone);
        // An empty name is kept in the map too, so a missing tone file is not tried again for the
        // next entry with the same card and tone.
        if (entry.kind == SoundKind::Timbre && !tones.count(key))
            tones[key] = toneName(entry.card, entry.tone);
        const std::string tone = entry.kind == SoundKind::Timbre ? tones[key] : "";
        SendDlgItemMessage(dialog, CollEntryList, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(entryLine(entry, tone).c_str()));
    }
    const std::string count = more ? "The first " + std::to_string(Shown) + " entries found"
                                   : std::to_string(found.size()) + " entries found";
    SetDlgItemText(dialog, CollCountText, count.c_str());
    bool any = false;
    for (std::size_t row = 0; row < browse.entries.size(); ++row)
        if (wereSelected.count(browse.entries[row].id)) {
            SendDlgItemMessage(dialog, CollEntryList, LB_SETSEL, 1, static_cast<LPARAM>(row));
            any = true;
        }
    // When none of the earlier selection is among the new results, the first row is selected, so
    // the buttons have an entry to act on.
    if (!any && !found.empty()) SendDlgItemMessage(dialog, CollEntryList, LB_SETSEL, 1, 0);
}

// The selected entries as pointers into browse.entries, in the order the list box reports their
// rows. They hold until the next fillList.
std::vector<const CollectionEntry*> selected(HWND dialog) {
    int rows[MaxSelected];
    const auto count = SendDlgItemMessage(dialog, CollEntryList, LB_GETSELITEMS, MaxSelected,
                                          reinterpret_cast<LPARAM>(rows));
    std::vector<const CollectionEntry*> entries;
    for (int i = 0; i < count; ++i)
        if (rows[i] >= 0 && rows[i] < static_cast<int>(browse.entries.size()))
            entries.push_back(&browse.entries[static_cast<std::size_t>(rows[i])]);
    return entries;
}

std::vector<std::int64_t> ids(const std::vector<const CollectionEntry*>& entries) {
    std::vector<std::int64_t> out;
    for (const CollectionEntry* entry : entries)
        out.push_back(entry->id);
    return out;
}

// For the actions that take one entry: of several selected, the first is used. With none selected
// it beeps and returns null, while the actions on many entries return silently.
const CollectionEntry* first(HWND dialog) {
    const std::vector<const CollectionEntry*> entries = selected(dialog);
    if (entries.empty()) MessageBeep(0);
    return entries.empty() ? nullptr : entries[0];
}

// ---- what the buttons do

// An entry Load can take: said why not, else kept for after the dialog.
bool loadable(long long id) {
    CollectionEntry entry;
    std::string error;
    if (!findEntry(*userCollection(), id, entry, error)) {
        problem(error);
        return false;
    }
    if (entry.kind == SoundKind::Rhythm) {
        problem("A rhythm set-up is not loaded into the editor; export it with korva-lib"
                " collection export.");
        return false;
    }
    toLoad = id;
    return true;
}

// sendTimbre is given no timbre, so the entry is put into timbreBlock for the length of the call.
// No refresh is broadcast in between: the panels go on showing the edited timbre, while the
// instrument is left with the auditioned one.
void audition(const CollectionEntry& entry) {
    if (entry.kind != SoundKind::Timbre) {
        problem("Only a timbre can be auditioned: load a patch into the Patch window instead.");
        return;
    }
    if (!isPartChosen()) choosePart(); // asked once, as Auto-Send asks
    // Still no part after the question means there is nowhere to send, so the audition ends before
    // timbreBlock is touched.
    if (!isPartChosen()) return;
    const TimbreBlock edited = timbreBlock;
    timbreBlock = entryTimbre(entry);
    sendTimbre(instrumentLink(), editState.selectedPart);
    timbreBlock = edited;
    testNoteCommand();
}

// What tagBoxProc leaves for tag() when it ends with 1. Cancel ends with 0 and leaves both as they
// were.
std::string tagText;
bool tagOff = false;

LRESULT tagBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return 1;
    if (message != WM_COMMAND) return 0;
    // Both buttons end the dialog with 1 and hand over the typed text; tagOff alone tells adding a
    // tag from taking it off.
    if (wParam == OkButton || wParam == CollTagOffButton) {
        char text[64];
        GetDlgItemText(dialog, CollTagField, text, sizeof text);
        tagText = text;
        tagOff = wParam == CollTagOffButton;
        EndDialog(dialog, 1);
    } else if (wParam == CancelButton) {
        EndDialog(dialog, 0);
    }
    return 1;
}

// The pointers from before the tag box are still good after it, because nothing refills the list
// while that modal box is open.
void tag(HWND dialog) {
    const std::vector<const CollectionEntry*> entries = selected(dialog);
    if (entries.empty() || DialogBox(editState.instance, "TAGBOX", dialog, tagBoxProc) != 1) return;
    std::string error;
    if (!tagEntries(*userCollection(), ids(entries), tagText, !tagOff, error)) problem(error);
    fillList(dialog);
}

void favourite(HWND dialog) {
    const std::vector<const CollectionEntry*> entries = selected(dialog);
    if (entries.empty()) return;
    // One value for the whole selection, the opposite of the first entry's mark. With a marked
    // first entry and an unmarked second, both end unmarked, instead of each being toggled.
    const bool mark = !entries[0]->favourite;
    std::string error;
    for (const CollectionEntry* entry : entries)
        if (!setFavourite(*userCollection(), entry->id, mark, error)) {
            problem(error);
            break;
        }
    // Runs after a failure as well, since the entries before the failing one have already been
    // changed.
    fillList(dialog);
}

void sources(const CollectionEntry& entry) {
    std::vector<EntrySource> places;
    std::string error;
    if (!entrySources(*userCollection(), entry.id, places, error)) {
        problem(error);
        return;
    }
    std::vector<std::string> lines;
    std::vector<long long> entries;
    for (const EntrySource& place : places) {
        lines.push_back(describeSource(place));
        entries.push_back(entry.id);
    }
    // The empty last argument greys Load in the list dialog: these lines are places of one entry,
    // which can be loaded from the browse list itself.
    runCollectionList("Sources",
                      entry.name + ": seen in " + std::to_string(places.size()) +
                          (places.size() == 1 ? " place" : " places"),
                      lines, {});
}

// Appended to the open library; the edited timbre keeps its own record.
void addToLibrary(HWND dialog) {
    const std::vector<const CollectionEntry*> entries = selected(dialog);
    if (entries.empty()) return;
    if (editState.libraryName[0] == '\0') {
        reportError(ErrNoLibrary);
        return;
    }
    // Appending works on the global block and the current record index. Both are saved here and
    // restored after the loop, or a later Save would write to a record added here.
    const TimbreBlock edited = timbreBlock;
    const std::int16_t current = editState.currentIndex;
    int added = 0, others = 0;
    for (const CollectionEntry* entry : entries) {
        if (entry->kind != SoundKind::Timbre) {
            ++others;
            continue;
        }
        timbreBlock = entryTimbre(*entry);
        // The first failed append ends the loop, but the code below still restores the edited
        // timbre and reports how many were added before it.
        if (!appendTimbreRecord(entry->name.substr(0, NameFieldSize).c_str())) break;
        ++added;
    }
    timbreBlock = edited;
    editState.currentIndex = current;
    std::string text = std::to_string(added) + " timbres added to " + editState.libraryName + ".";
    if (others) text += " " + std::to_string(others) + " patches and rhythm set-ups were left out.";
    MessageBox(editState.mainWindow, text.c_str(), Caption, MB_OK | MB_ICONINFORMATION);
}

void differences(const CollectionEntry& entry) {
    if (entry.kind != SoundKind::Timbre) {
        problem("Only a timbre can be compared with the edited timbre.");
        return;
    }
    const TimbreBlock theirs = entryTimbre(entry);
    std::string lines;
    // Starts behind the name bytes, so timbres that differ in name alone count as having the same
    // parameters. parameterEnd gives the offset after the parameter, which is both the end of the
    // comparison and the start of the next one.
    for (int offset = 2 * TimbreNameLength; offset < TimbreSize; offset = parameterEnd(offset)) {
        const int end = parameterEnd(offset);
        if (std::memcmp(theirs.bytes + offset, timbreBlock.bytes + offset,
                        static_cast<std::size_t>(end - offset)) == 0)
            continue;
        lines += std::string(lines.empty() ? "" : "\n") + parameterName(offset) + " " +
                 shownParameter(timbreBlock, offset) + " -> " + shownParameter(theirs, offset);
    }
    const std::string text =
        lines.empty() ? "The edited timbre and " + entry.name + " have the same parameters."
                      : "The edited timbre -> " + entry.name + ":\n" + lines;
    MessageBox(editState.mainWindow, text.c_str(), "Show differences", MB_OK | MB_ICONINFORMATION);
}

void removeSelected(HWND dialog) {
    const std::vector<const CollectionEntry*> entries = selected(dialog);
    if (entries.empty()) return;
    RemovedEntries removed;
    std::string error;
    if (!removeEntries(*userCollection(), ids(entries), removed, error)) {
        problem(error);
        return;
    }
    // Kept as one unit: removing three entries and then two takes two undos, the first of which
    // brings back the two.
    browse.removed.push_back(std::move(removed));
    EnableWindow(GetDlgItem(dialog, CollUndoButton), true);
    fillList(dialog);
    SetFocus(GetDlgItem(dialog, CollEntryList));
}

void undoRemove(HWND dialog) {
    if (browse.removed.empty()) return;
    std::string error;
    if (!restoreEntries(*userCollection(), browse.removed.back(), error)) {
        problem(error);
        return;
    }
    // Dropped only after the restore has succeeded, so a failed undo can be tried again.
    browse.removed.pop_back();
    EnableWindow(GetDlgItem(dialog, CollUndoButton), !browse.removed.empty());
    fillList(dialog); // the focus leaves a button that may now be greyed
    SetFocus(GetDlgItem(dialog, CollEntryList));
}

// Search text changes refill the list at once. A double click, Load and OK share one path, and the
// dialog ends with 1 only when loadable accepted the entry.
LRESULT browseProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Leaves room for the terminating zero in fillList's buffer: 255 characters in 256 bytes.
        SendDlgItemMessage(dialog, CollSearchField, EM_LIMITTEXT, SearchSize - 1, 0);
        EnableWindow(GetDlgItem(dialog, CollUndoButton), false);
        fillList(dialog);
        SetFocus(GetDlgItem(dialog, CollSearchField));
        // The result is 0 because the focus has been set here; 1 would ask for the default focus.
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int control = static_cast<int>(wParam);
    const int notification = highWord(lParam);
    if (control == CollSearchField) {
        if (notification == EN_CHANGE) fillList(dialog);
        return 1;
    }
    if (control == CollEntryList) {
        // Selection changes and other list notifications stop here; a double click goes on into
        // the switch, where it acts as Load.
        if (notification != LBN_DBLCLK) return 1;
    }
    const CollectionEntry* entry = nullptr;
    switch (control) {
    case CollEntryList:
    case CollLoadButton:
    case OkButton:
        if ((entry = first(dialog)) && loadable(entry->id)) EndDialog(dialog, 1);
        return 1;
    case CollAuditionButton:
        if ((entry = first(dialog))) audition(*entry);
        return 1;
    case CollTagButton: tag(dialog); return 1;
    case CollFavouriteButton: favourite(dialog); return 1;
    case CollSourcesButton:
        if ((entry = first(dialog))) sources(*entry);
        return 1;
    case CollAddToLibraryButton: addToLibrary(dialog); return 1;
    case CollDifferencesButton:
        if ((entry = first(dialog))) differences(*entry);
        return 1;
    case CollRemoveButton: removeSelected(dialog); return 1;
    case CollUndoButton: undoRemove(dialog); return 1;
    case CancelButton: EndDialog(dialog, 0); return 1;
    }
    return 1;
}

LRESULT listProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowText(dialog, listDialog.caption);
        SetDlgItemText(dialog, CollListText, listDialog.heading.c_str());
        for (const std::string& line : *listDialog.lines)
            SendDlgItemMessage(dialog, CollList, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(line.c_str()));
        const bool loads = !listDialog.entries->empty();
        EnableWindow(GetDlgItem(dialog, CollLoadButton), loads);
        if (!listDialog.lines->empty()) SendDlgItemMessage(dialog, CollList, LB_SETCURSEL, 0, 0);
        SetFocus(GetDlgItem(dialog, CollList));
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int control = static_cast<int>(wParam);
    if (control == CancelButton || control == OkButton) {
        EndDialog(dialog, 0);
    } else if (control == CollLoadButton ||
               (control == CollList && highWord(lParam) == LBN_DBLCLK)) {
        const auto row = SendDlgItemMessage(dialog, CollList, LB_GETCURSEL, 0, 0);
        // The size tested is that of entries, not of lines, so a double click in a list without
        // entries does nothing.
        if (row >= 0 && row < static_cast<LRESULT>(listDialog.entries->size()) &&
            loadable((*listDialog.entries)[static_cast<std::size_t>(row)]))
            EndDialog(dialog, 1);
    }
    return 1;
}

} // namespace

// Also usable without a dialog, so it repeats the checks of loadable. False means nothing was
// changed; a collection that cannot be opened adds no message here, as userCollection has had its
// say. A patch returns early and leaves the edited timbre alone.
bool loadCollectionEntry(long long id) {
    CollectionEntry entry;
    std::string error;
    Collection* collection = userCollection();
    if (!collection || !findEntry(*collection, id, entry, error)) {
        if (collection) problem(error);
        return false;
    }
    if (entry.kind == SoundKind::Patch) {
        editedPatch = entry.data;
        editPatchCommand();
        return true;
    }
    if (entry.kind != SoundKind::Timbre) {
        problem("A rhythm set-up is not loaded into the editor; export it with korva-lib"
                " collection export.");
        return false;
    }
    timbreBlock = entryTimbre(entry);
    editState.timbreValid = 1;
    // The timbre has no record in the open library, so Save will ask for a name and append it
    // instead of writing over the record that was current.
    editState.currentIndex = NoCurrentRecord;
    copyText(editState.currentTimbreName, TextBufferSize, entry.name.c_str());
    updateTitle();
    broadcastRefresh();
    // After the refresh, as in the Load timbre command, so that the whole block is the last thing
    // the instrument receives.
    if (editState.autoSend == 1) sendTimbre(instrumentLink(), editState.selectedPart);
    takeStartingTimbre();
    return true;
}

void runBrowseDialog() {
    browse = Browse{};
    toLoad = 0;
    const int ended =
        DialogBox(editState.instance, "COLLECTIONBOX", editState.mainWindow, browseProc);
    // Frees the entries and the undo data before loading; the id lives on in toLoad.
    browse = Browse{};
    if (ended == 1) loadCollectionEntry(toLoad);
}

void runCollectionList(const char* caption, const std::string& heading,
                       const std::vector<std::string>& lines,
                       const std::vector<long long>& entries) {
    // Pointers to the caller's vectors are enough, because DialogBox does not return until the
    // dialog is closed.
    listDialog = {caption, heading, &lines, &entries};
    toLoad = 0;
    if (DialogBox(editState.instance, "COLLISTBOX", editState.mainWindow, listProc) == 1)
        loadCollectionEntry(toLoad);
}
