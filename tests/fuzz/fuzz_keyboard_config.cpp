// SPDX-License-Identifier: GPL-3.0-or-later
// krv.cfg over any file: two ID bytes read (255 for each the file lacks), written back
// with every later byte kept; and the same bytes as the text of a Configure field.
#include <cstring>
#include <string>

#include "files/keyboard_config.h"
#include "fuzz_support.h"
#include "memory_file_system.h"
#include "program/edit_state.h"

namespace {

constexpr std::uint8_t Missing = 0xFF;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    countBoxes();
    const FileBytes original(data, data + size);
    MemoryFileSystem files;
    files.put(KeyboardConfigName, original);
    resetEditState();

    FUZZ_CHECK(readKeyboardConfig(editState.modelId, editState.deviceId));
    FUZZ_CHECK(editState.modelId == (size > 0 ? data[0] : Missing));
    FUZZ_CHECK(editState.deviceId == (size > 1 ? data[1] : Missing));
    editState.modelId = static_cast<std::uint8_t>(editState.modelId + 1);
    FUZZ_CHECK(writeKeyboardConfig(editState.modelId, editState.deviceId));
    const FileBytes& written = files.bytes(KeyboardConfigName);
    FUZZ_CHECK(written.size() == std::max<std::size_t>(size, 2));
    FUZZ_CHECK(written[0] == editState.modelId && written[1] == editState.deviceId);
    FUZZ_CHECK(std::equal(written.begin() + 2, written.end(),
                          original.begin() + std::min<long>(2, static_cast<long>(size))));
    FUZZ_CHECK(takeBoxCount() == 0 && files.openFiles() == 0);

    // A field counts its first two characters: a number from -9 to 99.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int number = configFieldNumber(text.c_str());
    FUZZ_CHECK(number >= -9 && number <= 99);
    FUZZ_CHECK(modelIdOfField(text.c_str()) == static_cast<std::uint8_t>(number));
    FUZZ_CHECK(deviceIdOfField(text.c_str()) == static_cast<std::uint8_t>(number - 1));
    char shown[ConfigFieldTextSize];
    formatDeviceIdField(size > 0 ? data[0] : 0, shown);
    FUZZ_CHECK(std::strlen(shown) < ConfigFieldTextSize);
    return 0;
}
