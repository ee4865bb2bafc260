// The master/slave head of the cam and gearing commands and their records.
#include "commands/coupling.h"

#include "commands/args.h"
#include "commands/opcodes.h"
#include "lang/lang.h"
#include "lex/diagnostics.h"
#include "lex/messages.h"

namespace zuzar {

namespace {

// Holds the head values until the list and count checks pass, because the record is only started
// after them. probe stays 0 for members without a probe input.
struct Head {
    int32_t master = 0;
    int32_t slaves = 0;
    int32_t probe = 0;
};

// Master axis, slave mask and, with `probe_error`, the probe input; false after an error.
bool read_head(Context& ctx, int probe_error, Head& head) {
    // Master 2 with slaves 3 shares bit 1 and draws ERR_INVALID_SLAVE. A master in which
    // count_axes finds two axes draws ERR_INVALID_MASTER.
    if (!expect_open(ctx) || !expect_number(ctx, ERR_INVALID_AXES)) return false;
    head.master = truncate_value(ctx.tok.value);
    if (count_axes(head.master) != 1) {
        error_at_token(ctx, ERR_INVALID_MASTER);
        return false;
    }
    if (!expect_comma(ctx) || !expect_number(ctx, ERR_INVALID_SLAVE)) return false;
    head.slaves = truncate_value(ctx.tok.value);
    if ((head.slaves & head.master) != 0) {
        error_at_token(ctx, ERR_INVALID_SLAVE);
        return false;
    }
    // probe_error 0 means no probe input. Otherwise it is the error for a non-number or for a
    // value other than 1 or 2.
    if (probe_error == 0) return true;
    if (!expect_comma(ctx) || !expect_number(ctx, probe_error)) return false;
    head.probe = truncate_value(ctx.tok.value);
    if (head.probe != 1 && head.probe != 2) {
        error_at_token(ctx, probe_error);
        return false;
    }
    return true;
}

}  // namespace

void compile_coupling(Context& ctx, const CouplingMember& m) {
    Head head;
    ListValues values;
    // The instruction is not started until the head, the list and the count have all passed.
    if (!read_head(ctx, m.probe_error, head)) return;
    if (!read_list(ctx, m.list, true, values)) return;
    // Exactly per_slave values are required per slave axis, so gear_pos with two slave axes needs
    // four values.
    if (!check_count(ctx, values.count, m.per_slave * count_axes(head.slaves))) return;
    Instruction& ins = ctx.ins;
    ins.start(command_record);
    ins.push(m.command_code);
    push_word(ins, head.master);
    push_word(ins, head.slaves);
    if (m.probe_error != 0) ins.push(head.probe);
    // Only the low 16 bits of the variable mask are pushed.
    ins.push(static_cast<int32_t>(values.variable_mask & 0xFFFF));
    push_list(ins, m.list, values);
}

}  // namespace zuzar
