// Electronic gearing: the master/slave head, the 8.7 fixed-point ratio, positions and counts.
#include <gtest/gtest.h>

#include "commands/outcome.h"

namespace zuzar::testing {
namespace {

TEST(Gear, RatioEncoding) {
    const char* small = "Ratio too small.";
    const char* large = "Ratio too large.";
    expect_records({
        {"gear(1, 2, 1.5)", {156, 1, 2, 0, 192}},
        {"gear(1, 2, -1)", {156, 1, 2, 0, 0xFF80}},
        {"gear(1, 2, -256)", {156, 1, 2, 0, 0x8000}},
        {"gear(1, 2, 255.9921875)", {156, 1, 2, 0, 0x7FFF}},
        {"gear(1, 2, 0.0078125)", {156, 1, 2, 0, 1}},
        {"gear(1, 2, -0.0078125)", {156, 1, 2, 0, 0xFFFF}},
    });
    expect_errors({
        {"gear(1, 2, 0.005)", small, "0.005)"},
        {"gear(1, 2, -0.0078)", small, "-0.0078)"},
        {"gear(1, 2, 0)", small, "0)"},
        {"gear(1, 2, 256)", large, "256)"},
        {"gear(1, 2, 255.9922)", large, "255.9922)"},
        {"gear(1, 2, -256.5)", large, "-256.5)"},
    });
}

TEST(Gear, HeadAndCounts) {
    expect_records({
        {"gear(8, 7, var1, 2, var3)", {156, 8, 7, 5, 0, 256, 2}},
        {"gear(2, 17, 1)", {156, 2, 17, 0, 128}},
    });
    expect_errors({
        {"gear(3, 4, 1)", bad_master, "3, 4, 1)"},
        {"gear(0, 4, 1)", bad_master, "0, 4, 1)"},
        {"gear(pos1, 2, 1)", bad_axes, "pos1, 2, 1)"},
        {"gear(1 2, 1)", comma_expected, "2, 1)"},
        {"gear(1, 3, 1)", bad_slave, "3, 1)"},
        {"gear(1, var2, 1)", bad_slave, "var2, 1)"},
        {"gear(1, 2)", too_few, ")"},
        {"gear(1, 6, 1)", too_few, ")"},
        {"gear(1, 2, 1, 1)", too_many, ")"},
        {"gear(1, 14, 1, 1, 1, 1)", too_many, ")"},
        {"gear(1, 14, 1, 1, 1, 1, 1)", too_many, "1)"},
        {"gear(1, 14, 1, 1, 1, 1, var1)", too_many, "var1)"},
        {"gear(1, 2, pos1)", number_expected, "pos1)"},
    });
}

TEST(GearProbe, RecordsAndErrors) {
    expect_records({
        {"gear_probe(1, 2, 2, 0.5)", {158, 1, 2, 2, 0, 64}},
        {"gear_probe(4, 3, 1, var5, 3)", {158, 4, 3, 1, 1, 4, 384}},
        {"gear_probe(1, 2, 2.9, 1)", {158, 1, 2, 2, 0, 128}},  // the input is truncated
    });
    expect_errors({
        {"gear_probe(1, 2, 3, 1)", "Invalid *EXT probe input value.", "3, 1)"},
        {"gear_probe(1, 2, 0, 1)", "Invalid *EXT probe input value.", "0, 1)"},
        {"gear_probe(1, 2, var1, 1)", "Invalid *EXT probe input value.", "var1, 1)"},
        {"gear_probe(1, 2, 1)", too_few, ")"},
        {"gear_probe(1, 14, 1, 1, 1, 1, 1, 1)", too_many, "1)"},
    });
}

TEST(GearPos, RecordsAndErrors) {
    expect_records({
        {"gear_pos(1, 6, 1, 1000, -2, -1)", {157, 1, 6, 0, 128, 1000, 0, 0xFF00, 0xFFFF, 0xFFFF}},
        {"gear_pos(1, 2, var1, var2)", {157, 1, 2, 3, 0, 1}},
    });
    expect_errors({
        {"gear_pos(1, 2, 1)", too_few, ")"},
        {"gear_pos(1, 6, 1, 1, 1)", too_few, ")"},
        {"gear_pos(1, 2, 1, 1, 1)", too_many, ")"},
        {"gear_pos(1, 2, 0, 5)", "Ratio too small.", "0, 5)"},
        {"gear_pos(1, 2, 300, 5)", "Ratio too large.", "300, 5)"},
        {"gear_pos(1, 2, 1, pos1)", number_expected, "pos1)"},
        // Values stop at once only when more than 19 value operands are stored: 14 numbers
        // (7 ratios and 7 positions, 21 operands) are counted at ")", a 15th is refused.
        {"gear_pos(1,2,1,1,1,1,1,1,1,1,1,1,1,1,1,1)", too_many, ")"},
        {"gear_pos(1,2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1)", too_many, "1)"},
    });
}

// TURBO mode refuses the position and probe forms whatever their arguments; plain gearing and
// cams still compile.
TEST(Coupling, TurboMode) {
    for (const char* s :
         {"gear_pos(1, 2, 1, 5)", "gear_probe(0, 0, 0)", "cam_pos(", "cam_probe()"}) {
        SCOPED_TRACE(s);
        Outcome o = compile_outcome(s, true);
        EXPECT_EQ(o.errors, std::vector<std::string>{"Command not allowed in TURBO mode."});
        EXPECT_TRUE(o.records.empty());
    }
    EXPECT_EQ(command_operands(compile_outcome("gear(1, 2, 1.5)", true)),
              (std::vector<int>{156, 1, 2, 0, 192}));
    EXPECT_EQ(command_operands(compile_outcome("cam(1, 2, 3, 4)", true)),
              (std::vector<int>{164, 1, 2, 0, 3, 4}));
}

}  // namespace
}  // namespace zuzar::testing
