// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/paced_instrument.h"

#include <algorithm>

#include "model/midi_status.h"
#include "model/roland_message.h"
#include "ports/emulated_mpu.h"

namespace {

// Feeds received bytes to the virtual instrument and hands its output back no faster than a MIDI
// cable would carry it. receive() passes bytes to take(), which collects output for queue(); that
// stamps each answer with the time its first byte is due, and takeDueByte() or takeDueMessage()
// removes it from the front of answers_. Answers and unasked bytes share wireFree_, so their times
// on the wire do not overlap. Only the first byte's time is stored: byte n is due n byte times
// later, as worked out here.
InstrumentTime dueOf(InstrumentTime firstDue, std::size_t byte) {
    return firstDue + static_cast<long>(byte) * MidiByteTime;
}

// The command byte sits at index 4, after the start byte, maker, device and model; the size test
// comes first so that no index runs past a short message.
bool isDataSet(const std::vector<std::uint8_t>& message) {
    return message.size() > 5 && message[1] == RolandManufacturerId && message[4] == RolandDt1;
}

} // namespace

void PacedInstrument::receive(const std::uint8_t* bytes, std::size_t count, InstrumentTime at) {
    std::vector<std::uint8_t> answer;
    for (std::size_t i = 0; i < count; ++i) {
        if (!ignoreWrites_) {
            take(bytes[i], answer, at);
            continue;
        }
        // An exclusive message is held until its end shows whether it is a write.
        const bool status = bytes[i] >= 0x80 && bytes[i] < 0xF8;
        // A status byte other than the end byte cuts the held message short, so what was held goes
        // to the instrument as it came. The byte itself is then handled as fresh, and may start
        // the next held message. Bytes from F8 up do not end the hold.
        if (!exclusive_.empty() && status && bytes[i] != EndOfExclusive) {
            for (const std::uint8_t held : exclusive_)
                take(held, answer, at);
            exclusive_.clear();
        }
        if (exclusive_.empty() && bytes[i] != StartOfExclusive) {
            take(bytes[i], answer, at);
            continue;
        }
        exclusive_.push_back(bytes[i]);
        if (bytes[i] != EndOfExclusive) continue;
        if (isDataSet(exclusive_)) {
            // The instrument never sees the ignored write, so it is logged here by hand; what the
            // instrument received earlier must be written first to keep the log in order of
            // arrival.
            logReceived();
            writeLog(exclusive_);
        } else {
            for (const std::uint8_t held : exclusive_)
                take(held, answer, at);
        }
        exclusive_.clear();
    }
    logReceived();
}

void PacedInstrument::take(std::uint8_t byte, std::vector<std::uint8_t>& answer,
                           InstrumentTime at) {
    // Output is drained after each byte, so an answer is queued as soon as its request is
    // complete, and two requests in one receive() give two answers.
    instrument_.receive(byte);
    while (instrument_.hasOutput())
        answer.push_back(instrument_.takeOutput());
    if (!answer.empty()) queue(answer, at);
}

void PacedInstrument::logReceived() {
    for (const VirtualInstrument::Message& message : instrument_.receivedMessages())
        writeLog(message);
    instrument_.clearLog();
}

// Cuts the answer after each end byte and counts the pieces in made_, which runs on across
// answers. With dropEvery_ 3, an answer of four messages loses its third, and the next answer
// loses its second, the sixth made. A tail without an end byte counts as a message too.
void PacedInstrument::loseMessages(std::vector<std::uint8_t>& answer) {
    if (dropEvery_ <= 0) return;
    std::vector<std::uint8_t> kept;
    for (auto start = answer.begin(); start != answer.end();) {
        const auto end = std::find(start, answer.end(), EndOfExclusive);
        const auto next = end == answer.end() ? end : end + 1;
        if (++made_ % dropEvery_ != 0)
            kept.insert(kept.end(), start, next);
        else if (log_) {
            std::fprintf(log_, "# message lost on the way (one in %d)\n", dropEvery_);
            std::fflush(log_);
        }
        start = next;
    }
    answer = std::move(kept);
}

