// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/startup.h"

#include "program/edit_history.h"
#include "program/edit_state.h"
#include "program/title.h"
#include "resources/resource_ids.h"
#include "ui/app/about_box.h"
#include "ui/app/collection_commands.h"
#include "ui/app/edit_commands.h"
#include "ui/app/main_window.h"
#include "ui/app/midi_port_command.h"
#include "ui/app/startup_report.h"
#include "ui/panels/panel_colours.h"
#include "ui/panels/panel_edits.h"
#include "ui/panels/panel_framework.h"

namespace {

constexpr const char BackgroundBitmap[] = "NOTA_BR";
constexpr const char ProgramIcon[] = "krvicon";
constexpr const char ProgramMenu[] = "krvmenu";
constexpr const char AdsrButtonText[] = "A.D.S.R.";
constexpr int AdsrButtonX = 310, AdsrButtonY = 170, AdsrButtonSize = 80; // pixels

void createAdsrButton() {
    editState.adsrButton =
        CreateWindow("button", AdsrButtonText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, AdsrButtonX,
                     AdsrButtonY, AdsrButtonSize, AdsrButtonSize, editState.mainWindow,
                     AdsrButtonId, editState.instance, nullptr);
    ShowWindow(editState.adsrButton, SW_SHOW);
    UpdateWindow(editState.adsrButton);
}

} // namespace

bool registerMainWindowClass(HINSTANCE instance, HBRUSH background) {
    WNDCLASS windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.windowProc = mainWindowProc;
    windowClass.instance = instance;
    windowClass.icon = LoadIcon(instance, ProgramIcon);
    windowClass.cursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.background = background;
    windowClass.menuName = ProgramMenu;
    windowClass.className = MainWindowClass;
    return RegisterClass(&windowClass);
}

int runMessageLoop() {
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        // The test note's key, wherever the focus is; not while a dialog runs its own loop.
        if (message.message == WM_KEYDOWN && message.wParam == TestNoteKey) {
            testNoteCommand();
            continue;
        }
        // The Edit keys likewise: a field's own undo would not know the timbre's steps.
        if (const int command = editShortcut(message)) {
            SendMessage(editState.mainWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
            continue;
        }
        const HWND panels[] = {editState.panels.adsrBox, editState.panels.nameBox,
                               editState.panels.levelBox, editState.panels.vibratoBox,
                               editState.panels.pitchBox};
        bool taken = false;
        for (HWND panel : panels)
            if (panel && IsDialogMessage(panel, &message)) {
                taken = true;
                break;
            }
        if (taken) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}

int runProgram(HINSTANCE instance) {
    HBITMAP bitmap = LoadBitmap(instance, BackgroundBitmap);
    HBRUSH background = CreatePatternBrush(bitmap);
    // Every process is a first instance here: there is no earlier one to share a class with,
    // so a class that could not be registered leaves no main window to make.
    const bool registered = registerMainWindowClass(instance, background);
    editState.instance = instance;

    // Errors shown while the window is being created have no owner: its handle is kept only now.
    HWND window = registered ? CreateWindow(MainWindowClass, CreationTitle, WS_OVERLAPPEDWINDOW,
                                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                            CW_USEDEFAULT, nullptr, 0, instance, nullptr)
                             : nullptr;
    if (!window) {
        DeleteObject(background);
        DeleteObject(bitmap);
        return 0;
    }
    editState.mainWindow = window;
    ShowWindow(window, SW_SHOWMAXIMIZED); // whatever show command the program was given
    UpdateWindow(window);

    showAboutBox();
    if (!editState.adsrButton) createAdsrButton();
    createDockedPanels(); // docked to the maximised window
    SetFocus(window);
    resetEditHistory(); // undo goes back to here
    showEditMenuState();
    showCollectionMenuState();
    noteStartupDone();

    const int exitCode = runMessageLoop();
    releasePanelColours();
    DeleteObject(background);
    DeleteObject(bitmap);
    return exitCode;
}
