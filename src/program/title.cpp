#include "program/title.h"

#include <cstdio>

#include "program/edit_state.h"

void formatTitle(char out[TitleSize]) {
    const char* library = editState.libraryName[0] ? editState.libraryName : "<untitled>";
    std::snprintf(out, TitleSize, "%s - %s: %s", ProgramVersion, library,
                  editState.currentTimbreName);
}
