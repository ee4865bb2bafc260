// Value readers of the motion commands and the shared reader of their variable-or-number lists.
#include "commands/motion_args.h"

#include "commands/args.h"
#include "lang/lang.h"
#include "lex/diagnostics.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar {

bool read_value(Context& ctx, const MotionRule& rule, int32_t& out) {
    if (!check_range(ctx, rule.low, rule.high)) return false;
    const double written = ctx.tok.value;
    const double scaled = (ctx.tok.is_hex && rule.hex_raw) ? written : written * rule.scale;
    // convert_number checks the token's value: hand it the value in controller units.
    ctx.tok.value = scaled;
    const double converted = convert_number(ctx, rule.kind);
    ctx.tok.value = written;
    if (ctx.tok.code == ERROR) return false;
    out = truncate_value(converted);
    // 65536 (2.0 counts/sample^2, or a raw 0x10000) passes the ranges but not a 16-bit operand.
    if (rule.word && (out < 0 || out > 0xFFFF)) {
        error_at_token(ctx, ERR_OUT_OF_RANGE);
        return false;
    }
    return true;
}

bool read_position(Context& ctx, int32_t& out) {
    return read_value(ctx, position_rule, out);
}
bool read_velocity(Context& ctx, int32_t& out) {
    return read_value(ctx, velocity_rule, out);
}
bool read_time(Context& ctx, int32_t& out) {
    return read_value(ctx, segment_time_rule, out);
}
bool read_acceleration(Context& ctx, int32_t& out) {
    return read_value(ctx, acceleration_rule, out);
}

void error_at_close(Context& ctx, int code) {
    report_error(ctx, code);
    ctx.tok.code = ERROR;
}

// keyword(axis_mask, value, ...): each value a number or var1 .. var128.
void compile_variable_list(Context& ctx, const VariableListForm& form) {
    if (!expect_open(ctx)) return;
    if (!expect_number(ctx, ERR_INVALID_AXES)) return;
    const int32_t axis_mask = truncate_value(ctx.tok.value);
    const int axes = count_axes(axis_mask, form.mask_bits);
    if (form.exactly_two_axes && axes != 2) {
        error_at_token(ctx, ERR_INVALID_AXES);
        return;
    }

    Instruction values;  // the value operands, in the order written
    uint64_t variable_mask = 0;
    int count = 0;  // values read
    for (;;) {
        Separator sep = read_separator(ctx);
        if (sep == Separator::Error) return;
        if (sep == Separator::Close) break;
        next_token(ctx);
        const bool variable = is_user_variable(ctx.tok.code);
        if (!variable && ctx.tok.code != NUMBER) {
            error_at_token(ctx, ERR_NUMBER_EXPECTED);
            return;
        }
        if (values.operand_count > form.capacity) {
            error_at_token(ctx, ERR_TOO_MANY_ARGUMENTS);
            return;
        }
        if (variable) {
            values.push(variable_index(ctx.tok.code));
            if (count < 64) variable_mask |= uint64_t{1} << count;
        } else {
            const MotionRule& rule = *form.cycle[count % form.cycle_length];
            int32_t v = 0;
            if (!read_value(ctx, rule, v)) return;
            if (rule.word) {
                push_word(values, v);
            } else {
                push_pair32(values, v);
            }
        }
        ++count;
    }

    if (values.operand_count <= form.too_few) return error_at_close(ctx, ERR_TOO_FEW_ARGUMENTS);
    const int expected_values =
        form.values_per_axis > 0 ? form.values_per_axis * axes : form.fixed_values;
    int expected = 0;
    for (int k = 0; k < expected_values; ++k) {
        const bool variable = k < 64 && ((variable_mask >> k) & 1) != 0;
        expected += (variable || form.cycle[k % form.cycle_length]->word) ? 1 : 2;
    }
    if (values.operand_count > expected) return error_at_close(ctx, ERR_TOO_MANY_ARGUMENTS);
    if (values.operand_count < expected) return error_at_close(ctx, ERR_TOO_FEW_ARGUMENTS);

    ctx.ins.start(5);
    ctx.ins.push(form.command_code);
    ctx.ins.push(axis_mask);
    ctx.ins.push(static_cast<int32_t>(variable_mask & 0xFFFF));
    for (int i = 0; i < values.operand_count; ++i) ctx.ins.push(values.operands[i]);
}

}  // namespace zuzar
