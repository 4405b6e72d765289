// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/tone_card_names.h"

#include <cstring>
#include <string>

namespace {

// Each card's tones in the published list's order (tone number = place in the list),
// with the names as published; " [SETUP]" marks a rhythm set-up tone.

// U-220 INTERNAL (128 tones)
constexpr const char* Card0[] = {
    "A. Piano 1",   "A. Piano 2",    "A. Piano 3",    "A. Piano 4",   "A. Piano 5",
    "A. Piano 6",   "A. Piano 7",    "A. Piano 8",    "A. Piano 9",   "A. Piano 10",
    "E. Piano 1",   "E. Piano 2",    "E. Piano 3",    "E. Piano 4",   "E. Piano 5",
    "Bright EP 1",  "Bright EP 2",   "Vib 1",         "Vib 2",        "Vib 3",
    "Bell 1",       "Bell 2",        "Marimba",       "A. Guitar 1",  "A. Guitar 2",
    "A. Guitar 3",  "A. Guitar 4",   "A. Guitar 5",   "E. Guitar 1",  "E. Guitar 2",
    "E. Guitar 3",  "E. Guitar 4",   "Heavy EG 1",    "Heavy EG 2",   "Slap 1",
    "Slap 2",       "Slap 3",        "Slap 4",        "Slap 5",       "Slap 6",
    "Slap 7",       "Slap 8",        "Slap 9",        "Slap 10",      "Slap 11",
    "Slap 12",      "Fingered 1",    "Fingered 2",    "Picked 1",     "Picked 2",
    "Fretless 1",   "Fretless 2",    "AC. Bass",      "Syn. Bass 1",  "Syn. Bass 2",
    "Syn. Bass 3",  "Syn. Bass 4",   "Syn. Bass 5",   "Syn. Bass 6",  "Syn. Bass 7",
    "Syn. Bass 8",  "Choir 1",       "Choir 2",       "Choir 3",      "Choir 4",
    "Strings 1",    "Strings 2",     "Strings 3",     "Strings 4",    "E. Organ 1",
    "E. Organ 2",   "E. Organ 3",    "E. Organ 4",    "E. Organ 5",   "E. Organ 6",
    "E. Organ 7",   "E. Organ 8",    "E. Organ 9",    "R. Organ 1",   "R. Organ 2",
    "Soft TP 1",    "Soft TP 2",     "TP / TRB 1",    "TP / TRB 2",   "TP / TRB 3",
    "Sax 1",        "Sax 2",         "Sax 3",         "Sax 4",        "Sax 5",
    "Brass 1",      "Flute 1",       "Shaku 1",       "Shaku 2",      "Fantasia",
    "Bell Pad",     "Syn Choir",     "Breath Vox",    "Syn. Vox 1",   "Syn. Vox 2",
    "L. Calliope",  "Calliope",      "Metal Hit",     "Rich Brass",   "JP. Brass 1",
    "JP. Brass 2",  "Brass Strings", "String Pad 1",  "String Pad 2", "JP. Strings",
    "Pizzagogo",    "Fanta Bell",    "Spect Bell",    "Bell Drum",    "Synth Harp",
    "Pulse Wave 1", "Pulse Wave 2",  "Pulse Wave 3",  "Saw Wave 1",   "Saw Wave 2",
    "Pizz",         "Metal",         "Breath",        "Nails",        "Spectrum 1",
    "Spectrum 2",   "N. Dance",      "Drums [SETUP]",
};
// SN-U110-01 - Pipe Organ and Harpsichord (21 tones)
constexpr const char* Card1[] = {
    "Harpsichord 1", "Harpsichord 2", "Harpsichord 3", "Harpsichord 4", "Harpsichord 5",
    "Harpsichord 6", "Positive 1",    "Positive 2",    "Positive 3",    "Positive 4",
    "Positive 5",    "Positive 6",    "Church 1",      "Church 2",      "Church 3",
    "Church 4",      "Church 5",      "Church 6",      "Church 7",      "Church 8",
    "Church Reverb",
};
// SN-U110-02 - Latin and FX Percussion (52 tones)
constexpr const char* Card2[] = {
    "Latin 1 [SETUP]", "Latin 2 [SETUP]", "Latin 3 [SETUP]", "FX 1 [SETUP]", "FX 2 [SETUP]",
    "FX 3 [SETUP]",    "FX 4 [SETUP]",    "Conga 1",         "Conga 2",      "Conga 3",
    "Bongo",           "Claves",          "Timbale",         "Tambourine",   "Wood Block",
    "Whistle",         "Triangle",        "Belltree",        "Jingle Bell",  "Vibraslap",
    "Castanet",        "Maracas",         "Agogo 1",         "Agogo 2",      "Cuica 1",
    "Cuica 2",         "Guiro 1",         "Guiro 2",         "Guiro 3",      "Berimbau",
    "Shekele",         "Steel Drum",      "Log Drum",        "Orch Hit",     "Siren",
    "Type 1",          "Type 2",          "Clock",           "Pinball",      "Telephone",
    "Smsh Glass",      "Rezno",           "Eerie",           "Ambia Jr",     "Templ Blk",
    "Zing!",           "Boing!",          "Mod Zap",         "Interface",    "Scratch",
    "Stake",           "Zappu",
};
// SN-U110-03 - Ethnic (38 tones)
constexpr const char* Card3[] = {
    "Tabla",     "Tabla-Ga",  "Tabla-Te",  "Tabla-Na",  "Tabla-Trkt", "Tabla-Tun", "Tsuzumi 1",
    "Tsuzumi 2", "Tsuzumi 3", "Hyosigi",   "Gender 1",  "Gender 2",   "Sanza 1",   "Sanza 2",
    "Barafon 1", "Barafon 2", "Barafon 3", "Barafon 4", "Sitar 1",    "Sitar 2",   "Sitar 3",
    "Santur 1",  "Santur 2",  "Santur 3",  "Koto 1",    "Koto 2",     "Koto 3",    "Koto 4",
    "Koto 5",    "Koto 6",    "Koto 7",    "Koto 8",    "Koto Tremo", "Sicu 1",    "Sicu 2",
    "Shanai 1",  "Shanai 2",  "Shanai 3",
};
// SN-U110-04 - Electric Grand and Clavi (12 tones)
constexpr const char* Card4[] = {
    "Electric Grand 1", "Electric Grand 2", "Electric Grand 3", "Electric Grand 4",
    "Electric Grand 5", "Electric Grand 6", "Electric Grand 7", "Electric Grand 8",
    "Clavichord 1",     "Clavichord 2",     "Clavichord 3",     "Clavichord 4",
};
// SN-U110-05 - Orchestral Strings (12 tones)
constexpr const char* Card5[] = {
    "Violin 1", "Violin 2",       "Violin 3",           "Cello 1",   "Cello 2", "Cello 3",
    "Cello 4",  "Cello / Violin", "Contrabass / Cello", "Pizzicato", "Harp 1",  "Harp 2",
};
// SN-U110-06 - Orchestral Winds (35 tones)
constexpr const char* Card6[] = {
    "Oboe 1",          "Oboe 2",          "Oboe 3",          "Oboe 4",          "Oboe 5",
    "Oboe 6",          "Bassoon 1",       "Bassoon 2",       "Bassoon 3",       "Bassoon 4",
    "Bassoon 5",       "Clarinet 1",      "Clarinet 2",      "Clarinet 3",      "Clarinet 4",
    "Clarinet 5",      "Clarinet 6",      "Bass Clarinet 1", "Bass Clarinet 2", "Bass Clarinet 3",
    "Bass Clarinet 4", "Bass Clarinet 5", "French Horn 1",   "French Horn 2",   "French Horn 3",
    "French Horn 4",   "French Horn 5",   "French Horn 6",   "Tuba 1",          "Tuba 2",
    "Tuba 3",          "Tuba 4",          "Tuba 5",          "Timpani 1",       "Timpani 2",
};
// SN-U110-07 - Electric Guitar (71 tones)
constexpr const char* Card7[] = {
    "Jazz Guitar SW 1",
    "Jazz Guitar SW 2",
    "Jazz Guitar SW 3",
    "Jazz Guitar P",
    "Jazz Guitar F",
    "Jazz Guitar DT P",
    "Jazz Guitar DT F",
    "Jazz Guitar OCT P1",
    "Jazz Guitar OCT P2",
    "Jazz Guitar OCT F1",
    "Jazz Guitar OCT F2",
    "Jazz Guitar SW S/F",
    "Jazz Guitar COMP 1",
    "Jazz Guitar COMP 1",
    "Jazz Guitar COMP 1",
    "Overdrive Guitar SW 1",
    "Overdrive Guitar SW 2",
    "Overdrive Guitar SW 3",
    "Overdrive Guitar SW 4",
    "Overdrive Guitar SW 5",
    "Overdrive Guitar SW HM",
    "Overdrive Guitar P",
    "Overdrive Guitar F",
    "Overdrive Guitar DT P",
    "Overdrive Guitar DT F",
    "Overdrive Guitar OCT P1",
    "Overdrive Guitar OCT P2",
    "Overdrive Guitar OCT F1",
    "Overdrive Guitar OCT F2",
    "Overdrive Guitar SW S/F",
    "Overdrive Guitar FB 1",
    "Overdrive Guitar FB 2",
    "Overdrive Guitar FB 3",
    "Overdrive Guitar FB 4",
    "Overdrive Guitar FB 5",
    "Overdrive Guitar FB 6",
    "Overdrive Guitar FB 7",
    "Overdrive Guitar FB 8",
    "Overdrive Guitar FB 9",
    "Overdrive Guitar FB 10",
    "Overdrive Guitar FB 11",
    "Overdrive Guitar FB 12",
    "Distortion Guitar SW 1",
    "Distortion Guitar SW 2",
    "Distortion Guitar SW 3",
    "Distortion Guitar SW 4",
    "Distortion Guitar SW 5",
    "Distortion Guitar SW HM",
    "Distortion Guitar P",
    "Distortion Guitar F",
    "Distortion Guitar DT",
    "Distortion Guitar +4TH 1",
    "Distortion Guitar +4TH 2",
    "Distortion Guitar -5TH 1",
    "Distortion Guitar -5TH 2",
    "Distortion Guitar OCT 1",
    "Distortion Guitar OCT 2",
    "Distortion Guitar SW S/F",
    "Distortion Guitar FB 1",
    "Distortion Guitar FB 2",
    "Distortion Guitar FB 3",
    "Distortion Guitar FB 4",
    "Distortion Guitar FB 5",
    "Distortion Guitar FB 6",
    "Distortion Guitar FB 7",
    "Distortion Guitar FB 8",
    "Distortion Guitar FB 9",
    "Distortion Guitar FB 10",
    "Distortion Guitar FB 11",
    "Distortion Guitar FB 12",
    "Picking Harmonics",
};
// SN-U110-08 - Synthesizer (28 tones)
constexpr const char* Card8[] = {
    "Fantasia",     "Bell Pad",   "Syn Choir",     "Breath Vox",   "L. Calliope",  "Calliope",
    "Metal Hit",    "Rich Brass", "Brass Strings", "String Pad 1", "String Pad 2", "Pizzagogo",
    "Fanta Bell",   "Spect Bell", "Bell Drum",     "Synth Harp",   "Pulse Wave 1", "Pulse Wave 2",
    "Pulse Wave 3", "Saw Wave 1", "Saw Wave 2",    "Pizz",         "Metal",        "Breath",
    "Nails",        "Spectrum 1", "Spectrum 2",    "N. Dance",
};
// SN-U110-09 - Guitar & Keyboards (16 tones)
constexpr const char* Card9[] = {
    "Bright EP 1", "Bright EP 2", "Syn. Vox 1",  "Syn. Vox 2", "Syn. Bass 4", "Syn. Bass 5",
    "Syn. Bass 6", "Syn. Bass 7", "Syn. Bass 8", "Heavy EG 1", "Heavy EG 2",  "JP. Strings",
    "JP. Brass 1", "JP. Brass 2", "R. Organ 1",  "R. Organ 2",
};
// SN-U110-10 - Rock Drums (2 tones)
constexpr const char* Card10[] = {
    "Rock Drums [SETUP]",
    "Electronic Drums [SETUP]",
};
// SN-U110-11 - Sound Effects (34 tones)
constexpr const char* Card11[] = {
    "Creaking",  "Door",        "Footsteps",  "Waterphone", "S-Strings",
    "Screaming", "Laughing",    "Dog",        "Wave",       "Stream",
    "Bird",      "Drop",        "Rain",       "Thunder",    "Car Door",
    "Car Stop",  "Car Crash",   "Train",      "Pistol",     "Machine Gun",
    "Missile",   "Explosion",   "Big Foot",   "Godzilla",   "Telephone Call",
    "Chime",     "Applause",    "From Radio", "Bubble 1",   "Bubble 2",
    "Toy",       "Fantasy Hit", "S-Set",      "C-Set",
};
// SN-U110-12 - Sax and Trombone (20 tones)
constexpr const char* Card12[] = {
    "Saxophone SW 1",
    "Saxophone SW 2",
    "Saxophone SW 3",
    "Saxophone SW 4",
    "Saxophone P 1",
    "Saxophone P 2",
    "Saxophone P 3",
    "Saxophone MF 1",
    "Saxophone MF 2",
    "Saxophone FF",
    "Trombone SW 1",
    "Trombone SW 2",
    "Trombone P",
    "Trombone MF",
    "Trombone FF",
    "Trumpet/Trombone SW 1",
    "Trumpet/Trombone SW 2",
    "Trumpet/Trombone P",
    "Trumpet/Trombone MF",
    "Trumpet/Trombone FF",
};
// SN-U110-13 - Super Strings (From JV-80) (12 tones)
constexpr const char* Card13[] = {
    "Super Strings 1",  "Super Strings 1L", "Super Strings 1R", "Super Strings 2",
    "Super Strings 2L", "Super Strings 2R", "Super Strings 3",  "Super Strings 3L",
    "Super Strings 3R", "Super Strings 4",  "Super Strings 4L", "Super Strings 4R",
};
// SN-U110-14 - Super Acoustic Guitar (From JV-80) (19 tones)
constexpr const char* Card14[] = {
    "Steel Guitar 1",
    "Steel Soft",
    "Steel Hard",
    "Steel Guitar 2",
    "Steel (L)",
    "Steel (R)",
    "Nylon Guitar 1",
    "Nylon Soft",
    "Nylon Hard",
    "Nylon Guitar 2",
    "Nylon (L)",
    "Nylon (R)",
    "12-String Guitar 1",
    "12-String Guitar 2",
    "12-String Guitar 3",
    "12-String Guitar 4",
    "12-String Guitar 5",
    "Harmonics",
    "Squeak",
};
// SN-U110-15 - Super Brass (From JV-80) (13 tones)
constexpr const char* Card15[] = {
    "High Brass 1",   "High Brass 2",   "High Brass SF",  "Low Brass 1",    "Low Brass 2",
    "Low Brass SF",   "Brass Combo 1",  "Brass Combo 1L", "Brass Combo 1R", "Brass Combo 2",
    "Brass Combo 2L", "Brass Combo 2R", "Brass Combo SF",
};

} // namespace

