// SPDX-License-Identifier: GPL-3.0-or-later
// Any run of the instrument's packed addresses over the Roland exchange: read with one
// RQ1 and answered in as many DT1s as the instrument makes, or written in DT1s of at
// most 128 data bytes from the run's start, as the instrument sends a bulk dump. The
// caller opens and closes the link (openLink); failures are reported by number.
#pragma once

#include <cstdint>
#include <functional>

#include "midi/memory_exchange.h"
#include "model/roland_message.h"

// Told how many bytes of the run are done out of how many; false cancels.
using RunProgress = std::function<bool(int done, int total)>;

// size bytes from first into bytes; every answer as received also appended to raw when
// raw is given. Error 14 on silence, 17 on damage or an answer outside the run.
// Cancelled, the rest of the answer is let go by first, so that none of it meets the
// next exchange.
ExchangeEnd readRun(SysexAddress first, int size, std::uint8_t* bytes, MidiBytes* raw,
                    const RunProgress& progress = {});

// The run's DT1 messages with the configured IDs: what writeRun sends.
MidiBytes runMessages(SysexAddress first, const std::uint8_t* bytes, int size);

// pause: called after each message (the slow areas want a longer wait than the gap).
ExchangeEnd writeRun(SysexAddress first, const std::uint8_t* bytes, int size,
                     const std::function<void()>& pause = {}, const RunProgress& progress = {});
