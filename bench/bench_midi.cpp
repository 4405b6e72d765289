// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench.h"

#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "ports/sim/simulated_mpu.h"
#include "program/edit_state.h"

// The port and the edit state are global, so the benchmark sets both up for itself and puts them
// back at the end.
void benchMidi() {
    SimulatedMpu sim;
    resetEditState();
    editState.modelId = VirtualInstrument::DefaultModelId;
    editState.deviceId = VirtualInstrument::DefaultDeviceId;
    // sim lives in this stack frame, so its address is withdrawn again before the function
    // returns.
    setMpuPortIo(&sim);
    report("readTimbre + sendTimbre round trip (sim)", 20000, [] {
        if (!readTimbre(1) || !sendTimbre(1))
            benchFailed("readTimbre + sendTimbre (sim)", "the exchange failed");
    });
    report("sendParameter (sim)", 20000, [] { sendParameter(1, 29); });
    setMpuPortIo(nullptr);
    resetEditState();
}
