// Handlers not built yet: each reports a syntax error at its keyword.
#include "lang/lang.h"
#include "driver/handlers.h"

namespace zuzar {

void compile_assignment(Context& ctx, int dest) { not_built(ctx, dest); }
void compile_table_store(Context& ctx, int table) { not_built(ctx, table); }

}  // namespace zuzar
