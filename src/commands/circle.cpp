// circle: a circular move in the plane of two axes; the controller computes the path.
#include <array>

#include "commands/commands.h"
#include "commands/lists.h"
#include "commands/motion_args.h"

namespace zuzar {

namespace {

constexpr std::array<ValueRule, 6> circle_values{position_rule, position_rule, position_rule,
                                                 velocity_rule, position_rule, position_rule};

// Three values for each of the two axes; a value arriving when more than 10 value operands are
// stored is refused at once, and four value operands or fewer at ")" are too few.
constexpr MaskedList circle_form{184,
                                 3,
                                 true,
                                 {.rules = circle_values,
                                  .capacity = max_list_values,
                                  .max_stored_operands = 10,
                                  .min_operands = 5},
                                 8,
                                 2};

}  // namespace

// circle(axis_mask, position, position, position, velocity, position, position): the mask
// selects exactly two axes (bits 0..7); each value a number or a user variable.
void compile_circle(Context& ctx, int) {
    compile_masked_list(ctx, circle_form);
}

}  // namespace zuzar
