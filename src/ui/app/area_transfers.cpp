// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/area_transfers.h"

#include <algorithm>
#include <string>

#include "midi/area_exchange.h"
#include "midi/backup_exchange.h"
#include "model/count_text.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/memory_names.h"
#include "ui/midi/instrument_link.h"

ExchangeEnd readArea(int area, const char* unit, std::vector<std::uint8_t>& bytes, MidiBytes& raw) {
    const BackupAreaInfo& info = BackupAreaTable[area];
    bytes.assign(static_cast<std::size_t>(backupAreaBytes(info)), 0);
    return exchangeWithProgress("Reading", unit, info.units, [&](const ExchangeProgress& step) {
        return readArea(patchLink(), info.first, backupAreaBytes(info), bytes.data(), &raw, step,
                        info.size);
    });
}

bool readSlot(SysexAddress first, int size, std::vector<std::uint8_t>& bytes) {
    bytes.assign(static_cast<std::size_t>(size), 0);
    // a failed exchange has said why
    return readArea(patchLink(), first, size, bytes.data(), nullptr) == ExchangeEnd::Done;
}

void writeVerified(const BackupImage& image, int slots, const char* one, const char* many) {
    RestoreReport report;
    exchangeWithProgress("Writing", "slot", slots, [&](const ExchangeProgress& step) {
        report = restoreInstrument(
            instrumentLink(), image, defaultRestorePacing(), [&](int done, int all) {
                return step(std::min(slots, slots * done / std::max(1, all)), slots);
            });
        return report.end;
    });
    keepRestored(image, report.end == ExchangeEnd::Done && report.mismatched.empty());
    if (report.end == ExchangeEnd::Cancelled)
        tell("Writing cancelled after " + counted(report.unitsSent, "slot", "slots") + ".",
             PatchCaption);
    if (report.end != ExchangeEnd::Done) return; // a failed exchange has said why
    if (!report.mismatched.empty()) {
        std::string text = "Read back otherwise than written:";
        for (const std::string& slot : report.mismatched)
            text += "\n" + slot;
        refuse(text, PatchCaption);
        return;
    }
    tell(counted(report.unitsSent, one, many) + " written and verified.", PatchCaption);
}
