// SPDX-License-Identifier: GPL-3.0-or-later
// Lookup of the resource tables by name.

#include "resources/resources.h"

#include "resources/resource_tables.h"

namespace {

// Finds dialog templates, menus and images by name, walking a table from its first entry and
// stopping at the first match. findDialog and findMenu share findIn, which works on tables of
// pointers; findImage has its own loop because imageTable gives the images themselves. What comes
// back points into those tables, so nothing is allocated here.
const DialogTemplate* const Dialogs[] = {
    &PresentationDialog, &NameBoxDialog,      &LevelBoxDialog,     &PitchBoxDialog,
    &VibratoBoxDialog,   &AdsrBoxDialog,      &PartDialog,         &OpenFileBoxDialog,
    &TimbreBoxDialog,    &NewLibDialog,       &SaveTimbreDialog,   &EditToneBoxDialog,
    &NewToneDialog,      &ConfigDialog,       &ProgressBoxDialog,  &SlotBoxDialog,
    &SyxFileBoxDialog,   &PortBoxDialog,      &PatchSlotBoxDialog, &UsedSlotBoxDialog,
    &PatchBoxDialog,     &SavePatchBoxDialog, &PatchLibBoxDialog,  &ExportPartDialog,
    &FollowBoxDialog,    &ArrangeBoxDialog,
    &RhythmBoxDialog,    &RhythmSlotBoxDialog,
};

const MenuTemplate* const Menus[] = {&KrvMenu};

// Folds only a to z, whatever the locale; other characters, accented letters among them, must
// match exactly.
char folded(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameName(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (folded(*a) != folded(*b)) return false;
    // The loop stops where the shorter name ends, so both must end together: NEWTONE against
    // NEWTONE2 compares the terminator with '2' and fails.
    return *a == *b;
}

template <typename Resource>
const Resource* findIn(std::span<const Resource* const> table, const char* name) {
    // sameName reads through both pointers at once, so null must stop here.
    if (name == nullptr) return nullptr;
    for (const Resource* resource : table)
        if (sameName(resource->name, name)) return resource;
    return nullptr;
}

} // namespace

const DialogTemplate* findDialog(const char* name) {
    return findIn(allDialogs(), name);
}

const MenuTemplate* findMenu(const char* name) {
    return findIn(allMenus(), name);
}

const PixelImage* findImage(const char* name) {
    if (name == nullptr) return nullptr;
    // Bound by reference, since the address returned must outlive the loop.
    for (const PixelImage& image : imageTable())
        if (sameName(image.name, name)) return &image;
    return nullptr;
}

std::span<const DialogTemplate* const> allDialogs() {
    return Dialogs;
}

std::span<const MenuTemplate* const> allMenus() {
    return Menus;
}

std::span<const PixelImage> allImages() {
    return imageTable();
}
