// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ports/midi_messages.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Messages = std::vector<Bytes>;

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
// Messages are listed in the order they are completed, not the order they begin.
struct AssemblyRow {
    const char* name;
    Bytes bytes;
    Messages messages;
};

// GoogleTest finds this by its name and prints the row's name in place of its raw contents.
void PrintTo(const AssemblyRow& row, std::ostream* out) {
    *out << row.name;
}

class Assembly : public ::testing::TestWithParam<AssemblyRow> {};

TEST_P(Assembly, GivesWholeMessages) {
    Messages messages;
    // The bytes are copied out of the span, so the comparison does not depend on how long the
    // assembler keeps them.
    MidiMessageAssembler assembler([&](std::span<const std::uint8_t> message) {
        messages.emplace_back(message.begin(), message.end());
    });
    for (const std::uint8_t byte : GetParam().bytes)
        assembler.push(byte);
    EXPECT_EQ(GetParam().messages, messages);
}

// Real-time bytes come out before the exclusive they interrupt and are left out of it. With
// running status, 3E 40 gets the earlier 90 put in front, while C1 takes one data byte, so 05 and
// 06 make two messages. F3 cancels the B0 status, so the 07 after its own data byte belongs to
// nothing and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, Assembly,
    ::testing::Values(
        AssemblyRow{"exclusiveWhole",
                    {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x10, 0x1D, 0x08, 0x3B, 0xF7},
                    {{0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x10, 0x1D, 0x08, 0x3B, 0xF7}}},
        AssemblyRow{"realTimeAtOnceInsideExclusive",
                    {0xF0, 0x41, 0xF8, 0x10, 0xFE, 0xF7},
                    {{0xF8}, {0xFE}, {0xF0, 0x41, 0x10, 0xF7}}},
        AssemblyRow{"twoExclusivesInARow",
                    {0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7},
                    {{0xF0, 0x01, 0xF7}, {0xF0, 0x02, 0xF7}}},
        AssemblyRow{"unfinishedExclusiveDroppedAtAStatus",
                    {0xF0, 0x41, 0x10, 0x90, 0x40, 0x7F},
                    {{0x90, 0x40, 0x7F}}},
        AssemblyRow{"unfinishedExclusiveDroppedAtTheNextF0",
                    {0xF0, 0x41, 0xF0, 0x42, 0xF7},
                    {{0xF0, 0x42, 0xF7}}},
        AssemblyRow{"runningStatusWrittenOut",
                    {0x90, 0x3C, 0x40, 0x3E, 0x40, 0xC1, 0x05, 0x06},
                    {{0x90, 0x3C, 0x40}, {0x90, 0x3E, 0x40}, {0xC1, 0x05}, {0xC1, 0x06}}},
        AssemblyRow{"systemCommonEndsRunningStatus",
                    {0xB0, 0x07, 0x64, 0xF3, 0x02, 0x07, 0xF6},
                    {{0xB0, 0x07, 0x64}, {0xF3, 0x02}, {0xF6}}},
        AssemblyRow{"strayDataAndF7Ignored", {0x41, 0xF7, 0x10}, {}},
        AssemblyRow{"cutOffNotSent", {0xF0, 0x41, 0x10}, {}}),
    [](const ::testing::TestParamInfo<AssemblyRow>& row) { return std::string(row.param.name); });

TEST(Assembly, DropsAnExclusiveTooLongAndGoesOn) {
    Messages messages;
    MidiMessageAssembler assembler([&](std::span<const std::uint8_t> message) {
        messages.emplace_back(message.begin(), message.end());
    });
    assembler.push(0xF0);
    // The F0 counts as well, so these data bytes bring the message to MaxExclusive + 1 bytes
    // before its F7.
    for (std::size_t i = 0; i < MidiMessageAssembler::MaxExclusive; ++i)
        assembler.push(0x01);
    assembler.push(0xF7);
    // Nothing may come out, not even a shortened message or the lone F7.
    EXPECT_TRUE(messages.empty());
    // The next F0 must start afresh, with nothing left over from the dropped message.
    for (const std::uint8_t byte : {0xF0, 0x02, 0xF7})
        assembler.push(byte);
    EXPECT_EQ((Messages{{0xF0, 0x02, 0xF7}}), messages);
}

} // namespace
