// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/roland_link.h"

#include <algorithm>
#include <iterator>

#include "midi/mpu_port.h"
#include "model/midi_status.h"
#include "model/roland_message.h"
#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "program/errors.h"

namespace {

constexpr std::int16_t InitialRq1Header[Rq1HeaderSize] = {0xF0, 0x41, 0x00, 0x00, 0x11, 0x10,
                                                          0x10, 0x00, 0x00, 0x00, 0x32};
constexpr std::int16_t InitialDt1Header[Dt1HeaderSize] = {0xF0, 0x41, 0x00, 0x00,
                                                          0x12, 0x10, 0x10, 0x00};

} // namespace

std::int16_t Rq1Header[Rq1HeaderSize];
std::int16_t Dt1Header[Dt1HeaderSize];

void resetMessageHeads() {
    std::copy(std::begin(InitialRq1Header), std::end(InitialRq1Header), Rq1Header);
    std::copy(std::begin(InitialDt1Header), std::end(InitialDt1Header), Dt1Header);
}

namespace {

// The heads hold their values before anything runs, as a table in the program's data.
[[maybe_unused]] const bool headsSet = (resetMessageHeads(), true);

} // namespace

namespace {

constexpr int DeviceEntry = 2;
constexpr int ModelEntry = 3;
constexpr int FirstSummedEntry = 5; // the address, then size or data: what the checksum covers
constexpr int PartEntry = 6;
constexpr int OffsetEntry = 7;

constexpr std::uint8_t ChecksumMask = 0x7F;
constexpr int ReplyHeadBytes = 7; // manufacturer, device, model, command, three address bytes
constexpr int FirstReplyAddressByte = 4;

// A byte the interface would not take ends the exchange at once: no closing reset.
bool sendByte(std::uint8_t byte) {
    if (mpuSendData(byte)) return true;
    reportError(ErrMidiInit);
    return false;
}

// The head's entries with the part and offset added; sum collects the bytes sent
// from the address on.
bool sendHead(const std::int16_t* header, int size, int part, int offset, unsigned& sum) {
    for (int entry = 0; entry < size; ++entry) {
        int value = header[entry];
        if (entry == PartEntry) value += part - 1;
        if (entry == OffsetEntry) value += offset;
        const auto byte = static_cast<std::uint8_t>(value);
        if (entry >= FirstSummedEntry) sum += byte;
        if (!sendByte(byte)) return false;
    }
    return true;
}

// Bytes of a block from a damaged library can be 0x80 or more: inside the message the
// instrument would take them as status bytes, so such data never goes out.
bool sendable(const std::uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i)
        if (bytes[i] >= FirstStatus) {
            reportError(ErrMidiData);
            return false;
        }
    return true;
}

bool sendTail(unsigned sum) {
    return sendByte(rolandChecksum(sum)) && sendByte(EndOfExclusive);
}

// The next data byte of the reply; status and real-time bytes are skipped and count
// against the read's bound. MpuNoByte on a timeout or past the bound.
std::int16_t receiveDataByte(int& skipped) {
    for (;;) {
        const std::int16_t byte = mpuReceive();
        if (byte == MpuNoByte) return MpuNoByte;
        if (byte < FirstStatus) return byte;
        if (++skipped > MaxSkippedReplyBytes) return MpuNoByte;
    }
}

bool waitForReplyStart(int& skipped) {
    for (;;) {
        const std::int16_t byte = mpuReceive();
        if (byte == MpuNoByte) return false;
        if (byte == StartOfExclusive) return true;
        if (++skipped > MaxSkippedReplyBytes) return false;
    }
}

// Collected aside so that a reply cut short or damaged leaves the edit buffer as it was.
// The reply's F7 stays behind for the next reset to drop.
bool receiveReply() {
    int skipped = 0;
    if (!waitForReplyStart(skipped)) {
        reportError(ErrMpuNotResponding);
        return false;
    }
    unsigned sum = 0;
    TimbreBlock reply;
    for (int i = 0; i < ReplyHeadBytes + TimbreSize + 1; ++i) {
        const std::int16_t byte = receiveDataByte(skipped);
        if (byte == MpuNoByte) {
            reportError(ErrMpuNotResponding);
            return false;
        }
        // The head is not compared with anything: a reply from another device is taken.
        // Address, data and checksum together make a multiple of 128.
        if (i >= FirstReplyAddressByte) sum += static_cast<unsigned>(byte);
        if (i >= ReplyHeadBytes && i < ReplyHeadBytes + TimbreSize)
            reply.bytes[i - ReplyHeadBytes] = static_cast<std::uint8_t>(byte);
    }
    if ((sum & ChecksumMask) != 0) {
        reportError(ErrMidiChecksum);
        return false;
    }
    timbreBlock = reply;
    return true;
}

} // namespace

bool openLink(std::int16_t* header) {
    // A byte of 0x80 or more inside the message is a status byte to the instrument
    // (0xFF a System Reset): such IDs never reach the interface.
    if (editState.deviceId >= FirstStatus || editState.modelId >= FirstStatus) {
        reportError(ErrMidiIds);
        return false;
    }
    // Copied as signed bytes; only the low byte goes out.
    header[DeviceEntry] = static_cast<std::int8_t>(editState.deviceId);
    header[ModelEntry] = static_cast<std::int8_t>(editState.modelId);
    if (!mpuReset() && !mpuReset()) {
        reportError(ErrMidiInit);
        return false;
    }
    mpuCommand(MpuCommandUart); // not acknowledged by some interfaces; the exchange goes on
    return true;
}

bool readTimbre(int part) {
    if (!openLink(Rq1Header)) return false;
    unsigned sum = 0;
    if (!sendHead(Rq1Header, Rq1HeaderSize, part, 0, sum) || !sendTail(sum)) return false;
    const bool received = receiveReply();
    if (editState.autoSend == 0) mpuReset();
    return received;
}

bool sendTimbre(int part) {
    if (!sendable(timbreBlock.bytes, TimbreSize) || !openLink(Dt1Header)) return false;
    unsigned sum = 0;
    if (!sendHead(Dt1Header, Dt1HeaderSize, part, 0, sum)) return false;
    for (const std::uint8_t byte : timbreBlock.bytes) {
        sum += byte;
        if (!sendByte(byte)) return false;
    }
    if (!sendTail(sum)) return false;
    if (editState.autoSend == 0) mpuReset();
    return true;
}

void sendParameter(int part, int offset) {
    if (!sendable(&timbreBlock.bytes[offset], 1) || !openLink(Dt1Header)) return;
    unsigned sum = 0;
    const std::uint8_t value = timbreBlock.bytes[offset];
    if (!sendHead(Dt1Header, Dt1HeaderSize, part, offset, sum) || !sendByte(value)) return;
    if (!sendTail(sum + value)) return;
    mpuReset();
}
