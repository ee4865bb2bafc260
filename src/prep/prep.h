// Source preparation: the chain of whole-file rewrites that turns the named source into the
// pass file that both passes read.
#pragma once

#include <cstdio>

#include "driver/context.h"

namespace zuzar {

// Copies the open source into NAME.TMP, prepared for the passes (and, in TURBO mode, writes
// NAME.TRB). A failure prints its messages, creates its markers and throws RunEnd.
void prepare_source(Context& ctx, std::FILE* source);

}  // namespace zuzar