// Row n must hold card n, since the table is indexed by card. The counts come from the arrays
// themselves, so adding or removing a tone needs no second edit here, but it does shift the number
// of every tone after it, because a tone's number is its place in the list. The third column is
// written by hand within the 12 characters of the file's type field; the longest entries, such as
// "Latin/FX Prc" and "Sax/Trombone", fill it exactly, and nothing here shortens a longer one.
const ToneCardNames ToneCardTable[ToneCardCount] = {
    {0, "U-220 INTERNAL", "Internal", Card0, std::size(Card0)},
    {1, "SN-U110-01 - Pipe Organ and Harpsichord", "Pipe/Harpsi", Card1, std::size(Card1)},
    {2, "SN-U110-02 - Latin and FX Percussion", "Latin/FX Prc", Card2, std::size(Card2)},
    {3, "SN-U110-03 - Ethnic", "Ethnic", Card3, std::size(Card3)},
    {4, "SN-U110-04 - Electric Grand and Clavi", "E.Grand/Clav", Card4, std::size(Card4)},
    {5, "SN-U110-05 - Orchestral Strings", "Orch Strings", Card5, std::size(Card5)},
    {6, "SN-U110-06 - Orchestral Winds", "Orch Winds", Card6, std::size(Card6)},
    {7, "SN-U110-07 - Electric Guitar", "Elec Guitar", Card7, std::size(Card7)},
    {8, "SN-U110-08 - Synthesizer", "Synthesizer", Card8, std::size(Card8)},
    {9, "SN-U110-09 - Guitar & Keyboards", "Gtr & Keys", Card9, std::size(Card9)},
    {10, "SN-U110-10 - Rock Drums", "Rock Drums", Card10, std::size(Card10)},
    {11, "SN-U110-11 - Sound Effects", "Sound FX", Card11, std::size(Card11)},
    {12, "SN-U110-12 - Sax and Trombone", "Sax/Trombone", Card12, std::size(Card12)},
    {13, "SN-U110-13 - Super Strings (From JV-80)", "Super Strngs", Card13, std::size(Card13)},
    {14, "SN-U110-14 - Super Acoustic Guitar (From JV-80)", "Super AcGtr", Card14,
     std::size(Card14)},
    {15, "SN-U110-15 - Super Brass (From JV-80)", "Super Brass", Card15, std::size(Card15)},
};

