// SPDX-License-Identifier: GPL-3.0-or-later
// --midi-log FILE: an MpuPortIo in front of another that writes every byte going to and
// coming from the interface to a file, one a line with the time since the log began:
//   0.000012 cmd FF      a command to the interface
//   0.000031 in  FE      a byte from the interface (MIDI input or an acknowledge)
//   0.000480 out F0      a MIDI byte to the instrument
// Status polls are not written: there are thousands in every wait.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "midi/mpu_port_io.h"

class MidiLog final : public MpuPortIo {
  public:
    // Null with a message for the user in error when the file cannot be created.
    static std::unique_ptr<MidiLog> open(std::unique_ptr<MpuPortIo> port, const std::string& path,
                                         std::string& error);
    ~MidiLog() override;
    MidiLog(const MidiLog&) = delete;
    MidiLog& operator=(const MidiLog&) = delete;

    std::uint8_t readStatus() override { return port_->readStatus(); }
    std::uint8_t readData() override;
    void writeData(std::uint8_t byte) override;
    void writeCommand(std::uint8_t command) override;

  private:
    MidiLog(std::unique_ptr<MpuPortIo> port, std::FILE* file);
    void write(const char* direction, std::uint8_t byte);

    std::unique_ptr<MpuPortIo> port_;
    std::FILE* file_;
    std::chrono::steady_clock::time_point start_;
};
