#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpora of the fuzz targets into corpus/TARGET/: small valid files
and messages, and the faults once found, so that every run starts from them. Run it
again after changing a seed; the files it writes are kept in the tree."""
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
DEVICE, MODEL = 0x10, 0x2B


def checksum(data):
    return (-sum(data)) & 0x7F


def timbre(seed):
    """A 50-byte block of seven-bit data: a packed name, then parameters."""
    name = ("SEED TIMBRE%d" % seed)[:12].ljust(12)
    block = []
    for ch in name.encode():
        block += [ch % 16, ch // 16]
    block += [(seed * 7 + i * 3) % 100 for i in range(26)]
    return bytes(block)


def record(name, seed):
    return name.encode()[:12].ljust(12, b"\0") + timbre(seed)


def dt1(part, offset, data):
    address = [0x10, 0x10 + part - 1, offset]
    return bytes([0xF0, 0x41, DEVICE, MODEL, 0x12] + address + list(data) +
                 [checksum(address + list(data)), 0xF7])


def memory_dt1(at, data):
    """A DT1 of the memory timbres' area at byte `at` (02 00 00 + at, in 7 bits)."""
    address = [0x02 + (at >> 14), (at >> 7) & 0x7F, at & 0x7F]
    return bytes([0xF0, 0x41, DEVICE, MODEL, 0x12] + address + list(data) +
                 [checksum(address + list(data)), 0xF7])


def area_dt1(first, at, data, model=MODEL):
    """One DT1 of a memory area (first 00 00 + at, in 7 bits)."""
    address = [first + (at >> 14), (at >> 7) & 0x7F, at & 0x7F]
    return bytes([0xF0, 0x41, DEVICE, model, 0x12] + address + list(data) +
                 [checksum(address + list(data)), 0xF7])


def rq1(part, offset=0, size=50):
    body = [0x10, 0x10 + part - 1, offset, 0, 0, size]
    return bytes([0xF0, 0x41, DEVICE, MODEL, 0x11] + body + [checksum(body), 0xF7])


def tone_file(card, names):
    header = ("tone%d.dat" % card).encode()[:7]
    fields = [b" " * 12] * 256
    for tone, (name, kind) in names.items():
        fields[tone] = name.encode().ljust(12, b"\0")
        fields[128 + tone] = kind.encode().ljust(12, b"\0")
    return header + b"".join(fields)


def chunks(data, size=31, gap=0):
    """The instrument's input in pieces of at most 31 bytes, gap (0..7) x 7 ms apart."""
    out = b""
    for at in range(0, len(data), size):
        piece = data[at:at + size]
        out += bytes([(gap << 5) | len(piece)]) + piece
    return out


def arrive(delay_ms, data):
    """Steps of the emulated MPU script: bytes arriving after a delay."""
    out = b""
    for at in range(0, len(data), 32):
        piece = data[at:at + 32]
        out += bytes([(len(piece) - 1) << 3, delay_ms if at == 0 else 0]) + piece
        delay_ms = 0
    return out


RESET, UART, SEND, RECEIVE, READ, LINK, WAIT = 1, 2, 3, 4, 5, 6, 7

