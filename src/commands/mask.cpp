// Single-mask commands: keyword(selector), one number checked against the member's bounds and
// sent truncated after the command code; and their relatives en_probe, vecchg and notch.
#include <array>

#include "commands/args.h"
#include "commands/commands.h"
#include "commands/lists.h"
#include "commands/opcodes.h"
#include "lang/lang.h"

namespace zuzar {

namespace {

// What the selector must satisfy once the statement has been read (error at the ")").
enum class AfterCheck {
    None,
    IndexAxis,  // exactly one of bits 0..3 set (error 35)
    RateCode,   // 0 .. 3 (error 36)
};

struct MaskMember {
    int command_code;
    ValueRule rule;
    AfterCheck after = AfterCheck::None;
};

constexpr ValueRule selector(double low, double high) {
    return {.low = low, .high = high, .other_error = ERR_INVALID_AXES};
}

constexpr ValueRule one_axis_selector{.exact_values = one_axis_values,
                                      .other_error = ERR_INVALID_AXES};

constexpr std::array<MaskMember, 16> mask_members{{
    {command_code("offset"), one_axis_selector},
    {command_code("en_bufbrk"), selector(1, 255)},
    {command_code("en_motcp"), selector(1, 15)},
    {command_code("en_index"), axis_mask_rule, AfterCheck::IndexAxis},
    {command_code("start"), selector(1, 15)},
    {command_code("stop"), selector(1, 15)},
    {command_code("sync"), selector(0, 1)},
    {command_code("stepper_on"), selector(1, 15)},
    {command_code("clear_pos_table"), selector(1, 15)},
    {command_code("clear_vel_table"), selector(1, 15)},
    {command_code("gear_off"), selector(1, 15)},      // and cam_off
    {command_code("gear_off_acc"), selector(1, 15)},  // and cam_off_acc
    {command_code("btrate"), axis_mask_rule, AfterCheck::RateCode},
    // parread, clr_cam_table and clr_spl_table: counted by the label pass only.
    {94, axis_mask_rule},
    {181, axis_mask_rule},
    {182, axis_mask_rule},
}};

constexpr const MaskMember* find_member(int command_code) {
    for (const MaskMember& m : mask_members)
        if (m.command_code == command_code) return &m;
    return nullptr;
}

bool after_check_passes(AfterCheck check, int32_t selector) {
    switch (check) {
        case AfterCheck::IndexAxis:
            return count_axes(selector) == 1;
        case AfterCheck::RateCode:
            return selector >= 0 && selector <= 3;
        default:
            return true;
    }
}

int after_check_error(AfterCheck check) {
    return check == AfterCheck::IndexAxis ? ERR_INVALID_INDEX_AXIS : ERR_INVALID_M;
}

}  // namespace

// keyword(selector): the shared reader of every member.
void compile_mask_command(Context& ctx, int code) {
    const MaskMember* member = find_member(code);
    if (member == nullptr) return;
    std::array<Argument, 1> arg;
    if (!read_arguments(ctx, {&member->rule, 1}, arg)) return;
    const int32_t selector = arg[0].integer();
    if (!after_check_passes(member->after, selector)) {
        error_at_column(ctx, after_check_error(member->after));
        return;
    }
    ctx.ins.start(command_record);
    ctx.ins.push(code);
    ctx.ins.push(selector);
}

void label_mask_command(Context& ctx, int code) {
    compile_mask_command(ctx, code);
}

// en_index(axis): one axis among bits 0..3, higher bits travel as written.
void compile_en_index(Context& ctx, int) {
    compile_mask_command(ctx, command_code("en_index"));
}

// btrate(m): the block transfer rate code 0 .. 3.
void compile_btrate(Context& ctx, int) {
    compile_mask_command(ctx, command_code("btrate"));
}

namespace {

// Two numbers after the code: (axis_mask, value).
void compile_two_numbers(Context& ctx, int code, const std::array<ValueRule, 2>& rules) {
    std::array<Argument, 2> args;
    if (!read_arguments(ctx, rules, args)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(code);
    ctx.ins.push(args[0].integer());
    ctx.ins.push(args[1].integer());
}

}  // namespace

// en_probe(axes, input): axes 0 .. 15, probe input exactly 1 or 2 (error 36).
void compile_en_probe(Context& ctx, int) {
    static constexpr std::array<ValueRule, 2> rules{{
        {.low = 0, .high = 15, .other_error = ERR_INVALID_AXES},
        {.exact_values = (1u << 1) | (1u << 2), .range_error = ERR_INVALID_M},
    }};
    compile_two_numbers(ctx, command_code("en_probe"), rules);
}

// vecchg(axes, n): axes unbounded, n 0 .. 255.
void compile_vecchg(Context& ctx, int) {
    static constexpr std::array<ValueRule, 2> rules{{
        axis_mask_rule,
        {.low = 0, .high = 255},
    }};
    compile_two_numbers(ctx, command_code("vecchg"), rules);
}

// notch(axis, frequency, switch): one axis, 0 .. 1650 Hz or a variable, switch 0 or 1. The
// variable mask counts the axis as argument 0.
void compile_notch(Context& ctx, int) {
    static constexpr std::array<ValueRule, 3> rules{{
        {.exact_values = one_axis_values,
         .range_error = ERR_INVALID_AXES,
         .other_error = ERR_SYNTAX,
         .variable_error = ERR_NUMBER_EXPECTED},
        {.low = 0, .high = 1650, .variable = true, .other_error = ERR_SYNTAX},
        {.low = 0, .high = 1, .other_error = ERR_SYNTAX, .variable_error = ERR_NUMBER_EXPECTED},
    }};
    static constexpr ListSpec form{.rules = rules, .capacity = 3, .min_values = 3};
    ListValues values;
    if (!expect_open(ctx) || !read_list(ctx, form, false, values)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(command_code("notch"));
    ctx.ins.push(static_cast<int32_t>(values.variable_mask));
    push_list(ctx.ins, form, values);
}

}  // namespace zuzar
