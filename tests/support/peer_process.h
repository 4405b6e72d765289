// SPDX-License-Identifier: GPL-3.0-or-later
// A helper process of a test or benchmark (korva-instrument, jackd): its standard output
// on a pipe; killed by the kernel when the process that started it dies, even by a
// crash; stopped with SIGTERM, then SIGKILL, when destroyed.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

class PeerProcess {
  public:
    PeerProcess() = default;
    ~PeerProcess() { stop(); }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // arguments[0] is looked up on PATH when it has no "/". quiet: its standard error
    // goes nowhere. False with the reason in error.
    bool start(const std::vector<std::string>& arguments, std::string& error, bool quiet = false);

    // The first line of its output starting with prefix, within timeout; "" when none came.
    std::string waitForLine(const std::string& prefix, std::chrono::milliseconds timeout);

    bool running();
    pid_t pid() const { return pid_; } // -1 when not running

    // SIGTERM, then SIGKILL once grace is over; its exit status, or -1 when it had none.
    int stop(std::chrono::milliseconds grace = std::chrono::seconds(5));
    void kill(); // SIGKILL, waited for

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
};
