// The statement dispatch table and the two passes that read the pass file through it.
#pragma once

#include "driver/context.h"
#include "driver/handlers.h"

namespace zuzar {

struct DispatchRow {
    Handler code_pass = nullptr;   // nullptr: no statement (error 1 in the code pass)
    Handler label_pass = nullptr;  // the label pass's form where it differs
    int arg = 0;
    int label_arg = 0;
    bool label_pass_differs = false;
    bool turbo_refused = false;  // error 82 in TURBO mode, before the handler runs
};

inline constexpr int token_code_limit = 400;

// The row of a token code (an empty row for codes without a statement).
const DispatchRow& dispatch_row(int token_code);

// Reads the pass file from its start with reporting off, counting the records that the code
// pass will emit and collecting labels and branch skips.
void label_pass(Context& ctx);
// Reads the pass file again, compiling and emitting statement by statement.
void code_pass(Context& ctx);

// The instruction codes that may not stand inside the PLC program.
inline constexpr int plc_forbidden_codes[] = {5, 25, 27, 30, 31, 35};

}  // namespace zuzar
