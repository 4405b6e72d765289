// SPDX-License-Identifier: GPL-3.0-or-later
// The MPU-401 driver: byte-level access to the interface with every wait bounded
// by a count of status polls, never by time.
#pragma once

#include <cstdint>

#include "midi/mpu_port_io.h"

constexpr int MpuPollLimit = 10000;    // status reads of one readiness wait or byte wait
constexpr int MpuAckAttempts = 10;     // byte waits of one acknowledge wait
constexpr std::int16_t MpuNoByte = -1; // mpuReceive: no byte within the poll limit

// Readiness wait, then the byte to the data port; false (nothing written) when the
// interface never became ready.
bool mpuSendData(std::uint8_t byte);

// Byte wait, then the byte read (0..255, status bytes included); MpuNoByte when none
// came, without reading the data port.
std::int16_t mpuReceive();

// The same with a wait of at most polls status reads: a short look for an answer that
// may never come.
std::int16_t mpuReceiveWithin(int polls);

// Readiness wait, the command, then the acknowledge wait; true when 0xFE came.
bool mpuCommand(std::uint8_t command);

// Drops one waiting byte, then sends the reset command and waits for its acknowledge.
bool mpuReset();
