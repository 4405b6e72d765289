// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/sim/simulated_mpu.h"

#include <algorithm>

#include "model/midi_status.h"
#include "model/roland_message.h"

namespace {

// Serves the status, data and command ports from one queue, input_, where acknowledges, injected
// bytes and instrument output wait in order of arrival. In UART mode written data goes to the
// virtual instrument; what it sends returns through fromInstrument, which holds an exclusive
// message until its F7 and passes it to deliver. There reshape applies the faults of order and IDs
// first, then deliver those of noise, checksum and length. The switches are read at each use, so a
// change acts from the next access on.
constexpr std::uint8_t UnusedStatusBits = 0x3F; // a real status port leaves them undefined
constexpr std::uint8_t ChecksumMask = 0x7F;
constexpr std::size_t MessageHead = 8; // F0 41 dev model cmd and three address bytes
constexpr std::size_t ChecksumAndEnd = 2;

} // namespace

SimulatedMpu::SimulatedMpu() {
    // The instrument calls back synchronously, so its answer is already queued when the write of a
    // request's F7 returns.
    instrument_.setOutput([this](std::uint8_t byte) { fromInstrument(byte); });
}

bool SimulatedMpu::ready() const {
    if (faults_.neverReady) return false;
    // A negative limit means none. With 3, the third data byte is still taken, and after it
    // commands are refused too.
    return faults_.readyForDataBytes < 0 || dataTaken_ < faults_.readyForDataBytes;
}

bool SimulatedMpu::byteWaiting() const {
    return !input_.empty() || (faults_.activeSensingFlood && mode_ == MpuMode::Uart);
}

std::uint8_t SimulatedMpu::readStatus() {
    ++counters_.statusReads;
    // Both flags are set for "no": ready with a byte waiting reads 0x3F, and not being ready adds
    // 0x40.
    std::uint8_t status = UnusedStatusBits;
    if (!ready()) status |= MpuStatusNotReady;
    if (!byteWaiting()) status |= MpuStatusNoByte;
    return status;
}

std::uint8_t SimulatedMpu::readData() {
    ++counters_.dataReads;
    if (!input_.empty()) {
        lastRead_ = input_.front();
        input_.pop_front();
    } else if (byteWaiting()) {
        // Reached only through the flood switch; the byte is made up on the spot and input_ stays
        // empty.
        lastRead_ = ActiveSensing;
    }
    return lastRead_;
}

void SimulatedMpu::writeData(std::uint8_t byte) {
    ++counters_.dataWrites;
    if (!ready()) {
        ++counters_.writesWhileBusy;
        return;
    }
    ++dataTaken_;
    // Outside UART mode data bytes would be arguments of intelligent-mode commands.
    if (mode_ == MpuMode::Uart) instrument_.receive(byte);
}

void SimulatedMpu::writeCommand(std::uint8_t command) {
    ++counters_.commandWrites;
    if (!ready()) {
        ++counters_.writesWhileBusy;
        return;
    }
    counters_.commands.push_back(command);
    const bool wasUart = mode_ == MpuMode::Uart;
    if (command == MpuCommandReset) {
        // Counted before the strict check, so a silent reset out of UART mode also uses up one of
        // unacknowledgedResets. With 2 there, the third reset is the first that can be answered.
        ++resets_;
        mode_ = MpuMode::Default;
        if (wasUart && faults_.strictUart) return;
        if (resets_ > faults_.unacknowledgedResets) acknowledge();
        return;
    }
    if (wasUart && faults_.strictUart) return;
    if (command == MpuCommandUart) {
        mode_ = MpuMode::Uart;
        // The faults that pick a message by number count from here.
        delivered_ = 0;
        if (faults_.noUartAcknowledge) return;
    }
    acknowledge();
}

// Queued behind whatever is already waiting: bytes left from before stay there.
void SimulatedMpu::acknowledge() {
    if (!faults_.noAcknowledge) input_.push_back(MpuAcknowledge);
}

