// SPDX-License-Identifier: GPL-3.0-or-later
// The Collection menu, and the one call by which every read from the instrument and
// every library opened goes into the user's collection (unless switched off). The
// collection is opened on first use; one that cannot be is said once, and the program
// goes on without it.
#pragma once

#include <string>
#include <vector>

#include "collection/collection.h"
#include "model/sound.h"

void addFilesToCollectionCommand(); // 190
void browseCollectionCommand();     // 191
void collectionDuplicatesCommand(); // 192
void similarTimbresCommand();       // 193
void collectionAutoAddCommand();    // 194
void showCollectionMenuState();     // the check mark of 194, from the settings

// What was read from the instrument (file empty) or found in a file, added when the
// user has not switched that off; a failure is said once.
void collectSounds(const std::vector<Sound>& sounds, const std::string& file = {});
// The edit buffer, as Midi Read left it, from the selected part.
void collectEditedTimbre();
// Every record of the open library.
void collectOpenLibrary();
// Units of form end to end, from the instrument: slot firstSlot on, or edit buffers (-1).
void collectPacked(SoundForm form, const void* bytes, std::size_t size, int firstSlot = 0);
// Whatever sounds the instrument's exclusive messages hold (a backup).
void collectExclusive(const std::vector<std::uint8_t>& bytes);

// The user's collection, opened on first use; null when it cannot be (said once).
Collection* userCollection();
void resetCollectionCommands(); // closes it, and forgets what was said (tests)

// The Browse and list dialogs (collection_browse.cpp).
void runBrowseDialog();
void runCollectionList(const char* caption, const std::string& heading,
                       const std::vector<std::string>& lines,
                       const std::vector<long long>& entries);
bool loadCollectionEntry(long long id); // a timbre into the editor, a patch into the Patch window
