// Value rules in the controller's units: positions, velocities, times and accelerations as
// the shared argument readers take them (the motion commands, and the velocity of the
// settings), and the readers of a profiled segment's values.
#pragma once

#include <cstdint>

#include "commands/args.h"
#include "driver/context.h"
#include "lex/tokenizer.h"

namespace zuzar {

// Counts, as a 32-bit pair or a user variable.
inline constexpr ValueRule position_rule{.low = -long_limit,
                                         .high = long_limit,
                                         .kind = KIND_LONG,
                                         .encoding = Encoding::Pair32,
                                         .variable = true};
// 16.16 counts/sample: a decimal velocity is at most 256 counts/sample in magnitude; a number
// written in hexadecimal is the raw controller value.
inline constexpr ValueRule velocity_rule{.low = -16777216,
                                         .high = 16777216,
                                         .scale = 65536,
                                         .scale_hex = false,
                                         .kind = KIND_VELOCITY,
                                         .encoding = Encoding::Pair32,
                                         .variable = true};
// The time of a profiled segment, in samples.
inline constexpr ValueRule segment_time_rule{
    .low = 0, .high = long_limit, .kind = KIND_TIME, .encoding = Encoding::Pair32};
// The time of a move that the controller plans, in samples.
inline constexpr ValueRule move_time_rule{
    .low = 0, .high = 8388607, .kind = KIND_LONG, .encoding = Encoding::Pair32, .variable = true};
// 17.15 counts/sample^2 as a 32-bit value (profiled segments); hexadecimal is taken raw.
inline constexpr ValueRule acceleration_rule{.low = 0,
                                             .high = 65536,
                                             .scale = 32768,
                                             .scale_hex = false,
                                             .kind = KIND_WIDE_ACCEL,
                                             .encoding = Encoding::Pair32};
// 17.15 counts/sample^2 in one operand, or a user variable: 65536 (2.0 counts/sample^2, or a
// raw 0x10000) passes the bounds but not the operand.
inline constexpr ValueRule acceleration_word_rule{.low = 0,
                                                  .high = 65536,
                                                  .scale = 32768,
                                                  .scale_hex = false,
                                                  .kind = KIND_WIDE_ACCEL,
                                                  .result_high = 0xFFFF,
                                                  .encoding = Encoding::Word,
                                                  .variable = true};

// The readers of a profiled segment's values: the current NUMBER checked and converted by its
// rule, then truncated. False after an error.
bool read_position(Context& ctx, int32_t& out);
bool read_velocity(Context& ctx, int32_t& out);
bool read_time(Context& ctx, int32_t& out);
bool read_acceleration(Context& ctx, int32_t& out);

}  // namespace zuzar
