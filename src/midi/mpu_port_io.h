// SPDX-License-Identifier: GPL-3.0-or-later
// The four port operations through which the MPU-401 driver reaches the interface,
// and the bytes and bits of the interface's port protocol.
#pragma once

#include <cstdint>

// Status port bits; every other bit of the status byte carries no meaning.
constexpr std::uint8_t MpuStatusNotReady = 0x40; // set: no byte or command can be taken now
constexpr std::uint8_t MpuStatusNoByte = 0x80;   // set: nothing waiting at the data port

constexpr std::uint8_t MpuCommandReset = 0xFF;
constexpr std::uint8_t MpuCommandUart = 0x3F;
constexpr std::uint8_t MpuAcknowledge = 0xFE; // the interface's answer to a command

class MpuPortIo {
  public:
    virtual ~MpuPortIo() = default;
    virtual std::uint8_t readStatus() = 0;               // the status port (0x331 on the hardware)
    virtual std::uint8_t readData() = 0;                 // the data port (0x330)
    virtual void writeData(std::uint8_t byte) = 0;       // a MIDI byte to the data port
    virtual void writeCommand(std::uint8_t command) = 0; // a command to the command port (0x331)
};

// The port in use for the whole program. Until one is installed (and after
// setMpuPortIo(nullptr)) it is an absent interface: every read gives 0xFF, as an
// empty bus does, so the interface never shows ready and never holds a byte.
MpuPortIo& mpuPortIo();
void setMpuPortIo(MpuPortIo* port);
