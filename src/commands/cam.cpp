// Handlers not built yet: each reports a syntax error at its keyword.
#include "commands/commands.h"
#include "driver/handlers.h"

namespace zuzar {

void compile_cubic_rate(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_cam(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_cam_pos(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_cam_probe(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_cubic_scale(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_cubic_int(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_cam_point(Context& ctx, int arg) { not_built(ctx, arg); }

}  // namespace zuzar
