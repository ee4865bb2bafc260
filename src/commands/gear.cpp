// Electronic gearing: slave axes follow a master axis, each with a ratio sent as a signed
// fixed-point number with 7 fraction bits.
#include "commands/coded_list.h"
#include "commands/commands.h"

namespace zuzar {

namespace {

// A ratio -256 .. 255.9921875 (error 73 outside), 8.7 fixed point (error 72 when it is 0).
constexpr ValueRule ratio{-256, 255.9921875, ERR_RATIO_TOO_LARGE, KIND_UNCHECKED,
                          Encoding::Ratio87};
constexpr ValueRule ratios[] = {ratio};
// gear_pos: per slave a ratio, then a position as a 32-bit pair.
constexpr ValueRule ratio_positions[] = {
    ratio,
    {-2147483647, 2147483647, ERR_OUT_OF_RANGE, KIND_LONG, Encoding::Pair32},
};

constexpr CouplingMember gear_members[] = {
    {156, 0, 1, {.rules = ratios, .capacity = 4, .minimum = 1, .variables = true}},
    {157,
     0,
     2,
     {.rules = ratio_positions,
      .capacity = 20,
      .minimum = 2,
      .variables = true,
      .capacity_in_operands = true}},
    {158, ERR_INVALID_PROBE, 1, {.rules = ratios, .capacity = 4, .minimum = 1, .variables = true}},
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
