// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/instrument_memory.h"

#include "files/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint8_t FirstStatusByte = 0x80;

// The reason comes from errno, so this must run before another call can overwrite it.
std::string failure(const char* what, const std::string& path) {
    return std::string("cannot ") + what + " " + path + ": " + std::strerror(errno);
}

} // namespace

// The whole file is read and checked before the first copy into the instrument, so a load that
// fails leaves its memory as it was.
bool loadInstrumentMemory(VirtualInstrument& instrument, const std::string& path,
                          std::string& error) {
    // Without blocking: a FIFO or a device must not hold the instrument before it serves.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file counts as success; one that exists but cannot be opened, for lack of
        // permission say, is an error.
        if (errno == ENOENT) return true;
        error = failure("read", path);
        return false;
    }
    struct stat status;
    // The check is made on the open descriptor, so it holds for the very file that is read, even
    // if the path is replaced meanwhile.
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // One byte of room beyond the largest size: a longer file fills it, and its count then matches
    // no accepted size, without the rest being read.
    std::vector<std::uint8_t> bytes(InstrumentMemoryFileSize + 1);
    std::size_t count = 0;
    int readError = 0;
    // A read may return less than asked for, so it is repeated until end of file, an error or a
    // full buffer; an interrupted one is tried again.
    while (regular && count < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + count, bytes.size() - count);
        if (got < 0 && errno == EINTR) continue;
        // Kept aside because close may change errno before the message is made.
        if (got < 0) readError = errno;
        if (got <= 0) break;
        count += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (!regular) {
        error = path + " is not a memory file: it is not a regular file";
        return false;
    }
    if (readError != 0) {
        errno = readError;
        error = failure("read", path);
        return false;
    }
    if (count != InstrumentMemorySize && count != InstrumentTimbresFileSize &&
        count != InstrumentMemoryFileSize) {
        error = path + " is not a memory file: it must hold exactly " +
                std::to_string(InstrumentMemoryFileSize) + " bytes (or " +
                std::to_string(InstrumentTimbresFileSize) + ", the parts and memory timbres, or " +
                std::to_string(InstrumentMemorySize) + ", the parts alone)";
        return false;
    }
    bytes.resize(count);
    // Timbre bytes are seven-bit data; a status byte among them would cut the answers short.
    const auto statusByte = std::find_if(bytes.begin(), bytes.end(),
                                         [](std::uint8_t byte) { return byte >= FirstStatusByte; });
    // The position counts from 0: with 50 bytes a part, a bad first byte of part 2 is reported as
    // byte 50.
    if (statusByte != bytes.end()) {
        error = path + " is not a memory file: byte " + std::to_string(statusByte - bytes.begin()) +
                " is 0x80 or more, and timbre bytes are 0 to 0x7F";
        return false;
    }
    // A file of the parts alone skips this, and the memory timbres stay as they are.
    if (count >= InstrumentTimbresFileSize)
        std::copy(bytes.begin() + InstrumentMemorySize, bytes.begin() + InstrumentTimbresFileSize,
                  instrument.memoryArea().begin());
    if (count == InstrumentMemoryFileSize) {
        auto from = bytes.begin() + InstrumentTimbresFileSize;
        for (const BulkKind kind : StoredBulkAreas) {
            VirtualInstrument::BulkArea& area = instrument.bulkArea(kind);
            std::copy(from, from + static_cast<long>(area.size()), area.begin());
            // Each area starts where the one before it ended, so the order of StoredBulkAreas
            // fixes the offsets.
            from += static_cast<long>(area.size());
        }
    }
    for (int part = 1; part <= VirtualInstrument::PartCount; ++part) {
        // Parts count from 1, offsets from 0: part 3 is read from bytes 100 to 149.
        const auto from = bytes.begin() + (part - 1) * VirtualInstrument::PartSize;
        std::copy(from, from + VirtualInstrument::PartSize, instrument.part(part).begin());
    }
    return true;
}

bool saveInstrumentMemory(const VirtualInstrument& instrument, const std::string& path,
                          std::string& error) {
    std::vector<std::uint8_t> bytes;
    // The parts go first, at the offsets where loading looks for them.
    for (int part = 1; part <= VirtualInstrument::PartCount; ++part) {
        const VirtualInstrument::Memory& memory = instrument.part(part);
        bytes.insert(bytes.end(), memory.begin(), memory.end());
    }
    const VirtualInstrument::MemoryArea& area = instrument.memoryArea();
    bytes.insert(bytes.end(), area.begin(), area.end());
    for (const BulkKind kind : StoredBulkAreas) {
        const VirtualInstrument::BulkArea& bulk = instrument.bulkArea(kind);
        bytes.insert(bytes.end(), bulk.begin(), bulk.end());
    }
    return writeBinaryFile(path, bytes, error);
}
