// SPDX-License-Identifier: GPL-3.0-or-later
// ioport — the MPU-401 itself, through x86 port input and output at 0x330 (data) and
// 0x331 (status and command). Needs access to those two ports (CAP_SYS_RAWIO); the
// program asks for nothing more and never for more privilege than it was started with.
//
// A status poll that shows the same as the one before keeps reading the port until it
// changes, but for at most IoPortPollTime: on a fast bus the driver's 10000-poll byte
// wait then still lasts 50 ms and its acknowledge wait half a second.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "midi/mpu_port_io.h"

constexpr std::uint16_t MpuDataPort = 0x330;
constexpr std::uint16_t MpuStatusPort = 0x331;
constexpr std::chrono::microseconds IoPortPollTime{5};

// Null with a message for the user in error when the ports cannot be had.
std::unique_ptr<MpuPortIo> openMpuIoPort(std::string& error);
