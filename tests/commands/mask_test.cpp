// Single-mask commands and their relatives en_probe, vecchg and notch.
#include <gtest/gtest.h>

#include "commands/command_run.h"

namespace zuzar::testing {
namespace {

TEST(MaskCommand, Records) {
    expect_records({
        {"start(3)", {5, {109, 3}}},
        {"start(1.9)", {5, {109, 1}}},  // bounds on the number as written, then truncation
        {"stop(15)", {5, {110, 15}}},
        {"offset(4)", {5, {95, 4}}},
        {"offset(8)", {5, {95, 8}}},
        {"en_bufbrk(255)", {5, {97, 255}}},
        {"en_motcp(1)", {5, {101, 1}}},
        {"sync(0.5)", {5, {135, 0}}},
        {"sync(1)", {5, {135, 1}}},
        {"stepper_on(12)", {5, {141, 12}}},
        {"clear_pos_table(2)", {5, {152, 2}}},
        {"clear_vel_table(4)", {5, {153, 4}}},
        {"gear_off(5)", {5, {167, 5}}},
        {"cam_off(5)", {5, {167, 5}}},
        {"gear_off_acc(6)", {5, {168, 6}}},
        {"cam_off_acc(6)", {5, {168, 6}}},
        {"en_index(17)", {5, {105, 17}}},  // higher bits travel as written
        {"en_index(8)", {5, {105, 8}}},
        {"btrate(3)", {5, {115, 3}}},
        {"btrate(0)", {5, {115, 0}}},
        {"en_probe(15, 2)", {5, {108, 15, 2}}},
        {"en_probe(0, 1)", {5, {108, 0, 1}}},
        {"vecchg(17, 255)", {5, {111, 17, 255}}},
        {"vecchg(-1, 0)", {5, {111, 0xFFFF, 0}}},
        {"notch(2, var5, 1)", {5, {140, 2, 2, 4, 1}}},
        {"notch(8, 1650, 0)", {5, {140, 0, 8, 1650, 0}}},
        {"notch(1, 100.7, 0.9)", {5, {140, 0, 1, 100, 0}}},
    });
}

TEST(MaskCommand, Errors) {
    expect_errors({
        {"offset(3)", 9},
        {"offset(2.5)", 9},  // one axis means exactly 1, 2, 4 or 8
        {"offset(16)", 9},
        {"offset(0)", 9},
        {"start(0)", 9},
        {"start(16)", 9},
        {"start(15.5)", 9},
        {"start(0.9)", 9},
        {"en_bufbrk(0)", 9},
        {"en_bufbrk(256)", 9},
        {"sync(2)", 9},
        {"sync(-0.5)", 9},
        {"start(1, 2)", 11},
        {"start(var1)", 31},
        {"start()", 31},
        {"start 3", 10},
        {"en_index(3)", 35},
        {"en_index(0)", 35},
        {"en_index(16)", 35},
        {"btrate(4)", 36},
        {"btrate(-1)", 36},
        {"btrate(1, 2)", 11},
        {"en_probe(3, 3)", 36},
        {"en_probe(3, 1.5)", 36},
        {"en_probe(3, 0)", 36},
        {"en_probe(16, 1)", 9},
        {"en_probe(-1, 1)", 9},
        {"en_probe(var1, 1)", 31},
        {"en_probe(1, var1)", 29},
        {"en_probe(1 2)", 30},
        {"en_probe(1, 2, 3)", 11},
        {"vecchg(1, 256)", 9},
        {"vecchg(1, -1)", 9},
        {"vecchg(1, var2)", 29},
        {"vecchg(var2, 1)", 31},
        {"vecchg(1, 2, 3)", 11},
        {"notch(3, 100, 1)", 31},
        {"notch(2.5, 100, 1)", 31},
        {"notch(2, 100)", 27},
        {"notch()", 27},
        {"notch(2, 1651, 1)", 9},
        {"notch(2, -1, 1)", 9},
        {"notch(2, 100, 2)", 9},
        {"notch(var1, 100, 1)", 29},
        {"notch(2, 100, var1)", 29},
        {"notch(2, \"f\", 1)", 1},
        {"notch(2, 100, 1, 1)", 28},
        {"notch(2, 100, 1, var1)", 28},
        {"notch(2 100, 1)", 30},
    });
}

// Errors at a token put the caret under its first character; the checks made once the
// statement has been read put it under the closing ")".
TEST(MaskCommand, CaretPlacement) {
    expect_errors({
        {"offset(3)", 9, 7},
        {"start(1, 2)", 11, 7},
        {"start(var12)", 31, 6},
        {"en_index(3)", 35, 10},
        {"btrate(40)", 36, 9},
        {"notch(2, 100)", 27, 12},
    });
}

// A token that the tokenizer refused has had its error reported; the statement ends without a
// second report.
TEST(MaskCommand, TokenizerErrorsAreReportedOnce) {
    expect_errors({
        {"start(1 *)", 16},
        {"start(*)", 16},
        {"pos_shift(1, 1e38)", 7},
        {"outp_on(1, 2, 3, 4 $)", 16},
        {"kilim(1, 5.)", 6},
        {"vector4_block(3, 0x)", 5},
    });
}

// After an error the rest of the line is skipped and the next line compiles.
TEST(MaskCommand, NextLineCompilesAfterAnError) {
    CommandRun run = run_commands("start(16) stop(1)\nstop(2)");
    ASSERT_EQ(run.errors.size(), 1u);
    EXPECT_EQ(run.records, (std::vector<Record>{{5, {110, 2}}}));
    EXPECT_EQ(run.label_records, 1);
}

}  // namespace
}  // namespace zuzar::testing
