#include "instrument/instrument_memory.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string failure(const char* what, const std::string& path) {
    return std::string("cannot ") + what + " " + path + ": " + std::strerror(errno);
}

} // namespace

bool loadInstrumentMemory(VirtualInstrument& instrument, const std::string& path,
                          std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno == ENOENT) return true;
        error = failure("read", path);
        return false;
    }
    std::vector<std::uint8_t> bytes(InstrumentMemoryFileSize + 1);
    const std::size_t count = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    if (count != InstrumentMemorySize && count != InstrumentMemoryFileSize) {
        error = path + " is not a memory file: it must hold exactly " +
                std::to_string(InstrumentMemoryFileSize) + " bytes (or " +
                std::to_string(InstrumentMemorySize) + ", the parts alone)";
        return false;
    }
    if (count == InstrumentMemoryFileSize)
        std::copy(bytes.begin() + InstrumentMemorySize, bytes.begin() + InstrumentMemoryFileSize,
                  instrument.memoryArea().begin());
    for (int part = 1; part <= VirtualInstrument::PartCount; ++part) {
        const auto from = bytes.begin() + (part - 1) * VirtualInstrument::PartSize;
        std::copy(from, from + VirtualInstrument::PartSize, instrument.part(part).begin());
    }
    return true;
}

bool saveInstrumentMemory(const VirtualInstrument& instrument, const std::string& path,
                          std::string& error) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = failure("create", temporary);
        return false;
    }
    bool written = true;
    for (int part = 1; part <= VirtualInstrument::PartCount; ++part) {
        const VirtualInstrument::Memory& memory = instrument.part(part);
        written = written && std::fwrite(memory.data(), 1, memory.size(), file) == memory.size();
    }
    const VirtualInstrument::MemoryArea& area = instrument.memoryArea();
    written = written && std::fwrite(area.data(), 1, area.size(), file) == area.size();
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = failure("write", path);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
