// The operand layouts of every instruction record, as data: one row per instruction code (and
// per command code for the command records), read by the one interpreter in decode.cpp.
#pragma once

#include <array>
#include <string_view>

#include "lang/condition.h"

namespace zuzar::dump {

// A layout is a list of fields separated by blanks, read left to right over the operands:
//
//   [-][name:]kind[?|!]     one field; "-" keeps it out of the statement's argument list,
//                           "?" marks a value that may be a user variable (the next bit of the
//                           variable mask or flag decides), "!" takes a bit without being one
//   *source(fields)         the fields once for each member of the source: "mask" the axes
//                           of the last axis mask (bits 0..3), "mask8" its bits 0..7, "slaves"
//                           the slave axes, "m8" the bits 0..7 of an 8-bit mask, "pairs" the
//                           axis pairs 1+2 and 3+4 of the axis mask, "count" the last count
//
// Kinds and their operands (see decode.cpp): code rsv turbo mask axis slaves m8 vmask vflag
// count ntests int uint u8 pair bp bps quad volts vel acc time ticks var vn sv reg tab tix real
// addr next skip cond str chr ratio factor climit pwm mtype onoff switch zero segment.
struct Layout {
    int hllcode;
    int command_code;                // command records; 0 otherwise
    std::array<int, 2> name_tokens;  // language statements: their keywords' token codes
    std::string_view label;          // a name where no keyword names the record
    std::string_view fields;
    std::string_view form;  // how the statement reads, "{field}" standing for a field's value;
                            // empty: keyword(arguments)
};

// The row of a record, or nullptr when the instruction (or command) code is unknown.
const Layout* find_layout(int hllcode, int command_code);

// All rows, for the tests.
std::size_t layout_count();
const Layout* layouts();

// The condition test codes are the compiler's own table (lang/condition.h).
using zuzar::TestGroup;
using zuzar::test_groups;
using zuzar::bit_test_code;
inline constexpr int test_against_variable = zuzar::against_variable;

// Token codes behind the operand words.
inline constexpr int first_variable_token = 97;        // var1
inline constexpr int first_state_variable_token = 35;  // cpos1; state variable index 0
inline constexpr int last_state_variable_token = 83;   // adc6
inline constexpr int first_register_token = 84;        // index_reg; register index 0
inline constexpr int last_register_token = 96;         // enchlt_reg
inline constexpr int first_table_token = 342;          // table_p, then table_v
inline constexpr int on_token = 329;
inline constexpr int off_token = 330;

}  // namespace zuzar::dump
