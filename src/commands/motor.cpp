// Handlers not built yet: each reports a syntax error at its keyword.
#include "commands/commands.h"
#include "driver/handlers.h"

namespace zuzar {

void compile_curr_pid(Context& ctx, int command_code) { not_built(ctx, command_code); }
void compile_curr_limit(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_motor_tech(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_pwm_freq(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_encod_mag(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_outgain(Context& ctx, int arg) { not_built(ctx, arg); }

}  // namespace zuzar
