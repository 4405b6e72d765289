// SPDX-License-Identifier: GPL-3.0-or-later
// The templates of the Collection menu's dialogs: ADDBOX (a file or folder to add),
// TAGBOX (a tag to put on or take off), COLLECTIONBOX (Browse: the search field, the
// entries and what can be done with them) and COLLISTBOX (the lines of Sources...,
// Duplicates... and Similar...).

#include "resources/collection_ids.h"
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

using enum ControlClass;

// WS_SYSMENU needs WS_CAPTION beside it: the close box sits in the caption.
constexpr std::uint32_t TitledModal = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_SYSMENU;
// Without LBS_NOTIFY the dialog would not hear of selections and double-clicks.
constexpr std::uint32_t Lines = Child | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// A row gives ID, class, text, x, y, width, height and style, in dialog units. A label must come
// right before its field, because its Alt key moves the focus to the next control that can take
// it.
constexpr ControlTemplate AddBoxControls[] = {
    {-1, Static, "&File or folder:", 8, 10, 60, 12, Label},
    {CollAddField, Edit, "", 70, 8, 150, 12, Field | ES_AUTOHSCROLL},
    {OkButton, Button, "&Add", 56, 30, 50, 14, DefaultButton},
    {CancelButton, Button, "&Cancel", 124, 30, 50, 14, PushButton},
};

// Both actions work from the one field; Enter puts the tag on, as that button is the default.
constexpr ControlTemplate TagBoxControls[] = {
    {-1, Static, "&Tag:", 8, 10, 24, 12, Label},
    {CollTagField, Edit, "", 34, 8, 100, 12, Field},
    {OkButton, Button, "&Put on", 8, 30, 40, 14, DefaultButton},
    {CollTagOffButton, Button, "Take &off", 52, 30, 40, 14, PushButton},
    {CancelButton, Button, "&Cancel", 96, 30, 40, 14, PushButton},
};

// The letters after & differ throughout the box, hence "S&ources" beside "&Search". SS_NOPREFIX
// shows an & in the count text as it is. LBS_EXTENDEDSEL lets several entries be selected at once.
// Buttons step down by 18 units, and Close ends level with the list: 190 + 14 = 32 + 172.
constexpr ControlTemplate CollectionBoxControls[] = {
    {-1, Static, "&Search:", 6, 7, 30, 10, Label},
    {CollSearchField, Edit, "", 38, 5, 196, 12, Field | ES_AUTOHSCROLL},
    {CollCountText, Static, "", 6, 20, 228, 10, Label | SS_NOPREFIX},
    {CollEntryList, ListBox, "", 6, 32, 228, 172, Lines | LBS_EXTENDEDSEL},
    {CollLoadButton, Button, "&Load", 242, 5, 74, 14, DefaultButton},
    {CollAuditionButton, Button, "A&udition", 242, 23, 74, 14, PushButton},
    {CollTagButton, Button, "&Tag...", 242, 41, 74, 14, PushButton},
    {CollFavouriteButton, Button, "&Favourite", 242, 59, 74, 14, PushButton},
    {CollSourcesButton, Button, "S&ources...", 242, 77, 74, 14, PushButton},
    {CollAddToLibraryButton, Button, "Add to li&brary...", 242, 95, 74, 14, PushButton},
    {CollDifferencesButton, Button, "Show &differences", 242, 113, 74, 14, PushButton},
    {CollRemoveButton, Button, "&Remove", 242, 131, 74, 14, PushButton},
    {CollUndoButton, Button, "U&ndo remove", 242, 149, 74, 14, PushButton},
    {CancelButton, Button, "&Close", 242, 190, 74, 14, PushButton},
};

// Enter closes this box, unlike the browser, where it loads. Without LBS_EXTENDEDSEL one line is
// selected at a time.
constexpr ControlTemplate CollListBoxControls[] = {
    {CollListText, Static, "", 6, 6, 300, 10, Label | SS_NOPREFIX},
    {CollList, ListBox, "", 6, 18, 300, 150, Lines},
    {CollLoadButton, Button, "&Load", 196, 174, 50, 14, PushButton},
    {CancelButton, Button, "&Close", 256, 174, 50, 14, DefaultButton},
};

} // namespace

const DialogTemplate AddBoxDialog = dialog("ADDBOX", 80, 60, 230, 52, TitledModal,
                                           "Add to the collection", "Helv", 8, AddBoxControls);
const DialogTemplate TagBoxDialog =
    dialog("TAGBOX", 100, 80, 144, 52, TitledModal, "Tag", "Helv", 8, TagBoxControls);
// The size follows from the controls plus a margin of 6: 242 + 74 + 6 = 322 wide, 204 + 6 = 210
// high.
const DialogTemplate CollectionBoxDialog = dialog("COLLECTIONBOX", 20, 10, 322, 210, TitledModal,
                                                  "Collection", "Helv", 8, CollectionBoxControls);
// Shares its caption with the browser, so only the template name tells the two apart.
const DialogTemplate CollListBoxDialog = dialog("COLLISTBOX", 30, 20, 312, 194, TitledModal,
                                                "Collection", "Helv", 8, CollListBoxControls);