namespace {

// The leading blank belongs to the mark, so that taking it off leaves no trailing blank: "Drums
// [SETUP]" becomes "Drums". The lists above must spell the mark exactly this way, case included,
// or the tone passes for an ordinary one.
constexpr char SetupMark[] = " [SETUP]";

// One replacement, matched case-sensitively as a substring anywhere in the name, not as a whole
// word. A phrase therefore has to stand before any shorter entry contained in it. If "Strings"
// came before "Super Strings", "Super Strings 1L" would become "Super Strngs 1L", still 15
// characters, and the final cut would drop the "1L" that tells it from its neighbours. In the
// present order it becomes "Super Str 1L", exactly 12.
struct Abbreviation {
    const char* word;
    const char* shortWord;
};

// Tried in this order on a name too long, each only while it still is.
constexpr Abbreviation Abbreviations[] = {
    {"Overdrive Guitar", "OD Gt"},
    {"Distortion Guitar", "Ds Gt"},
    {"Jazz Guitar", "Jz Gt"},
    {"Trumpet/Trombone", "Tp/Trb"},
    {" / ", "/"},
    {"Contrabass", "C.Bass"},
    {"Electric", "Elec"},
    {"Electronic", "Elec."},
    {"Bass Clarinet", "Bass Clar."},
    {"French Horn", "Fr. Horn"},
    {"Saxophone", "Sax"},
    {"Trombone", "Trb"},
    {"Super Strings", "Super Str"},
    {"Strings", "Strngs"},
    {"String", "Str"},
    {"Guitar", "Gtr"},
    {"Brass Combo", "Brs Combo"},
    {"High Brass", "Hi Brass"},
    {"Reverb", "Rvb"},
    {"Harmonics", "Harm"},
    {"Telephone", "Tel."},
    {"Harpsichord", "Harpsichd"},
};

} // namespace

