// SPDX-License-Identifier: GPL-3.0-or-later
// The Roland exclusive exchange of a part's timbre: read with RQ1, the whole timbre or
// one parameter sent with DT1, each a whole message through the one way to the wire.
#pragma once

#include <cstdint>

#include "midi/exchange.h"
#include "model/instrument_map.h"

// RQ1 for the part (1..6); the timbre block is replaced only by the part's whole timbre
// from the instrument asked, with a right checksum. False after error 10, 14, 17 or 19.
bool readTimbre(const Link& link, int part);

// DT1 of the whole timbre block to the part; false only after error 10, 19 or 22.
bool sendTimbre(const Link& link, int part);

// DT1 of the block's byte at offset (0..49) to the part; always closes with a reset.
void sendParameter(const Link& link, int part, int offset);

// The same for any parameters of the map (a patch field, a patch's name): one DT1 of
// count bytes from address, the link opened before and always reset after. False
// after error 10, 19 or 22.
bool sendParameters(const Link& link, SysexAddress address, const std::uint8_t* bytes, int count);
