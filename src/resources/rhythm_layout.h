// SPDX-License-Identifier: GPL-3.0-or-later
// Where the Rhythm set-up window's cells lie, keyed by the fields they show: the key
// shown (35-98 as note names) and the set-up's bender range, then the shown key's fields
// in two columns; the exchange buttons on the right. The cells are the grid editor's
// (- button, value, + button), numbered in reading order.
#pragma once

#include <array>

#include "model/rhythm_fields.h"

// What a cell shows: the key chosen, a field of the set-up, or a field of the key.
enum class RhythmCellKind : std::uint8_t { KeyChoice, Common, Key };

struct RhythmCell {
    RhythmCellKind kind;
    std::uint8_t field; // RhythmCommon or RhythmKey
    int group;
    int x, y;
};

constexpr int RhythmRowHeight = 12;
constexpr int RhythmValueHeight = 10;
constexpr int RhythmButtonWidth = 10;
constexpr int RhythmValueWidth = 28;
constexpr int RhythmLabelWidth = 64;
constexpr int RhythmCellWidth = 2 * RhythmButtonWidth + RhythmValueWidth + 2;
constexpr int RhythmColumnWidth = RhythmLabelWidth + 2 + RhythmCellWidth + 8;
constexpr int RhythmTopRow = 20;
constexpr int RhythmKeysTop = RhythmTopRow + RhythmRowHeight + 8;
constexpr int RhythmKeyRows = (RhythmKeyFieldCount + 1) / 2;
constexpr int RhythmButtonsLeft = 4 + 2 * RhythmColumnWidth + 4;
constexpr int RhythmBoxWidth = RhythmButtonsLeft + 50;
constexpr int RhythmCommandCount = 9; // the exchanges, Undo, Redo, Compare and Close
constexpr int RhythmCommandStep = 16;
constexpr int RhythmBoxHeight = RhythmKeysTop + RhythmCommandStep * RhythmCommandCount + 4;

// The top row's cells: the key, bender lower, bender upper; each name before its cell.
constexpr int RhythmTopCellX[3] = {28, 140, 252};
constexpr int RhythmTopLabelWidth = 52;

constexpr int rhythmCellX(int column) {
    return 4 + RhythmColumnWidth * column + RhythmLabelWidth + 2;
}

// The key chosen and the bender range on the top row, then the key's fields, a column
// after the other.
inline constexpr RhythmKey RhythmKeyOrder[RhythmKeyFieldCount] = {
    RhythmKey::ToneMedium,    RhythmKey::ToneNumber,   RhythmKey::Level,
    RhythmKey::Pan,           RhythmKey::Output,       RhythmKey::Detune,
    RhythmKey::PitchCoarse,   RhythmKey::PitchFine,    RhythmKey::Random,
    RhythmKey::EnvelopeMode,  RhythmKey::VelocitySens, RhythmKey::Attack,
    RhythmKey::Decay,         RhythmKey::Release,      RhythmKey::AutoBendRate,
    RhythmKey::AutoBendDepth, RhythmKey::PolyAtPitch,  RhythmKey::ChannelAtPitch,
    RhythmKey::SourceKey,     RhythmKey::MuteNote,
};

constexpr int RhythmCellCount = 1 + RhythmCommonFieldCount + RhythmKeyFieldCount;

constexpr std::array<RhythmCell, RhythmCellCount> makeRhythmCells() {
    std::array<RhythmCell, RhythmCellCount> cells{};
    int n = 0;
    cells[n++] = {RhythmCellKind::KeyChoice, 0, 0, RhythmTopCellX[0], RhythmTopRow};
    for (int c = 0; c < RhythmCommonFieldCount; ++c)
        cells[n++] = {RhythmCellKind::Common, static_cast<std::uint8_t>(c), 1,
                      RhythmTopCellX[c + 1], RhythmTopRow};
    for (int i = 0; i < RhythmKeyFieldCount; ++i)
        cells[n++] = {RhythmCellKind::Key, static_cast<std::uint8_t>(RhythmKeyOrder[i]), 2,
                      rhythmCellX(i / RhythmKeyRows),
                      RhythmKeysTop + RhythmRowHeight * (i % RhythmKeyRows)};
    return cells;
}
inline constexpr std::array<RhythmCell, RhythmCellCount> RhythmCells = makeRhythmCells();

// Every field of a key has one cell.
static_assert([] {
    int seen[RhythmKeyFieldCount] = {};
    for (const RhythmKey key : RhythmKeyOrder)
        ++seen[static_cast<int>(key)];
    for (const int n : seen)
        if (n != 1) return false;
    return true;
}());

constexpr int RhythmCellBase = 3600; // + 3 n + 0 (-), 1 (value), 2 (+), as the grid numbers
constexpr int rhythmCellId(int cell, int which) {
    return RhythmCellBase + 3 * cell + which;
}
constexpr int rhythmCellOf(RhythmKey field) {
    for (int n = 0; n < RhythmCellCount; ++n)
        if (RhythmCells[n].kind == RhythmCellKind::Key &&
            RhythmCells[n].field == static_cast<int>(field))
            return n;
    return -1;
}
constexpr int RhythmKeyCell = 0;
constexpr int RhythmNameField = 2601;
constexpr int RhythmToneName = 2602;  // the shown key's tone, named from its tone card file
constexpr int RhythmLabelBase = 2610; // + cell: each cell's name
constexpr int RhythmReadButton = 2650;
constexpr int RhythmSendButton = 2651;
constexpr int RhythmLoadButton = 2652;
constexpr int RhythmSaveButton = 2653;
constexpr int RhythmWriteButton = 2654;
constexpr int RhythmUndoButton = 2655; // as Ctrl+Z, Ctrl+Y and Ctrl+K, for the mouse
constexpr int RhythmRedoButton = 2656;
constexpr int RhythmCompareButton = 2657;

static_assert(RhythmBoxWidth * 9 / 4 + 16 <= 1024);
static_assert(RhythmBoxHeight * 13 / 8 + 40 <= 768);
