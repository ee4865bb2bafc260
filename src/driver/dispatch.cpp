// The dispatch of statement keywords to their handlers, and the label and code passes.
#include "driver/dispatch.h"

#include <array>
#include <initializer_list>

#include "commands/commands.h"
#include "driver/outputs.h"
#include "lang/lang.h"
#include "lex/diagnostics.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar {

// Reports a syntax error at the current token. No label-pass form is set for its rows, so the
// keyword is refused in the label pass too, where reporting is off.
void not_built(Context& ctx, int) { error_at_token(ctx, ERR_SYNTAX); }

namespace {

// ac_ind, brushless_dc, dc, on, off: arguments only, never statements.
void reject_keyword(Context& ctx, int) { error_at_token(ctx, ERR_SYNTAX); }

// #include and #define lines stay in the pass file; both passes skip them.
void skip_directive(Context& ctx, int) { skip_line(ctx); }

// Holds one row per token code below token_code_limit, indexed directly by the code. Rows that are
// never set keep null handlers and stand for tokens that start no statement.
struct Table {
    std::array<DispatchRow, token_code_limit> rows{};

    // Binds each token to the code-pass handler h. A single argument goes to all the tokens;
    // otherwise arguments pair with tokens by position, so set({29, 324}, h, {31, 33}) gives row
    // 29 argument 31 and row 324 argument 33. A later call on the same token overwrites its row.
    constexpr void set(std::initializer_list<int> tokens, Handler h,
                       std::initializer_list<int> args = {0}) {
        int i = 0;
        for (int t : tokens) {
            DispatchRow& r = rows[t];
            r.code_pass = h;
            r.arg = args.size() == 1 ? *args.begin() : *(args.begin() + i);
            ++i;
        }
    }
    // Tokens never given a label form run their code-pass handler and argument in the label pass
    // as well.
    constexpr void label(int token, Handler h, int arg = 0) {
        rows[token].label_pass = h;
        rows[token].label_arg = arg;
        rows[token].label_pass_differs = true;
    }
};

constexpr Table build_table() {
    Table t;
    // Each variable keyword assigns to its zero-based slot: KW_VAR1 gets argument 0 and KW_VAR128
    // gets 127.
    for (int v = KW_VAR1; v <= KW_VAR128; ++v) t.set({v}, compile_assignment, {v - KW_VAR1});
    t.set({342, 343}, compile_table_store, {0, 1});
    t.set({21}, compile_if);
    t.set({22}, compile_else);
    t.set({23}, compile_endif);
    t.set({24}, compile_while);
    t.set({25}, compile_wend);
    t.set({27}, compile_wait_until);
    t.set({28}, compile_call);
    t.set({29, 324}, compile_ret_or_stop_all, {31, 33});
    t.set({322, 323}, compile_run_stop_program, {28, 32});
    t.set({318}, compile_plc_program);
    t.set({319, 325}, compile_end);
    t.set({LABEL_DEF}, compile_label_def);
    t.set({359, 360}, compile_cprint, {70, 71});
    t.set({361}, compile_cprintstrxy);
    t.set({362, 368}, compile_cprintstr, {82, 89});
    t.set({363}, compile_cprintvarxy);
    t.set({364}, compile_cprintcursor);
    t.set({365}, compile_cprintcommand);
    t.set({366}, compile_cprintchar);
    t.set({367}, compile_cinputkey);
    t.set({369, 370}, compile_print, {90, 91});

    t.set({242, 244, 248, 256, 257, 280, 285, 288, 289, 293, 294, 301, 302}, compile_mask_command,
          {95, 97, 101, 109, 110, 135, 141, 152, 153, 167, 168, 167, 168});
    t.set({252}, compile_en_index);
    t.set({255}, compile_en_probe);
    t.set({258}, compile_vecchg);
    t.set({284}, compile_notch);
    t.set({239, 246, 240, 251, 249, 250, 254, 265, 268, 278}, compile_axis_list,
          {91, 99, 93, 104, 102, 103, 107, 118, 121, 133});
    t.set({236}, compile_en_enchlt, {88});
    t.set({238, 247}, compile_number_list, {90, 100});
    t.set({296}, compile_table_sel, {162});
    t.set({233, 234}, compile_outp, {50, 49});
    t.set({31, 331, 332}, compile_empty_args, {27, 36, 48});
    t.set({333, 334, 335, 336, 337}, compile_axis_switch, {103, 37, 38, 39, 40});
    t.set({26}, compile_delay);
    t.set({30}, compile_int_host);
    t.set({235}, compile_outp_time, {136});
    t.set({297}, compile_zema_autostart, {163});
    t.set({309}, compile_inp_state, {180});
    t.set({340}, compile_int_reg_clr);
    t.set({295}, compile_cubic_rate, {161});
    t.set({298}, compile_cam, {164});
    t.set({299}, compile_cam_pos, {165});
    t.set({300}, compile_cam_probe, {166});
    t.set({305}, compile_cubic_scale, {176});
    t.set({306}, compile_cubic_int, {177});
    t.set({308}, compile_cam_point, {179});
    t.set({226}, compile_linearmove, {186});
    t.set({228, 230}, compile_linear_move, {185, 187});
    t.set({243, 264, 275, 281, 304, 312, 267, 286}, compile_axmove,
          {96, 117, 130, 137, 174, 183, 120, 143});
    t.set({225}, compile_circle, {184});
    t.set({290}, compile_gear, {156});
    t.set({291}, compile_gear_pos, {157});
    t.set({292}, compile_gear_probe, {158});
    t.set({269}, compile_curr_pid, {123});
    t.set({266}, compile_curr_limit, {119});
    t.set({270}, compile_motor_tech, {124});
    t.set({272}, compile_pwm_freq, {127});
    t.set({273}, compile_encod_mag, {128});
    t.set({274}, compile_outgain, {129});
    t.set({260, 279, 282}, compile_accel_setting, {113, 134, 138});
    t.set({237}, compile_ctrl_ka, {89});
    t.set({245}, compile_ctrl, {98});
    t.set({259}, compile_velmode, {112});
    t.set({261}, compile_reset, {114});
    t.set({262}, compile_btrate, {115});
    t.set({263}, compile_kilim, {116});
    t.set({271}, compile_posbrk_out, {125});
    t.set({276}, compile_viewvec, {131});
    t.set({277}, compile_vector4_block, {132});
    t.set({283}, compile_override, {139});
    t.set({287}, compile_sighll, {148});
    t.set({303}, compile_reset_vars, {169});
    t.set({307}, not_built);
    t.set({326, 327, 328, 329, 330}, reject_keyword);
    // With no label form set, the label pass skips these lines through this same handler.
    t.set({KW_INCLUDE, KW_DEFINE}, skip_directive);

    // Only the code pass reads this flag: in TURBO mode these statements get an error before their
    // handler runs.
    for (int code : {236, 249, 291, 292, 299, 300}) t.rows[code].turbo_refused = true;

    t.label(21, label_if);
    t.label(22, label_else);
    t.label(23, label_endif);
    t.label(24, label_while);
    t.label(25, label_wend);
    t.label(LABEL_DEF, label_label_def);
    t.label(318, label_plc_program);
    t.label(29, label_ret);
    t.label(28, label_call);
    t.label(322, label_run_stop_program, 28);
    t.label(323, label_run_stop_program, 32);
    t.label(241, label_mask_command, 94);
    t.label(310, label_mask_command, 181);
    t.label(311, label_mask_command, 182);
    return t;
}

constexpr Table dispatch_table = build_table();

bool plc_forbidden(int hllcode) {
    for (int c : plc_forbidden_codes)
        if (c == hllcode) return true;
    return false;
}

}  // namespace

