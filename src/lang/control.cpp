// Control flow: if/else/endif and while/wend with their forward skips, wait_until, call, ret
// and stop_all_m_program. The label pass measures every block and keeps the skips in the
// branch tables; the code pass reads them back in the same order.
#include <vector>

#include "commands/args.h"
#include "lang/condition.h"
#include "lang/labels.h"
#include "lang/lang.h"
#include "lex/diagnostics.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar {

namespace {

enum ControlCode : int {
    IF_WITHOUT_ELSE = 16,
    IF_WITH_ELSE = 17,
    ENDIF = 18,
    ELSE = 19,
    WHILE = 20,
    WEND = 21,
    CALL = 30,
    RET = 31,
    WAIT_UNTIL = 34,
};

constexpr int skip_operand = 2;
constexpr int tests_operand = 3;
constexpr int call_tokens = 3;  // label pass: name and ")" with one spare

// A condition record: reserved word, turbo_select (TURBO mode only), the skip (set by the
// caller), the number of tests, then the condition words. False after an error.
bool condition_record(Context& ctx, int hllcode) {
    ctx.turbo_select = 0;
    ctx.ins.start(hllcode);
    for (int i = 0; i < 4; ++i) ctx.ins.push(0);
    int tests = compile_condition(ctx);
    if (tests < 0) {
        ctx.ins.clear();
        return false;
    }
    ctx.ins.operands[1] = ctx.turbo_mode ? ctx.turbo_select : 0;
    ctx.ins.operands[tests_operand] = tests;
    return true;
}

void push_block(Context& ctx, std::vector<BlockEntry>& stack, const BlockEntry& entry,
                int overflow) {
    if (static_cast<int>(stack.size()) >= max_open_blocks) fatal_error(ctx, overflow);
    stack.push_back(entry);
}

// The innermost open block; ordinal -1 when none is open.
BlockEntry pop_block(std::vector<BlockEntry>& stack) {
    if (stack.empty()) return BlockEntry{-1, 0, 0, 0};
    BlockEntry e = stack.back();
    stack.pop_back();
    return e;
}

void store_block(Context& ctx, std::vector<BlockEntry>& table, const BlockEntry& entry,
                 int overflow) {
    if (entry.ordinal >= max_block_statements) fatal_error(ctx, overflow);
    table[entry.ordinal] = entry;
}

const BlockEntry& read_block(Context& ctx, const std::vector<BlockEntry>& table, int ordinal,
                             int overflow) {
    if (ordinal >= max_block_statements) fatal_error(ctx, overflow);
    return table[ordinal];
}

// The skip from a block's opening record to the record after the current statement.
int32_t skip_past_here(const Context& ctx, const BlockEntry& opening) {
    return ctx.instruction_count + 2 - opening.record;
}

}  // namespace

// if (condition)
void compile_if(Context& ctx, int) {
    if (!condition_record(ctx, 0)) return;
    const BlockEntry& e =
        read_block(ctx, ctx.branches.if_table, ctx.if_count, ERR_IF_ARRAY_OVERFLOW);
    // A block that the label pass never closed has kind 0: nothing to emit.
    ctx.ins.hllcode = e.kind;
    ctx.ins.operands[skip_operand] = e.skip;
    ++ctx.if_count;
}

// else
void compile_else(Context& ctx, int) {
    const BlockEntry& e =
        read_block(ctx, ctx.branches.else_table, ctx.else_count, ERR_ELSE_ARRAY_OVERFLOW);
    ctx.ins.start(ELSE);
    ctx.ins.push(e.skip);
    ++ctx.else_count;
}

// endif
void compile_endif(Context& ctx, int) {
    ctx.ins.start(ENDIF);
    ++ctx.endif_count;
}

// while (condition)
void compile_while(Context& ctx, int) {
    if (!condition_record(ctx, WHILE)) return;
    const BlockEntry& e =
        read_block(ctx, ctx.branches.while_table, ctx.while_count, ERR_WHILE_ARRAY_OVERFLOW);
    ctx.ins.operands[skip_operand] = e.skip;
    ++ctx.while_count;
}

// wend
void compile_wend(Context& ctx, int) {
    ctx.ins.start(WEND);
    ++ctx.wend_count;
}

