// Axis moves: independent point-to-point moves that the controller plans; per selected axis an
// acceleration, a target position and a velocity or a time.
#include <array>

#include "commands/commands.h"
#include "commands/lists.h"
#include "commands/motion_args.h"

namespace zuzar {

namespace {

constexpr std::array<ValueRule, 3> with_velocity{acceleration_word_rule, position_rule,
                                                 velocity_rule};
constexpr std::array<ValueRule, 3> with_time{acceleration_word_rule, position_rule, move_time_rule};

// A value arriving when more than 20 value operands are stored is refused at once; two value
// operands or fewer at ")" are too few, whatever the mask.
constexpr MaskedList axmove_form(int command_code, const std::array<ValueRule, 3>& triple) {
    return {command_code,
            3,
            true,
            {.rules = triple,
             .capacity = max_list_values,
             .max_stored_operands = 20,
             .min_operands = 3}};
}

constexpr std::array<MaskedList, 8> axmove_members{{
    axmove_form(96, with_velocity),   // axmove
    axmove_form(117, with_velocity),  // rel_axmove_s
    axmove_form(130, with_velocity),  // axmove_s
    axmove_form(137, with_velocity),  // segment
    axmove_form(174, with_velocity),  // relmove, rel_axmove_slave
    axmove_form(183, with_velocity),  // rel_axmove
    axmove_form(120, with_time),      // rel_axmove_t
    axmove_form(143, with_time),      // axmove_t
}};

}  // namespace

// axmove(axis_mask, acceleration, position, velocity-or-time, ...): one triple per selected axis
// (bits 0..3); each value a number or a user variable.
void compile_axmove(Context& ctx, int command_code) {
    for (const MaskedList& form : axmove_members)
        if (form.command_code == command_code) return compile_masked_list(ctx, form);
}

}  // namespace zuzar
