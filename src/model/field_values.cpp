// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/field_values.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Turns a field's stored value into the text a panel shows, reads typed text back into a value,
// and moves a value by steps. Typed text is folded first, then read as a raw number in the way the
// field's shown kind asks, and last brought into min..max. The readers pass NoValue up to mean
// that the text is refused. Showing does not clamp, so a value beyond the range still appears, and
// nothing is kept between calls.
constexpr const char* NoteNames[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                     "F#", "G",  "G#", "A",  "A#", "B"};
constexpr int NotesPerOctave = 12;
constexpr int CentrePan = 7;
constexpr int RandomPan = 15;
constexpr int ChannelOff = 16;
constexpr int ControllerOff = 63;
constexpr int FeedbackZero = 32;
constexpr int NoValue = -100000;

// Lower case, blanks dropped: "cc 7", "CC7" and "Cc  7" read alike.
std::string folded(const char* text) {
    std::string out;
    // The casts to unsigned char are needed because isspace and tolower are undefined for a
    // negative char, which a byte above 127 can be.
    for (; *text; ++text)
        if (!std::isspace(static_cast<unsigned char>(*text)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
    return out;
}

// A whole signed decimal number, or NoValue.
int numberOf(const std::string& text) {
    // Six characters at most keep atoi within int and the lowest result at -99999, one above
    // NoValue, so no number read here passes for a refusal.
    if (text.empty() || text.size() > 6) return NoValue;
    std::size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (i == text.size()) return NoValue;
    for (std::size_t j = i; j < text.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(text[j]))) return NoValue;
    return std::atoi(text.c_str());
}

// C4 = 60; sharps (#) and flats (b); octaves -1..9.
int noteOf(const std::string& text) {
    // Semitones above C, indexed from the letter a. A and B come out highest because an octave
    // starts at C.
    static const int Steps[] = {9, 11, 0, 2, 4, 5, 7}; // a..g
    if (text.empty() || text[0] < 'a' || text[0] > 'g') return numberOf(text);
    int note = Steps[text[0] - 'a'];
    std::size_t i = 1;
    // The first letter is the note and a b after it is a flat: "bb3" gives 11 - 1 + 48 = 58, which
    // is shown as A#3.
    if (i < text.size() && text[i] == '#')
        ++note, ++i;
    else if (i < text.size() && text[i] == 'b')
        --note, ++i;
    const int octave = numberOf(text.substr(i));
    // numberOf takes a plus sign, which is no part of a note name; a minus must pass, since "c-1"
    // is note 0.
    if (octave == NoValue || text.substr(i).starts_with('+')) return NoValue;
    return (octave + 1) * NotesPerOctave + note;
}

int controllerOf(const std::string& text) {
    if (text == "off") return ControllerOff;
    const int number = numberOf(text.starts_with("cc") ? text.substr(2) : text);
    // Stored values close up the gaps at 6 and 32-63, so CC 7 is stored as 6 and CC 64 as 31. A
    // number in a gap is refused, not moved to a neighbour.
    if (number >= 0 && number <= 5) return number;
    if (number >= 7 && number <= 31) return number - 1;
    if (number >= 64 && number <= 95) return number - 33;
    return NoValue; // no value stands for it
}

int choiceOf(const FieldValues& field, const std::string& text) {
    // Names are tried before numbers and the first equal one wins. Each is folded as the typed
    // text already was, or a capital or blank in it would prevent a match.
    for (int i = 0; i < field.nameCount; ++i)
        if (folded(field.names[i]) == text) return i;
    return numberOf(text);
}

int rawValueOf(const FieldValues& field, const std::string& text) {
    switch (field.shown) {
    case FieldShown::Number: return numberOf(text);
    case FieldShown::OneBased: {
        const int n = numberOf(text);
        // NoValue is handed on unshifted: one less would no longer equal the mark, and
        // typedFieldValue would clamp it to min instead of refusing it.
        return n == NoValue ? n : n - 1;
    }
    case FieldShown::Channel: {
        if (text == "off") return ChannelOff;
        const int n = numberOf(text);
        return n == NoValue ? n : n - 1;
    }
    case FieldShown::Note: return noteOf(text);
    case FieldShown::Choice: return choiceOf(field, text);
    case FieldShown::Feedback: {
        const int n = numberOf(text);
        return n == NoValue ? n : n + FeedbackZero;
    }
    case FieldShown::Controller: return controllerOf(text);
    case FieldShown::Pan:
        if (text == "centre" || text == "center") return CentrePan;
        if (text == "random") return RandomPan;
        return numberOf(text);
    case FieldShown::OnOff:
        if (text == "on" || text == "1") return 1;
        if (text == "off" || text == "0") return 0;
        return NoValue;
    }
    return NoValue;
}

} // namespace

