// Handlers not built yet: each reports a syntax error at its keyword.
#include "commands/commands.h"
#include "driver/handlers.h"

namespace zuzar {

void compile_axis_list(Context& ctx, int command_code) { not_built(ctx, command_code); }
void compile_en_enchlt(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_number_list(Context& ctx, int command_code) { not_built(ctx, command_code); }
void compile_table_sel(Context& ctx, int arg) { not_built(ctx, arg); }

}  // namespace zuzar
