// Value readers of the motion commands: positions, velocities, times and accelerations in the
// controller's units, and the shared reader of the lists whose values may be user variables
// (linear_move, linear_move_t, the axmove family, circle).
#pragma once

#include <array>
#include <cstdint>

#include "driver/context.h"

namespace zuzar {

// How one value is checked and converted: its range as written, the factor to controller units
// (a number written in hexadecimal is the raw controller value where hex_raw is set), the number
// kind of convert_number, and the operand encoding.
struct MotionRule {
    double low, high;
    double scale;
    bool hex_raw;
    int kind;
    bool word;  // one operand (its low 16 bits must hold the whole value), else a 32-bit pair
};

// Counts.
inline constexpr MotionRule position_rule{-2147483647.0, 2147483647.0, 1.0, false, 211, false};
// 16.16 counts/sample: a decimal velocity is at most 256 counts/sample in magnitude.
inline constexpr MotionRule velocity_rule{-16777216.0, 16777216.0, 65536.0, true, 227, false};
// The time of a profiled segment, in samples.
inline constexpr MotionRule segment_time_rule{0.0, 2147483647.0, 1.0, false, 5, false};
// The time of a move that the controller plans, in samples.
inline constexpr MotionRule move_time_rule{0.0, 8388607.0, 1.0, false, 211, false};
// 17.15 counts/sample^2 as a 32-bit value (profiled segments).
inline constexpr MotionRule acceleration_rule{0.0, 65536.0, 32768.0, true, 2, false};
// 17.15 counts/sample^2 in one operand: below 2.0 counts/sample^2.
inline constexpr MotionRule acceleration_word_rule{0.0, 65536.0, 32768.0, true, 2, true};

// Checks the current NUMBER token as written (error 9 under the token), scales it, converts it
// with the rule's number kind (error 9 at the current column) and truncates it. A word value
// that its operand cannot hold draws error 9 under the token. False after an error.
bool read_value(Context& ctx, const MotionRule& rule, int32_t& out);

// An error found at ")" (a count of arguments): reported at the current column, and the
// statement abandoned.
void error_at_close(Context& ctx, int code);

// The readers of a profiled segment's values.
bool read_position(Context& ctx, int32_t& out);
bool read_velocity(Context& ctx, int32_t& out);
bool read_time(Context& ctx, int32_t& out);
bool read_acceleration(Context& ctx, int32_t& out);

// A command whose values are numbers or user variables:
//   keyword(axis_mask, value, value, ...)
// The values take their rules from `cycle` in turn; the record is the command code, the mask,
// the variable mask (bit k: value k was a variable), then each value as one operand (variable,
// word) or a 32-bit pair.
struct VariableListForm {
    int command_code;
    int mask_bits;          // bits of the mask that select axes
    bool exactly_two_axes;  // the mask must select two axes (error 31)
    std::array<const MotionRule*, 6> cycle;
    int cycle_length;
    int values_per_axis;  // the values expected per selected axis, or
    int fixed_values;     // a fixed number of values when values_per_axis is 0
    int capacity;         // a value arriving when more value operands are stored draws error 28
    int too_few;          // this many value operands or fewer at ")" draw error 27
};

void compile_variable_list(Context& ctx, const VariableListForm& form);

}  // namespace zuzar
