// Program labels as statement arguments: the lookup of call, run_m_program and stop_m_program,
// and the counting form that the label pass uses for them.
#pragma once

#include "driver/context.h"

namespace zuzar {

// Reads one token with label references on. True for a known program label (its address and
// has_ret are in ctx.tok); otherwise error 53 at the token.
bool read_label_reference(Context& ctx);

// Label pass: "(" and then up to `most` tokens, stopping at the first ")"; the statement counts
// one record unless its last token is an error. Labels cannot be resolved in this pass.
void count_label_statement(Context& ctx, int most);

}  // namespace zuzar
