// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/tool_errors.h"

#include <cstdio>

namespace {

// Turns an error number into text for the command line: a number with a row here gets that row's
// wording, and the others fall through to the program's own message.
struct ToolErrorRow {
    ErrorCode number;
    const char* text;
};

constexpr ToolErrorRow ToolErrorRows[] = {
    {ErrMidiInit, "the MIDI interface does not answer (check --midi)"},
    {ErrMpuNotResponding, "the instrument does not answer"},
    {ErrMidiChecksum, "the instrument's answer arrived damaged"},
    {ErrMidiIds, "the model ID must be 0 to 127 and the device ID 1 to 128 (krv.cfg, --model, "
                 "--device)"},
    {ErrMidiData, "a timbre holds bytes of 128 or more; not sent"},
};

// Silence is most often a wrong ID: say which were used.
std::string ids(const Link& link) {
    // The device ID is held from 0 but shown from 1, so a stored 16 prints as 17, matching the 1
    // to 128 range in the table.
    char text[48];
    std::snprintf(text, sizeof text, " (model ID 0x%02X, device ID %d)", link.modelId,
                  link.deviceId + 1);
    return text;
}

} // namespace

std::string toolErrorText(ErrorCode number, const Link& link) {
    for (const ToolErrorRow& row : ToolErrorRows)
        if (row.number == number)
            return row.text + (number == ErrMpuNotResponding ? ids(link) : std::string());
    // Reached only when no row matched.
    char message[ErrorMessageSize];
    formatErrorMessage(number, message);
    return message;
}
