// SPDX-License-Identifier: GPL-3.0-or-later
// The Collection menu's commands and the controls of its dialogs: ADDBOX, TAGBOX,
// COLLECTIONBOX (Browse) and COLLISTBOX (Sources, Duplicates, Similar).
#pragma once

constexpr int CmdCollectionAdd = 190;
constexpr int CmdCollectionBrowse = 191;
constexpr int CmdCollectionDuplicates = 192;
constexpr int CmdCollectionSimilar = 193;
constexpr int CmdCollectionAutoAdd = 194; // checked while reads and opened libraries are added

constexpr int CollAddField = 1901;
constexpr int CollTagField = 1902;
constexpr int CollTagOffButton = 1903;
constexpr int CollSearchField = 1911;
constexpr int CollCountText = 1912;
constexpr int CollEntryList = 1913;
constexpr int CollLoadButton = 1914;
constexpr int CollAuditionButton = 1915;
constexpr int CollTagButton = 1916;
constexpr int CollFavouriteButton = 1917;
constexpr int CollSourcesButton = 1918;
constexpr int CollAddToLibraryButton = 1919;
constexpr int CollDifferencesButton = 1920;
constexpr int CollRemoveButton = 1921;
constexpr int CollUndoButton = 1922;
constexpr int CollListText = 1931;
constexpr int CollList = 1932;
