// The Roland reply collection: readTimbre against any bytes the instrument might send.
// Byte 0 chooses the part and Auto-Send, bytes 1 and 2 the device and model IDs, the
// rest is the reply. A read that succeeds holds 50 data bytes of the reply, in order;
// one that fails says so once and leaves the edit buffer as it was.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "scripted_mpu.h"

namespace {

constexpr std::uint8_t Untouched = 0x5A;
constexpr std::size_t Settings = 3;

bool isSubsequence(const std::uint8_t* needle, std::size_t count,
                   const std::vector<std::uint8_t>& haystack) {
    std::size_t found = 0;
    for (const std::uint8_t byte : haystack)
        if (found < count && byte == needle[found]) ++found;
    return found == count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < Settings) return 0;
    countBoxes();
    const std::vector<std::uint8_t> reply(data + Settings, data + size);
    ScriptedMpu mpu(reply);
    setMpuPortIo(&mpu);
    resetEditState();
    const int part = data[0] % 6 + 1;
    editState.autoSend = (data[0] & 0x80) ? 1 : 0;
    editState.deviceId = data[1];
    editState.modelId = data[2];
    std::memset(timbreBlock.bytes, Untouched, TimbreSize);

    const bool read = readTimbre(part);
    const int boxes = takeBoxCount();
    if (read) {
        FUZZ_CHECK(boxes == 0);
        FUZZ_CHECK(std::all_of(std::begin(timbreBlock.bytes), std::end(timbreBlock.bytes),
                               [](std::uint8_t byte) { return byte < 0x80; }));
        FUZZ_CHECK(isSubsequence(timbreBlock.bytes, TimbreSize, reply));
    } else {
        FUZZ_CHECK(boxes == 1);
        FUZZ_CHECK(std::all_of(std::begin(timbreBlock.bytes), std::end(timbreBlock.bytes),
                               [](std::uint8_t byte) { return byte == Untouched; }));
    }
    // Whatever came back, the request went out as one well-formed message.
    const std::vector<std::uint8_t>& sent = mpu.sent();
    if (!sent.empty()) {
        FUZZ_CHECK(sent.front() == 0xF0);
        FUZZ_CHECK(std::count_if(sent.begin(), sent.end(),
                                 [](std::uint8_t byte) { return byte >= 0x80; }) <= 2 ||
                   (data[1] | data[2]) >= 0x80);
    }
    setMpuPortIo(nullptr);
    return 0;
}