// wait_until (condition): the controller repeats its own record until the condition holds.
void compile_wait_until(Context& ctx, int) {
    if (!condition_record(ctx, WAIT_UNTIL)) return;
    ctx.ins.operands[skip_operand] = ctx.instruction_count + 1;
}

// call(label): the label's program must end in ret().
void compile_call(Context& ctx, int) {
    if (!expect_open(ctx) || !read_label_reference(ctx)) return;
    if (!ctx.tok.label_has_ret) {
        error_at_token(ctx, ERR_CALL_WITHOUT_RET);
        return;
    }
    int32_t address = ctx.tok.label_address;
    if (!expect_close(ctx)) return;
    ctx.ins.start(CALL);
    ctx.ins.push(address);
}

// ret(), stop_all_m_program()
void compile_ret_or_stop_all(Context& ctx, int hllcode) {
    if (!expect_open(ctx) || !expect_close(ctx)) return;
    ctx.ins.start(hllcode);
}

// if (condition), label pass: opens a block at this record.
void label_if(Context& ctx, int) {
    if (!condition_record(ctx, IF_WITHOUT_ELSE)) return;
    push_block(ctx, ctx.branches.if_stack,
               BlockEntry{ctx.if_count, ctx.instruction_count + 1, IF_WITHOUT_ELSE, 0},
               ERR_IF_STACK_OVERFLOW);
    ++ctx.if_count;
}

// else, label pass: the if now skips to the record after this else; opens the else part.
void label_else(Context& ctx, int) {
    BranchTables& b = ctx.branches;
    BlockEntry e = pop_block(b.if_stack);
    if (e.ordinal < 0) return;
    e.kind = IF_WITH_ELSE;
    e.skip = skip_past_here(ctx, e);
    b.if_stack.push_back(e);
    push_block(ctx, b.else_stack, BlockEntry{ctx.else_count, ctx.instruction_count + 1, 0, 0},
               ERR_ELSE_STACK_OVERFLOW);
    ++ctx.else_count;
    ctx.ins.start(ELSE);
}

// endif, label pass: closes the block and stores the skips of its if and else.
void label_endif(Context& ctx, int) {
    BranchTables& b = ctx.branches;
    BlockEntry e = pop_block(b.if_stack);
    if (e.ordinal < 0) return;
    if (e.ordinal >= max_block_statements) fatal_error(ctx, ERR_IF_ARRAY_OVERFLOW);
    if (e.kind == IF_WITHOUT_ELSE) {
        e.skip = skip_past_here(ctx, e);
    } else {
        BlockEntry else_entry = pop_block(b.else_stack);
        if (else_entry.ordinal < 0) return;
        else_entry.skip = skip_past_here(ctx, else_entry);
        store_block(ctx, b.else_table, else_entry, ERR_ELSE_ARRAY_OVERFLOW);
    }
    store_block(ctx, b.if_table, e, ERR_IF_ARRAY_OVERFLOW);
    ++ctx.endif_count;
    ctx.ins.start(ENDIF);
}

// while (condition), label pass: opens a loop at this record.
void label_while(Context& ctx, int) {
    if (!condition_record(ctx, WHILE)) return;
    push_block(ctx, ctx.branches.while_stack,
               BlockEntry{ctx.while_count, ctx.instruction_count + 1, 0, 0},
               ERR_WHILE_STACK_OVERFLOW);
    ++ctx.while_count;
}

// wend, label pass: the while skips to the record after this wend.
void label_wend(Context& ctx, int) {
    BranchTables& b = ctx.branches;
    BlockEntry e = pop_block(b.while_stack);
    if (e.ordinal < 0) return;
    e.skip = skip_past_here(ctx, e);
    store_block(ctx, b.while_table, e, ERR_WHILE_ARRAY_OVERFLOW);
    ++ctx.wend_count;
    ctx.ins.start(WEND);
}

// call(label), label pass: counted only; labels are resolved in the code pass.
void label_call(Context& ctx, int) {
    count_label_statement(ctx, call_tokens);
}

// ret() in the label pass marks the open program as a subroutine.
void label_ret(Context& ctx, int) {
    if (!expect_open(ctx) || !expect_close(ctx)) return;
    if (ctx.label_count == ctx.end_count + 1 &&
        ctx.end_count < static_cast<int32_t>(ctx.label_table.size()))
        ctx.label_table[ctx.end_count].has_ret = true;
    ctx.ins.start(RET);
}

}  // namespace zuzar
