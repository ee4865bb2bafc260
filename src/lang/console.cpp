// Handlers not built yet: each reports a syntax error at its keyword.
#include "lang/lang.h"
#include "driver/handlers.h"

namespace zuzar {

void compile_cprint(Context& ctx, int hllcode) { not_built(ctx, hllcode); }
void compile_print(Context& ctx, int hllcode) { not_built(ctx, hllcode); }
void compile_cprintstr(Context& ctx, int hllcode) { not_built(ctx, hllcode); }
void compile_cprintstrxy(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_cprintvarxy(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_cprintcursor(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_cprintcommand(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_cprintchar(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_cinputkey(Context& ctx, int arg) { not_built(ctx, arg); }

}  // namespace zuzar
