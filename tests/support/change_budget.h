// SPDX-License-Identifier: GPL-3.0-or-later
// The changes a test's file services make to the disk (writes, flushes, creations,
// truncations, renames, removals), counted so that chosen ones fail: every one after
// the first n, as when the program is killed there and the disk keeps what had
// reached it, or only the nth, as for one I/O error.
#pragma once

class ChangeBudget {
  public:
    // After the next n succeed, every later one fails.
    void stopAfter(int n) { stopAfter_ = changes_ + n; }
    // Only the nth from now (1 = the next) fails.
    void failOnly(int nth) { failOnly_ = changes_ + nth; }

    // Counts one change; false when it is to fail.
    bool take() {
        ++changes_;
        if ((stopAfter_ >= 0 && changes_ > stopAfter_) || changes_ == failOnly_) {
            ++refused_;
            return false;
        }
        return true;
    }
    int changes() const { return changes_; }
    int refused() const { return refused_; }

  private:
    int changes_ = 0;
    int stopAfter_ = -1; // -1: no stop
    int failOnly_ = 0;   // 0: none
    int refused_ = 0;
};
