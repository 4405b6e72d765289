// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/raw_midi.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <glob.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Carries MIDI bytes over a non-blocking file descriptor and gets the device back after it went
// away. Sending and receiving are single write and read calls; an error other than "try again" or
// "interrupted", or an end of file, closes the descriptor and leaves it at -1, which every other
// method tests. Recovery opens the stored path again, and for a pseudo-terminal first compares the
// symbolic links on the way with those stamped at the last opening.
constexpr const char* DevicePatterns[] = {"/dev/snd/midiC*D*", "/dev/midi*"};
constexpr int MaxLinks = 40; // as the kernel follows, so that a loop of links ends

// Asks which file system the descriptor lives on, so it works whatever path or link led there. A
// failed query counts as no pseudo-terminal.
bool isPseudoTerminal(int fd) {
    struct statfs system;
    return fstatfs(fd, &system) == 0 && system.f_type == DEVPTS_SUPER_MAGIC;
}

std::vector<RawMidiStream::LinkStamp> linksOf(std::filesystem::path path) {
    std::vector<RawMidiStream::LinkStamp> links;
    for (int i = 0; i < MaxLinks; ++i) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        // readlink cuts a long target without saying so; a full buffer may hold half a name, so
        // the chain ends there.
        if (length <= 0 || length == static_cast<ssize_t>(sizeof target)) break;
        links.push_back({status.st_dev, status.st_ino, status.st_ctim,
                         std::string(target, static_cast<std::size_t>(length))});
        // A relative target is taken from the link's own directory, while an absolute one replaces
        // the path: /tmp/a to "b" gives /tmp/b, and /tmp/b to "/dev/pts/5" gives /dev/pts/5.
        path = path.parent_path() / links.back().target;
    }
    return links;
}

} // namespace

// The target alone is not enough: a link made again to the same /dev/pts/5 differs in its inode or
// change time.
bool RawMidiStream::LinkStamp::operator==(const LinkStamp& other) const {
    return device == other.device && inode == other.inode &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec &&
           target == other.target;
}

int openRawMidiDevice(const std::string& path, std::string& error) {
    // O_NOCTTY keeps a terminal from becoming the controlling one of this process; O_CLOEXEC keeps
    // programs started from here from holding the device open.
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the MIDI device " + path + ": " + std::strerror(errno);
        return -1;
    }
    // A terminal's line discipline would echo, translate and buffer lines.
    termios settings;
    if (isatty(fd) && tcgetattr(fd, &settings) == 0) {
        cfmakeraw(&settings);
        // CLOCAL ignores the modem lines, CREAD turns the receiver on.
        settings.c_cflag |= CLOCAL | CREAD;
        if (tcsetattr(fd, TCSANOW, &settings) != 0) {
            // The message is made before the close, which may change errno.
            error = "cannot switch " + path + " to raw bytes: " + std::strerror(errno);
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

std::unique_ptr<RawMidiStream> RawMidiStream::open(const std::string& path, std::string& error) {
    // Stamped before the open: a link made anew just afterwards then differs from the stamp, and
    // recover may follow it. Stamped later, it would pass for the one already used.
    const std::vector<LinkStamp> links = linksOf(path);
    const int fd = openRawMidiDevice(path, error);
    if (fd < 0) return nullptr;
    auto stream = std::unique_ptr<RawMidiStream>(new RawMidiStream(path, fd));
    stream->links_ = links;
    return stream;
}

RawMidiStream::RawMidiStream(std::string path, int fd)
    : path_(std::move(path)), fd_(fd), pseudoTerminal_(isPseudoTerminal(fd)) {}

RawMidiStream::~RawMidiStream() {
    if (fd_ >= 0) ::close(fd_);
}

// Needs an open descriptor. The -1 also keeps the destructor from closing the same number twice.
void RawMidiStream::lose() {
    ::close(fd_);
    fd_ = -1;
}

std::size_t RawMidiStream::send(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0 || bytes.empty()) return 0;
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    // A short write is normal: 3 of 10 bytes taken returns 3, and the other 7 stay with the
    // caller.
    if (written >= 0) return static_cast<std::size_t>(written);
    if (errno != EAGAIN && errno != EINTR) lose();
    return 0;
}

std::size_t RawMidiStream::receive(std::span<std::uint8_t> buffer) {
    if (fd_ < 0 || buffer.empty()) return 0;
    const ssize_t count = ::read(fd_, buffer.data(), buffer.size());
    if (count > 0) return static_cast<std::size_t>(count);
    // End of file: the other side of a pseudo-terminal closed; EIO, ENODEV: unplugged.
    if (count == 0 || (errno != EAGAIN && errno != EINTR)) lose();
    return 0;
}

void RawMidiStream::waitForInput(MidiTime deadline) {
    const auto left = deadline - now();
    if (left <= left.zero()) return;
    if (fd_ < 0) {
        // Sleeping out the time keeps a caller's loop from spinning while the device is gone.
        std::this_thread::sleep_until(deadline);
        return;
    }
    // 1.5 s left becomes 1 second and 500000000 nanoseconds; ppoll keeps the part below a
    // millisecond that poll would round away.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    const timespec timeout{static_cast<time_t>(ns / 1000000000),
                           static_cast<long>(ns % 1000000000)};
    pollfd entry{fd_, POLLIN, 0};
    ::ppoll(&entry, 1, &timeout, nullptr);
}

void RawMidiStream::recover() {
    if (fd_ >= 0) return;
    const std::vector<LinkStamp> links = linksOf(path_);
    // A pseudo-terminal opened by its own path has no links, so both lists are empty and equal,
    // and it is never opened again.
    if (pseudoTerminal_ && links == links_) return; // still the way to the one that went away
    std::string ignored;
    const int fd = openRawMidiDevice(path_, ignored);
    if (fd < 0) return;
    // A link changed while it was opened: what it led to is not known; tried again later.
    if (linksOf(path_) != links) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    // Asked again, as the path may now lead to another kind of device.
    pseudoTerminal_ = isPseudoTerminal(fd);
    links_ = links;
}

void listRawMidiDevices(std::vector<std::string>& ports) {
    for (const char* pattern : DevicePatterns) {
        glob_t found{};
        if (glob(pattern, 0, nullptr, &found) == 0)
            for (std::size_t i = 0; i < found.gl_pathc; ++i)
                ports.push_back(std::string("raw:") + found.gl_pathv[i]);
        globfree(&found);
    }
}
