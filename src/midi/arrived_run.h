// SPDX-License-Identifier: GPL-3.0-or-later
// What of one requested run of addresses has arrived: each address counts once, however
// often it comes, so that only the whole run makes a complete read; the units of the
// run (timbres, patches) count as complete when every byte of theirs has come.
#pragma once

#include <cstdint>
#include <vector>

#include "model/instrument_map.h"

struct AddressRange {
    SysexAddress first;
    int size;
    bool operator==(const AddressRange&) const = default;
};

class ArrivedRun {
  public:
    ArrivedRun(SysexAddress first, int size, int unitSize = 1);

    // A data set of count bytes from address lies wholly inside the run.
    bool inside(SysexAddress address, std::size_t count) const;
    // Counts the addresses of a data set inside the run; how many came for the first time.
    int take(SysexAddress address, int count);

    bool complete() const { return arrived_ == size_; }
    int arrived() const { return arrived_; }
    int completeUnits() const { return completeUnits_; }
    int units() const { return (size_ + unitSize_ - 1) / unitSize_; }
    bool held(int at) const { return held_[static_cast<std::size_t>(at)]; }
    // The addresses still missing as ranges, merged and in order.
    std::vector<AddressRange> missing() const;

  private:
    SysexAddress first_;
    int size_;
    int unitSize_;
    std::vector<bool> held_;   // by byte of the run
    std::vector<int> perUnit_; // bytes held of each unit
    int arrived_ = 0;
    int completeUnits_ = 0;
};