void SimulatedMpu::fromInstrument(std::uint8_t byte) {
    if (faults_.silentInstrument) return;
    // An F0 while another message is held discards the unfinished one.
    if (byte == StartOfExclusive) {
        held_.assign(1, byte);
        return;
    }
    // An empty held_ means no exclusive is under way, so the byte passes straight through.
    if (held_.empty()) {
        input_.push_back(byte);
        return;
    }
    held_.push_back(byte);
    if (byte == EndOfExclusive) {
        deliver(std::move(held_));
        // A moved-from vector has no promised contents, and the test above relies on it being
        // empty.
        held_.clear();
    }
}

bool SimulatedMpu::reshape(VirtualInstrument::Message& message, int index) {
    const VirtualInstrument::Message made = message;
    const VirtualInstrument::Message before = previous_;
    // Saved before any fault is applied, so even a message dropped below is remembered as it was
    // made.
    previous_ = made;
    if (faults_.dropEvery > 0 && ++made_ % faults_.dropEvery == 0) return false;
    // The test for >= 0 matters: an unset -1 plus 1 would match message 0.
    if (index == faults_.repeatedMessage + 1 && faults_.repeatedMessage >= 0 && !before.empty())
        message = before;
    DataSet earlier;
    DataSet set;
    if (index == faults_.overlappingMessage + 1 && faults_.overlappingMessage >= 0 &&
        parseExclusive(before, earlier) == ExclusiveKind::DataSet &&
        parseExclusive(message, set) == ExclusiveKind::DataSet) {
        // With two runs of 128 bytes, half is 64: the result starts 64 past the earlier address,
        // holds its last 64 bytes and then the first 64 of the new run. The resize can only
        // shorten, never pad.
        const std::size_t half = earlier.data.size() / 2;
        std::vector<std::uint8_t> data(earlier.data.begin() + static_cast<long>(half),
                                       earlier.data.end());
        data.insert(data.end(), set.data.begin(), set.data.end());
        data.resize(set.data.size());
        message =
            dt1Message(set.device, set.model, earlier.address + static_cast<SysexAddress>(half),
                       data.data(), static_cast<int>(data.size()));
    }
    // The checksum covers address and data only, so changing the IDs leaves it valid.
    if (message.size() > 3 && faults_.answerDevice >= 0)
        message[2] = static_cast<std::uint8_t>(faults_.answerDevice);
    if (message.size() > 3 && faults_.answerModel >= 0)
        message[3] = static_cast<std::uint8_t>(faults_.answerModel);
    return true;
}

void SimulatedMpu::deliver(VirtualInstrument::Message message) {
    if (!reshape(message, delivered_)) {
        // A lost message still uses up its number.
        ++delivered_;
        return;
    }
    input_.insert(input_.end(), static_cast<std::size_t>(std::max(faults_.noiseBeforeReply, 0)),
                  faults_.noiseByte);
    if (faults_.badChecksum && message.size() >= MessageHead + ChecksumAndEnd) {
        std::uint8_t& checksum = message[message.size() - ChecksumAndEnd];
        checksum = static_cast<std::uint8_t>((checksum + 1) & ChecksumMask);
    }
    // The increment stands first in the condition, so the count advances whatever the size.
    if (delivered_++ == faults_.oneByteShort && message.size() > MessageHead + ChecksumAndEnd) {
        std::uint8_t& checksum = message[message.size() - ChecksumAndEnd];
        const auto last = message.end() - ChecksumAndEnd - 1;
        // Adding the removed byte keeps the sum at 0 modulo 128: checksum 0x7E and last byte 5
        // give 0x03. This must precede the erase, which shifts the bytes both refer to.
        checksum = static_cast<std::uint8_t>((checksum + *last) & ChecksumMask);
        message.erase(last);
    }
    // Cut last, because the checksum steps find their byte from the end. The min keeps a short
    // message from being padded with zeros.
    if (faults_.replyDataBytes >= 0)
        message.resize(std::min(message.size(),
                                MessageHead + static_cast<std::size_t>(faults_.replyDataBytes)));
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (i > 0 && faults_.realTimeInReply != 0) input_.push_back(faults_.realTimeInReply);
        input_.push_back(message[i]);
    }
}
