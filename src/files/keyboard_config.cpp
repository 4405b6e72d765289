// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/keyboard_config.h"

#include <cstdio>
#include <cstdlib>

#include "platform/file_system.h"
#include "program/edit_state.h" // copyText
#include "program/errors.h"

namespace {

// The end-of-file result of a byte read, -1, cut to 8 bits.
constexpr std::uint8_t ByteBeyondEnd = 0xFF;
constexpr int DecimalBase = 10;
constexpr long ConfigIdBytes = DeviceIdOffset + 1; // the IDs written; later bytes are left

// A read that does not give its one byte yields 255, whatever was left in the buffer.
std::uint8_t readByte(OpenFile& file) {
    std::uint8_t byte = ByteBeyondEnd;
    return file.read(&byte, 1) == 1 ? byte : ByteBeyondEnd;
}

} // namespace

bool readKeyboardConfig(std::uint8_t& modelId, std::uint8_t& deviceId) {
    if (readKeyboardIds(modelId, deviceId)) return true;
    reportError(ErrConfigFile);
    return false;
}

// Fails before either ID is touched, so the caller's values outlast a file that does not open.
bool readKeyboardIds(std::uint8_t& modelId, std::uint8_t& deviceId) {
    OpenFile file(KeyboardConfigName, OpenMode::ReadWrite);
    if (!file) return false;
    // The order matters: each read moves on one byte, the model ID at offset 0, then the device
    // ID. A one-byte file gives a device ID of 255.
    modelId = readByte(file);
    deviceId = readByte(file);
    return true;
}

bool writeKeyboardConfig(std::uint8_t modelId, std::uint8_t deviceId) {
    OpenFile file(KeyboardConfigName, OpenMode::ReadWrite);
    if (!file) {
        reportError(ErrConfigFile);
        return false;
    }
    std::uint8_t ids[ConfigIdBytes];
    ids[ModelIdOffset] = modelId;
    ids[DeviceIdOffset] = deviceId;
    // A failed close counts as a failed write; a failed seek stops before anything is written.
    if (!file.seek(ModelIdOffset) || !file.write(ids, sizeof ids) || !file.close()) {
        reportError(ErrFileWrite);
        return false;
    }
    return true;
}

int configFieldNumber(const char* text) {
    char head[ConfigFieldChars + 1];
    // The cut comes before the conversion: "123" gives 12 and "-12" gives -1. A null text reads as
    // empty, hence 0.
    copyText(head, sizeof head, text ? text : "");
    return static_cast<int>(std::strtol(head, nullptr, DecimalBase));
}

// Conversion to an unsigned byte is arithmetic modulo 256, negative numbers included.
std::uint8_t modelIdOfField(const char* text) {
    return static_cast<std::uint8_t>(configFieldNumber(text));
}

std::uint8_t deviceIdOfField(const char* text) {
    // The field counts from 1: "1" stores 0, while "0" or an empty field gives -1, stored as 255.
    return static_cast<std::uint8_t>(configFieldNumber(text) - 1);
}

void formatModelIdField(std::uint8_t modelId, char out[ConfigFieldTextSize]) {
    std::snprintf(out, ConfigFieldTextSize, "%d", static_cast<std::int8_t>(modelId));
}

void formatDeviceIdField(std::uint8_t deviceId, char out[ConfigFieldTextSize]) {
    // The byte turns signed before 1 is added as an int, so 127 shows as 128 and 128 as -127.
    std::snprintf(out, ConfigFieldTextSize, "%d", static_cast<std::int8_t>(deviceId) + 1);
}
