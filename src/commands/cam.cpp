// Cam and cubic-spline commands: cams couple slave axes to a master axis through values per
// slave; the spline commands set the block rate, per-axis scales and the interpolation run.
#include "commands/args.h"
#include "commands/commands.h"
#include "commands/coupling.h"
#include "commands/lists.h"
#include "commands/opcodes.h"
#include "lang/lang.h"
#include "lex/diagnostics.h"

namespace zuzar {

namespace {

// A value 0 .. 32767, one operand.
constexpr ValueRule short_value{.low = 0, .high = 32767, .kind = KIND_LONG, .variable = true};
// A position as a 32-bit pair.
constexpr ValueRule position{.low = -long_limit,
                             .high = long_limit,
                             .kind = KIND_LONG,
                             .encoding = Encoding::Pair32,
                             .variable = true};
// A value of cam_point's first three, one operand (its low 16 bits).
constexpr ValueRule long_word{
    .low = -long_limit, .high = long_limit, .kind = KIND_LONG, .variable = true};

constexpr ValueRule cam_values[] = {short_value};
constexpr ValueRule cam_pos_values[] = {position, short_value, short_value};
constexpr ValueRule cam_point_values[] = {long_word, long_word, long_word, position, position};

// Per axis of cubic_scale: a factor -2 <= f < 2 with 14 fraction bits, then an offset.
constexpr ValueRule cubic_scale_values[] = {
    {.low = -2,
     .high = 2,
     .high_open = true,
     .range_error = ERR_WRONG_POINTS,
     .scale = 16384,
     .encoding = Encoding::BytePair,
     .variable = true},
    {.low = -long_limit,
     .high = long_limit,
     .kind = KIND_LONG,
     .encoding = Encoding::ByteQuad,
     .variable = true},
};

// A value of cubic_int: a number or a user variable; any other token is a syntax error.
constexpr ValueRule run_value(double low, double high, int range_error = ERR_OUT_OF_RANGE) {
    return {.low = low,
            .high = high,
            .range_error = range_error,
            .variable = true,
            .other_error = ERR_SYNTAX};
}
// Two point counts, then a value 0 .. 32767 and a value 1 .. 255.
constexpr ValueRule cubic_int_values[] = {
    run_value(0, 2000, ERR_WRONG_POINTS),
    run_value(0, 2000, ERR_WRONG_POINTS),
    run_value(0, 32767),
    run_value(1, 255),
};

constexpr CouplingMember cam_members[] = {
    {command_code("cam"), 0, 2, {.rules = cam_values, .capacity = 6, .min_values = 2}},
    {command_code("cam_pos"), 0, 3, {.rules = cam_pos_values, .capacity = 9, .min_values = 3}},
    {command_code("cam_probe"),
     ERR_INVALID_AXES,
     2,
     {.rules = cam_values, .capacity = 6, .min_values = 2}},
};

constexpr ListSpec cam_point_list{.rules = cam_point_values, .capacity = 5, .min_values = 5};
constexpr ListSpec cubic_int_list{.rules = cubic_int_values, .capacity = 4, .min_values = 4};
// Four axes of numeric factors and offsets fill exactly 24 operands.
constexpr MaskedList cubic_scale{command_code("cubic_scale"),
                                 2,
                                 true,
                                 {.rules = cubic_scale_values,
                                  .capacity = max_list_values,
                                  .max_stored_operands = 23,
                                  .min_values = 1}};

// keyword(value, ...) without a head: variable_mask, then the values.
void compile_plain_list(Context& ctx, int code, const ListSpec& list) {
    ListValues values;
    if (!expect_open(ctx) || !read_list(ctx, list, false, values)) return;
    if (!check_count(ctx, values.count, list.min_values)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(code);
    ctx.ins.push(static_cast<int32_t>(values.variable_mask & 0xFFFF));
    push_list(ctx.ins, list, values);
}

}  // namespace

// cam(master, slaves, v, v, ...): two values 0 .. 32767 per slave axis.
void compile_cam(Context& ctx, int) {
    compile_coupling(ctx, cam_members[0]);
}

// cam_pos(master, slaves, position, v, v, ...): a position and two values per slave axis.
void compile_cam_pos(Context& ctx, int) {
    compile_coupling(ctx, cam_members[1]);
}

// cam_probe(master, slaves, input, v, v, ...): probe input 1 or 2, two values per slave axis.
void compile_cam_probe(Context& ctx, int) {
    compile_coupling(ctx, cam_members[2]);
}

// cam_point(a, b, c, d, e): five values; d and e as 32-bit pairs.
void compile_cam_point(Context& ctx, int) {
    compile_plain_list(ctx, command_code("cam_point"), cam_point_list);
}

// cubic_int(points, points, value, value): four values bounded by position.
void compile_cubic_int(Context& ctx, int) {
    compile_plain_list(ctx, command_code("cubic_int"), cubic_int_list);
}

// cubic_scale(axes, factor, offset, ...): a factor (byte pair) and an offset (byte quad) per
// selected axis.
void compile_cubic_scale(Context& ctx, int) {
    compile_masked_list(ctx, cubic_scale);
}

// cubic_rate(rate): a number 5 .. 511 (flag 0) or a user variable (flag 1).
void compile_cubic_rate(Context& ctx, int) {
    if (!expect_open(ctx)) return;
    next_token(ctx);
    int32_t flag = 0, value = 0;
    if (ctx.tok.code == NUMBER && ctx.tok.value >= 5 && ctx.tok.value <= 511) {
        value = truncate_value(ctx.tok.value);
    } else if (is_user_variable(ctx.tok.code)) {
        flag = 1;
        value = variable_index(ctx.tok.code);
    } else {
        if (ctx.tok.code != ERROR) error_at_token(ctx, ERR_INVALID_RATE);
        return;
    }
    if (!expect_close(ctx)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(command_code("cubic_rate"));
    ctx.ins.push(flag);
    ctx.ins.push(value);
}

}  // namespace zuzar
