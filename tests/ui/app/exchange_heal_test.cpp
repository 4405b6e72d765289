// SPDX-License-Identifier: GPL-3.0-or-later
// A lossy link under the windowed program: the box that ends Backup memory says what was
// asked again, and a read that could not be completed names what never came.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "ui/command_fixture.h"

namespace {

struct HealRow {
    const char* name;
    void (*arrange)(SimulatedMpuFaults&);
    std::vector<std::string> boxes;
};

void PrintTo(const HealRow& row, std::ostream* out) {
    *out << row.name;
}

class ExchangeHeal : public PanelTest, public ::testing::WithParamInterface<HealRow> {};

TEST_P(ExchangeHeal, TheBoxesSayWhatWasAskedAgainOrNeverCame) {
    GetParam().arrange(sim_.faults());
    runProgram({[] {
                    expectModal(typeAndOk(SyxFileField, "backup.syx"));
                    for (std::size_t i = 0; i < GetParam().boxes.size(); ++i)
                        expectModal(closeBox());
                    command(CmdBackupMemory);
                },
                [] { EXPECT_EQ(GetParam().boxes, boxTexts()); }});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ExchangeHeal,
    ::testing::Values(
        HealRow{"whole",
                [](SimulatedMpuFaults&) {},
                {"The 128 memory timbres are backed up in backup.syx."}},
        // Message 6 lost and message 5 twice in its place: the one range asked again.
        HealRow{"repeated",
                [](SimulatedMpuFaults& f) { f.repeatedMessage = 5; },
                {"The 128 memory timbres are backed up in backup.syx.\n1 message asked again."}},
        // Every second message lost, the answers asked again too: three rounds leave
        // one answer in 16 missing.
        HealRow{"halfLost",
                [](SimulatedMpuFaults& f) { f.dropEvery = 2; },
                {"MPU not responding. Verify configuration. 43 17",
                 "Not received: memory timbres 31 to 32, memory timbres 63 to 64, memory "
                 "timbres 95 to 96, memory timbres 127 to 128."}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
