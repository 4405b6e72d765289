/*
 * Formats the title in a local buffer and sets it on the main window.
 */
#include "app/title.h"
#include "model/edit_state.h"
#include "platform/window_system.h"

void updateTitle() {
    char title[TitleSize];
    formatTitle(title);
    SetWindowText(editState.mainWindow, title);
}
