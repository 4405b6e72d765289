// SPDX-License-Identifier: GPL-3.0-or-later
// The grid cells' values over both field tables, the patch's and the rhythm set-up's:
// what a typed text means (valid, beyond the range, meaningless), where a step, a page,
// Home and End take a value from both ends of its range and from beyond it, and that
// every value shown reads back as itself.
#include <gtest/gtest.h>
#include <string>

#include "model/patch_fields.h"
#include "model/rhythm_fields.h"

namespace {

// Checks the three ways a cell's value is handled: a typed text turned into a value, a value
// turned into a text and back, and a value moved by a step. Each case first gets a FieldValues
// from a field of the patch or rhythm tables, and the functions under test then work from that
// alone. The helper typed folds the success flag and the output value into one number, so a table
// row can state a refusal like any other result. That works only while Refused lies outside the
// range of the fields tested, since a legal 999 would look like a refusal.
constexpr unsigned Refused = 999;

unsigned typed(const FieldValues& field, const char* text) {
    unsigned value = Refused;
    // The value counts only when the call reports success; whatever it holds after a refusal is
    // not looked at.
    return typedFieldValue(field, text, value) ? value : Refused;
}

TEST(FieldValues, TypedTextsInTheFieldsOwnTerms) {
    // The expected value is the stored one, not the one shown. Timbre shows its values from 1, so
    // the text "1" means 0 and "128" means 127.
    struct Row {
        FieldValues field;
        const char* text;
        unsigned value; // Refused: the text means no value of the field
    };
    // A number just past a range goes to the nearer end, while a text that is no number or name of
    // the field is refused, and so is the overlong "9999999". Chorus feedback stores its zero as
    // 32: "-31" gives -31 + 32 = 1, and "-32" would give 0, which is below the lowest value and so
    // becomes 1. Note names count twelve keys to the octave from C-1 = 0: Bb3 is 4 * 12 + 10 = 58.
    // The velocity rows show that the model changes the range: "90" stays 90 on the U20 but
    // becomes 1 on the U220.
    const Row rows[] = {
        {fieldValues(patchField(PatchPart::Level)), "100", 100},
        {fieldValues(patchField(PatchPart::Level)), " 7 ", 7},
        {fieldValues(patchField(PatchPart::Level)), "200", 127}, // into the range
        {fieldValues(patchField(PatchPart::Level)), "-3", 0},
        {fieldValues(patchField(PatchPart::Level)), "12a", Refused},
        {fieldValues(patchField(PatchPart::Level)), "", Refused},
        {fieldValues(patchField(PatchPart::Level)), "9999999", Refused},
        {fieldValues(patchField(PatchPart::Timbre)), "1", 0},
        {fieldValues(patchField(PatchPart::Timbre)), "128", 127},
        {fieldValues(patchField(PatchPart::Timbre)), "0", 0},
        {fieldValues(patchField(PatchPart::Channel)), "off", 16},
        {fieldValues(patchField(PatchPart::Channel)), "16", 15},
        {fieldValues(patchField(PatchPart::Channel)), "of", Refused},
        {fieldValues(patchField(PatchPart::KeyLow)), "C4", 60},
        {fieldValues(patchField(PatchPart::KeyLow)), "c#-1", 1},
        {fieldValues(patchField(PatchPart::KeyLow)), "Bb3", 58},
        {fieldValues(patchField(PatchPart::KeyLow)), "G9", 127},
        {fieldValues(patchField(PatchPart::KeyLow)), "A9", 127}, // past G9
        {fieldValues(patchField(PatchPart::KeyLow)), "64", 64},
        {fieldValues(patchField(PatchPart::KeyLow)), "H2", Refused},
        {fieldValues(patchField(PatchPart::KeyLow)), "C", Refused},
        {fieldValues(patchField(PatchPart::OutputAssign)), "dir 1", 3},
        {fieldValues(patchField(PatchPart::OutputAssign)), "Chorus", 2},
        {fieldValues(patchField(PatchPart::OutputAssign)), "6", 4},
        {fieldValues(patchField(PatchPart::OutputAssign)), "Wet", Refused},
        {fieldValues(patchField(PatchPart::Pan)), "centre", 7},
        {fieldValues(patchField(PatchPart::Pan)), "Random", 15},
        {fieldValues(patchField(PatchPart::Pan)), "3", 3},
        {fieldValues(patchField(PatchPart::RxVolume)), "ON", 1},
        {fieldValues(patchField(PatchPart::RxVolume)), "yes", Refused},
        {fieldValues(patchField(PatchCommon::ChorusFeedback)), "-31", 1},
        {fieldValues(patchField(PatchCommon::ChorusFeedback)), "+0", 32},
        {fieldValues(patchField(PatchCommon::ChorusFeedback)), "-32", 1}, // below the range
        {fieldValues(patchField(PatchCommon::ReverbType)), "cross-delay", 7},
        {fieldValues(patchField(PatchCommon::Controller1)), "CC 64", 31},
        {fieldValues(patchField(PatchCommon::Controller1)), "cc7", 6},
        {fieldValues(patchField(PatchCommon::Controller1)), "5", 5},
        {fieldValues(patchField(PatchCommon::Controller1)), "Off", 63},
        {fieldValues(patchField(PatchCommon::Controller1)), "CC 6", Refused}, // no value for it
        {fieldValues(patchField(PatchCommon::Controller1)), "CC 96", Refused},
        {fieldValues(patchField(PatchCommon::Controller1Param)), "vib depth", 10},
        {fieldValues(patchField(PatchCommon::RhythmSetup)), "4", 3},
        {fieldValues(patchField(PatchPart::VelocityLow, InstrumentModel::U220)), "below", 1},
        {fieldValues(patchField(PatchPart::VelocityLow, InstrumentModel::U220)), "90", 1},
        {fieldValues(patchField(PatchPart::VelocityLow, InstrumentModel::U20)), "below", Refused},
        {fieldValues(patchField(PatchPart::VelocityLow, InstrumentModel::U20)), "90", 90},
        {fieldValues(patchField(PatchPart::VelocityHigh, InstrumentModel::U220)), "0", 1},
        {fieldValues(patchField(PatchPart::VelocityHigh, InstrumentModel::U20)), "0", 0},
        {fieldValues(rhythmField(RhythmKey::SourceKey)), "B1", 35},
        {fieldValues(rhythmField(RhythmKey::MuteNote)), "D8", 110},
        {fieldValues(rhythmField(RhythmKey::ToneNumber)), "128", 127},
        {fieldValues(rhythmField(RhythmKey::Level)), "40", 31},
        {fieldValues(rhythmField(RhythmKey::Pan)), "Centre", 7},
        {fieldValues(rhythmField(RhythmKey::Output)), "x", Refused},
        {fieldValues(rhythmField(RhythmCommon::BenderUpper)), "12", 12},
    };
    // The text is printed in quotes so that an empty one, or one with spaces around it, can be
    // told apart in a failure message.
    for (const Row& row : rows)
        EXPECT_EQ(row.value, typed(row.field, row.text)) << '"' << row.text << '"';
}

// Every value of every field of both tables is shown as a text that reads back as it.
TEST(FieldValues, EveryValueShownReadsBackAsItself) {
    // The auto parameter lets one body serve both PatchField and RhythmField, which are separate
    // types that each convert to FieldValues and carry a name.
    auto check = [](const auto& field) {
        const FieldValues values = fieldValues(field);
        // Both ends are included, and the loop starts at min because some fields, such as chorus
        // feedback, do not begin at 0.
        for (unsigned value = values.min; value <= values.max; ++value) {
            char text[32];
            fieldValueText(values, value, text, sizeof text);
            // This also requires the texts within a field to be distinct: if two values were shown
            // alike, the text could read back as only one of them.
            EXPECT_EQ(value, typed(values, text)) << field.name << " " << text;
        }
    };
    for (const PatchField& field : PatchCommonFields)
        check(field);
    for (const PatchField& field : PatchPartFields)
        check(field);
    for (const RhythmField& field : RhythmCommonFields)
        check(field);
    for (const RhythmField& field : RhythmKeyFields)
        check(field);
}

TEST(FieldValues, StepsPagesAndEndsStayInTheRange) {
    // The starting value may lie outside the field's range, as a stored value can. Output assign
    // ends at 4, yet some rows start from 6.
    struct Row {
        FieldValues field;
        unsigned from;
        FieldStep step;
        unsigned to;
    };
    using enum FieldStep;
    const FieldValues level = fieldValues(patchField(PatchPart::Level));
    const FieldValues feedback = fieldValues(patchField(PatchCommon::ChorusFeedback));
    const FieldValues output = fieldValues(patchField(PatchPart::OutputAssign));
    const FieldValues controller = fieldValues(patchField(PatchCommon::Controller2));
    const FieldValues onOff = fieldValues(patchField(PatchPart::RxPan));
    const FieldValues keyLevel = fieldValues(rhythmField(RhythmKey::Level));
    const FieldValues bender = fieldValues(rhythmField(RhythmCommon::BenderUpper));
    // A page is about a tenth of the range, rounded, and at least 1: level goes from 100 to 113,
    // feedback from 32 to 26, key level from 0 to 3, and the on/off field from 0 to 1. Steps stop
    // at the ends and do not wrap, so level 127 stays at 127 on Up. Controller is the exception:
    // from Off, which is 63, the relative steps listed lead to 0, although Up from 62 still
    // reaches Off.
    const Row rows[] = {
        {level, 0, Down, 0},          {level, 0, Up, 1},
        {level, 127, Up, 127},        {level, 127, Down, 126},
        {level, 100, PageUp, 113}, // a tenth of 0-127
        {level, 120, PageUp, 127},    {level, 5, PageDown, 0},
        {level, 64, Lowest, 0},       {level, 64, Highest, 127},
        {feedback, 1, Down, 1},       {feedback, 63, Up, 63},
        {feedback, 32, PageDown, 26}, {output, 6, Down, 4}, // from beyond the range: its nearer end
        {output, 6, Up, 4},           {output, 6, Lowest, 0},
        {controller, 63, Up, 0}, // from Off: the first controller, not the last
        {controller, 63, Down, 0},    {controller, 63, PageUp, 0},
        {controller, 62, Up, 63},     {controller, 0, Highest, 63},
        {onOff, 0, PageUp, 1},        {onOff, 1, Up, 1},
        {keyLevel, 31, Up, 31},       {keyLevel, 0, PageUp, 3},
        {keyLevel, 30, PageUp, 31},   {bender, 0, Down, 0},
        {bender, 15, Highest, 15},
    };
    // The step is printed as its number, beside the starting value, to identify the failing row.
    for (const Row& row : rows)
        EXPECT_EQ(row.to, steppedFieldValue(row.field, row.from, row.step))
            << row.from << " step " << static_cast<int>(row.step);
}

} // namespace
