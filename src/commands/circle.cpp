// circle: a circular move in the plane of two axes; the controller computes the path.
#include "commands/commands.h"
#include "commands/motion_args.h"

namespace zuzar {

namespace {

constexpr VariableListForm circle_form{184,
                                       8,
                                       true,
                                       {&position_rule, &position_rule, &position_rule,
                                        &velocity_rule, &position_rule, &position_rule},
                                       6,
                                       0,
                                       6,
                                       10,
                                       4};

}  // namespace

// circle(axis_mask, position, position, position, velocity, position, position): the mask
// selects exactly two axes (bits 0..7); each value a number or a user variable.
void compile_circle(Context& ctx, int) {
    compile_variable_list(ctx, circle_form);
}

}  // namespace zuzar
