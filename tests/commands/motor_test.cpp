// Motor and current-loop configuration: byte-pair encodings, motor types, the widened PWM mask
// and the encoder-magnitude gain.
#include <gtest/gtest.h>

#include "commands/command_run.h"
#include "commands/placed_errors.h"
#include "lex/messages.h"

namespace zuzar::testing {
namespace {

// The mask is followed by one two-byte pair per set bit, low byte first. Mask 5 sets bits 0 and 2,
// so it takes two types, and mask 15 takes four. brushless_dc travels as 49, 0, ac_ind as 1, 0 and
// dc as 0, 0.
TEST(MotorTech, TypesAsPairs) {
    expect_records({
        {"motor_tech(5, brushless_dc, dc)", {5, {124, 5, 49, 0, 0, 0}}},
        {"motor_tech(1, ac_ind)", {5, {124, 1, 1, 0}}},
        {"motor_tech(15, dc, dc, ac_ind, brushless_dc)", {5, {124, 15, 0, 0, 0, 0, 1, 0, 49, 0}}},
    });
    // Each expected text is the rest of the line from where the error is placed. A number, on or a
    // variable where a type belongs is an invalid constant. A variable where the mask belongs is
    // reported as invalid axes.
    expect_placed_errors({
        {"motor_tech(1, 1)", ERR_INVALID_CONSTANT, "1)"},
        {"motor_tech(1, on)", ERR_INVALID_CONSTANT, "on)"},
        {"motor_tech(1, var1)", ERR_INVALID_CONSTANT, "var1)"},
        {"motor_tech(pos1, dc)", ERR_INVALID_AXES, "pos1, dc)"},
        {"motor_tech(1)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"motor_tech(3, dc)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"motor_tech(1, dc, dc)", ERR_TOO_MANY_ARGUMENTS, ")"},
        {"motor_tech(15, dc, dc, dc, dc, dc)", ERR_TOO_MANY_ARGUMENTS, "dc)"},
    });
}

// Each mask bit below 4 widens to its pair of bits: bit 1 gives 3, bit 3 gives 12 and mask 5 gives
// 15. One frequency then follows per touched pair, as a low/high pair, so 20000 travels as 319 = 1
// x 256 + 63. Bit 4 in mask 19 is passed on unchanged.
TEST(PwmFreq, PairsOfAxes) {
    expect_records({
        {"pwm_freq(2, 20000)", {5, {127, 3, 63, 1}}},  // 319
        {"pwm_freq(8, 20000)", {5, {127, 12, 63, 1}}},
        {"pwm_freq(5, 1000, 31000)", {5, {127, 15, 255, 24, 205, 0}}},  // 6399, 205
        {"pwm_freq(19, 20000)", {5, {127, 19, 63, 1}}},  // bits above 3 travel as written
    });
    // Frequencies must lie in 1000..31000. Mask 16 touches no low pair, so even one frequency is
    // surplus. Mask 5 touches two pairs, so a single frequency is too few.
    expect_placed_errors({
        {"pwm_freq(5, 20000)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"pwm_freq(2, 20000, 20000)", ERR_TOO_MANY_ARGUMENTS, ")"},
        {"pwm_freq(15, 1000, 1000, 1000)", ERR_TOO_MANY_ARGUMENTS, "1000)"},
        {"pwm_freq(16, 20000)", ERR_TOO_MANY_ARGUMENTS, ")"},
        {"pwm_freq(1)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"pwm_freq(1, 999.9)", ERR_OUT_OF_RANGE, "999.9)"},
        {"pwm_freq(1, 31001)", ERR_OUT_OF_RANGE, "31001)"},
        {"pwm_freq(1, var1)", ERR_NUMBER_EXPECTED, "var1)"},
    });
}

// Each limit is scaled by 5.11 and truncated. 100 gives 511 = 1 x 256 + 255, 50 gives 255.5 and
// travels as 255, and 10.5 gives 53.655 and travels as 53. Mask 10 sets bits 1 and 3, so it takes
// two limits.
TEST(CurrLimit, SinglePrecisionFactor) {
    expect_records({
        {"curr_limit(1, 100)", {5, {119, 1, 0xFF, 0x01}}},      // 511
        {"curr_limit(3, 0, 50)", {5, {119, 3, 0, 0, 255, 0}}},  // 255.5
        {"curr_limit(4, 10.5)", {5, {119, 4, 53, 0}}},          // 53.655
        {"curr_limit(10, 1, 2)", {5, {119, 10, 5, 0, 10, 0}}},  // axes 2 and 4
    });
    // Limits outside 0..100 are out of range. Mask 3 needs two limits and mask 15 needs four, so a
    // fifth limit is reported where it stands.
    expect_placed_errors({
        {"curr_limit(1, 101)", ERR_OUT_OF_RANGE, "101)"},
        {"curr_limit(1, -0.5)", ERR_OUT_OF_RANGE, "-0.5)"},
        {"curr_limit(1, var1)", ERR_NUMBER_EXPECTED, "var1)"},
        {"curr_limit(1)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"curr_limit(3, 5)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"curr_limit(1, 5, 5)", ERR_TOO_MANY_ARGUMENTS, ")"},
        {"curr_limit(15, 1, 1, 1, 1, 1)", ERR_TOO_MANY_ARGUMENTS, "1)"},
    });
}

// Each set mask bit takes three gains, each a pair in 0..32767 with the fraction dropped. 1000 = 3
// x 256 + 232, 300 = 1 x 256 + 44, and 4.9 travels as 4, so mask 3 needs six gains.
TEST(CurrPid, ThreeGainsPerAxis) {
    expect_records({
        {"curr_pid(1, 1000, 20, 300)", {5, {123, 1, 232, 3, 20, 0, 44, 1}}},
        {"curr_pid(3, 0, 32767, 1, 2, 3, 4.9)",
         {5, {123, 3, 0, 0, 255, 127, 1, 0, 2, 0, 3, 0, 4, 0}}},
    });
    // A range error is placed at the first bad gain, so its expected text runs from that gain to
    // the line end. Mask 15 takes twelve gains, so the thirteenth is surplus.
    expect_placed_errors({
        {"curr_pid(1, 1, 2)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"curr_pid(3, 1, 2, 3)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"curr_pid(1, 1, 2, 3, 4)", ERR_TOO_MANY_ARGUMENTS, ")"},
        {"curr_pid(15,1,1,1,1,1,1,1,1,1,1,1,1,1)", ERR_TOO_MANY_ARGUMENTS, "1)"},
        {"curr_pid(1, 32768, 1, 1)", ERR_OUT_OF_RANGE, "32768, 1, 1)"},
        {"curr_pid(1, 1, -1, 1)", ERR_OUT_OF_RANGE, "-1, 1)"},
        {"curr_pid(1, var1, 1, 1)", ERR_NUMBER_EXPECTED, "var1, 1, 1)"},
    });
}

// Per axis, c travels as a pair, the next two arguments as one byte each, and then the gain g =
// third / c x 2^19, truncated. Only the low 16 bits of g are sent, low byte first.
TEST(EncodMag, GainFromMagnitude) {
    expect_records({
        // g = 20 / 1000 x 524288 = 10485.76: 10485 = 0x28F5.
        {"encod_mag(1, 1000, 20, 1)", {5, {128, 1, 232, 3, 20, 1, 245, 40}}},
        {"encod_mag(1, 32767, 0, 0)", {5, {128, 1, 255, 127, 0, 0, 0, 0}}},
        // 40 x 2^19 does not fit 16 bits: the byte pair carries its low bits.
        {"encod_mag(2, 1, 40, 0)", {5, {128, 2, 1, 0, 40, 0, 0, 0}}},
        // Two axes: g = 1/3 x 2^19 = 0x2AAAA and 2/7 x 2^19 = 0x24924, low 16 bits each.
        {"encod_mag(3, 3, 1, 0, 7, 2, 1)",
         {5, {128, 3, 3, 0, 1, 0, 0xAA, 0xAA, 7, 0, 2, 1, 0x24, 0x49}}},
    });
    // After truncation c must lie in 1..32767, because it is a divisor. The third argument must
    // lie in 0..40 and the fourth in 0..1. Mask 15 takes twelve values, so the thirteenth is
    // surplus.
    expect_placed_errors({
        // c divides: one that truncates to 0 is out of range.
        {"encod_mag(1, 0, 2, 1)", ERR_OUT_OF_RANGE, "0, 2, 1)"},
        {"encod_mag(1, 0.5, 2, 1)", ERR_OUT_OF_RANGE, "0.5, 2, 1)"},
        {"encod_mag(1, 32768, 2, 1)", ERR_OUT_OF_RANGE, "32768, 2, 1)"},
        {"encod_mag(1, 1, 41, 1)", ERR_OUT_OF_RANGE, "41, 1)"},
        {"encod_mag(1, 1, 2, 2)", ERR_OUT_OF_RANGE, "2)"},
        {"encod_mag(1, 1, 2)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"encod_mag(1, 1, 2, 1, 1)", ERR_TOO_MANY_ARGUMENTS, ")"},
        {"encod_mag(15,1,1,1,1,1,1,1,1,1,1,1,1,1)", ERR_TOO_MANY_ARGUMENTS, "1)"},
        {"encod_mag(1, var1, 2, 1)", ERR_NUMBER_EXPECTED, "var1, 2, 1)"},
    });
}

// After the mask comes one byte marking variables, then one byte per axis. Constants are
// truncated, so 3.7 travels as 3 with the marker 0. var1, the first of mask 6's two values, sets
// the marker to 1.
TEST(Outgain, GainOrVariable) {
    expect_records({
        {"outgain(1, 3.7)", {5, {129, 1, 0, 3}}},
        {"outgain(6, var1, 4)", {5, {129, 6, 1, 0, 4}}},
    });
    // pos1 is refused as ERR_NUMBER_EXPECTED even though var1 is accepted. Mask 15 takes four
    // values, so var2 as the fifth is surplus.
    expect_placed_errors({
        {"outgain(1, 4.5)", ERR_OUT_OF_RANGE, "4.5)"},
        {"outgain(1, -0.5)", ERR_OUT_OF_RANGE, "-0.5)"},
        {"outgain(1, pos1)", ERR_NUMBER_EXPECTED, "pos1)"},
        {"outgain(3, 1)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"outgain(15, 1, 1, 1, 1, var2)", ERR_TOO_MANY_ARGUMENTS, "var2)"},
    });
}

}  // namespace
}  // namespace zuzar::testing
