// SPDX-License-Identifier: GPL-3.0-or-later
// Any run of the instrument's packed addresses over the Roland exchange: read with one
// RQ1 and answered in as many DT1s as the instrument makes, or written in DT1s of at
// most 128 data bytes from the run's start, as the instrument sends a bulk dump. The
// caller opens and closes the link (openLink); failures are reported by number.
#pragma once

#include <cstdint>
#include <functional>

#include "midi/exchange.h"
#include "model/roland_message.h"

// size bytes from first into bytes, done when every address of the run has arrived
// (each counts once, however often it comes); every answer as received also appended
// to raw when raw is given. An answer that falls silent with gaps is asked again for
// each missing range (merged, in order), up to three rounds, each request counted in
// the link's tally. Progress counts the units of unitSize bytes complete. Error 14 on
// silence (what never came named in the tally), 17 on damage, an answer outside the run
// or one that repeats itself without end. Cancelled, the rest of the answer is let go by
// first, so that none of it meets the next exchange; nothing is asked again.
ExchangeEnd readRun(const Link& link, SysexAddress first, int size, std::uint8_t* bytes,
                    MidiBytes* raw, const ExchangeProgress& progress = {}, int unitSize = 1);

// The same with the link opened before and closed after.
ExchangeEnd readArea(const Link& link, SysexAddress first, int size, std::uint8_t* bytes,
                     MidiBytes* raw, const ExchangeProgress& progress = {}, int unitSize = 1);

// The run's DT1 messages with the link's IDs: what writeRun sends.
MidiBytes runMessages(const Link& link, SysexAddress first, const std::uint8_t* bytes, int size);

// pause: called after each message (the slow areas want a longer wait than the gap).
// Progress counts the bytes sent.
ExchangeEnd writeRun(const Link& link, SysexAddress first, const std::uint8_t* bytes, int size,
                     const std::function<void()>& pause = {},
                     const ExchangeProgress& progress = {});
