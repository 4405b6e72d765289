// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/title.h"

#include <cstdio>

#include "model/printable_text.h"
#include "program/edit_history.h"
#include "program/edit_state.h"

// Both names are shown as the screen can show them; the state keeps their bytes.
void formatTitle(char out[TitleSize]) {
    char library[TextBufferSize];
    char timbre[TextBufferSize];
    copyPrintable(library, TextBufferSize,
                  editState.libraryName[0] ? editState.libraryName : "<untitled>");
    copyPrintable(timbre, TextBufferSize, editState.currentTimbreName);
    std::snprintf(out, TitleSize, "%s - %s: %s%s", ProgramVersion, library, timbre,
                  isComparing() ? ComparingMark : "");
}
