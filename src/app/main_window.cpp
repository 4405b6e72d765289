/*
 * Answers the main window's messages: panel colours are set up at creation, the title is refreshed
 * at each paint, moves are passed on to the docked panels and commands are carried out, while
 * DefWindowProc takes the messages without a case and finishes moves and paints.
 */
#include "app/main_window.h"

#include "app/about_box.h"
#include "app/title.h"
#include "files/keyboard_config.h"
#include "model/edit_state.h"
#include "panels/panel_colours.h"
#include "resources/resource_ids.h"

namespace {

// The docked panels follow the main window; the Envelope panel does not.
void forwardMoveToDockedPanels(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND docked[] = {editState.panels.levelBox, editState.panels.nameBox,
                           editState.panels.pitchBox, editState.panels.vibratoBox};
    // A null handle is skipped, so the message goes only to panels that exist.
    for (HWND panel : docked)
        if (panel) SendMessage(panel, message, wParam, lParam);
}

LRESULT runCommand(HWND window, int command) {
    switch (command) {
    case CmdAbout: showAboutBox(); return 0;
    case CmdQuit:
        // Nothing is asked and nothing is saved.
        SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
    // A command without a case of its own ends in an error box and changes nothing.
    default: MessageBox(window, UnfinishedCommandText, nullptr, MB_OK | MB_ICONSTOP); return 0;
    }
}

} // namespace

LRESULT mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Without krv.cfg the panels keep the system's colours.
        if (readKeyboardConfig()) setupPanelColours();
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_MOVE:
        forwardMoveToDockedPanels(message, wParam, lParam);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_PAINT: updateTitle(); return DefWindowProc(window, message, wParam, lParam);
    // wParam is taken whole as the command number; no notification code is split off its high
    // word.
    case WM_COMMAND: return runCommand(window, static_cast<int>(wParam));
    }
    return DefWindowProc(window, message, wParam, lParam);
}
