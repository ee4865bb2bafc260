// Conditions of if, while and wait_until: a list of tests that the controller evaluates, each
// encoded as a few operand words and a connective word.
#pragma once

#include <array>

#include "driver/context.h"

namespace zuzar {

// The left operands of comparisons come in groups: token codes first .. last carry the test
// codes base .. base + 5 (">" "<" "==" ">=" "<=" "!=") against a constant, and
// base + against_variable .. base + against_variable + 5 against a user variable.
struct TestGroup {
    int first;
    int last;
    int base;
};
inline constexpr int against_variable = 84;
inline constexpr std::array<TestGroup, 12> test_groups{{
    {35, 38, 2},    // cpos1 .. cpos4
    {39, 42, 9},    // pos1 .. pos4
    {43, 46, 16},   // cvel1 .. cvel4
    {51, 54, 23},   // err1 .. err4
    {97, 224, 30},  // var1 .. var128
    {47, 50, 37},   // vel1 .. vel4
    {55, 58, 44},   // index_pos1 .. index_pos4
    {59, 62, 51},   // probe_pos1 .. probe_pos4
    {78, 83, 58},   // adc1 .. adc6
    {63, 66, 65},   // vect4_par1 .. vect4_par4
    {71, 77, 72},   // icubcount, pslew1_flag .. pslew4_flag, timer, time_out_flag
    {67, 70, 79},   // camcount1 .. camcount4
}};

// Bit tests of a user variable against a constant mask: V & K, V | K, ~V & K, ~V | K are the
// codes bit_test_code .. bit_test_code + 3.
inline constexpr int bit_test_code = 170;

// Reads "( test [and|or (test)] ... )" and appends the condition words to the pending
// instruction, whose four leading operands the caller has pushed. Register tests leave their
// group in ctx.turbo_select. Returns the number of tests, or -1 after an error (the token is
// then ERROR).
int compile_condition(Context& ctx);

}  // namespace zuzar
