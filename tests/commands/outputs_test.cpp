// Outputs, interrupts, timers and delays.
#include <gtest/gtest.h>

#include "commands/command_run.h"

namespace zuzar::testing {
namespace {

// Each case pairs a statement with the record it must compile to, given as a code and its
// operands. Small constants go out as a low byte and then a high byte. 300 = 0x012C gives 44, 1
// and -1 gives 255, 255. 65536 wraps to 0, 0 and 0.9 truncates to 0, 0. int_host keeps one byte,
// so 300 gives 44.
TEST(Outputs, Records) {
    // outp_time sends a flag word for its last two values. Constants follow as a low word and a
    // high word, and variables as one index. For example, 70000 = 65536 + 4464 gives 4464, 1, and
    // var2 gives 1 under flag 2. Two variables give flag 3, then 0, 1. 2147483647 = 0x7FFFFFFF
    // gives 0xFFFF, 0x7FFF. delay has the same flag-then-value shape: delay(var3) gives 1, 2 and
    // delay(1.9) gives 0, 1.
    expect_records({
        {"outp_on(1, 2, 3, 300)", {49, {1, 0, 2, 0, 3, 0, 44, 1}}},
        {"outp_off(-1, 65536, 0.9, 256)", {50, {255, 255, 0, 0, 0, 0, 0, 1}}},
        {"outp_time(1, 2, 3, 70000, var2)", {5, {136, 1, 2, 3, 2, 4464, 1, 1}}},
        {"outp_time(1, 2, 3, var1, var2)", {5, {136, 1, 2, 3, 3, 0, 1}}},
        {"outp_time(-1, 2, 3, -1, 2147483647)",
         {5, {136, 0xFFFF, 2, 3, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF}}},
        {"int_host(300)", {26, {44}}},
        {"int_host(-1)", {26, {255}}},
        {"wait_until_rtc()", {27, {}}},
        {"int_reg_all_clr()", {36, {}}},
        {"timer_reset()", {48, {}}},
        {"pslew_reset(3)", {103, {3}}},
        {"sine_on(31)", {37, {15}}},
        {"sine_off(1)", {38, {1}}},
        {"table_on(2)", {39, {2}}},
        {"table_off(4.7)", {40, {4}}},
        {"int_reg_clr(5, 10, 20)", {41, {5, 10, 20}}},
        {"int_reg_clr(-2, 1, 2, 3, 4, 5, 6, 7)",
         {41, {0xFFFE, 1, 2, 3, 4, 5, 6, 7}}},  // no lower bound
        {"int_reg_clr(255, 1, 2, 3, 4, 5, 6, 7, 70000)", {41, {255, 1, 2, 3, 4, 5, 6, 7, 4464}}},
        {"delay(0)", {25, {0, 0}}},
        {"delay(65535)", {25, {0, 65535}}},
        {"delay(1.9)", {25, {0, 1}}},
        {"delay(var3)", {25, {1, 2}}},
        {"zema_autostart(on)", {5, {163, 85}}},
        {"zema_autostart(off)", {5, {163, 0}}},
        {"inp_state(1, 2, 3, 4)", {5, {180, 1, 0, 2, 0, 3, 0, 4, 0}}},
        // Three values: the fourth byte pair is sent as 0.
        {"inp_state(1, 2, 65535)", {5, {180, 1, 0, 2, 0, 255, 255, 0, 0}}},
    });
}

// Each case pairs a statement with the single error code it must draw. Next to the record cases
// these mark the bounds. int_reg_clr refuses 256 where 255 compiles. delay refuses 65536 and -1,
// so its range is 0 to 65535. inp_state refuses the same two values in its third place.
TEST(Outputs, Errors) {
    expect_errors({
        {"outp_on(1, 2, 3)", 30},
        {"outp_on(1, 2, 3, 4, 5)", 11},
        {"outp_on(1, var1, 3, 4)", 5},
        {"outp_off(1, 2, 3, )", 5},
        {"outp_on 1", 10},
        {"outp_time(1, 2, 3, 4)", 30},
        {"outp_time(1, 2, var1, 4, 5)", 5},
        {"outp_time(1, 2, 3, pos1, 5)", 29},
        {"outp_time(1, 2, 3, 4 5)", 30},
        {"outp_time(1, 2, 3, 4, 5, 6)", 11},
        {"int_host(var1)", 31},
        {"int_host(1, 2)", 11},
        {"wait_until_rtc(1)", 11},
        {"timer_reset 1", 10},
        {"timer_reset", 4},  // the end of the text instead of "("
        {"sine_on()", 31},
        {"table_off(1, 2)", 11},
        {"int_reg_clr(5, 10)", 27},
        {"int_reg_clr(5)", 27},
        {"int_reg_clr(256, 1)", 9},
        {"int_reg_clr(var1, 1)", 36},
        {"int_reg_clr(1, 1, 2)", 28},
        {"int_reg_clr(255, 1, 2, 3, 4, 5, 6, 7, 8, 9)", 28},
        {"int_reg_clr(1, var1)", 29},
        {"int_reg_clr(1 1)", 30},
        {"delay(65536)", 9},
        {"delay(-1)", 9},
        {"delay(pos1)", 1},
        {"delay(1, 2)", 11},
        {"delay()", 1},
        {"zema_autostart(1)", 1},
        {"zema_autostart(dc)", 1},
        {"zema_autostart(on, off)", 11},
        {"inp_state(1, 2)", 27},
        {"inp_state()", 27},
        {"inp_state(1, 2, 3, 4, 5)", 28},
        {"inp_state(1, 2, 65536)", 9},
        {"inp_state(1, 2, -1)", 9},
        {"inp_state(1, var1, 3)", 29},
        {"inp_state(1, 2, 3,)", 29},
    });
}

// Column 15 counts from 0, so in the 16-character statement it is the closing ")", where the
// fourth value's comma was due.
TEST(Outputs, MissingCommaIsReportedAtTheParenthesis) {
    expect_errors({{"outp_on(1, 2, 3)", 30, 15}});
}

}  // namespace
}  // namespace zuzar::testing
