// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench.h"

#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "ports/sim/simulated_mpu.h"
#include "program/edit_state.h"

namespace {

constexpr Link SimLink{VirtualInstrument::DefaultModelId, VirtualInstrument::DefaultDeviceId, true};

} // namespace

// The port and the edit state are shared by the whole program. The port is set back to null before
// sim goes out of scope, and the edit state is reset so that the next benchmark starts fresh.
void benchMidi() {
    SimulatedMpu sim;
    resetEditState();
    setMpuPortIo(&sim);
    report("readTimbre + sendTimbre round trip (sim)", 20000, [] {
        if (!readTimbre(SimLink, 1) || !sendTimbre(SimLink, 1))
            benchFailed("readTimbre + sendTimbre (sim)", "the exchange failed");
    });
    report("sendParameter (sim)", 20000, [] { sendParameter(SimLink, 1, 29); });
    setMpuPortIo(nullptr);
    resetEditState();
}
