// SPDX-License-Identifier: GPL-3.0-or-later
// The Roland reply collection: readTimbre against any bytes the instrument might send.
// Byte 0 chooses the part and Auto-Send, bytes 1 and 2 the device and model IDs, the
// rest is the reply, whose first 50 bytes are also the edit buffer before the read. A
// read that succeeds holds 50 data bytes of the reply, in order; one that fails says so
// once and leaves the edit buffer as it was. Then the buffer is sent back. Nothing goes
// out with a byte of 0x80 or more inside an exclusive message: IDs or timbre bytes
// that would put one there are refused with one box before anything is sent.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "scripted_mpu.h"

namespace {

constexpr std::size_t Settings = 3;

bool isSubsequence(const std::uint8_t* needle, std::size_t count,
                   const std::vector<std::uint8_t>& haystack) {
    std::size_t found = 0;
    for (const std::uint8_t byte : haystack)
        if (found < count && byte == needle[found]) ++found;
    return found == count;
}

// Every exclusive message sent is closed, with only data bytes inside.
bool wellFormedExclusives(const std::vector<std::uint8_t>& sent) {
    bool inside = false;
    for (const std::uint8_t byte : sent) {
        if (byte == 0xF0 && !inside)
            inside = true;
        else if (byte == 0xF7 && inside)
            inside = false;
        else if (byte >= 0x80)
            return false;
    }
    return !inside;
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
    const Link link{data[2], data[1], (data[0] & 0x80) == 0};
    TimbreBlock before;
    for (std::size_t i = 0; i < TimbreSize; ++i)
        before.bytes[i] = reply.empty() ? 0x5A : reply[i % reply.size()];
    timbreBlock = before;
    const bool idsSendable = data[1] < 0x80 && data[2] < 0x80;

    const bool read = readTimbre(link, part);
    const int boxes = takeBoxCount();
    if (read) {
        FUZZ_CHECK(boxes == 0);
        FUZZ_CHECK(std::all_of(std::begin(timbreBlock.bytes), std::end(timbreBlock.bytes),
                               [](std::uint8_t byte) { return byte < 0x80; }));
        FUZZ_CHECK(isSubsequence(timbreBlock.bytes, TimbreSize, reply));
    } else {
        FUZZ_CHECK(boxes == 1);
        FUZZ_CHECK(std::memcmp(timbreBlock.bytes, before.bytes, TimbreSize) == 0);
    }
    // Whatever came back, the request went out as one well-formed message, or not at all.
    FUZZ_CHECK(wellFormedExclusives(mpu.sent()));
    FUZZ_CHECK(idsSendable ? mpu.sent().front() == 0xF0 : mpu.sent().empty());
    FUZZ_CHECK(idsSendable || !read);

    const std::size_t requested = mpu.sent().size();
    const bool sent = sendTimbre(link, part);
    FUZZ_CHECK(takeBoxCount() == (sent ? 0 : 1));
    const bool blockSendable =
        std::all_of(std::begin(timbreBlock.bytes), std::end(timbreBlock.bytes),
                    [](std::uint8_t byte) { return byte < 0x80; });
    // Refused for the IDs or the data, or else only for an interface that did not answer
    // the reset (the reply's leftovers can use up its attempts).
    char noInterface[ErrorMessageSize];
    formatErrorMessage(ErrMidiInit, noInterface);
    FUZZ_CHECK(!sent || (idsSendable && blockSendable));
    FUZZ_CHECK(sent || !(idsSendable && blockSendable) || lastBoxText() == noInterface);
    FUZZ_CHECK(wellFormedExclusives(mpu.sent()));
    const std::vector<std::uint8_t> message(mpu.sent().begin() + static_cast<long>(requested),
                                            mpu.sent().end());
    FUZZ_CHECK(sent ? isSubsequence(timbreBlock.bytes, TimbreSize, message) : message.empty());
    setMpuPortIo(nullptr);
    return 0;
}
