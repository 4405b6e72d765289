// SPDX-License-Identifier: GPL-3.0-or-later
// Lookup of the program's resources by name: dialog templates, the menu, icons
// and the bitmap.
#pragma once

#include <span>

#include "platform/resource_types.h"

// Names compare case-insensitively, as the resource loader of the system the
// program was written for compares them; an unknown or null name gives null.
const DialogTemplate* findDialog(const char* name);
const MenuTemplate* findMenu(const char* name);
const PixelImage* findImage(const char* name);

// Every resource of each kind, for the tests and for tools that list them.
std::span<const DialogTemplate* const> allDialogs();
std::span<const MenuTemplate* const> allMenus();
std::span<const PixelImage> allImages();
