// SPDX-License-Identifier: GPL-3.0-or-later
// The templates of the five editor panels: the docked NAMEBOX, LEVELBOX,
// PITCHBOX and VIBRATOBOX and the floating ADSRBOX. All use the system font.
//
// A label comes right before the control its mnemonic leads to.

#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

using enum ControlClass;

constexpr std::uint32_t Docked = FramedPopup | WS_VISIBLE;

// The three fields do not scroll, so typing stops at their width.
constexpr ControlTemplate NameBoxControls[] = {
    {-1, Static, "Timbre &Name.......", 3, 3, 60, 10, Label},
    {NameTimbreField, Edit, "", 65, 1, 49, 13, Field},
    {-1, Static, "Tone &Card...", 3, 18, 39, 11, Label},
    {NameCardField, Edit, "", 45, 17, 9, 12, Field},
    {-1, Static, "&Tone nr...", 76, 18, 32, 12, Label},
    {NameToneField, Edit, "", 111, 17, 17, 12, Field},
    {NameToneScroll, ScrollBar, "", 128, 17, 10, 12, Child | SBS_VERT}, // not a tab stop
    {NameToneNameText, Static, "Tone Name", 46, 37, 45, 12,
     Label | SS_NOPREFIX}, // tone names are data
    {NameToneTypeText, Static, "Tone Type", 105, 37, 44, 12, Label | SS_NOPREFIX},
};

// Rows of label, field, - and +. Only the fields are tab stops here (the Pitch
// panel's buttons are); the fields do not scroll.
constexpr std::uint32_t LevelField = Child | ES_RIGHT | WS_BORDER | WS_TABSTOP;
constexpr std::uint32_t LevelButton = Child | BS_PUSHBUTTON;

constexpr ControlTemplate LevelBoxControls[] = {
    {-1, Static, "Timbre &Level:", 5, 8, 45, 12, Label},
    {LevelTimbreLevelField, Edit, "", 102, 9, 18, 12, LevelField},
    {LevelTimbreLevelField - 1, Button, "-", 88, 9, 9, 9, LevelButton},
    {LevelTimbreLevelField + 1, Button, "+", 125, 9, 10, 9, LevelButton},

    {-1, Static, "&Velocity Sens.:", 5, 24, 50, 12, Label},
    {LevelVelocitySensField, Edit, "", 102, 24, 18, 12, LevelField},
    {LevelVelocitySensField - 1, Button, "-", 88, 24, 9, 9, LevelButton},
    {LevelVelocitySensField + 1, Button, "+", 125, 24, 10, 9, LevelButton},

    {-1, Static, "&Ch. Pressure Sens.:", 5, 41, 72, 12, Label},
    {LevelChPressureSensField, Edit, "", 102, 40, 18, 12, LevelField},
    {LevelChPressureSensField - 1, Button, "-", 88, 40, 9, 9, LevelButton},
    {LevelChPressureSensField + 1, Button, "+", 125, 40, 10, 9, LevelButton},
};

// Rows of a two-line label (x 9, 39 x 18), field (x 68, 20 x 12), - (x 53) and
// + (x 93), 9 x 9 each. Of a row's two button places the - button takes the
// first, the + button the second. Table-shown bytes have disabled fields.
constexpr std::uint32_t PitchField = Child | ES_RIGHT | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
constexpr std::uint32_t PitchShownField =
    Child | ES_RIGHT | WS_BORDER | ES_AUTOHSCROLL | WS_DISABLED;

constexpr ControlTemplate PitchBoxControls[] = {
    {-1, Static, "Pitch Shift &Coarse:", 9, 3, 39, 18, Label},
    {PitchCoarseField, Edit, "", 68, 9, 20, 12, PitchField},
    {PitchCoarseField - 1, Button, "-", 53, 9, 9, 9, PushButton},
    {PitchCoarseField + 1, Button, "+", 93, 10, 9, 9, PushButton},

    {-1, Static, "Pitch Shift &Fine:", 9, 24, 39, 18, Label},
    {PitchFineField, Edit, "", 68, 29, 20, 12, PitchField},
    {PitchFineField - 1, Button, "-", 53, 29, 9, 9, PushButton},
    {PitchFineField + 1, Button, "+", 93, 30, 9, 9, PushButton},

    {-1, Static, "Bender Rng &Lower:", 9, 43, 39, 18, Label},
    {PitchBenderLowerField, Edit, "", 68, 48, 20, 12, PitchShownField},
    {PitchBenderLowerField - 1, Button, "-", 53, 48, 9, 9, PushButton},
    {PitchBenderLowerField + 1, Button, "+", 93, 49, 9, 9, PushButton},

    {-1, Static, "Bender Rng &Upper:", 9, 62, 39, 18, Label},
    {PitchBenderUpperField, Edit, "", 68, 68, 20, 12, PitchField},
    {PitchBenderUpperField - 1, Button, "-", 53, 69, 9, 9, PushButton},
    {PitchBenderUpperField + 1, Button, "+", 93, 70, 9, 9, PushButton},

    {-1, Static, "Ch. Aftert. &Sens.:", 9, 82, 39, 18, Label},
    {PitchChAftertouchField, Edit, "", 68, 88, 20, 12, PitchShownField},
    {PitchChAftertouchField - 1, Button, "-", 53, 88, 9, 9, PushButton},
    {PitchChAftertouchField + 1, Button, "+", 93, 89, 9, 9, PushButton},

    {-1, Static, "&Poly Aftert. Sens.", 9, 101, 39, 18, Label},
    {PitchPolyAftertouchField, Edit, "", 68, 107, 20, 12, PitchShownField},
    {PitchPolyAftertouchField - 1, Button, "-", 53, 107, 9, 9, PushButton},
    {PitchPolyAftertouchField + 1, Button, "+", 93, 108, 9, 9, PushButton},

    {-1, Static, "Autobend &Depth:", 9, 119, 39, 18, Label},
    {PitchAutobendDepthField, Edit, "", 68, 127, 20, 12, PitchShownField},
    {PitchAutobendDepthField - 1, Button, "-", 53, 127, 9, 9, PushButton},
    {PitchAutobendDepthField + 1, Button, "+", 93, 128, 9, 9, PushButton},

    {-1, Static, "Autobend &Rate:", 9, 139, 39, 18, Label},
    {PitchAutobendRateField, Edit, "", 68, 147, 20, 12, PitchField},
    {PitchAutobendRateField - 1, Button, "-", 53, 147, 9, 9, PushButton},
    {PitchAutobendRateField + 1, Button, "+", 93, 148, 9, 9, PushButton},

    {-1, Static, "De&tune Depth:", 9, 159, 39, 18, Label},
    {PitchDetuneDepthField, Edit, "", 68, 165, 20, 12, PitchField},
    {PitchDetuneDepthField - 1, Button, "-", 53, 165, 9, 9, PushButton},
    {PitchDetuneDepthField + 1, Button, "+", 93, 166, 9, 9, PushButton},
};