void fieldValueText(const FieldValues& field, unsigned value, char* out, int size) {
    const auto n = static_cast<std::size_t>(size);
    const int v = static_cast<int>(value);
    switch (field.shown) {
    case FieldShown::Number: std::snprintf(out, n, "%d", v); return;
    case FieldShown::OneBased: std::snprintf(out, n, "%d", v + 1); return;
    case FieldShown::Channel:
        if (v == ChannelOff)
            std::snprintf(out, n, "OFF");
        else
            std::snprintf(out, n, "%d", v < ChannelOff ? v + 1 : v);
        return;
    case FieldShown::Note:
        // Note 61 gives 61 % 12 = 1 and 61 / 12 - 1 = 4, so "C#4"; note 0 gives "C-1".
        std::snprintf(out, n, "%s%d", NoteNames[v % NotesPerOctave], v / NotesPerOctave - 1);
        return;
    case FieldShown::Choice:
        if (v < field.nameCount)
            std::snprintf(out, n, "%s", field.names[v]);
        else
            std::snprintf(out, n, "%d", v);
        return;
    // The sign is printed for zero as well: 32 shows as "+0", which numberOf reads back.
    case FieldShown::Feedback: std::snprintf(out, n, "%+d", v - FeedbackZero); return;
    case FieldShown::Controller:
        if (v >= ControllerOff)
            std::snprintf(out, n, "Off");
        else
            std::snprintf(out, n, "CC %d", v <= 5 ? v : v <= 30 ? v + 1 : v + 33);
        return;
    case FieldShown::Pan:
        if (v == CentrePan)
            std::snprintf(out, n, "Centre");
        else if (v == RandomPan)
            std::snprintf(out, n, "Random");
        else
            std::snprintf(out, n, "%d", v);
        return;
    case FieldShown::OnOff: std::snprintf(out, n, "%s", v ? "On" : "Off"); return;
    }
}

bool typedFieldValue(const FieldValues& field, const char* text, unsigned& value) {
    const int raw = rawValueOf(field, folded(text));
    if (raw == NoValue) return false;
    // A number out of range is moved to the nearer end, not refused. The explicit int is needed
    // because raw and the byte limits differ in type.
    value = static_cast<unsigned>(std::clamp<int>(raw, field.min, field.max));
    return true;
}

unsigned steppedFieldValue(const FieldValues& field, unsigned value, FieldStep step) {
    const int low = field.min;
    const int high = field.max;
    // Adding 5 rounds the tenth to the nearest: 0..127 gives 132 / 10 = 13. A short range such as
    // 0..3 gives 0, which max lifts to 1 so that a page still moves.
    const int page = std::max(1, (high - low + 5) / 10);
    const int v = static_cast<int>(value);
    // Tested before the switch, where Off would count as plain 63 and a step down would lead
    // towards the last controller.
    if (field.shown == FieldShown::Controller && v == ControllerOff && step != FieldStep::Highest)
        return static_cast<unsigned>(low);
    int to = v;
    switch (step) {
    case FieldStep::Down: to = v - 1; break;
    case FieldStep::Up: to = v + 1; break;
    case FieldStep::PageDown: to = v - page; break;
    case FieldStep::PageUp: to = v + page; break;
    case FieldStep::Lowest: to = low; break;
    case FieldStep::Highest: to = high; break;
    }
    return static_cast<unsigned>(std::clamp(to, low, high));
}
