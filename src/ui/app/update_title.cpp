// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_system.h"
#include "program/edit_state.h"
#include "program/title.h"

// Has formatTitle fill the buffer, then makes it the main window's caption.
void updateTitle() {
    char title[TitleSize];
    formatTitle(title);
    SetWindowText(editState.mainWindow, title);
}
