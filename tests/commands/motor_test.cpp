// Motor and current-loop configuration: byte-pair encodings, motor types, the widened PWM mask
// and the encoder-magnitude gain.
#include <gtest/gtest.h>

#include "commands/outcome.h"

namespace zuzar::testing {
namespace {

TEST(MotorTech, TypesAsPairs) {
    expect_records({
        {"motor_tech(5, brushless_dc, dc)", {124, 5, 49, 0, 0, 0}},
        {"motor_tech(1, ac_ind)", {124, 1, 1, 0}},
        {"motor_tech(15, dc, dc, ac_ind, brushless_dc)", {124, 15, 0, 0, 0, 0, 1, 0, 49, 0}},
    });
    const char* invalid = "Invalid constant.";
    expect_errors({
        {"motor_tech(1, 1)", invalid, "1)"},
        {"motor_tech(1, on)", invalid, "on)"},
        {"motor_tech(1, var1)", invalid, "var1)"},
        {"motor_tech(pos1, dc)", bad_axes, "pos1, dc)"},
        {"motor_tech(1)", too_few, ")"},
        {"motor_tech(3, dc)", too_few, ")"},
        {"motor_tech(1, dc, dc)", too_many, ")"},
        {"motor_tech(15, dc, dc, dc, dc, dc)", too_many, "dc)"},
    });
}

TEST(PwmFreq, PairsOfAxes) {
    expect_records({
        {"pwm_freq(2, 20000)", {127, 3, 63, 1}},  // 319
        {"pwm_freq(8, 20000)", {127, 12, 63, 1}},
        {"pwm_freq(5, 1000, 31000)", {127, 15, 255, 24, 205, 0}},  // 6399, 205
        {"pwm_freq(19, 20000)", {127, 19, 63, 1}},                 // bits above 3 travel as written
    });
    expect_errors({
        {"pwm_freq(5, 20000)", too_few, ")"},
        {"pwm_freq(2, 20000, 20000)", too_many, ")"},
        {"pwm_freq(15, 1000, 1000, 1000)", too_many, "1000)"},
        {"pwm_freq(16, 20000)", too_many, ")"},
        {"pwm_freq(1)", too_few, ")"},
        {"pwm_freq(1, 999.9)", out_of_range, "999.9)"},
        {"pwm_freq(1, 31001)", out_of_range, "31001)"},
        {"pwm_freq(1, var1)", number_expected, "var1)"},
    });
}

TEST(CurrLimit, SinglePrecisionFactor) {
    expect_records({
        {"curr_limit(1, 100)", {119, 1, 0xFF, 0x01}},      // 511
        {"curr_limit(3, 0, 50)", {119, 3, 0, 0, 255, 0}},  // 255.5
        {"curr_limit(4, 10.5)", {119, 4, 53, 0}},          // 53.655
        {"curr_limit(10, 1, 2)", {119, 10, 5, 0, 10, 0}},  // axes 2 and 4
    });
    expect_errors({
        {"curr_limit(1, 101)", out_of_range, "101)"},
        {"curr_limit(1, -0.5)", out_of_range, "-0.5)"},
        {"curr_limit(1, var1)", number_expected, "var1)"},
        {"curr_limit(1)", too_few, ")"},
        {"curr_limit(3, 5)", too_few, ")"},
        {"curr_limit(1, 5, 5)", too_many, ")"},
        {"curr_limit(15, 1, 1, 1, 1, 1)", too_many, "1)"},
    });
}

TEST(CurrPid, ThreeGainsPerAxis) {
    expect_records({
        {"curr_pid(1, 1000, 20, 300)", {123, 1, 232, 3, 20, 0, 44, 1}},
        {"curr_pid(3, 0, 32767, 1, 2, 3, 4.9)", {123, 3, 0, 0, 255, 127, 1, 0, 2, 0, 3, 0, 4, 0}},
    });
    expect_errors({
        {"curr_pid(1, 1, 2)", too_few, ")"},
        {"curr_pid(3, 1, 2, 3)", too_few, ")"},
        {"curr_pid(1, 1, 2, 3, 4)", too_many, ")"},
        {"curr_pid(15,1,1,1,1,1,1,1,1,1,1,1,1,1)", too_many, "1)"},
        {"curr_pid(1, 32768, 1, 1)", out_of_range, "32768, 1, 1)"},
        {"curr_pid(1, 1, -1, 1)", out_of_range, "-1, 1)"},
        {"curr_pid(1, var1, 1, 1)", number_expected, "var1, 1, 1)"},
    });
}

TEST(EncodMag, GainFromMagnitude) {
    expect_records({
        // g = 20 / 1000 x 524288 = 10485.76: 10485 = 0x28F5.
        {"encod_mag(1, 1000, 20, 1)", {128, 1, 232, 3, 20, 1, 245, 40}},
        {"encod_mag(1, 32767, 0, 0)", {128, 1, 255, 127, 0, 0, 0, 0}},
        // 40 x 2^19 does not fit 16 bits: the byte pair carries its low bits.
        {"encod_mag(2, 1, 40, 0)", {128, 2, 1, 0, 40, 0, 0, 0}},
        // Two axes: g = 1/3 x 2^19 = 0x2AAAA and 2/7 x 2^19 = 0x24924, low 16 bits each.
        {"encod_mag(3, 3, 1, 0, 7, 2, 1)",
         {128, 3, 3, 0, 1, 0, 0xAA, 0xAA, 7, 0, 2, 1, 0x24, 0x49}},
    });
    expect_errors({
        // c divides: one that truncates to 0 is out of range.
        {"encod_mag(1, 0, 2, 1)", out_of_range, "0, 2, 1)"},
        {"encod_mag(1, 0.5, 2, 1)", out_of_range, "0.5, 2, 1)"},
        {"encod_mag(1, 32768, 2, 1)", out_of_range, "32768, 2, 1)"},
        {"encod_mag(1, 1, 41, 1)", out_of_range, "41, 1)"},
        {"encod_mag(1, 1, 2, 2)", out_of_range, "2)"},
        {"encod_mag(1, 1, 2)", too_few, ")"},
        {"encod_mag(1, 1, 2, 1, 1)", too_many, ")"},
        {"encod_mag(15,1,1,1,1,1,1,1,1,1,1,1,1,1)", too_many, "1)"},
        {"encod_mag(1, var1, 2, 1)", number_expected, "var1, 2, 1)"},
    });
}

TEST(Outgain, GainOrVariable) {
    expect_records({
        {"outgain(1, 3.7)", {129, 1, 0, 3}},
        {"outgain(6, var1, 4)", {129, 6, 1, 0, 4}},
    });
    expect_errors({
        {"outgain(1, 4.5)", out_of_range, "4.5)"},
        {"outgain(1, -0.5)", out_of_range, "-0.5)"},
        {"outgain(1, pos1)", number_expected, "pos1)"},
        {"outgain(3, 1)", too_few, ")"},
        {"outgain(15, 1, 1, 1, 1, var2)", too_many, "var2)"},
    });
}

}  // namespace
}  // namespace zuzar::testing
