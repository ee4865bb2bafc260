// Handlers not built yet: each reports a syntax error at its keyword.
#include "commands/commands.h"
#include "driver/handlers.h"

namespace zuzar {

void compile_outp(Context& ctx, int hllcode) { not_built(ctx, hllcode); }
void compile_empty_args(Context& ctx, int hllcode) { not_built(ctx, hllcode); }
void compile_axis_switch(Context& ctx, int hllcode) { not_built(ctx, hllcode); }
void compile_delay(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_int_host(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_outp_time(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_zema_autostart(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_inp_state(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_int_reg_clr(Context& ctx, int arg) { not_built(ctx, arg); }

}  // namespace zuzar