// Tells a rhythm set-up tone by the ending of its published name alone. It has to be asked with
// the published name, not with the result of shortToneName, which no longer carries the mark.
bool isRhythmSetupTone(const std::string& published) {
    // The length without the terminating zero, 8 characters, which is what the comparison below
    // needs; sizeof would give 9.
    const std::size_t mark = std::strlen(SetupMark);
    // The size test comes first because the subtraction is unsigned: for a name shorter than the
    // mark it would wrap to a huge position, and compare would throw std::out_of_range. Being
    // strictly greater, it also refuses a name that is nothing but the mark, so at least one
    // character is left once the mark is taken off. "Drums [SETUP]" has 13 characters, so the 8
    // from position 5 are compared.
    return published.size() > mark &&
           published.compare(published.size() - mark, mark, SetupMark) == 0;
}

// Works on a copy in three steps: the mark goes, abbreviations are applied while the name is too
// long, and what still does not fit is cut. Different tones may end up with the same text, and the
// published list already repeats "Jazz Guitar COMP 1" three times, so the result names a tone for
// the reader but can't serve as its key; the card and tone number do that.
std::string shortToneName(const std::string& published) {
    std::string name = published;
    // The mark goes before any length is measured. Left on, its 8 characters would count against
    // the limit, and a name that fits by itself would be abbreviated for nothing: "Rock Drums" has
    // 10 characters, but 18 with its mark.
    if (isRhythmSetupTone(name)) name.resize(name.size() - std::strlen(SetupMark));
    // A name may need more than one entry. "12-String Guitar 1" has 18 characters; "String" to
    // "Str" makes it 15, and "Guitar" to "Gtr" then gives "12-Str Gtr 1", which is 12. "Contrabass
    // / Cello" likewise goes from 18 to 16 by closing up the slash, then to "C.Bass/Cello" with
    // 12.
    for (const Abbreviation& abbreviation : Abbreviations) {
        // Tested before each entry, so a name that fits is left as published and no more is
        // abbreviated than needed. "Saxophone FF" has exactly 12 characters and stays whole, while
        // "Saxophone SW 1" with 14 becomes "Sax SW 1". Neighbouring tones of one card can thus
        // show the same word both in full and shortened.
        if (name.size() <= ToneTextSize) break;
        // Finds the first occurrence only, so a word that appears twice in a name is shortened
        // once. An entry whose word is absent changes nothing, and the loop goes on to the next.
        const std::size_t at = name.find(abbreviation.word);
        // Each short form in the table has fewer characters than the word it replaces, so a
        // replacement brings the name closer to the limit. A new entry should keep to that, as a
        // longer one could push a name back over it.
        if (at != std::string::npos)
            name.replace(at, std::strlen(abbreviation.word), abbreviation.shortWord);
    }
    // The last resort that makes the 12-character limit hold for any input. Each name in the
    // present lists already fits by now, so this acts on names added later without a matching
    // abbreviation. It cuts from the end, where the lists put the numbers and letters that tell
    // variants apart, so a new long name is better served by a new entry in the table than by this
    // cut.
    if (name.size() > ToneTextSize) name.resize(ToneTextSize);
    // Between 0 and 12 characters, not padded: a shorter name comes back at its own length, and an
    // empty one stays empty. A writer of fixed 12-character fields has to fill up the rest itself.
    return name;
}
