// Source preparation: the chain of whole-file rewrites that turns the named source into the
// pass file that both passes read.
#pragma once

#include <cstdio>

#include "driver/context.h"

namespace zuzar {

// Copies the open source into NAME.TMP, prepared for the passes (and, in TURBO mode, writes
// NAME.TRB). A failure prints its messages, deletes the temporary files, creates the error
// and finished markers and throws RunEnd{0}.
void prepare_source(Context& ctx, std::FILE* source);

// The steps of prepare_source, each on the run's files and ending the run the same way.
// Copies the source into NAME.TMP with the include files expanded.
void expand_includes(Context& ctx, std::FILE* source);
// Rewrites NAME.TMP through NAME.TM1: lower case, no comments, defined names replaced.
void apply_defines(Context& ctx);
// Writes NAME.TRB, the TURBO form of NAME.TMP.
void turbo_rewrite(Context& ctx);

}  // namespace zuzar
