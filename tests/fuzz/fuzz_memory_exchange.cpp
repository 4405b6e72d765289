// SPDX-License-Identifier: GPL-3.0-or-later
// The memory read against any answer. Byte 0 chooses one request for the whole area
// or one per timbre (bit 0) and cancelling (bit 1); the rest is what the instrument
// sends. Done only when every address arrived (the same bytes read as a .syx file hold
// all 128 timbres); progress never passes its total nor goes back; a failure is told
// once, a success or a cancel never.
#include <vector>

#include "files/syx_file.h"
#include "fuzz_support.h"
#include "midi/memory_exchange.h"
#include "midi/mpu_port.h"
#include "program/edit_state.h"
#include "scripted_mpu.h"

namespace {

constexpr std::uint8_t Model = 0x2B;

// The answer with every message's model ID made ours, as the exchange takes any.
std::vector<std::uint8_t> asOurModel(std::vector<std::uint8_t> bytes) {
    int at = -1; // position inside an exclusive message, real-time bytes left out
    for (std::uint8_t& byte : bytes) {
        if (byte >= 0xF8) continue;
        if (byte == 0xF0) {
            at = 0;
        } else if (at >= 0 && byte < 0x80) {
            if (++at == 3) byte = Model;
        } else {
            at = -1;
        }
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    countBoxes();
    const std::vector<std::uint8_t> answer(data + 1, data + size);
    ScriptedMpu mpu(answer);
    setMpuPortIo(&mpu);
    resetEditState();
    const Link link{Model, 0x10, true};
    const MemoryRequest request =
        (data[0] & 1) ? MemoryRequest::PerTimbre : MemoryRequest::WholeArea;
    const bool cancels = (data[0] & 2) != 0;
    int lastDone = 0;
    int calls = 0;
    std::vector<PackedTimbre> timbres(MemoryTimbreCount);
    const ExchangeEnd end =
        readMemoryTimbres(link, timbres.data(), request, [&](int done, int total) {
            FUZZ_CHECK(total == MemoryTimbreCount);
            FUZZ_CHECK(done >= lastDone && done <= total);
            lastDone = done;
            ++calls;
            return !cancels;
        });
    setMpuPortIo(nullptr);
    const int boxes = takeBoxCount();
    FUZZ_CHECK(boxes == (end == ExchangeEnd::Failed ? 1 : 0));
    if (end == ExchangeEnd::Cancelled) FUZZ_CHECK(cancels && calls > 0);
    if (end == ExchangeEnd::Done) {
        FUZZ_CHECK(!cancels);
        FUZZ_CHECK(lastDone == MemoryTimbreCount);
        const SyxContents held = readSyx(asOurModel(answer), Model);
        FUZZ_CHECK(held.packedMemory.size() == static_cast<std::size_t>(MemoryTimbreCount));
    }
    return 0;
}
