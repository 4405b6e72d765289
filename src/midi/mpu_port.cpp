// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/mpu_port.h"

namespace {

class AbsentInterface final : public MpuPortIo {
  public:
    std::uint8_t readStatus() override { return FloatingBus; }
    std::uint8_t readData() override { return FloatingBus; }
    void writeData(std::uint8_t) override {}
    void writeCommand(std::uint8_t) override {}

  private:
    static constexpr std::uint8_t FloatingBus = 0xFF;
};

AbsentInterface absentInterface;
MpuPortIo* installedPort = &absentInterface;

bool statusClear(std::uint8_t bit) {
    return (mpuPortIo().readStatus() & bit) == 0;
}

// The count is tested before each poll, so a wait makes at most MpuPollLimit status reads.
bool waitForStatusClear(std::uint8_t bit, int polls = MpuPollLimit) {
    for (int poll = 0; poll < polls; ++poll)
        if (statusClear(bit)) return true;
    return false;
}

// A byte other than the acknowledge uses up its attempt.
bool waitForAcknowledge() {
    for (int attempt = 0; attempt < MpuAckAttempts; ++attempt)
        if (waitForStatusClear(MpuStatusNoByte) && mpuPortIo().readData() == MpuAcknowledge)
            return true;
    return false;
}

} // namespace

MpuPortIo& mpuPortIo() {
    return *installedPort;
}

void setMpuPortIo(MpuPortIo* port) {
    installedPort = port ? port : &absentInterface;
}

bool mpuSendData(std::uint8_t byte) {
    if (!waitForStatusClear(MpuStatusNotReady)) return false;
    mpuPortIo().writeData(byte);
    return true;
}

std::int16_t mpuReceive() {
    return mpuReceiveWithin(MpuPollLimit);
}

std::int16_t mpuReceiveWithin(int polls) {
    if (!waitForStatusClear(MpuStatusNoByte, polls)) return MpuNoByte;
    return mpuPortIo().readData();
}

bool mpuCommand(std::uint8_t command) {
    if (!waitForStatusClear(MpuStatusNotReady)) return false;
    mpuPortIo().writeCommand(command);
    return waitForAcknowledge();
}

bool mpuReset() {
    // Only one waiting byte is dropped; any others fall to the acknowledge wait.
    if (statusClear(MpuStatusNoByte)) mpuPortIo().readData();
    return mpuCommand(MpuCommandReset);
}
