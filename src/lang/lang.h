// Statement handlers of the language core: assignments, control flow, programs and labels,
// console statements; and the two argument helpers that handlers everywhere use.
#pragma once

#include "driver/context.h"

namespace zuzar {

// Reads the next token and requires "(": error 4 at the end of the text, else error 10.
bool expect_open(Context& ctx);
// Reads the next token and requires "=": error 4 at the end of the text, else error 13.
bool expect_equals(Context& ctx);

// var1 .. var128 = operand [op operand]; `dest` is the variable index.
void compile_assignment(Context& ctx, int dest);
// table_p(i) = value, table_v(i) = value; `table` is 0 or 1.
void compile_table_store(Context& ctx, int table);

// Control flow, code pass.
void compile_if(Context& ctx, int arg);
void compile_else(Context& ctx, int arg);
void compile_endif(Context& ctx, int arg);
void compile_while(Context& ctx, int arg);
void compile_wend(Context& ctx, int arg);
void compile_wait_until(Context& ctx, int arg);
void compile_call(Context& ctx, int arg);
// ret() (31) and stop_all_m_program() (33).
void compile_ret_or_stop_all(Context& ctx, int hllcode);
// Control flow, label pass: the forms that measure the blocks.
void label_if(Context& ctx, int arg);
void label_else(Context& ctx, int arg);
void label_endif(Context& ctx, int arg);
void label_while(Context& ctx, int arg);
void label_wend(Context& ctx, int arg);
void label_call(Context& ctx, int arg);
void label_ret(Context& ctx, int arg);

// Programs and labels.
void compile_label_def(Context& ctx, int arg);
void label_label_def(Context& ctx, int arg);
void compile_plc_program(Context& ctx, int arg);
void label_plc_program(Context& ctx, int arg);
// end and end_program (both passes).
void compile_end(Context& ctx, int arg);
// run_m_program (28) and stop_m_program (32).
void compile_run_stop_program(Context& ctx, int hllcode);
void label_run_stop_program(Context& ctx, int hllcode);

// Console statements; the argument is the instruction code where two keywords share a form.
void compile_cprint(Context& ctx, int hllcode);     // cprint 70, cinput 71
void compile_print(Context& ctx, int hllcode);      // print 90, input 91
void compile_cprintstr(Context& ctx, int hllcode);  // cprintstr 82, prints 89
void compile_cprintstrxy(Context& ctx, int arg);
void compile_cprintvarxy(Context& ctx, int arg);
void compile_cprintcursor(Context& ctx, int arg);
void compile_cprintcommand(Context& ctx, int arg);
void compile_cprintchar(Context& ctx, int arg);
void compile_cinputkey(Context& ctx, int arg);

}  // namespace zuzar
