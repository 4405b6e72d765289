// SPDX-License-Identifier: GPL-3.0-or-later
// The memory read against any answer. Byte 0 chooses one request for the whole area
// or one per timbre (bit 0) and cancelling (bit 1); the rest is what the instrument
// sends. Done only when every address arrived (the same bytes read as a .syx file hold
// all 128 timbres), so a repeated answer never completes a read; progress never passes
// its total nor goes back, and never counts a slot complete that the answer does not
// hold whole; a failure is told once, a success or a cancel never.
#include <set>
#include <vector>

#include "files/syx_file.h"
#include "fuzz_support.h"
#include "midi/memory_exchange.h"
#include "midi/mpu_port.h"
#include "program/edit_state.h"
#include "scripted_mpu.h"

namespace {

constexpr std::uint8_t Model = 0x2B;

// The memory timbres the answer holds whole, each once however often it comes. Read as
// the messages of a .syx file: a stray F7 first keeps bytes that happen to begin as a
// MIDI file's from being read as one, as the wire never does.
int wholeSlots(const std::vector<std::uint8_t>& answer) {
    std::vector<std::uint8_t> stream(1, 0xF7);
    stream.insert(stream.end(), answer.begin(), answer.end());
    std::set<int> slots;
    for (const SlotTimbre& timbre : readSyx(stream, Model).packedMemory)
        slots.insert(timbre.slot);
    return static_cast<int>(slots.size());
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
    FUZZ_CHECK(lastDone <= wholeSlots(answer));
    if (end == ExchangeEnd::Cancelled) FUZZ_CHECK(cancels && calls > 0);
    if (end == ExchangeEnd::Done) {
        FUZZ_CHECK(!cancels);
        FUZZ_CHECK(lastDone == MemoryTimbreCount);
        FUZZ_CHECK(wholeSlots(answer) == MemoryTimbreCount);
    }
    return 0;
}
