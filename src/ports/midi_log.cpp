// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/midi_log.h"

#include <cerrno>
#include <cstring>

std::unique_ptr<MidiLog> MidiLog::open(std::unique_ptr<MpuPortIo> port, const std::string& path,
                                       std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot create the MIDI log " + path + ": " + std::strerror(errno);
        // The port was passed by value, so it is destroyed here and the caller has to open another
        // to go on without a log.
        return nullptr;
    }
    // Each line reaches the file at once, so that the log is whole even after a crash.
    std::setvbuf(file, nullptr, _IOLBF, 0);
    // The constructor is private, out of reach of std::make_unique; from here the log owns both
    // the port and the file.
    return std::unique_ptr<MidiLog>(new MidiLog(std::move(port), file));
}

MidiLog::MidiLog(std::unique_ptr<MpuPortIo> port, std::FILE* file)
    : port_(std::move(port)), file_(file), start_(std::chrono::steady_clock::now()) {}

MidiLog::~MidiLog() {
    std::fclose(file_);
}

void MidiLog::write(const char* direction, std::uint8_t byte) {
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - start_;
    std::fprintf(file_, "%.6f %-3s %02X\n", since.count(), direction, byte);
}

std::uint8_t MidiLog::readData() {
    // The byte is known only after the read, so its time is that of the read's end.
    const std::uint8_t byte = port_->readData();
    write("in", byte);
    return byte;
}

void MidiLog::writeData(std::uint8_t byte) {
    // Logged first, so the time excludes any wait inside the port, and a byte the port drops while
    // busy still shows.
    write("out", byte);
    port_->writeData(byte);
}

void MidiLog::writeCommand(std::uint8_t command) {
    write("cmd", command);
    port_->writeCommand(command);
}
