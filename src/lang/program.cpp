// Handlers not built yet: each reports a syntax error at its keyword.
#include "lang/lang.h"
#include "driver/handlers.h"

namespace zuzar {

void compile_label_def(Context& ctx, int arg) { not_built(ctx, arg); }
void label_label_def(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_plc_program(Context& ctx, int arg) { not_built(ctx, arg); }
void label_plc_program(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_end(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_run_stop_program(Context& ctx, int hllcode) { not_built(ctx, hllcode); }
void label_run_stop_program(Context& ctx, int hllcode) { not_built(ctx, hllcode); }

}  // namespace zuzar
