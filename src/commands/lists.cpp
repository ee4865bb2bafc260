// Argument lists: values alternating with separators up to ")", their capacity and count
// checks, and the list readers that the command families share.
#include "commands/lists.h"

#include <algorithm>

#include "commands/opcodes.h"
#include "lang/lang.h"
#include "lex/diagnostics.h"
#include "lex/messages.h"

namespace zuzar {

namespace {

// Takes the current token as value number `out.count` of the list.
bool take_list_value(Context& ctx, const ListSpec& form, ListValues& out) {
    // The rule for this position decides which tokens are accepted. A token it does not accept
    // draws that rule's other_error.
    const ValueRule& rule = form.rules[out.count % form.rules.size()];
    if (!is_argument_token(ctx, rule)) {
        refuse_token(ctx, rule.other_error);
        return false;
    }
    // Fullness is tested before the value is taken, so the value that would overflow is refused at
    // its own token. The operand limit is strict: with limit 40, a value arriving when exactly 40
    // operands are stored is still taken. The max_list_values cap keeps out.count below 48, within
    // items.
    bool full = out.count >= form.capacity || out.count >= max_list_values ||
                (form.max_stored_operands > 0 && out.operands > form.max_stored_operands);
    if (full) {
        error_at_token(ctx, ERR_TOO_MANY_ARGUMENTS);
        return false;
    }
    Argument& a = out.items[out.count];
    if (!take_argument(ctx, rule, a)) return false;
    // Variables after the 32nd value are stored but left unmarked in the mask.
    if (a.variable && out.count < 32) out.variable_mask |= 1u << out.count;
    out.operands += operands_of(rule, a);
    ++out.count;
    return true;
}

}  // namespace

bool read_list(Context& ctx, const ListSpec& form, bool after_head, ListValues& out) {
    // Resetting out first means a reused ListValues starts with count, operands and mask at zero.
    out = ListValues{};
    if (!after_head) {
        next_token(ctx);
        // Without a head, the token after "(" is read here. A ")" ends an empty list, which the
        // minimum check still applies to.
        if (ctx.tok.code != RPAREN && !take_list_value(ctx, form, out)) return false;
    }
    // After "()" the loop is skipped, because its ")" was already consumed.
    if (after_head || ctx.tok.code != RPAREN) {
        for (;;) {
            Separator s = read_separator(ctx);
            if (s == Separator::Error) return false;
            if (s == Separator::Close) break;
            next_token(ctx);
            if (!take_list_value(ctx, form, out)) return false;
        }
    }
    // The minimum is checked only at ")", at the current column. With min_values 2, "(5)" draws
    // error 27.
    if (out.count < form.min_values || out.operands < form.min_operands) {
        error_at_column(ctx, ERR_TOO_FEW_ARGUMENTS);
        return false;
    }
    return true;
}

bool check_count(Context& ctx, int count, int expected) {
    if (count == expected) return true;
    // With expected 4, three values draw error 27 and five values draw error 28.
    error_at_column(ctx, count < expected ? ERR_TOO_FEW_ARGUMENTS : ERR_TOO_MANY_ARGUMENTS);
    return false;
}

void push_list(Instruction& ins, const ListSpec& form, const ListValues& values) {
    // Each value is encoded under the same rule it was read with, chosen by the same k modulo the
    // rule count.
    for (int k = 0; k < values.count; ++k)
        push_argument(ins, form.rules[k % form.rules.size()], values.items[k]);
}

// keyword(axis_mask, value, ...): the mask, then the list, exactly per_axis values per axis.
void compile_masked_list(Context& ctx, const MaskedList& command) {
    Argument mask;
    ListValues values;
    if (!expect_open(ctx) || !next_argument(ctx, axis_mask_rule, mask)) return;
    // count_axes counts only the lowest axis_bits bits of the mask.
    const int axes = count_axes(mask.integer(), command.axis_bits);
    if (command.exact_axes > 0 && axes != command.exact_axes)
        return error_at_token(ctx, ERR_INVALID_AXES);
    if (!read_list(ctx, command.list, true, values)) return;
    if (!check_count(ctx, values.count, command.per_axis * axes)) return;
    // The record is started only after the mask, the list and the count have all passed.
    ctx.ins.start(command_record);
    ctx.ins.push(command.command_code);
    ctx.ins.push(mask.integer());
    if (command.variable_mask) ctx.ins.push(static_cast<int32_t>(values.variable_mask));
    push_list(ctx.ins, command.list, values);
}

namespace {

// One numeric rule per position from the bounds (the last entry serves further positions).
template <std::size_t N>
std::array<ValueRule, N> bounded_rules(std::span<const Bounds> bounds, int kind) {
    std::array<ValueRule, N> rules{};
    for (std::size_t k = 0; k < N; ++k) {
        // Positions past the last Bounds entry reuse it. With two entries A and B and N of 4, the
        // positions take A, B, B, B.
        const Bounds& b = bounds[std::min(k, bounds.size() - 1)];
        rules[k] = ValueRule{.low = b.low, .high = b.high, .kind = kind};
    }
    return rules;
}

void keep_single(const ListValues& values, ValueList& out) {
    // Values are narrowed to float, so any precision beyond single precision is lost.
    out.count = values.count;
    for (int k = 0; k < values.count; ++k)
        out.values[k] = static_cast<float>(values.items[k].value);
}

}  // namespace

bool read_axis_values(Context& ctx, std::span<const Bounds> bounds, int kind, ValueList& out) {
    out = ValueList{};
    // At most four values are allowed, and the count must equal the selected axes. For example,
    // mask 0b1010 takes exactly two values.
    const std::array<ValueRule, 4> rules = bounded_rules<4>(bounds, kind);
    const ListSpec form{.rules = rules, .capacity = 4, .min_values = 1};
    Argument mask;
    ListValues values;
    if (!expect_open(ctx) || !next_argument(ctx, axis_mask_rule, mask)) return false;
    if (!read_list(ctx, form, true, values)) return false;
    out.axis_mask = mask.integer();
    if (!check_count(ctx, values.count, count_axes(out.axis_mask))) return false;
    keep_single(values, out);
    return true;
}

bool read_value_list(Context& ctx, int min_count, int max_index, std::span<const Bounds> bounds,
                     int kind, ValueList& out) {
    out = ValueList{};
    const std::array<ValueRule, max_list_values> rules =
        bounded_rules<max_list_values>(bounds, kind);
    // max_index 9 admits ten values. A negative max_index gives capacity 0, which refuses any
    // value.
    const int capacity = std::clamp(max_index + 1, 0, max_list_values);
    const ListSpec form{.rules = rules, .capacity = capacity, .min_values = min_count};
    ListValues values;
    // The token after "(" is a value or ")", so the list is read without a head.
    if (!expect_open(ctx) || !read_list(ctx, form, false, values)) return false;
    keep_single(values, out);
    return true;
}

void compile_axis_bytes(Context& ctx, int command_code, Bounds bounds, double scale,
                        Encoding encoding) {
    ValueList v;
    if (!read_axis_values(ctx, bounds, KIND_UNCHECKED, v)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(command_code);
    ctx.ins.push(v.axis_mask);
    // Each stored float is widened, scaled and truncated before encoding. With scale 10, a value
    // of 2.5 gives the operand 25.
    for (int k = 0; k < v.count; ++k)
        push_encoded(ctx.ins, encoding, truncate_value(static_cast<double>(v.values[k]) * scale));
}

}  // namespace zuzar
