// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/arrived_run.h"

#include <algorithm>

// unitSize_ must be set before perUnit_, because units() divides by it to size that vector. A
// unitSize of zero or less becomes 1.
ArrivedRun::ArrivedRun(SysexAddress first, int size, int unitSize)
    : first_(first), size_(size), unitSize_(unitSize > 0 ? unitSize : 1),
      held_(static_cast<std::size_t>(size), false), perUnit_(static_cast<std::size_t>(units()), 0) {
}

bool ArrivedRun::inside(SysexAddress address, std::size_t count) const {
    // The first test keeps the difference below from going under zero. take() has no bounds check
    // of its own, so callers ask here first.
    return address >= first_ && count > 0 &&
           address - first_ + count <= static_cast<std::size_t>(size_);
}

int ArrivedRun::take(SysexAddress address, int count) {
    int fresh = 0;
    const int from = static_cast<int>(address - first_);
    for (int at = from; at < from + count; ++at) {
        if (held_[static_cast<std::size_t>(at)]) continue;
        held_[static_cast<std::size_t>(at)] = true;
        ++arrived_;
        ++fresh;
        const int unit = at / unitSize_;
        // The last unit may be short: with size 10 and unitSize 4, unit 2 is complete after min(4,
        // 10 - 8) = 2 bytes.
        const int unitBytes = std::min(unitSize_, size_ - unit * unitSize_);
        if (++perUnit_[static_cast<std::size_t>(unit)] == unitBytes) ++completeUnits_;
    }
    return fresh;
}

std::vector<AddressRange> ArrivedRun::missing() const {
    std::vector<AddressRange> ranges;
    for (int at = 0; at < size_; ++at) {
        if (held_[static_cast<std::size_t>(at)]) continue;
        // Offsets 3, 4 and 7 missing give two ranges, of 2 bytes and of 1.
        if (!ranges.empty() && ranges.back().first + ranges.back().size == first_ + at)
            ++ranges.back().size;
        else
            ranges.push_back({first_ + static_cast<SysexAddress>(at), 1});
    }
    return ranges;
}
