// SPDX-License-Identifier: GPL-3.0-or-later
// korva-instrument's --memory file, whatever it holds: taken only when it is 300 bytes
// (the parts), 8,492 (the parts, then the 128 memory timbres), 26,748 (then the set-up
// area, patches and rhythm set-ups) or 31,228 (then area 07 and the parts' packed
// timbres) of seven-bit data, then part by part and each area as
// it is; refused with a reason otherwise, the parts and the areas left as they were. The file lives
// in a directory of its own, in memory where there is one.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "fuzz_support.h"
#include "instrument/instrument_memory.h"

namespace {

// A directory of the run's own, removed when the run ends.
struct MemoryDirectory {
    MemoryDirectory() {
        const char* shm = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        directory = std::string(shm) + "/korva-fuzz-XXXXXX";
        FUZZ_CHECK(mkdtemp(directory.data()) != nullptr);
        path = directory + "/memory";
    }
    ~MemoryDirectory() {
        std::remove(path.c_str());
        rmdir(directory.c_str());
    }
    std::string directory;
    std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const MemoryDirectory place;
    const std::string& path = place.path;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0);

    VirtualInstrument instrument;
    std::string error;
    const bool loaded = loadInstrumentMemory(instrument, path, error);
    const bool valid =
        (size == InstrumentMemorySize || size == InstrumentTimbresFileSize ||
         size == InstrumentBulkFileSize || size == InstrumentMemoryFileSize) &&
        std::all_of(data, data + size, [](std::uint8_t byte) { return byte < 0x80; });
    FUZZ_CHECK(loaded == valid);
    FUZZ_CHECK(loaded == error.empty());
    for (int part = 1; part <= VirtualInstrument::PartCount; ++part) {
        const VirtualInstrument::Memory& memory = instrument.part(part);
        if (loaded)
            FUZZ_CHECK(std::equal(memory.begin(), memory.end(),
                                  data + (part - 1) * VirtualInstrument::PartSize));
        else
            FUZZ_CHECK(memory == VirtualInstrument::demoTimbre(part));
    }
    const VirtualInstrument::MemoryArea& area = instrument.memoryArea();
    if (loaded && size >= InstrumentTimbresFileSize)
        FUZZ_CHECK(std::equal(area.begin(), area.end(), data + InstrumentMemorySize));
    else
        FUZZ_CHECK(area == VirtualInstrument().memoryArea());
    std::size_t from = InstrumentTimbresFileSize;
    for (const BulkKind kind : StoredBulkAreas) {
        const VirtualInstrument::BulkArea& bulk = instrument.bulkArea(kind);
        if (loaded && from + bulk.size() <= size)
            FUZZ_CHECK(std::equal(bulk.begin(), bulk.end(), data + from));
        else
            FUZZ_CHECK(bulk == VirtualInstrument::demoBulkArea(kind));
        from += bulk.size();
    }
    // The parts' packed timbres: their fields are the parts' bytes, the rest the file's.
    if (loaded && size == InstrumentMemoryFileSize)
        for (int part = 1; part <= VirtualInstrument::PartCount; ++part) {
            const PackedTimbre packed = instrument.packedPart(part);
            const std::uint8_t* stored = data + from + (part - 1) * PackedTimbreSize;
            FUZZ_CHECK(std::equal(packed.bytes + 60, packed.bytes + 64, stored + 60));
        }
    std::remove(path.c_str());
    return 0;
}
