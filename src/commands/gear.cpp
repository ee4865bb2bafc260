// Handlers not built yet: each reports a syntax error at its keyword.
#include "commands/commands.h"
#include "driver/handlers.h"

namespace zuzar {

void compile_gear(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_gear_pos(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_gear_probe(Context& ctx, int arg) { not_built(ctx, arg); }

}  // namespace zuzar
