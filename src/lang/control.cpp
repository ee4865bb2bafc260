// Handlers not built yet: each reports a syntax error at its keyword.
#include "lang/lang.h"
#include "driver/handlers.h"

namespace zuzar {

void compile_if(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_else(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_endif(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_while(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_wend(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_wait_until(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_call(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_ret_or_stop_all(Context& ctx, int hllcode) { not_built(ctx, hllcode); }
void label_if(Context& ctx, int arg) { not_built(ctx, arg); }
void label_else(Context& ctx, int arg) { not_built(ctx, arg); }
void label_endif(Context& ctx, int arg) { not_built(ctx, arg); }
void label_while(Context& ctx, int arg) { not_built(ctx, arg); }
void label_wend(Context& ctx, int arg) { not_built(ctx, arg); }
void label_call(Context& ctx, int arg) { not_built(ctx, arg); }
void label_ret(Context& ctx, int arg) { not_built(ctx, arg); }

}  // namespace zuzar
