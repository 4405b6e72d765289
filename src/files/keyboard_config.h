// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard configuration file krv.cfg (model ID and 0-based device ID) and
// the number rules of the Configure dialog's two fields.
#pragma once

#include <cstdint>

constexpr const char KeyboardConfigName[] = "krv.cfg";
constexpr long ModelIdOffset = 0;
constexpr long DeviceIdOffset = 1;
constexpr int ConfigFieldChars = 2;    // characters of a field that count
constexpr int ConfigFieldTextSize = 8; // "%d" of a shown ID and its zero byte

// Reads the model ID and the 0-based device ID from the existing krv.cfg; a byte
// beyond its end reads as 255. False and error 12 when the file cannot be opened.
bool readKeyboardConfig(std::uint8_t& modelId, std::uint8_t& deviceId);

// The IDs as readKeyboardConfig reads them, for the tools, which report nothing; false
// (and both left as they were) when the file cannot be opened.
bool readKeyboardIds(std::uint8_t& modelId, std::uint8_t& deviceId);

// Writes both IDs at offsets 0 and 1 of the existing krv.cfg, leaving the bytes
// after them. False and error 12 when the file cannot be opened, error 16 when
// the write fails. The file is never created.
bool writeKeyboardConfig(std::uint8_t modelId, std::uint8_t deviceId);

// The number in a field's text, read from at most its first two characters:
// blanks, an optional sign, digits; no digits give 0.
int configFieldNumber(const char* text);

// The stored IDs a field's text commits: the number modulo 256, and for the
// device ID the number minus 1 modulo 256.
std::uint8_t modelIdOfField(const char* text);
std::uint8_t deviceIdOfField(const char* text);

// The field texts shown for stored IDs: the byte as a signed number, the device
// ID plus 1 (255 shows as -1 and 0).
void formatModelIdField(std::uint8_t modelId, char out[ConfigFieldTextSize]);
void formatDeviceIdField(std::uint8_t deviceId, char out[ConfigFieldTextSize]);
