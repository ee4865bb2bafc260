// The cam and gearing commands couple slave axes to one master axis: a shared head (master
// axis, slave mask, and for the probe forms an external probe input), then values per slave.
#pragma once

#include "commands/lists.h"
#include "driver/context.h"

namespace zuzar {

// One member. Its record: command_code, master axis, slave mask, the probe input where there
// is one, variable_mask, the values' operands.
struct CouplingMember {
    int command_code;
    int probe_error;  // > 0: a probe input 1 or 2 follows the slave mask, else this error
    int per_slave;    // values per slave axis
    ListSpec list;
};

// keyword(master, slaves, [input,] value, ...): the master axis selects exactly one of axes
// 1..4 (error 31 when it is not a number, 69 otherwise); the slave mask is a number sharing no
// bit with it (error 70); then exactly per_slave values for each slave among axes 1..4.
void compile_coupling(Context& ctx, const CouplingMember& m);

}  // namespace zuzar