// Leaves answer empty on every path, since take() goes on using the same vector for the next
// request.
void PacedInstrument::queue(std::vector<std::uint8_t>& answer, InstrumentTime at) {
    loseMessages(answer);
    if (silent_ || answer.empty()) {
        answer.clear();
        return;
    }
    if (answers_.size() >= MaxQueuedAnswers) {
        answer.clear();
        ++dropped_;
        logDropped();
        return;
    }
    // Sending starts when the wire is free, and a byte is due once it is complete. At 320 us a
    // byte, three bytes queued at 0 are due at 320, 640 and 960; an answer queued at 500 has its
    // first byte due at 1280.
    const InstrumentTime firstDue = std::max(at, wireFree_) + MidiByteTime;
    wireFree_ = dueOf(firstDue, answer.size() - 1);
    answers_.push_back({std::move(answer), firstDue});
    answer.clear();
}

void PacedInstrument::sendUnasked(std::vector<std::uint8_t> bytes, InstrumentTime at) {
    unasked_ = std::move(bytes);
    unaskedAt_ = at;
}

// Runs only when a byte or message is asked for, and counts from that moment, not from unaskedAt_.
// The bytes skip the bound in queue(), but once queued they take up one of its places.
void PacedInstrument::releaseUnasked(InstrumentTime now) {
    if (unasked_.empty() || now < unaskedAt_) return;
    const InstrumentTime firstDue = std::max(now, wireFree_) + MidiByteTime;
    wireFree_ = dueOf(firstDue, unasked_.size() - 1);
    answers_.push_back({std::move(unasked_), firstDue});
    unasked_.clear();
}

// Needs a waiting answer: front() of an empty deque is undefined, so hasAnswers() comes first.
InstrumentTime PacedInstrument::nextByteDue() const {
    const PacedAnswer& next = answers_.front();
    return dueOf(next.firstDue, next.taken);
}

bool PacedInstrument::takeDueByte(InstrumentTime now, std::uint8_t& byte) {
    releaseUnasked(now);
    if (answers_.empty() || nextByteDue() > now) return false;
    PacedAnswer& next = answers_.front();
    byte = next.bytes[next.taken++];
    // An answer goes as soon as its last byte is taken, so the front one has at least one byte
    // left.
    if (next.taken == next.bytes.size()) answers_.pop_front();
    return true;
}

// Searches from the first byte not yet taken. With messages of 10 and 12 bytes and 10 taken, it
// gives 22; without an end byte, the rest counts as one message.
std::size_t PacedInstrument::nextMessageEnd() const {
    const PacedAnswer& next = answers_.front();
    const auto end = std::find(next.bytes.begin() + static_cast<long>(next.taken), next.bytes.end(),
                               EndOfExclusive);
    return end == next.bytes.end() ? next.bytes.size()
                                   : static_cast<std::size_t>(end - next.bytes.begin()) + 1;
}

InstrumentTime PacedInstrument::nextMessageDue() const {
    return dueOf(answers_.front().firstDue, nextMessageEnd() - 1);
}

bool PacedInstrument::takeDueMessage(InstrumentTime now, std::vector<std::uint8_t>& message) {
    releaseUnasked(now);
    if (answers_.empty() || nextMessageDue() > now) return false;
    PacedAnswer& next = answers_.front();
    const std::size_t end = nextMessageEnd();
    message.assign(next.bytes.begin() + static_cast<long>(next.taken),
                   next.bytes.begin() + static_cast<long>(end));
    next.taken = end;
    if (next.taken == next.bytes.size()) answers_.pop_front();
    return true;
}

void PacedInstrument::writeLog(const VirtualInstrument::Message& message) {
    if (!log_) return;
    for (std::size_t i = 0; i < message.size(); ++i)
        std::fprintf(log_, i == 0 ? "%02X" : " %02X", message[i]);
    std::fputc('\n', log_);
    std::fflush(log_);
}

void PacedInstrument::logDropped() {
    if (!log_) return;
    std::fprintf(log_, "# answer dropped, the output buffer is full (%ld dropped in all)\n",
                 dropped_);
    std::fflush(log_);
}
