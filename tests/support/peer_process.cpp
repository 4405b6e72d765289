// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/peer_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Runs a program with its standard output on a pipe, reads that output line by line and ends the
// program. start forks and sets pid_ and output_, waitForLine moves the pipe's bytes through
// buffered_, and stop and kill reap the child and reset all three. When the program cannot be
// executed the child exits with 127, so start still returns true and the output just ends.
bool PeerProcess::start(const std::vector<std::string>& arguments, std::string& error, bool quiet) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // Built before the fork, as allocating memory is not async-signal-safe. The pointers borrow
    // from arguments.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127); // the parent died before the line above
        dup2(pipeEnds[1], STDOUT_FILENO);
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held a write end too, read would not report the end of the output.
    close(pipeEnds[1]);
    pid_ = pid;
    output_ = pipeEnds[0];
    return true;
}

std::string PeerProcess::waitForLine(const std::string& prefix, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Lines already buffered are tried first, and a line that does not match is dropped for
        // good. With "a\nready 5\nb" and the prefix "ready", "a" is lost, "ready 5" is returned
        // and "b" stays for the next call.
        for (std::size_t end; (end = buffered_.find('\n')) != std::string::npos;) {
            const std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            if (line.rfind(prefix, 0) == 0) return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Text without a closing newline is not returned, even when the output has ended.
        if (output_ < 0 || left.count() <= 0) return "";
        pollfd entry{output_, POLLIN, 0};
        // A timeout or an interrupting signal goes round again, where the time left is worked out
        // afresh.
        if (poll(&entry, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[512];
        const ssize_t count = read(output_, chunk, sizeof chunk);
        if (count <= 0) {
            close(output_); // it ended or closed its output
            output_ = -1;
            continue;
        }
        buffered_.append(chunk, static_cast<std::size_t>(count));
    }
}

bool PeerProcess::running() {
    return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
}

int PeerProcess::stop(std::chrono::milliseconds grace) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + grace;
    pid_t done = 0;
    // waitpid has no timeout, so it is asked every 10 ms until the deadline.
    while ((done = waitpid(pid_, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    if (output_ >= 0) close(output_);
    output_ = -1;
    buffered_.clear();
    // done is still 0 after the SIGKILL branch, so a forced end gives -1; so does dying of SIGTERM
    // itself, which is no normal exit.
    return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PeerProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    if (output_ >= 0) close(output_);
    output_ = -1;
    buffered_.clear();
}