// Codes outside 0..399 get a static empty row, so a caller may pass any token code. An empty row
// has no handlers.
const DispatchRow& dispatch_row(int token_code) {
    static constexpr DispatchRow empty{};
    if (token_code < 0 || token_code >= token_code_limit) return empty;
    return dispatch_table.rows[token_code];
}

// Runs each statement's label-pass form where one is set, and writes nothing. The pending record
// is cleared before every token, so hllcode above zero means this statement's handler started a
// record, and only such records are counted.
void label_pass(Context& ctx) {
    while (ctx.reader.current_char != end_of_text) {
        ctx.ins.clear();
        next_token(ctx);
        const DispatchRow& row = dispatch_row(ctx.tok.code);
        Handler h = row.label_pass_differs ? row.label_pass : row.code_pass;
        int arg = row.label_pass_differs ? row.label_arg : row.arg;
        if (h != nullptr) h(ctx, arg);
        // The rest of a line with an error is dropped, so the next token read starts a fresh
        // statement.
        if (ctx.tok.code == ERROR) {
            skip_line(ctx);
        } else if (ctx.tok.code != END_OF_FILE && ctx.ins.hllcode > 0) {
            ++ctx.instruction_count;
        }
    }
}

void code_pass(Context& ctx) {
    while (ctx.reader.current_char != end_of_text) {
        ctx.ins.clear();
        next_token(ctx);
        int code = ctx.tok.code;
        const DispatchRow& row = dispatch_row(code);
        // A refused statement's handler does not run, so it starts no record and nothing is
        // emitted.
        if (ctx.turbo_mode && row.turbo_refused) {
            error_at_token(ctx, ERR_NOT_IN_TURBO);
        } else if (row.code_pass != nullptr) {
            row.code_pass(ctx, row.arg);
        } else if (code != END_OF_FILE && code != ERROR) {
            report_error(ctx, ERR_SYNTAX);
            ctx.tok.code = ERROR;
        }
        // The saved code is tested because the handler may have read further tokens. The PLC
        // program ends only at an END that compiled without error.
        if (code == KW_END && ctx.tok.code != ERROR) ctx.in_plc_program = false;
        if (ctx.tok.code == ERROR) {
            skip_line(ctx);
        } else if (ctx.tok.code != END_OF_FILE && ctx.ins.hllcode > 0) {
            // A refused record, whether here or under the PLC rule below, is neither counted nor
            // written.
            if (ctx.ins.operand_count > max_operands) {
                // The count is one byte: a longer record cannot be written as it is.
                report_error(ctx, ERR_TOO_MANY_ARGUMENTS);
            } else if (ctx.in_plc_program && plc_forbidden(ctx.ins.hllcode)) {
                report_error(ctx, ERR_ILLEGAL_IN_PLC);
            } else {
                ++ctx.instruction_count;
                // Counting comes first, so instruction_count already includes this record when
                // emit_instruction runs.
                emit_instruction(ctx);
            }
        }
    }
}

}  // namespace zuzar
