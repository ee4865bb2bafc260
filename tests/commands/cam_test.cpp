// Cam and cubic-spline commands: their records, bounds, counts and errors.
#include <gtest/gtest.h>

#include "commands/command_run.h"
#include "commands/placed_errors.h"
#include "lex/messages.h"

namespace zuzar::testing {
namespace {

// The cam head is master, slave and, for cam_probe, a probe number. A flag operand follows in
// which bit k marks the (k+1)-th value as a variable, so var128 in sixth place sets 32 and travels
// as 127. Each slave axis among bits 0..3 takes two values, or three for cam_pos, whose first is a
// 32-bit low/high pair: -2147483647 gives 1, 32768. A fraction truncates, as 1.9 gives 1.
TEST(Cam, Records) {
    expect_records({
        {"cam(1, 6, 10, 20, 30, 40)", {5, {164, 1, 6, 0, 10, 20, 30, 40}}},
        {"cam(1, 2, var3, 7)", {5, {164, 1, 2, 1, 2, 7}}},
        {"cam(2, 1, 1.9, 32767)", {5, {164, 2, 1, 0, 1, 32767}}},
        {"cam(17, 2, 0, 1)", {5, {164, 17, 2, 0, 0, 1}}},  // only bits 0..3 select the master
        {"cam(8, 7, 1, 2, 3, 4, 5, var128)", {5, {164, 8, 7, 32, 1, 2, 3, 4, 5, 127}}},
        {"cam_pos(2, 1, -1, 5, 6)", {5, {165, 2, 1, 0, 65535, 65535, 5, 6}}},
        {"cam_pos(1, 2, var1, var2, var3)", {5, {165, 1, 2, 7, 0, 1, 2}}},
        {"cam_pos(1, 6, 2147483647, 0, 32767, -2147483647, 1, var9)",
         {5, {165, 1, 6, 32, 65535, 32767, 0, 32767, 1, 32768, 1, 8}}},
        {"cam_probe(1, 2, 2, 3, 4)", {5, {166, 1, 2, 2, 0, 3, 4}}},
        {"cam_probe(4, 1, 1.5, var128, 9)", {5, {166, 4, 1, 1, 1, 127, 9}}},
    });
}

// The master must set exactly one of bits 0..3, so 3, 0 and 16 are refused while 17 passes. A
// slave sharing the master's bit is refused: 3 or 17 against master 1, and 4 against master 4. The
// probe must be a plain 1 or 2.
TEST(Cam, HeadErrors) {
    expect_placed_errors({
        {"cam 1, 2, 1, 2)", ERR_MISSING_OPEN, "1, 2, 1, 2)"},
        {"cam(var1, 2, 1, 2)", ERR_INVALID_AXES, "var1, 2, 1, 2)"},
        {"cam(3, 4, 1, 2)", ERR_INVALID_MASTER, "3, 4, 1, 2)"},
        {"cam(0, 4, 1, 2)", ERR_INVALID_MASTER, "0, 4, 1, 2)"},
        {"cam(16, 4, 1, 2)", ERR_INVALID_MASTER, "16, 4, 1, 2)"},
        {"cam(1 2, 1, 2)", ERR_COMMA_EXPECTED, "2, 1, 2)"},
        {"cam(1, 3, 1, 2)", ERR_INVALID_SLAVE, "3, 1, 2)"},
        {"cam(1, 17, 1, 2)", ERR_INVALID_SLAVE, "17, 1, 2)"},
        {"cam(1, var1, 1, 2)", ERR_INVALID_SLAVE, "var1, 1, 2)"},
        {"cam_pos(4, 4, 1, 2, 3)", ERR_INVALID_SLAVE, "4, 1, 2, 3)"},
        {"cam_probe(1, 2, 3, 1, 2)", ERR_INVALID_AXES, "3, 1, 2)"},
        {"cam_probe(1, 2, 0.5, 1, 2)", ERR_INVALID_AXES, "0.5, 1, 2)"},
        {"cam_probe(1, 2, var1, 1, 2)", ERR_INVALID_AXES, "var1, 1, 2)"},
        {"cam_probe(1, 2 1, 1, 2)", ERR_COMMA_EXPECTED, "1, 1, 2)"},
        {"cam_probe(1, 2)", ERR_COMMA_EXPECTED, ")"},
    });
}

// Counts follow the slave's bits 0..3: slave 6 needs four cam values and slave 16 none. A surplus
// is counted at ")" unless the largest list is already stored, that is slave 14 with six cam, nine
// cam_pos or six cam_probe values; then the next value is refused where it stands. Values lie in
// 0..32767.
TEST(Cam, ValueErrors) {
    expect_placed_errors({
        {"cam(1, 2, 1)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"cam(1, 2)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"cam(1, 6, 1, 2)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"cam(1, 2, 1, 2, 3)", ERR_TOO_MANY_ARGUMENTS, ")"},
        {"cam(1, 16, 1, 2)", ERR_TOO_MANY_ARGUMENTS, ")"},  // no slave among axes 1..4
        {"cam(1, 14, 1, 2, 3, 4, 5, 6, 7)", ERR_TOO_MANY_ARGUMENTS, "7)"},
        {"cam(1, 14, 1, 2, 3, 4, 5, 6, var1)", ERR_TOO_MANY_ARGUMENTS, "var1)"},
        {"cam(1, 2, 32768, 1)", ERR_OUT_OF_RANGE, "32768, 1)"},
        {"cam(1, 2, -0.5, 1)", ERR_OUT_OF_RANGE, "-0.5, 1)"},
        {"cam(1, 2, pos1, 1)", ERR_NUMBER_EXPECTED, "pos1, 1)"},
        {"cam(1, 2, 1, )", ERR_NUMBER_EXPECTED, ")"},
        {"cam(1, 2, 1 2)", ERR_COMMA_EXPECTED, "2)"},
        {"cam_pos(1, 2, 1, 2)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"cam_pos(1, 2, 1, 2, 3, 4)", ERR_TOO_MANY_ARGUMENTS, ")"},
        {"cam_pos(1, 2, 1, 32768, 3)", ERR_OUT_OF_RANGE, "32768, 3)"},
        {"cam_pos(1, 2, 1, 2, -1)", ERR_OUT_OF_RANGE, "-1)"},
        {"cam_pos(1, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10)", ERR_TOO_MANY_ARGUMENTS, "10)"},
        {"cam_probe(1, 2, 1, 1)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"cam_probe(1, 14, 1, 1, 2, 3, 4, 5, 6, 7)", ERR_TOO_MANY_ARGUMENTS, "7)"},
        {"cam_probe(1, 2, 1, 1, 32768)", ERR_OUT_OF_RANGE, "32768)"},
    });
}

// Of the five values, the first three take one 16-bit operand each (70000 keeps 4464, -2147483647
// keeps 1) and the last two a low/high pair (-2.5 truncates to -2, giving 65534, 65535). A
// variable takes one operand, so var1 in fifth place leaves 1, 2, 3, 4, 0, 0.
TEST(CamPoint, RecordsAndErrors) {
    expect_records({
        {"cam_point(1, 2, 3, 4, var1)", {5, {179, 16, 1, 2, 3, 4, 0, 0}}},
        {"cam_point(-1, 70000, -2147483647, 2147483647, -2.5)",
         {5, {179, 0, 65535, 4464, 1, 65535, 32767, 65534, 65535}}},
        {"cam_point(var1, var2, var3, var4, var5)", {5, {179, 31, 0, 1, 2, 3, 4}}},
    });
    expect_placed_errors({
        {"cam_point(1, 2, 3, 4)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"cam_point()", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"cam_point(1, 2, 3, 4, 5, 6)", ERR_TOO_MANY_ARGUMENTS, "6)"},
        {"cam_point(1, 2, 3, 4, 5, var1)", ERR_TOO_MANY_ARGUMENTS, "var1)"},
        {"cam_point(1, pos1, 3, 4, 5)", ERR_NUMBER_EXPECTED, "pos1, 3, 4, 5)"},
        {"cam_point(1, 2 3, 4, 5)", ERR_COMMA_EXPECTED, "3, 4, 5)"},
    });
}

// The rate must lie in 5..511 as written, so 4.99 and 511.5 fail while 5.9 passes and truncates to
// 5. A variable sets flag 1 and travels as its index less one: var2 gives 1.
TEST(CubicRate, RecordsAndErrors) {
    expect_records({
        {"cubic_rate(5)", {5, {161, 0, 5}}},
        {"cubic_rate(5.9)", {5, {161, 0, 5}}},
        {"cubic_rate(511)", {5, {161, 0, 511}}},
        {"cubic_rate(var2)", {5, {161, 1, 1}}},
    });
    expect_placed_errors({
        {"cubic_rate(4)", ERR_INVALID_RATE, "4)"},
        {"cubic_rate(4.99)", ERR_INVALID_RATE, "4.99)"},
        {"cubic_rate(511.5)", ERR_INVALID_RATE, "511.5)"},
        {"cubic_rate(pos1)", ERR_INVALID_RATE, "pos1)"},
        {"cubic_rate()", ERR_INVALID_RATE, ")"},
        {"cubic_rate(5, 6)", ERR_MISSING_CLOSE, ", 6)"},
    });
}

// Per axis a points value and a 32-bit value alternate, stored as byte operands, low byte first. A
// points value is scaled by 16384 into two bytes: 0.5 gives 0, 32; 1.99 gives 32604, that is 92,
// 127; -2 gives 0, 128. A 32-bit value takes four bytes: -1 gives 255 four times.
TEST(CubicScale, RecordsAndErrors) {
    // Mask 15 gives the longest list: 24 value bytes, with 1 as 0, 64, 65536 as 0, 0, 1, 0 and
    // -0.25 as 0, 240.
    const std::string full =
        "cubic_scale(15, 1, 2147483647, -1, -2147483647, 0.25, 0, -0.25, 65536)";
    expect_records({
        {"cubic_scale(1, 0.5, 100)", {5, {176, 1, 0, 0, 32, 100, 0, 0, 0}}},
        {"cubic_scale(1, -2, -1)", {5, {176, 1, 0, 0, 128, 255, 255, 255, 255}}},
        {"cubic_scale(5, var1, 1, 1.99, var2)", {5, {176, 5, 9, 0, 1, 0, 0, 0, 92, 127, 1}}},
        {full.c_str(), {5, {176, 15, 0,  0, 64, 255, 255, 255, 127, 0, 192, 1, 0, 0,
                            128, 0,  16, 0, 0,  0,   0,   0,   240, 0, 0,   1, 0}}},
    });
    // Written without blanks so that the caret stays within the report's 80 columns (it wraps
    // beyond).
    const std::string four_axes = "cubic_scale(15,1,2147483647,-1,-2147483647,0.25,0,-0.25,65536";
    const std::string full_number = four_axes + ",1)";
    const std::string full_variable = four_axes + ",var1)";
    // A points value must lie in -2 up to but not including 2. Each axis needs both of its values,
    // so mask 3 with two values is too few.
    expect_placed_errors({
        {"cubic_scale(1, 2, 100)", ERR_WRONG_POINTS, "2, 100)"},
        {"cubic_scale(1, -2.0001, 100)", ERR_WRONG_POINTS, "-2.0001, 100)"},
        {"cubic_scale(1, 0.5)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"cubic_scale(1)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"cubic_scale(3, 0.5, 1)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"cubic_scale(1, 0.5, 1, 0.5)", ERR_TOO_MANY_ARGUMENTS, ")"},
        // A value arriving when 24 operands are stored is refused at once.
        {full_number.c_str(), ERR_TOO_MANY_ARGUMENTS, "1)"},
        {full_variable.c_str(), ERR_TOO_MANY_ARGUMENTS, "var1)"},
        {"cubic_scale(var1, 1, 1)", ERR_INVALID_AXES, "var1, 1, 1)"},
        {"cubic_scale(1, pos1, 1)", ERR_NUMBER_EXPECTED, "pos1, 1)"},
        {"cubic_scale(1 0.5, 1)", ERR_COMMA_EXPECTED, "0.5, 1)"},
    });
}

// The first value must lie in 0..2000, the third in up to 32767 and the fourth in 1..255. var1 and
// var4 set flag bits 0 and 2 (5) and travel as 0 and 3.
TEST(CubicInt, RecordsAndErrors) {
    expect_records({
        {"cubic_int(0, 2000, 32767, 255)", {5, {177, 0, 0, 2000, 32767, 255}}},
        {"cubic_int(var1, 1.5, var4, 1)", {5, {177, 5, 0, 1, 3, 1}}},
    });
    // Here a position draws a plain syntax error rather than the number error of the other
    // commands.
    expect_placed_errors({
        {"cubic_int(0, 2001, 1, 1)", ERR_WRONG_POINTS, "2001, 1, 1)"},
        {"cubic_int(-1, 1, 1, 1)", ERR_WRONG_POINTS, "-1, 1, 1, 1)"},
        {"cubic_int(0, 1, 32768, 1)", ERR_OUT_OF_RANGE, "32768, 1)"},
        {"cubic_int(0, 1, 1, 0)", ERR_OUT_OF_RANGE, "0)"},
        {"cubic_int(0, 1, 1, 256)", ERR_OUT_OF_RANGE, "256)"},
        {"cubic_int(0, 1, 1)", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"cubic_int()", ERR_TOO_FEW_ARGUMENTS, ")"},
        {"cubic_int(0, 1, 1, 1, 1)", ERR_TOO_MANY_ARGUMENTS, "1)"},
        {"cubic_int(0, 1, 1, 1, var1)", ERR_TOO_MANY_ARGUMENTS, "var1)"},
        {"cubic_int(pos1, 1, 1, 1)", ERR_SYNTAX, "pos1, 1, 1, 1)"},
    });
}

}  // namespace
}  // namespace zuzar::testing
