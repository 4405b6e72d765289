// SPDX-License-Identifier: GPL-3.0-or-later
// An MPU-401 that acknowledges every command at once, is always ready, and gives the
// bytes of a script as MIDI input once the program has sent a whole message (its F7):
// the instrument's reply, whatever it holds.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "midi/mpu_port_io.h"

class ScriptedMpu final : public MpuPortIo {
  public:
    explicit ScriptedMpu(std::vector<std::uint8_t> reply) : reply_(std::move(reply)) {}

    std::uint8_t readStatus() override { return input_.empty() ? MpuStatusNoByte : 0; }
    std::uint8_t readData() override {
        if (input_.empty()) return MpuAcknowledge;
        const std::uint8_t byte = input_.front();
        input_.pop_front();
        return byte;
    }
    void writeData(std::uint8_t byte) override {
        sent_.push_back(byte);
        if (byte == 0xF7) {
            input_.insert(input_.end(), reply_.begin(), reply_.end());
            reply_.clear();
        }
    }
    void writeCommand(std::uint8_t) override { input_.push_back(MpuAcknowledge); }

    const std::vector<std::uint8_t>& sent() const { return sent_; }

  private:
    std::vector<std::uint8_t> reply_;
    std::deque<std::uint8_t> input_;
    std::vector<std::uint8_t> sent_;
};