reply = dt1(1, 0, timbre(1))
seeds = {
    "fuzz_library": {
        "three-records": b"\0" + record("PIANO", 1) + record("BASS", 2) + record("ORGAN", 3),
        "empty": b"\0",
        "one-record": b"\0" + record("STRINGS", 4),
        "trailing-piece": b"\0" + record("B", 5) + record("A", 6) + b"\x01\x02\x03\x04\x05",
        "twelve-character-names": b"\0" + record("ABCDEFGHIJKL", 7) + record("ABCDEFGHIJKL", 8),
        # A text file renamed to a library: control characters and line breaks as names.
        "text-file": b"\0" + (b"Dear diary,\r\nnothing to see here.\t\x07\x1b[0m\n" * 4),
        "status-bytes": b"\0" + record("HIGH", 11)[:20] + bytes(range(0x80, 0xC0)) + b"\0" * 10,
        # A library named like its own backup: the sort is refused, nothing changes.
        "library-named-bak": b"\x01" + record("CELLO", 9) + record("ALTO", 10),
        # fuzz.tmb beside an old FUZZ.BAK and the user's file.tmp, its third record current.
        "old-backup-and-file-tmp": b"\x2c" + record("VIOLA", 12) + record("HARP", 13) +
        record("CELESTA", 14),
    },
    "fuzz_tone_file": {
        "new-file": tone_file(3, {}),
        "named-tones": tone_file(3, {0: ("PIANO", "KEYS"), 4: ("PIANO", "KEYS"),
                                     127: ("LAST TONE 12", "TWELVE CHARS")}),
        "short-file": tone_file(3, {0: ("SHORT", "FILE")})[:100],
        "header-only": b"tone3.d",
        # A user's own file.tmp beside a new tone file: never touched.
        "users-file-tmp": tone_file(5, {0: ("MINE", "KEEP")}),
        # The new file's name is the card's own file's (tone3.dat): refused.
        "card-file-exists": b"t3\x01" + tone_file(3, {})[3:],
        # A card that would leave the folder: "tone/.dat".
        "card-slash": b"t/" + tone_file(3, {})[2:],
    },
    "fuzz_keyboard_config": {
        "model-and-device": bytes([0x2B, 0x10]),
        "empty": b"",
        "one-byte": bytes([0x2B]),
        "longer-file": bytes([0x2B, 0x10, 0x99, 0x00]),
        "field-text": b" -5",
        "letters": b"ab",
    },
    "fuzz_read_timbre": {
        "reply": bytes([0, DEVICE, MODEL]) + reply,
        "auto-send-part-6": bytes([0x85, DEVICE, MODEL]) + dt1(6, 0, timbre(6)),
        "active-sensing-first": bytes([0, DEVICE, MODEL]) + b"\xFE" * 5 + reply,
        "clock-inside": bytes([0, DEVICE, MODEL]) + reply[:20] + b"\xF8\xF8" + reply[20:],
        "short-reply": bytes([0, DEVICE, MODEL]) + reply[:30],
        "bad-checksum": bytes([0, DEVICE, MODEL]) + reply[:-2] + bytes([reply[-2] ^ 1, 0xF7]),
        # A device ID typed as "ab": 255, never to go out inside an exclusive.
        "device-id-255": bytes([0, 0xFF, MODEL]) + reply,
        "silence": bytes([0, DEVICE, MODEL]),
        "model-id-128": bytes([0, DEVICE, 0x80]) + reply,
        # No reply, and an edit buffer of status bytes: the send refuses it.
        "status-bytes-to-send": bytes([0, DEVICE, MODEL]) + bytes(range(0x80, 0xB2)),
    },
    "fuzz_emulated_mpu": {
        "reset-uart-read": bytes([RESET, UART]) + arrive(40, reply) + bytes([READ]),
        "read-with-noise": arrive(30, b"\xFE\xF8" + reply) + bytes([READ, RECEIVE, RESET]),
        "send-and-receive": bytes([RESET, UART, SEND, 0xF0, SEND, 0x41, SEND, 0xF7]) +
        arrive(1, b"\x90\x40\x7F") + bytes([RECEIVE, RECEIVE, RECEIVE, RECEIVE]),
        "link-lost": bytes([RESET, UART, LINK | (0 << 3), READ, LINK | (3 << 3), WAIT | (31 << 3),
                            RESET, UART]),
    },
    "fuzz_midi_messages": {
        "channel-messages": bytes([0x90, 0x40, 0x7F, 0x40, 0x00, 0xC0, 0x05, 0xE0, 0x00, 0x40]),
        "exclusive": rq1(1) + dt1(2, 29, [8]),
        "real-time-inside": rq1(1)[:5] + b"\xF8\xFE" + rq1(1)[5:],
        "unfinished-exclusive": b"\xF0\x41\x10\x90\x40\x7F\xF7\xF7",
        "common-messages": bytes([0xF1, 0x10, 0xF2, 0x01, 0x02, 0xF3, 0x05, 0xF6, 0xF4, 0x7F]),
    },
    "fuzz_instrument": {
        "read-part-1": chunks(rq1(1)),
        "write-then-read": chunks(dt1(3, 0, timbre(9)) + rq1(3), gap=1),
        "parameter": chunks(dt1(2, 29, [8]) + rq1(2, 29, 1)),
        "garbage-then-read": chunks(bytes((i * 37 + 11) % 256 for i in range(90)) + rq1(4)),
        "truncated-then-read": chunks(rq1(5)[:7] + rq1(5)[:3] + b"\x90\x40" + rq1(5)),
        # Faster than the cable: the answers that do not fit are dropped, not queued.
        "flood-of-requests": chunks(rq1(1) * 12),
        "overlong-exclusive": chunks(b"\xF0\x41" + b"\x01" * 300 + b"\xF7" + rq1(6)),
        "other-device": chunks(rq1(1).replace(bytes([DEVICE]), b"\x11", 1)),
    },
    "fuzz_instrument_memory": {
        "six-parts": b"".join(timbre(part) for part in range(1, 7)),
        # A byte of 0xF7 would end an answer early on the wire.
        "status-byte-inside": (b"".join(timbre(part) for part in range(1, 7))[:100] + b"\xF7" +
                               b"".join(timbre(part) for part in range(1, 7))[101:]),
        "one-short": b"\x01" * 299,
        # The parts, then the 128 memory timbres: the file korva-instrument writes.
        "parts-and-memory": b"".join(timbre(part) for part in range(1, 7)) +
        bytes((i * 7 + i // 64) % 16 for i in range(8192)),
        "memory-one-long": b"".join(timbre(part) for part in range(1, 7)) + b"\x05" * 8193,
        # Then the set-up area, the patches and the rhythm set-ups, packed.
        "whole-instrument": b"".join(timbre(part) for part in range(1, 7)) +
        bytes((i * 7 + i // 64) % 16 for i in range(8192)) + bytes(i % 16 for i in range(18256)),
    },
    "fuzz_syx": {
        "memory-and-part": bytes([MODEL]) + memory_dt1(0, bytes(range(16)) * 8) + dt1(2, 0, timbre(2)),
        "cut-and-clock": bytes([MODEL]) + memory_dt1(64, bytes(64))[:30] + b"\xF8" +
        memory_dt1(128, bytes([15] * 64)),
        "other-model": bytes([0x16]) + memory_dt1(0, bytes(64)),
        "tone-card-127": bytes([MODEL]) + dt1(1, 0, timbre(1)[:24] + bytes([127]) + timbre(1)[25:]),
    },
    # The first byte chooses the slot saved (bit 0: a rhythm set-up), the rest is the file.
    "fuzz_slot_library": {
        "two-patches": bytes([10]) + area_dt1(0x03, 5 * 160, bytes(i % 16 for i in range(320))),
        "patch-twice-and-clock": bytes([4]) + area_dt1(0x03, 0, bytes(160))[:90] + b"\xF8" +
        area_dt1(0x03, 0, bytes(160))[90:] + area_dt1(0x03, 0, bytes([3] * 160)),
        "rhythm-cut": bytes([3]) + area_dt1(0x05, 0, bytes(i % 16 for i in range(1568)))[:1200],
        "other-model-patch": bytes([0]) + area_dt1(0x03, 0, bytes(160), model=0x16),
    },
    "fuzz_packed": {
        "nibbles-and-block": bytes((i * 5) % 16 for i in range(64)) + timbre(3),
        "every-bit": bytes([15] * 64) + bytes([127] * 50),
        "no-nibble": bytes([16]) + bytes(63) + timbre(4),
    },
    "fuzz_memory_exchange": {
        "whole-area": bytes([0]) + b"".join(memory_dt1(at, bytes((at + i) % 16 for i in range(128)))
                                            for at in range(0, 8192, 128)),
        "per-timbre": bytes([1]) + b"".join(memory_dt1(at, bytes((at + i) % 16 for i in range(64)))
                                            for at in range(0, 8192, 64)),
        "first-answer-64-times": bytes([0]) + memory_dt1(0, bytes(128)) * 64,
        "another-slot": bytes([1]) + memory_dt1(320, bytes(64)),
        "cancel": bytes([2]) + memory_dt1(0, bytes(128)),
    },
    "fuzz_settings": {
        "every-key": b"# mine\nmidi = rtmidi:U-220 Port\ncolour=red\ntest-note=64\n"
        b"test-velocity = 90\ntest-length-ms=400\ntest-channel = 3\n",
        "out-of-range": b"test-note=200\ntest-velocity=x\ntest-channel=0x10\n",
        # Once split at 1,023 characters: the key after the comment's end was taken.
        "long-comment": b"#" + b"c" * 1100 + b" test-note=1\n",
        "long-value": b"midi = rtmidi:" + b"P" * 1500 + b"\r\n",
        "no-final-newline": b"\n\n  \t midi=sim",
    },
    "fuzz_options": {
        "port-and-qt": b"sim\0--midi\0sim\0-platform\0offscreen\0notes",
        "joined-values": b"021\0--midi-gap=20\0--midi-log=m.log\0-style=fusion",
        "qt-inline-refused": b"0x11\0-platform=offscreen",
        "help-among-errors": b"x\0--bogus\0--help\0--version",
        "qt-value-last": b"128\0-reverse\0-geometry",
    },
    "fuzz_directory_listing": {
        "libraries": b"*.tmb\nSTRINGS.TMB\nbrass.tmb\nnotes.txt\nsub/\n.hidden.tmb\nNOEXT\n",
        "tone-files": b"*.dat\ntone1.dat\nTONE2.DAT\ntone3.dat.bak\n",
        # A name with wildcards in it is a file, not a pattern.
        "wildcards-in-names": b"what?.tmb\nwhat?.tmb\nwhatX.tmb\nstar*.tmb\n",
        "odd-bytes": b"*\n\xe9t\xe9.tmb\n [x] .tmb\nsp ace.TMB\n\x7f\x01.tmb\n[..]/\n",
        "every-name": b"*.*\nA\nb.\n.c\nd.e.f\n",
        # Many stars against a long name: the match must take linear time.
        "many-stars": b"*a*a*a*a*a*a*z\n" + b"a" * 64 + b"\n" + b"a" * 63 + b"z\n",
    },
}

for target, files in seeds.items():
    directory = os.path.join(CORPUS, target)
    shutil.rmtree(directory, ignore_errors=True)
    os.makedirs(directory)
    for name, data in files.items():
        with open(os.path.join(directory, name), "wb") as out:
            out.write(data)
