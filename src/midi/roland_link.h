// SPDX-License-Identifier: GPL-3.0-or-later
// The Roland exclusive exchange: a part's timbre read with RQ1, the whole timbre or
// one parameter sent with DT1, through the MPU-401 driver in UART mode.
#pragma once

#include <cstdint>

constexpr int Rq1HeaderSize = 11;
constexpr int Dt1HeaderSize = 8;

// Message heads, one entry per byte; the low byte goes on the wire. Entries 2 and 3
// (device and model) are rewritten by every exchange; the part and the offset are
// added to the outgoing byte, never stored here.
extern std::int16_t Rq1Header[Rq1HeaderSize];
extern std::int16_t Dt1Header[Dt1HeaderSize];
void resetMessageHeads(); // both as at the start of a run: the IDs 0

// Bytes >= 0x80 one read may skip, waiting for the reply and inside it, before it
// gives up as on a timeout: a steady stream of clock or active sensing ends there.
constexpr int MaxSkippedReplyBytes = 4096;

// Start of every exchange: the IDs into the head, reset (twice if need be; error 10
// when both fail) and UART mode. An ID of 128 or more is refused (error 19) before
// anything reaches the interface.
bool openLink(std::int16_t* header);

// RQ1 for the part (1..6); the timbre block is replaced only by a complete reply with
// a right checksum. False after error 10, 14, 17 or 19.
bool readTimbre(int part);

// DT1 of the whole timbre block to the part; false only after error 10 or 19.
bool sendTimbre(int part);

// DT1 of the block's byte at offset (0..49) to the part; always closes with a reset.
void sendParameter(int part, int offset);
