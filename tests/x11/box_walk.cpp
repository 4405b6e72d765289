// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/box_walk.h"

#include <algorithm>
#include <cstdio>

#include "model/parameter_names.h"
#include "support/roland_bytes.h"

// Builds the inputs and expected texts of the BoxWalk tests: dumps with altered data under a
// matching checksum, a timbre with no zero byte, and the counts and sentences a box's text is
// compared with. The functions share no state. The suite is instantiated at the end, so each test
// runs once by mouse and once by keyboard.
Bytes turnedEveryDataByte(const Bytes& syx) {
    Bytes turned;
    for (Message message : messagesOf(syx)) {
        if (message.size() > 10 && message[4] == 0x12) {
            unsigned sum = 0;
            for (std::size_t i = 5; i + 2 < message.size(); ++i) {
                // Bytes 5 to 7 are the address: they count in the sum but stay unturned, so the
                // data still go to the same slots.
                if (i >= 8) message[i] ^= 0x01;
                sum += message[i];
            }
            // Address 10 10 00 with one data byte 00 turned to 01 sums to 0x21, which gives the
            // checksum 0x5F.
            message[message.size() - 2] = static_cast<std::uint8_t>((0u - sum) & 0x7F);
        }
        turned.insert(turned.end(), message.begin(), message.end());
    }
    return turned;
}

long lineCount(const std::string& text) {
    return 1 + std::count(text.begin(), text.end(), '\n');
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

std::string notTakenSlots(int count) {
    std::string text = "Slots ";
    for (int slot = 1; slot <= count; ++slot)
        text += (slot == 1 ? "" : slot == count ? " and " : ", ") + std::to_string(slot);
    return text + " did not take the data.";
}

Bytes partTimbreSyx(const TimbreBlock& block, int part, int count) {
    return rolandExclusive(0x12, {0x10, static_cast<std::uint8_t>(0x10 + part - 1), 0x00},
                           Bytes(block.bytes, block.bytes + count));
}

TimbreBlock everyByteSet() {
    TimbreBlock block{};
    // A parameter whose maximum is 0 still gets 1.
    for (int offset = 0; offset < TimbreSize; ++offset)
        block.bytes[offset] = std::max<std::uint8_t>(1, ParameterTable[offset].max);
    for (int i = 0; i < TimbreNameLength; ++i) {
        // Low nibble first: W is 0x57, stored as 7, then 5.
        block.bytes[2 * i] = 'W' & 0x0F;
        block.bytes[2 * i + 1] = 'W' >> 4;
    }
    block.bytes[2 * TimbreNameLength] = 3;
    return block;
}

int parameterCount() {
    int count = 0;
    for (int offset = 0; offset < TimbreSize; offset = parameterEnd(offset))
        ++count;
    return count;
}

LibraryEntry entry(const char* name, const TimbreBlock& block) {
    LibraryEntry made{};
    std::snprintf(made.name, sizeof made.name, "%s", name);
    made.block = block;
    return made;
}

INSTANTIATE_TEST_SUITE_P(By, BoxWalk, ::testing::Values(Input::Mouse, Input::Keyboard), inputName);
