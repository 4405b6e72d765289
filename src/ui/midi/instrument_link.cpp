// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/midi/instrument_link.h"

#include "program/edit_state.h"

Link instrumentLink() {
    return {editState.modelId, editState.deviceId, editState.autoSend == 0};
}

Link patchLink() {
    Link link = instrumentLink();
    link.closeWithReset = true;
    return link;
}
