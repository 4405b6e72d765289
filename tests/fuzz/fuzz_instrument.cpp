// SPDX-License-Identifier: GPL-3.0-or-later
// korva-instrument's message handling over any byte stream, arriving in pieces at any
// pace: every answer taken off the cable is a whole DT1 of the instrument's own with a
// right checksum; no more answers wait than its output buffer holds; the parts' memory
// stays seven-bit data. Each input piece is a header byte (how many bytes follow, and
// how long after the last piece they arrive), then its bytes.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "fuzz_support.h"
#include "instrument/paced_instrument.h"

namespace {

void checkAnswer(const std::vector<std::uint8_t>& answer, const VirtualInstrument& instrument) {
    FUZZ_CHECK(answer.size() >= 10);
    FUZZ_CHECK(answer[0] == 0xF0 && answer[1] == 0x41 && answer.back() == 0xF7);
    FUZZ_CHECK(answer[2] == instrument.deviceId() && answer[3] == instrument.modelId());
    FUZZ_CHECK(answer[4] == 0x12);
    unsigned sum = 0;
    for (std::size_t i = 5; i + 1 < answer.size(); ++i) {
        FUZZ_CHECK(answer[i] < 0x80);
        sum += answer[i];
    }
    FUZZ_CHECK((sum & 0x7F) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::FILE* const log = std::fopen("/dev/null", "w");
    PacedInstrument paced(false, log);
    const VirtualInstrument& instrument = paced.instrument();
    InstrumentTime now{std::chrono::hours(1)};
    std::vector<std::uint8_t> answer;
    const auto takeAnswers = [&] {
        for (std::uint8_t byte; paced.takeDueByte(now, byte);) {
            answer.push_back(byte);
            if (byte != 0xF7) continue;
            checkAnswer(answer, instrument);
            answer.clear();
        }
    };
    for (std::size_t at = 0; at < size;) {
        const std::uint8_t header = data[at++];
        const std::size_t count = std::min<std::size_t>(header & 0x1F, size - at);
        now += std::chrono::milliseconds((header >> 5) * 7);
        takeAnswers();
        paced.receive(data + at, count, now);
        at += count;
        FUZZ_CHECK(paced.queuedAnswers() <= MaxQueuedAnswers);
    }
    now += std::chrono::seconds(1);
    takeAnswers();
    FUZZ_CHECK(answer.empty() && !paced.hasAnswers());
    for (int part = 1; part <= VirtualInstrument::PartCount; ++part)
        for (const std::uint8_t byte : instrument.part(part))
            FUZZ_CHECK(byte < 0x80);
    return 0;
}
