// Handlers not built yet: each reports a syntax error at its keyword.
#include "commands/commands.h"
#include "driver/handlers.h"

namespace zuzar {

void compile_axmove(Context& ctx, int command_code) { not_built(ctx, command_code); }

}  // namespace zuzar