// The scroll bars come first: the panel's focus goes to the first tab stop, 454.
constexpr std::uint32_t AdsrScrollBar = Child | SBS_VERT | WS_TABSTOP;

constexpr ControlTemplate AdsrBoxControls[] = {
    {AdsrScroll + 0, ScrollBar, "", 6, 22, 17, 67, AdsrScrollBar},
    {AdsrScroll + 1, ScrollBar, "", 35, 22, 17, 67, AdsrScrollBar},
    {AdsrScroll + 2, ScrollBar, "", 63, 22, 17, 67, AdsrScrollBar},
    {AdsrScroll + 3, ScrollBar, "", 90, 22, 17, 67, AdsrScrollBar},
    {AdsrValueText + 0, Static, "", 5, 8, 22, 11, CentredLabel},
    {AdsrValueText + 1, Static, "", 29, 8, 29, 11, CentredLabel},
    {AdsrValueText + 2, Static, "", 55, 8, 29, 11, CentredLabel},
    {AdsrValueText + 3, Static, "", 82, 8, 29, 11, CentredLabel},
    {-1, Static, "A", 8, 96, 12, 12, CentredLabel},
    {-1, Static, "D", 37, 96, 12, 12, CentredLabel},
    {-1, Static, "S", 64, 96, 12, 12, CentredLabel},
    {-1, Static, "R", 93, 96, 12, 12, CentredLabel},
    {AdsrCloseButton, Button, "&Close", 21, 114, 75, 14, PushButton},
};

// The left column (waveform, rise time, rate, modulation depth), then the right
// one (depth, channel aftertouch, delay time, polyphonic aftertouch).
constexpr std::uint32_t VibScrollBar = Child | SBS_HORZ | WS_TABSTOP;

constexpr ControlTemplate VibratoBoxControls[] = {
    {-1, Static, "&Waveform:", 4, 7, 41, 10, Label},
    {VibWaveformField, Edit, "", 55, 7, 41, 12, Child | ES_LEFT | WS_BORDER | WS_DISABLED},
    {VibWaveformScroll, ScrollBar, "", 96, 7, 9, 12, Child | SBS_VERT | WS_TABSTOP},
    {-1, Static, "&Rise Time:", 4, 27, 41, 10, Label},
    {VibRiseScroll, ScrollBar, "", 55, 28, 73, 9, VibScrollBar},
    {-1, Static, "&Vib. Rate:", 4, 46, 41, 10, Label},
    {VibRateScroll, ScrollBar, "", 55, 46, 73, 9, VibScrollBar},
    {-1, Static, "&Mod. depth:", 4, 66, 41, 10, Label},
    {VibModDepthScroll, ScrollBar, "", 55, 66, 73, 9, VibScrollBar},

    {-1, Static, "Vib. &depth:", 169, 9, 41, 10, Label},
    {VibDepthScroll, ScrollBar, "", 220, 10, 73, 9, VibScrollBar},
    {-1, Static, "&Chann. after:", 169, 27, 41, 10, Label},
    {VibChAftertouchScroll, ScrollBar, "", 220, 28, 73, 9, VibScrollBar},
    {-1, Static, "Delay &time:", 169, 46, 41, 10, Label},
    {VibDelayScroll, ScrollBar, "", 220, 46, 73, 9, VibScrollBar},
    {-1, Static, "&Poly after.:", 169, 66, 41, 10, Label},
    {VibPolyAftertouchScroll, ScrollBar, "", 220, 66, 73, 9, VibScrollBar},
};

} // namespace

const DialogTemplate NameBoxDialog =
    dialog("NAMEBOX", 2, 2, 158, 55, Docked, nullptr, nullptr, 0, NameBoxControls);
const DialogTemplate LevelBoxDialog =
    dialog("LEVELBOX", 0, 63, 144, 61, Docked, nullptr, nullptr, 0, LevelBoxControls);
const DialogTemplate PitchBoxDialog =
    dialog("PITCHBOX", 201, 6, 111, 182, Docked, nullptr, nullptr, 0, PitchBoxControls);
const DialogTemplate VibratoBoxDialog =
    dialog("VIBRATOBOX", 3, 131, 315, 84, Docked, nullptr, nullptr, 0, VibratoBoxControls);
const DialogTemplate AdsrBoxDialog =
    dialog("ADSRBOX", 104, 77, 118, 128, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME,
           "Envelope", nullptr, 0, AdsrBoxControls);
