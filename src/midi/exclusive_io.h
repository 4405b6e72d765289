// SPDX-License-Identifier: GPL-3.0-or-later
// The one way to the wire: the link opened and closed, whole exclusive messages sent
// and received through the MPU-401 driver. Every exchange goes through it.
#pragma once

#include "midi/exchange.h"
#include "midi/mpu_port.h"
#include "model/roland_message.h"

// Bytes one receive may skip, waiting for the message and inside it (real-time bytes,
// stray status and data bytes), before it gives up as on a timeout: a steady stream of
// clock or active sensing ends there.
constexpr int MaxSkippedReplyBytes = 4096;

// Start of every exchange: reset (twice if need be; error 10 when both fail) and UART
// mode. An ID of 128 or more is refused (error 19) before anything reaches the interface.
bool openLink(const Link& link);

// End of an exchange: a reset unless the link keeps the interface in UART mode.
void closeLink(const Link& link);

// Every byte of the message; false (error 10 reported) when the interface took one not.
bool sendExclusive(const MidiBytes& message);

// What a status byte inside a message means: the message broken off, as MIDI has it, or
// a byte to pass over (a part's reply, read as the program always has).
enum class StatusInside { EndsMessage, Skipped };

// The next exclusive message from F0 to F7, real-time bytes left out. Every other byte
// outside a message, or skipped inside one, counts against the bound of
// MaxSkippedReplyBytes; false, nothing reported, on silence or past that bound.
// firstPolls bounds each wait before the F0 (a short look for an answer that may never
// come); the bytes after it wait as long as the driver does.
bool receiveExclusive(MidiBytes& message, int firstPolls = MpuPollLimit,
                      StatusInside status = StatusInside::EndsMessage);
