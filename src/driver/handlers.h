// The signature shared by every statement handler: the run context and the argument that the
// dispatch table passes (a command code, an instruction code or a variant number).
#pragma once

#include "driver/context.h"

namespace zuzar {

using Handler = void (*)(Context& ctx, int arg);

// The handler of a statement whose compiler is not built: error 1 at the keyword.
void not_built(Context& ctx, int arg);

}  // namespace zuzar
