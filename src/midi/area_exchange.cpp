// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/area_exchange.h"

#include <algorithm>

#include "midi/arrived_run.h"
#include "midi/exclusive_io.h"
#include "midi/missing_text.h"
#include "program/errors.h"

namespace {

enum class Answer { Taken, Silence, Wrong };

// One answer into bytes at its address; what it brought is counted in run.
// Another unit's answer on a chain is another instrument's data: the wrong answer.
Answer receiveRunData(const Link& link, SysexAddress first, ArrivedRun& run, std::uint8_t* bytes,
                      MidiBytes* raw, int& fresh) {
    MidiBytes message;
    if (!receiveExclusive(message)) return Answer::Silence;
    DataSet set;
    if (parseExclusive(message, set) != ExclusiveKind::DataSet ||
        !answersLink(link, set.model, set.device) || !run.inside(set.address, set.data.size()))
        return Answer::Wrong;
    std::copy(set.data.begin(), set.data.end(), bytes + (set.address - first));
    if (raw) raw->insert(raw->end(), message.begin(), message.end());
    fresh = run.take(set.address, static_cast<int>(set.data.size()));
    return Answer::Taken;
}

// Rounds of requests for what an answer left out, before the read fails.
constexpr int AskAgainRounds = 3;

// An instrument that repeats itself without end never completes the run: more answers
// in a row that bring nothing new than the run takes messages fail it.
int answersWithNothingNew(int size) {
    return std::max(1, (size + MaxDumpDataBytes - 1) / MaxDumpDataBytes);
}

} // namespace

ExchangeEnd readRun(const Link& link, SysexAddress first, int size, std::uint8_t* bytes,
                    MidiBytes* raw, const ExchangeProgress& progress, int unitSize) {
    if (!sendExclusive(rq1Message(link.deviceId, link.modelId, first, size)))
        return ExchangeEnd::Failed;
    ArrivedRun run(first, size, unitSize);
    bool cancelled = false;
    for (int round = 0, idle = 0; !run.complete();) {
        int fresh = 0;
        const Answer answer = receiveRunData(link, first, run, bytes, raw, fresh);
        if (answer == Answer::Silence) {
            // What is missing is asked again, all of it when the answer was lost whole (a
            // run of one message); silence after the last round fails the read.
            if (round == AskAgainRounds || cancelled) {
                reportError(ErrMpuNotResponding);
                if (link.tally && run.arrived() > 0)
                    link.tally->missing = missingText(run.missing());
                return ExchangeEnd::Failed;
            }
            ++round;
            idle = 0;
            for (const AddressRange& gap : run.missing()) {
                if (!sendExclusive(rq1Message(link.deviceId, link.modelId, gap.first, gap.size)))
                    return ExchangeEnd::Failed;
                if (link.tally) ++link.tally->askedAgain;
            }
            continue;
        }
        idle = fresh == 0 ? idle + 1 : 0;
        if (answer == Answer::Wrong || idle > answersWithNothingNew(size)) {
            reportError(ErrMidiChecksum);
            for (MidiBytes rest; receiveExclusive(rest);) {}
            return ExchangeEnd::Failed;
        }
        if (!cancelled && progress) cancelled = !progress(run.completeUnits(), run.units());
    }
    return cancelled ? ExchangeEnd::Cancelled : ExchangeEnd::Done;
}

ExchangeEnd readArea(const Link& link, SysexAddress first, int size, std::uint8_t* bytes,
                     MidiBytes* raw, const ExchangeProgress& progress, int unitSize) {
    if (!openLink(link)) return ExchangeEnd::Failed;
    const ExchangeEnd end = readRun(link, first, size, bytes, raw, progress, unitSize);
    closeLink(link);
    return end;
}

MidiBytes runMessages(const Link& link, SysexAddress first, const std::uint8_t* bytes, int size) {
    MidiBytes out;
    for (int at = 0; at < size; at += MaxDumpDataBytes) {
        const MidiBytes message =
            dt1Message(link.deviceId, link.modelId, first + static_cast<SysexAddress>(at),
                       bytes + at, std::min(MaxDumpDataBytes, size - at));
        out.insert(out.end(), message.begin(), message.end());
    }
    return out;
}

ExchangeEnd writeRun(const Link& link, SysexAddress first, const std::uint8_t* bytes, int size,
                     const std::function<void()>& pause, const ExchangeProgress& progress) {
    for (int at = 0; at < size; at += MaxDumpDataBytes) {
        const int count = std::min(MaxDumpDataBytes, size - at);
        if (!sendExclusive(dt1Message(link.deviceId, link.modelId,
                                      first + static_cast<SysexAddress>(at), bytes + at, count)))
            return ExchangeEnd::Failed;
        if (pause) pause();
        if (progress && !progress(at + count, size)) return ExchangeEnd::Cancelled;
    }
    return ExchangeEnd::Done;
}
