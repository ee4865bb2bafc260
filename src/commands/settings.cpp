// Handlers not built yet: each reports a syntax error at its keyword.
#include "commands/commands.h"
#include "driver/handlers.h"

namespace zuzar {

void compile_accel_setting(Context& ctx, int command_code) { not_built(ctx, command_code); }
void compile_ctrl_ka(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_ctrl(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_velmode(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_reset(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_kilim(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_posbrk_out(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_viewvec(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_vector4_block(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_override(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_sighll(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_reset_vars(Context& ctx, int arg) { not_built(ctx, arg); }

}  // namespace zuzar
