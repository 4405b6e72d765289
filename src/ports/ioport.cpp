// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/ioport.h"

#include <cerrno>
#include <cstring>
#include <sys/io.h>

namespace {

// Counted from MpuDataPort, so it covers 0x330 and the status and command port 0x331 next to it.
constexpr unsigned long PortCount = 2;

class IoPort final : public MpuPortIo {
  public:
    ~IoPort() override { ioperm(MpuDataPort, PortCount, 0); }

    std::uint8_t readStatus() override {
        std::uint8_t status = inb(MpuStatusPort);
        const auto now = std::chrono::steady_clock::now();
        // The first poll after a data or command access, or one that shows a change, returns at
        // once and starts the timing anew.
        if (!known_ || status != last_) {
            known_ = true;
            last_ = status;
            deadline_ = now;
            return status;
        }
        // Lateness is made up for, at most one poll's worth, as by the emulated interface.
        deadline_ = std::max(deadline_, now - IoPortPollTime) + IoPortPollTime;
        // With the last deadline at 100 us, a poll at 103 gets max(100, 98) + 5 = 105 and waits 2
        // us; one at 110 gets 110 and doesn't wait.
        while (status == last_ && std::chrono::steady_clock::now() < deadline_)
            status = inb(MpuStatusPort);
        // A change ends the wait early, so the next deadline must not count from time that was
        // never spent.
        if (status != last_) deadline_ = std::chrono::steady_clock::now();
        last_ = status;
        return status;
    }
    std::uint8_t readData() override {
        known_ = false;
        return inb(MpuDataPort);
    }
    void writeData(std::uint8_t byte) override {
        known_ = false;
        outb(byte, MpuDataPort);
    }
    void writeCommand(std::uint8_t command) override {
        known_ = false;
        outb(command, MpuStatusPort);
    }

  private:
    bool known_ = false;
    std::uint8_t last_ = 0;
    std::chrono::steady_clock::time_point deadline_{};
};

} // namespace

std::unique_ptr<MpuPortIo> openMpuIoPort(std::string& error) {
    // Access is granted before an IoPort exists, so its destructor only gives back what was
    // obtained here.
    if (ioperm(MpuDataPort, PortCount, 1) != 0) {
        error = std::string("ioport: no access to I/O ports 0x330-0x331 (") + std::strerror(errno) +
                "); it needs the CAP_SYS_RAWIO capability, for example running as root";
        return nullptr;
    }
    return std::make_unique<IoPort>();
}
