// Electronic gearing: the master/slave head, the 8.7 fixed-point ratio, positions and counts.
#include <gtest/gtest.h>

#include "commands/command_run.h"
#include "commands/placed_errors.h"
#include "lex/messages.h"

namespace zuzar::testing {
namespace {

// A ratio is scaled by 128 into one 16-bit operand: 1.5 gives 192 and -1 gives -128 (0xFF80).
// 255.9921875 and -256 are the two ends, 0x7FFF and 0x8000.
TEST(Gear, RatioEncoding) {
    expect_records({
        {"gear(1, 2, 1.5)", {5, {156, 1, 2, 0, 192}}},
        {"gear(1, 2, -1)", {5, {156, 1, 2, 0, 0xFF80}}},
        {"gear(1, 2, -256)", {5, {156, 1, 2, 0, 0x8000}}},
        {"gear(1, 2, 255.9921875)", {5, {156, 1, 2, 0, 0x7FFF}}},
        {"gear(1, 2, 0.0078125)", {5, {156, 1, 2, 0, 1}}},
        {"gear(1, 2, -0.0078125)", {5, {156, 1, 2, 0, 0xFFFF}}},
    });
    // A ratio that scales to zero is too small, as with 0.005 (0.64) or -0.0078. One that scales
    // above 0x7FFF or below -0x8000 is too large: 255.9922 gives 32767.0016.
    expect_placed_errors({
        {"gear(1, 2, 0.005)", ERR_RATIO_TOO_SMALL, "0.005)"},
        {"gear(1, 2, -0.0078)", ERR_RATIO_TOO_SMALL, "-0.0078)"},
        {"gear(1, 2, 0)", ERR_RATIO_TOO_SMALL, "0)"},
        {"gear(1, 2, 256)", ERR_RATIO_TOO_LARGE, "256)"},
        {"gear(1, 2, 255.9922)", ERR_RATIO_TOO_LARGE, "255.9922)"},
        {"gear(1, 2, -256.5)", ERR_RATIO_TOO_LARGE, "-256.5)"},
    });
}

// var1 and var3 in first and third place give flags 5 and travel as 0 and 2, while 2 scales to
// 256. Slave 17 stands beside master 2 because they share no bit.
TEST(Gear, HeadAndCounts) {
    expect_records({
        {"gear(8, 7, var1, 2, var3)", {5, {156, 8, 7, 5, 0, 256, 2}}},
        {"gear(2, 17, 1)", {5, {156, 2, 17, 0, 128}}},
    });
    // A surplus ratio is counted at ")" until four are stored for slave 14's three axes; the fifth
    // is refused where it stands.
    expect_placed_errors({
        {"gear(3, 4, 1)", ERR_INVALID_MASTER, "3, 4, 1)"},
        {"gear(0, 4, 1)", ERR_INVALID_MASTER, "0, 4, 1)"},
        {"gear(pos1, 2, 1)", ERR_INVALID_AXES, "pos1, 2, 1)"},
        {"gear(1 2, 1)", ERR_COMMA_EXPECTED, "2, 1)"},
        {"gear(1, 3, 1)", ERR_INVALID_SLAVE, "3, 1)"},
        {"gear(1, var2, 1)", ERR_INVALID_SLAVE, "var2, 1)"},
        {"gear(1, 2)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"gear(1, 6, 1)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"gear(1, 2, 1, 1)", ERR_TOO_MANY_ARGUMENTS, ")"},
        {"gear(1, 14, 1, 1, 1, 1)", ERR_TOO_MANY_ARGUMENTS, ")"},
        {"gear(1, 14, 1, 1, 1, 1, 1)", ERR_TOO_MANY_ARGUMENTS, "1)"},
        {"gear(1, 14, 1, 1, 1, 1, var1)", ERR_TOO_MANY_ARGUMENTS, "var1)"},
        {"gear(1, 2, pos1)", ERR_NUMBER_EXPECTED, "pos1)"},
    });
}

// The probe goes between the slave and the flags. 2.9 truncates to 2, whereas 3, 0 and variables
// are refused.
TEST(GearProbe, RecordsAndErrors) {
    expect_records({
        {"gear_probe(1, 2, 2, 0.5)", {5, {158, 1, 2, 2, 0, 64}}},
        {"gear_probe(4, 3, 1, var5, 3)", {5, {158, 4, 3, 1, 1, 4, 384}}},
        {"gear_probe(1, 2, 2.9, 1)", {5, {158, 1, 2, 2, 0, 128}}},  // the input is truncated
    });
    expect_placed_errors({
        {"gear_probe(1, 2, 3, 1)", ERR_INVALID_PROBE, "3, 1)"},
        {"gear_probe(1, 2, 0, 1)", ERR_INVALID_PROBE, "0, 1)"},
        {"gear_probe(1, 2, var1, 1)", ERR_INVALID_PROBE, "var1, 1)"},
        {"gear_probe(1, 2, 1)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"gear_probe(1, 14, 1, 1, 1, 1, 1, 1)", ERR_TOO_MANY_ARGUMENTS, "1)"},
    });
}

// Each slave axis takes a ratio operand and then a 32-bit position as a low/high pair. For slave
// 6, the ratio -2 gives 0xFF00 and the position -1 gives 0xFFFF, 0xFFFF.
TEST(GearPos, RecordsAndErrors) {
    expect_records({
        {"gear_pos(1, 6, 1, 1000, -2, -1)",
         {5, {157, 1, 6, 0, 128, 1000, 0, 0xFF00, 0xFFFF, 0xFFFF}}},
        {"gear_pos(1, 2, var1, var2)", {5, {157, 1, 2, 3, 0, 1}}},
    });
    expect_placed_errors({
        {"gear_pos(1, 2, 1)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"gear_pos(1, 6, 1, 1, 1)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"gear_pos(1, 2, 1, 1, 1)", ERR_TOO_MANY_ARGUMENTS, ")"},
        {"gear_pos(1, 2, 0, 5)", ERR_RATIO_TOO_SMALL, "0, 5)"},
        {"gear_pos(1, 2, 300, 5)", ERR_RATIO_TOO_LARGE, "300, 5)"},
        {"gear_pos(1, 2, 1, pos1)", ERR_NUMBER_EXPECTED, "pos1)"},
        // Values stop at once only when more than 19 value operands are stored: 14 numbers
        // (7 ratios and 7 positions, 21 operands) are counted at ")", a 15th is refused.
        {"gear_pos(1,2,1,1,1,1,1,1,1,1,1,1,1,1,1,1)", ERR_TOO_MANY_ARGUMENTS, ")"},
        {"gear_pos(1,2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1)", ERR_TOO_MANY_ARGUMENTS, "1)"},
    });
}

// TURBO mode refuses the position and probe forms whatever their arguments; plain gearing and
// cams still compile.
TEST(Coupling, TurboMode) {
    // Even the unfinished "cam_pos(" and "cam_probe()" draw the turbo error, so it comes before
    // any argument is read.
    for (const char* s :
         {"gear_pos(1, 2, 1, 5)", "gear_probe(0, 0, 0)", "cam_pos(", "cam_probe()"}) {
        // The caret 0 puts the error under the keyword itself.
        CommandRun run = run_commands(s, {.turbo = true});
        ASSERT_EQ(run.errors.size(), 1u) << s;
        EXPECT_EQ(run.errors[0].code, ERR_NOT_IN_TURBO) << s;
        EXPECT_EQ(run.errors[0].caret, 0) << s;
        EXPECT_TRUE(run.records.empty()) << s;
    }
    // gear and cam give the same records as outside turbo mode.
    EXPECT_EQ(run_commands("gear(1, 2, 1.5)", {.turbo = true}).records,
              (std::vector<Record>{{5, {156, 1, 2, 0, 192}}}));
    EXPECT_EQ(run_commands("cam(1, 2, 3, 4)", {.turbo = true}).records,
              (std::vector<Record>{{5, {164, 1, 2, 0, 3, 4}}}));
}

// A number the tokenizer refuses is reported once, by the tokenizer, wherever it stands.
TEST(Coupling, TokenizerErrorReportedOnce) {
    // 1e38 in the master, slave, probe or value place, and in another command, each gives one
    // exponent error and no record.
    for (const char* s : {"gear(1e38, 2, 1)", "gear(1, 1e38, 1)", "gear_probe(1, 2, 1e38, 1)",
                          "cam(1, 2, 1e38, 1)", "cubic_rate(1e38)", "encod_mag(1, 1e38, 1, 1)"}) {
        CommandRun run = run_commands(s);
        ASSERT_EQ(run.errors.size(), 1u) << s;
        EXPECT_EQ(run.errors[0].code, ERR_INVALID_EXPONENT) << s;
        EXPECT_TRUE(run.records.empty()) << s;
    }
}

}  // namespace
}  // namespace zuzar::testing
