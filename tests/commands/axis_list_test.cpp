// Per-axis value lists: compile_axis_list and its members, disabl_int / disabl2_int,
// en_enchlt and table_sel.
#include <gtest/gtest.h>

#include "commands/command_run.h"

namespace zuzar::testing {
namespace {

TEST(AxisList, Records) {
    expect_records({
        {"pos_shift(5, 1000, var3)", {5, {93, 5, 2, 1000, 0, 2}}},
        {"pos_shift(1, -1)", {5, {93, 1, 0, 0xFFFF, 0xFFFF}}},
        {"pos_shift(17, 5)", {5, {93, 17, 0, 5, 0}}},  // bit 4 selects no axis
        {"pos_shift(15, var1, var2, var3, var4)", {5, {93, 15, 15, 0, 1, 2, 3}}},
        {"pos_preset(2, 2147483646)", {5, {104, 2, 0, 0xFFFE, 0x7FFF}}},
        {"pos_preset(2, 70000.9)", {5, {104, 2, 0, 4464, 1}}},
        {"en_posbrk(1, 2147483647)", {5, {107, 1, 0, 0xFFFF, 0x7FFF}}},
        {"en_posbrk(1, -2147483647)", {5, {107, 1, 0, 0x0001, 0x8000}}},
        {"trq_limit(3, 5, -5)", {5, {91, 3, 0, 16384, 49152}}},
        {"trq_limit(1, -10)", {5, {91, 1, 0, 32768}}},
        {"trq_limit(1, 9.9997)", {5, {91, 1, 0, 32767}}},
        {"ddac(1, var128)", {5, {99, 1, 1, 127}}},
        {"ddac(2, 0)", {5, {99, 2, 0, 0}}},
        {"en_errhlt(1, -32768)", {5, {102, 1, 0, 0x8000}}},
        {"en_err(15, 1, 2, 3, 32767)", {5, {103, 15, 0, 1, 2, 3, 32767}}},
        {"motor_par(1, 65535)", {5, {118, 1, 0, 65535}}},
        {"flux_current(1, -32768)", {5, {121, 1, 0, 0x8000}}},
        {"curr_offset(3, var1, 7)", {5, {133, 3, 1, 0, 7}}},
        {"disabl_int(6, 7, 8)", {5, {100, 6, 7, 8}}},
        {"disabl2_int(1, -1)", {5, {90, 1, 0xFFFF}}},
        {"disabl_int(15, 1, 2, 3, 70000)", {5, {100, 15, 1, 2, 3, 4464}}},
        {"en_enchlt(1, 2, 300)", {5, {88, 1, 2, 44, 1}}},
        {"en_enchlt(-3, 5, 0, 65535)", {5, {88, 0xFFFD, 5, 0, 0, 255, 255}}},
        {"en_enchlt(7, 16)", {5, {88, 7, 16}}},  // no axis selected: no values
        {"table_sel(5, 2, 3)", {5, {162, 5, 2, 3}}},
        {"table_sel(8, 4)", {5, {162, 8, 4}}},
        {"table_sel(1, 1.9)", {5, {162, 1, 1}}},
    });
}

TEST(AxisList, Errors) {
    expect_errors({
        // Counts: at ")" against the selected axes, at once beyond four values.
        {"pos_shift(3, 100)", 27},
        {"pos_shift(1, 1, 2)", 28},
        {"pos_shift(1)", 27},
        {"pos_shift(0)", 27},
        {"pos_shift(0, 5)", 28},
        {"pos_shift(15, 1, 2, 3, 4, 5)", 28},
        {"pos_shift(15, 1, 2, 3, 4, var1)", 28},
        // Shape.
        {"pos_shift()", 31},
        {"pos_shift(var1, 1)", 31},
        {"pos_shift(1, pos1)", 29},
        {"pos_shift(1, 1,)", 29},
        {"pos_shift(1 1)", 30},
        {"pos_shift 1", 10},
        // Bounds of each member.
        {"pos_shift(1, 2147483647)", 9},
        {"pos_shift(1, -2147483647)", 9},
        {"pos_preset(1, 2147483647)", 9},
        {"trq_limit(1, 10)", 9},
        {"trq_limit(1, -10.5)", 9},
        {"trq_limit(1, -0.0001)", 9},
        {"ddac(1, 9.9998)", 9},
        {"en_err(1, 40000)", 9},
        {"en_err(1, -32769)", 9},
        {"en_errhlt(1, 32768)", 9},
        {"motor_par(1, 65536)", 9},
        {"flux_current(1, -32769)", 9},
        {"curr_offset(1, 1, 2)", 28},
        // disabl_int: numbers only, the first the mask.
        {"disabl_int(6, var1, 8)", 29},
        {"disabl_int(var1, 8)", 29},
        {"disabl_int(6, 7)", 27},
        {"disabl_int(6, 7, 8, 9)", 28},
        {"disabl_int(15, 1, 2, 3, 4, 5)", 28},
        {"disabl2_int(1)", 27},
        {"disabl2_int()", 27},
        {"disabl2_int(1 2)", 30},
        // en_enchlt(m, axes, value, ...).
        {"en_enchlt(var1, 1, 1)", 36},
        {"en_enchlt(1)", 30},
        {"en_enchlt(1, var1, 1)", 31},
        {"en_enchlt(1, 1, 65536)", 9},
        {"en_enchlt(1, 1, -1)", 9},
        {"en_enchlt(1, 1, var2)", 29},
        {"en_enchlt(1, 1)", 27},
        {"en_enchlt(1, 1, 1, 2)", 28},
        {"en_enchlt(1, 15, 1, 2, 3, 4, 5)", 28},
        // table_sel(axes, table, ...).
        {"table_sel(1, 2, 3)", 28},
        {"table_sel(1, 5)", 9},
        {"table_sel(1, 0.5)", 9},
        {"table_sel(3, 1)", 27},
        {"table_sel(1)", 27},
        {"table_sel(1, var1)", 29},
        {"table_sel(15, 1, 2, 3, 4, 1)", 28},
    });
}

// A value beyond the capacity is refused at once, under that value; a count that does not
// match the axes is refused at the ")".
TEST(AxisList, CaretPlacement) {
    expect_errors({
        {"pos_shift(15, 1, 2, 3, 4, 5)", 28, 26},
        {"pos_shift(1, 1, 2)", 28, 17},
        {"pos_shift(3, 100)", 27, 16},
        {"trq_limit(1, 10)", 9, 14},  // the number kind reports at the current column
        {"en_err(1, 40000)", 9, 10},
    });
}

}  // namespace
}  // namespace zuzar::testing
