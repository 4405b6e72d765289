// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/instrument_model_command.h"

#include <string>

#include "files/settings.h"
#include "platform/message_box.h"
#include "program/edit_state.h"

// Offers to switch the model whose patch layout is shown, and stores the other one only after OK.
void instrumentModelCommand() {
    Settings settings;
    std::string error;
    loadSettings(settingsPath(), settings, error);
    // Any stored text but the first model's name offers that first model, so the choice toggles
    // between two.
    const std::string other = settings.instrumentModel == "U-20" ? "U-220" : "U-20";
    const std::string question = "KORVA shows patches as a " + settings.instrumentModel +
                                 " holds them. Show them as a " + other + " holds them?";
    if (MessageBox(editState.mainWindow, question.c_str(), "Instrument model",
                   MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // Only this one field is assigned, inside the callback, rather than writing back the copy
    // loaded before the question.
    if (!changeSettings([&](Settings& kept) { kept.instrumentModel = other; }, error))
        MessageBox(editState.mainWindow, ("The instrument model is not kept: " + error).c_str(),
                   "Instrument model", MB_OK | MB_ICONSTOP);
}
