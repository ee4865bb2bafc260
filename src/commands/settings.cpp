// Controller settings: resets, loop values, velocity mode, override, acceleration values,
// position-break outputs and the vector settings.
#include <array>

#include "commands/args.h"
#include "commands/commands.h"
#include "commands/lists.h"
#include "commands/motion_args.h"
#include "commands/opcodes.h"
#include "lang/lang.h"

namespace zuzar {

namespace {

// A plain value low .. high or a user variable, one operand.
constexpr ValueRule plain(double low, double high, int kind = KIND_UNCHECKED) {
    return {.low = low, .high = high, .kind = kind, .variable = true};
}

// An acceleration in counts per sample squared as 17.15 fixed point, in one 16-bit operand:
// 2.0 (65536) passes the number kind but does not fit, and is refused.
constexpr ValueRule acceleration{.low = 0,
                                 .high = 65536,
                                 .scale = 32768,
                                 .kind = KIND_WIDE_ACCEL,
                                 .result_high = 65535,
                                 .variable = true};

constexpr ValueRule loop_value = plain(0, 32767);
constexpr ValueRule break_output = plain(0, 65535, KIND_LONG);

constexpr MaskedList setting(int code, int per_axis, const ValueRule& rule, int capacity,
                             int max_stored_operands = 0) {
    return {code,
            per_axis,
            true,
            {.rules = {&rule, 1},
             .capacity = capacity,
             .max_stored_operands = max_stored_operands,
             .min_values = per_axis}};
}

constexpr std::array<MaskedList, 7> setting_members{{
    setting(command_code("ctrl"), 4, loop_value, 16),
    setting(command_code("ctrl_ka"), 1, loop_value, 4),
    setting(command_code("velmode"), 1, velocity_rule, max_list_values, 7),
    setting(command_code("maxacc"), 1, acceleration, 4),
    setting(command_code("estop_acc"), 1, acceleration, 4),
    setting(command_code("cscale"), 1, acceleration, 4),
    setting(command_code("posbrk_out"), 2, break_output, 8),
}};

void compile_setting(Context& ctx, int code) {
    for (const MaskedList& m : setting_members)
        if (m.command_code == code) compile_masked_list(ctx, m);
}

// A record of the command code alone.
void compile_code_only(Context& ctx, int code) {
    if (!expect_empty_arguments(ctx)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(code);
}

}  // namespace

// maxacc(axes, a, ...), estop_acc(...), cscale(...): one acceleration or variable per axis.
void compile_accel_setting(Context& ctx, int code) {
    compile_setting(ctx, code);
}
// ctrl_ka(axes, ka, ...): one value 0 .. 32767 or variable per axis.
void compile_ctrl_ka(Context& ctx, int) {
    compile_setting(ctx, command_code("ctrl_ka"));
}
// ctrl(axes, v1, v2, v3, v4, ...): four values 0 .. 32767 or variables per axis.
void compile_ctrl(Context& ctx, int) {
    compile_setting(ctx, command_code("ctrl"));
}
// velmode(axes, v, ...): one velocity or variable per axis.
void compile_velmode(Context& ctx, int) {
    compile_setting(ctx, command_code("velmode"));
}
// posbrk_out(axes, a, b, ...): two values 0 .. 65535 or variables per axis.
void compile_posbrk_out(Context& ctx, int) {
    compile_setting(ctx, command_code("posbrk_out"));
}

// reset(739, 739): the reset signature twice.
void compile_reset(Context& ctx, int) {
    static constexpr ValueRule signature{
        .low = 739, .high = 739, .range_error = ERR_WRONG_RESET_SIGNATURE};
    static constexpr ListSpec form{.rules = {&signature, 1}, .capacity = 2, .min_values = 2};
    ListValues values;
    if (!expect_open(ctx) || !read_list(ctx, form, false, values)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(command_code("reset"));
    push_list(ctx.ins, form, values);
}

// reset_vars(), sighll(): the command code alone.
void compile_reset_vars(Context& ctx, int) {
    compile_code_only(ctx, command_code("reset_vars"));
}
void compile_sighll(Context& ctx, int) {
    compile_code_only(ctx, command_code("sighll"));
}

// kilim(axes, k, ...): one value 0 .. 14 per selected axis, low 8 bits.
void compile_kilim(Context& ctx, int) {
    compile_axis_bytes(ctx, command_code("kilim"), {0, 14});
}

// override(v): 0 and a velocity as a 32-bit pair, or 1 and a variable index.
void compile_override(Context& ctx, int) {
    std::array<Argument, 1> arg;
    if (!read_arguments(ctx, {&velocity_rule, 1}, arg)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(command_code("override"));
    ctx.ins.push(arg[0].variable ? 1 : 0);
    push_argument(ctx.ins, velocity_rule, arg[0]);
}

// viewvec(axes, n): axes 1 .. 15 (error 31), n 0 .. 7 (error 36).
void compile_viewvec(Context& ctx, int) {
    static constexpr std::array<ValueRule, 2> rules{{
        {.low = 1, .high = 15, .range_error = ERR_INVALID_AXES, .other_error = ERR_INVALID_AXES},
        {.low = 0, .high = 7, .range_error = ERR_INVALID_M, .other_error = ERR_INVALID_M},
    }};
    std::array<Argument, 2> args;
    if (!read_arguments(ctx, rules, args)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(command_code("viewvec"));
    ctx.ins.push(args[0].integer());
    ctx.ins.push(args[1].integer());
}

// vector4_block(axes, switch, ...): axes 3, 12 or 15; one switch (0, 1, on, off) per axis
// pair, each sent as (value, 0).
void compile_vector4_block(Context& ctx, int) {
    static constexpr ValueRule pairs_mask{.exact_values = (1u << 3) | (1u << 12) | (1u << 15),
                                          .range_error = ERR_INVALID_AXES,
                                          .other_error = ERR_INVALID_AXES};
    static constexpr std::array<Choice, 4> switches{
        {{KW_ON, 0, 1}, {KW_OFF, 0, 0}, {NUMBER, 0, 0}, {NUMBER, 1, 1}}};
    static constexpr ValueRule a_switch{
        .encoding = Encoding::BytePair, .other_error = ERR_INVALID_CONSTANT, .choices = switches};
    static constexpr ListSpec form{.rules = {&a_switch, 1}, .capacity = 4, .min_values = 1};
    Argument mask;
    ListValues values;
    if (!expect_open(ctx) || !next_argument(ctx, pairs_mask, mask)) return;
    if (!read_list(ctx, form, true, values)) return;
    const int32_t m = mask.integer();
    const int pairs = ((m & 3) != 0 ? 1 : 0) + ((m & 12) != 0 ? 1 : 0);
    if (!check_count(ctx, values.count, pairs)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(command_code("vector4_block"));
    ctx.ins.push(m);
    push_list(ctx.ins, form, values);
}

}  // namespace zuzar
