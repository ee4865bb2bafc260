// Conditions of if, while and wait_until: a list of tests that the controller evaluates, each
// encoded as a few operand words and a connective word.
#pragma once

#include "driver/context.h"

namespace zuzar {

// Reads "( test [and|or (test)] ... )" and appends the condition words to the pending
// instruction, whose four leading operands the caller has pushed. Register tests leave their
// group in ctx.turbo_select. Returns the number of tests, or -1 after an error (the token is
// then ERROR).
int compile_condition(Context& ctx);

}  // namespace zuzar
