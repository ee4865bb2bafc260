// Position-coded value lists and the master/slave head of the cam and gearing commands.
#include "commands/coded_list.h"

#include "commands/args.h"
#include "lang/lang.h"
#include "lex/diagnostics.h"

namespace zuzar {

namespace {

// The low bound is always inclusive; the high bound is inclusive unless high_open is set. With low
// 0, high 256 and high_open, 255.5 passes and 256 is refused.
bool within(const ValueRule& r, double v) {
    return v >= r.low && (r.high_open ? v < r.high : v <= r.high);
}

// Bounds, converts and encodes the current NUMBER by its rule.
bool push_number(Context& ctx, const ValueRule& r) {
    // The bounds are tested on the number as written, before convert_number applies the kind.
    if (!within(r, ctx.tok.value)) {
        error_at_token(ctx, r.range_error);
        return false;
    }
    double v = convert_number(ctx, r.kind);
    // convert_number reports failure through the token code; when it does, no operand is pushed
    // for this value.
    if (ctx.tok.code == ERROR) return false;
    Instruction& ins = ctx.ins;
    switch (r.encoding) {
        case Encoding::Word:
            push_word(ins, truncate_value(v));
            break;
        case Encoding::Byte:
            ins.push(truncate_value(v) & 0xFF);
            break;
        case Encoding::Pair32:
            push_pair32(ins, truncate_value(v));
            break;
        case Encoding::BytePair:
            push_byte_pair(ins, truncate_value(v));
            break;
        case Encoding::ByteQuad:
            push_byte_quad(ins, truncate_value(v));
            break;
        case Encoding::Fixed14:
            // The value is scaled by 2^14 before truncation. For example, 0.5 becomes 8192, which
            // is sent as the byte pair 0x00, 0x20.
            push_byte_pair(ins, truncate_value(v * 16384));
            break;
        case Encoding::Ratio87: {
            // The value is scaled by 128, so 1.5 gives 192. A value that passed the range check
            // can still truncate to 0, such as 0.005 (0.64), and is then refused with
            // ERR_RATIO_TOO_SMALL.
            int32_t ratio = truncate_value(v * 128);
            if (ratio == 0) {
                error_at_token(ctx, ERR_RATIO_TOO_SMALL);
                return false;
            }
            push_word(ins, ratio);
            break;
        }
    }
    return true;
}

// Ends the list at ")" with error `code` at the current column.
bool refuse_count(Context& ctx, int code) {
    // report_error places the error at the current column rather than at a token. Setting the
    // token code to ERROR marks the statement as failed, in the same way the tokenizer's own
    // errors do.
    report_error(ctx, code);
    ctx.tok.code = ERROR;
    return false;
}

}  // namespace

// Operands are appended as each value arrives. After a false return, the instruction keeps
// whatever was pushed before the error.
bool read_coded_list(Context& ctx, const ListRule& rule, int expected, bool value_first) {
    Instruction& ins = ctx.ins;
    const int mask_slot = ins.operand_count;
    // A placeholder operand is reserved for the variable mask and overwritten at the end. This
    // keeps the mask ahead of the values even though it is only known after the last one.
    if (rule.variables) ins.push(0);
    // first_operand marks where the value operands begin, so capacity_in_operands counts neither
    // the mask placeholder nor the head.
    const int first_operand = ins.operand_count;
    uint32_t variable_mask = 0;
    int count = 0;
    // With value_first false, a separator is due first because the head's last argument was
    // already read. may_close lets ")" directly after "(" end an empty list.
    bool separator_due = !value_first;
    bool may_close = value_first;  // "()": the list is empty
    for (;;) {
        next_token(ctx);
        const int code = ctx.tok.code;
        if (code == ERROR) return false;  // the tokenizer has reported it
        // At a separator position, ")" ends the list and "," clears both flags. Because of that,
        // "(1,)" reaches the value check with ")" and draws not_value_error.
        if (separator_due || (may_close && code == RPAREN)) {
            if (code == RPAREN) break;
            if (code != COMMA) {
                error_at_token(ctx, ERR_COMMA_EXPECTED);
                return false;
            }
            separator_due = false;
            may_close = false;
            continue;
        }
        may_close = false;
        const bool variable = rule.variables && is_user_variable(code);
        if (code != NUMBER && !variable) {
            error_at_token(ctx, rule.not_value_error);
            return false;
        }
        // With capacity_numbers_only, variables skip this check and only the count check at ")"
        // refuses surplus ones. With capacity 4, the fifth value is refused at its own token.
        if (code == NUMBER || !rule.capacity_numbers_only) {
            int stored = rule.capacity_in_operands ? ins.operand_count - first_operand : count;
            if (stored >= rule.capacity) {
                error_at_token(ctx, ERR_TOO_MANY_ARGUMENTS);
                return false;
            }
        }
        if (variable) {
            ins.push(variable_index(code));
            // Only values 0..31 can be marked, with bit k set for variable value k. A variable
            // pushes just its index, whatever its position's encoding.
            if (count < 32) variable_mask |= 1u << count;
        } else if (!push_number(ctx, rule.rules[count % rule.rules.size()])) {
            return false;
        }
        ++count;
        separator_due = true;
    }
    // The count is checked only at ")". For couplings, expected is per_slave times the slave axes,
    // so two values per slave with two slave axes expect 4 values.
    if (count < rule.minimum || count < expected) return refuse_count(ctx, ERR_TOO_FEW_ARGUMENTS);
    if (count > expected) return refuse_count(ctx, ERR_TOO_MANY_ARGUMENTS);
    // Only the low 16 bits reach the record, so variables at positions 16 and above are not marked
    // in it.
    if (rule.variables) ins.operands[mask_slot] = static_cast<int32_t>(variable_mask & 0xFFFF);
    return true;
}

namespace {

// Master, slave mask and probe input; the number of slave axes, or -1 after an error.
int read_master_slaves(Context& ctx, int probe_error) {
    // A non-number master draws ERR_INVALID_AXES. A master in which count_axes finds other than
    // one axis draws ERR_INVALID_MASTER.
    if (!expect_open(ctx) || !expect_number(ctx, ERR_INVALID_AXES)) return -1;
    const int32_t master = truncate_value(ctx.tok.value);
    if (count_axes(master) != 1) {
        error_at_token(ctx, ERR_INVALID_MASTER);
        return -1;
    }
    if (!expect_comma(ctx) || !expect_number(ctx, ERR_INVALID_SLAVE)) return -1;
    const int32_t slaves = truncate_value(ctx.tok.value);
    // Master 1 with slaves 3 shares bit 0 and is refused; slaves 6 is accepted. A slave mask of 0
    // passes this test.
    if ((slaves & master) != 0) {
        error_at_token(ctx, ERR_INVALID_SLAVE);
        return -1;
    }
    push_word(ctx.ins, master);
    push_word(ctx.ins, slaves);
    // A positive probe_error both enables the probe input and is the error for a non-number or for
    // a value other than 1 or 2.
    if (probe_error > 0) {
        if (!expect_comma(ctx) || !expect_number(ctx, probe_error)) return -1;
        const int32_t probe = truncate_value(ctx.tok.value);
        if (probe != 1 && probe != 2) {
            error_at_token(ctx, probe_error);
            return -1;
        }
        ctx.ins.push(probe);
    }
    // compile_coupling multiplies this count by per_slave to get the number of values the list
    // must hold.
    return count_axes(slaves);
}

}  // namespace

void compile_coupling(Context& ctx, const CouplingMember& m) {
    // The record and command code are pushed before the head is parsed, so the operands follow in
    // reading order. The list is read with value_first false because "," or ")" follows the last
    // head argument.
    ctx.ins.start(5);
    ctx.ins.push(m.command_code);
    int slaves = read_master_slaves(ctx, m.probe_error);
    if (slaves < 0) return;
    read_coded_list(ctx, m.list, m.per_slave * slaves, false);
}

}  // namespace zuzar
