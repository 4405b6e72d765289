// SPDX-License-Identifier: GPL-3.0-or-later
// raw:PATH — a MIDI byte stream from a device file: an ALSA raw MIDI device
// (/dev/snd/midiC1D0), /dev/midi*, a serial port, or a pseudo-terminal.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "ports/midi_stream.h"

class RawMidiStream final : public MidiStream {
  public:
    // Null with a message for the user in error when the device cannot be opened.
    static std::unique_ptr<RawMidiStream> open(const std::string& path, std::string& error);
    ~RawMidiStream() override;
    RawMidiStream(const RawMidiStream&) = delete;
    RawMidiStream& operator=(const RawMidiStream&) = delete;

    std::size_t send(std::span<const std::uint8_t> bytes) override;
    std::size_t receive(std::span<std::uint8_t> buffer) override;
    void waitForInput(MidiTime deadline) override;
    bool alive() const override { return fd_ >= 0; }
    // Opens the path again: a device plugged back in. A pseudo-terminal that went away
    // never comes back, and its number goes to whoever makes the next one (a terminal
    // window, another program): it is opened again only through a link made anew since.
    void recover() override;

    // One symbolic link on the way to the device: a link made anew is another one.
    struct LinkStamp {
        dev_t device;
        ino_t inode;
        timespec changed;
        std::string target;
        bool operator==(const LinkStamp& other) const;
    };

  private:
    RawMidiStream(std::string path, int fd);
    void lose();

    std::string path_;
    int fd_;
    bool pseudoTerminal_ = false;
    std::vector<LinkStamp> links_; // those the path went through when it was opened
};

// Opens the device without blocking (a serial port waits for no carrier) and, when it
// is a terminal, switches it to raw bytes. -1 with the reason in error.
int openRawMidiDevice(const std::string& path, std::string& error);

// The raw MIDI devices present, as --midi takes them ("raw:/dev/snd/midiC1D0").
void listRawMidiDevices(std::vector<std::string>& ports);
