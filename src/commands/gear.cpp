// Electronic gearing: slave axes follow a master axis, each with a ratio sent as a signed
// fixed-point number with 7 fraction bits.
#include "commands/commands.h"
#include "commands/coupling.h"
#include "commands/opcodes.h"

namespace zuzar {

namespace {

// A ratio -256 .. 255.9921875 (error 73 outside), 8.7 fixed point (error 72 when it is 0).
constexpr ValueRule ratio{.low = -256,
                          .high = 255.9921875,
                          .range_error = ERR_RATIO_TOO_LARGE,
                          .scale = 128,
                          .zero_error = ERR_RATIO_TOO_SMALL,
                          .variable = true};
constexpr ValueRule ratios[] = {ratio};
// gear_pos: per slave a ratio, then a position as a 32-bit pair.
constexpr ValueRule ratio_positions[] = {
    ratio,
    {.low = -long_limit,
     .high = long_limit,
     .kind = KIND_LONG,
     .encoding = Encoding::Pair32,
     .variable = true},
};

constexpr CouplingMember gear_members[] = {
    {command_code("gear"), 0, 1, {.rules = ratios, .capacity = 4, .min_values = 1}},
    {157,
     0,
     2,
     {.rules = ratio_positions,
      .capacity = max_list_values,
      .max_stored_operands = 19,
      .min_values = 2}},
    {command_code("gear_probe"),
     ERR_INVALID_PROBE,
     1,
     {.rules = ratios, .capacity = 4, .min_values = 1}},
};

}  // namespace

// gear(master, slaves, ratio, ...): one ratio per slave axis.
void compile_gear(Context& ctx, int) {
    compile_coupling(ctx, gear_members[0]);
}

// gear_pos(master, slaves, ratio, position, ...): a ratio and a position per slave axis.
void compile_gear_pos(Context& ctx, int) {
    compile_coupling(ctx, gear_members[1]);
}

// gear_probe(master, slaves, input, ratio, ...): probe input 1 or 2, one ratio per slave axis.
void compile_gear_probe(Context& ctx, int) {
    compile_coupling(ctx, gear_members[2]);
}

}  // namespace zuzar
