// Program structure: label definitions, plc_program:, end and end_program, and the statements
// that start and stop programs by label. The label pass collects every label with the record
// index of its program's first instruction, so that forward references resolve in the code pass.
#include <algorithm>
#include <string>
#include <utility>

#include "commands/args.h"
#include "lang/labels.h"
#include "lang/lang.h"
#include "lex/diagnostics.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar {

namespace {

enum ProgramCode : int {
    END = 29,
    RUN_PROGRAM = 28,
    COUNTED = 1,  // label pass: any positive code counts one record
};

constexpr int longest_label = 20;
constexpr int run_stop_tokens = 5;  // label pass: name, ",", name, ")" with one spare
constexpr int same_label_warning = 0;
constexpr const char* plc_label = "plc_program";

// Reports `error` at the current column and abandons the statement.
void refuse(Context& ctx, int error) {
    report_error(ctx, error);
    ctx.tok.code = ERROR;
}

bool program_open(const Context& ctx) {
    return ctx.label_count == ctx.end_count + 1;
}

bool defined(const Context& ctx, const std::string& name) {
    return std::find(ctx.defined_names.begin(), ctx.defined_names.end(), name) !=
           ctx.defined_names.end();
}

void add_label_entry(Context& ctx, const std::string& name) {
    ctx.label_table.resize(ctx.label_count);
    ctx.label_table.push_back(Label{name, ctx.instruction_count, ctx.reader.line_number, false});
    ++ctx.label_count;
}

// plc_program is followed directly by ":", which the tokenizer leaves to us. False after an
// error.
bool read_plc_colon(Context& ctx) {
    if (ctx.label_count >= max_labels) {
        refuse(ctx, ERR_TOO_MANY_PROGRAMS);
        return false;
    }
    if (ctx.reader.current_char != ':') {
        refuse(ctx, ERR_MISSING_COLON);
        return false;
    }
    read_char(ctx);
    return true;
}

}  // namespace

bool read_label_reference(Context& ctx) {
    ctx.label_reference_mode = true;
    next_token(ctx);
    ctx.label_reference_mode = false;
    if (ctx.tok.code == LABEL_REF) return true;
    error_at_token(ctx, ERR_INVALID_LABEL);
    return false;
}

void count_label_statement(Context& ctx, int most) {
    if (!expect_open(ctx)) return;
    ctx.label_reference_mode = true;
    for (int n = 0; n < most; ++n) {
        next_token(ctx);
        if (ctx.tok.code == RPAREN || ctx.tok.code == END_OF_FILE) break;
    }
    ctx.label_reference_mode = false;
    ctx.ins.start(COUNTED);
}

// name: (label pass) records the label with the index of the next record.
void label_label_def(Context& ctx, int) {
    if (ctx.label_count >= max_labels) return refuse(ctx, ERR_TOO_MANY_PROGRAMS);
    if (ctx.tok.word.size() > longest_label) return refuse(ctx, ERR_LABEL_TOO_LONG);
    add_label_entry(ctx, ctx.tok.word);
}

// name: opens a program once the previous one has ended.
void compile_label_def(Context& ctx, int) {
    const std::string& name = ctx.tok.word;
    if (ctx.label_count >= max_labels) return refuse(ctx, ERR_TOO_MANY_PROGRAMS);
    if (name.size() > longest_label) return refuse(ctx, ERR_LABEL_TOO_LONG);
    if (defined(ctx, name)) return refuse(ctx, ERR_LABEL_DUPLICATED);
    if (ctx.label_count != ctx.end_count) return refuse(ctx, ERR_END_EXPECTED);
    ctx.defined_names.push_back(name);
    ++ctx.label_count;
}

// plc_program: (label pass) records the PLC program and its start.
void label_plc_program(Context& ctx, int) {
    if (!read_plc_colon(ctx)) return;
    ctx.plc_start = ctx.instruction_count;
    add_label_entry(ctx, plc_label);
}

// plc_program: opens the PLC program, where the code pass refuses some instructions.
void compile_plc_program(Context& ctx, int) {
    if (!read_plc_colon(ctx)) return;
    if (defined(ctx, plc_label)) return refuse(ctx, ERR_LABEL_DUPLICATED);
    if (ctx.label_count != ctx.end_count) return refuse(ctx, ERR_END_EXPECTED);
    ctx.defined_names.push_back(plc_label);
    ++ctx.label_count;
    ctx.plc_start = ctx.instruction_count;
    ctx.in_plc_program = true;
}

// end, end_program: close the open program.
void compile_end(Context& ctx, int) {
    if (program_open(ctx)) {
        ctx.ins.start(END);
        ++ctx.end_count;
    } else if (ctx.end_count + 1 < ctx.label_count) {
        refuse(ctx, ERR_LABEL_WITHOUT_END);
    } else {
        refuse(ctx, ERR_END_WITHOUT_LABEL);
    }
}

// run_m_program(label [, label]), stop_m_program(label [, label]): the lower address first.
void compile_run_stop_program(Context& ctx, int hllcode) {
    if (!expect_open(ctx) || !read_label_reference(ctx)) return;
    if (hllcode == RUN_PROGRAM && ctx.tok.label_has_ret) {
        error_at_token(ctx, ERR_CANNOT_RUN_SUBROUTINE);
        return;
    }
    int32_t first = ctx.tok.label_address;
    next_token(ctx);
    if (ctx.tok.code == RPAREN) {
        ctx.ins.start(hllcode);
        ctx.ins.push(1);
        ctx.ins.push(first);
        return;
    }
    if (ctx.tok.code != COMMA) {
        error_at_token(ctx, ERR_MISSING_CLOSE);
        return;
    }
    if (!read_label_reference(ctx)) return;
    int32_t second = ctx.tok.label_address;
    if (!expect_close(ctx)) return;
    if (first == second) warning_at_token(ctx, same_label_warning);
    if (first > second) std::swap(first, second);
    ctx.ins.start(hllcode);
    ctx.ins.push(2);
    ctx.ins.push(first);
    ctx.ins.push(second);
}

// run_m_program(...), stop_m_program(...), label pass: counted only.
void label_run_stop_program(Context& ctx, int) {
    count_label_statement(ctx, run_stop_tokens);
}

}  // namespace zuzar
