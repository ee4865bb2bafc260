// Cam and cubic-spline commands: cams couple slave axes to a master axis through values per
// slave; the spline commands set the block rate, per-axis scales and the interpolation run.
#include "commands/args.h"
#include "commands/coded_list.h"
#include "commands/commands.h"
#include "lang/lang.h"
#include "lex/diagnostics.h"

namespace zuzar {

namespace {

constexpr double long_max = 2147483647;

// Values 0 .. 32767, one operand each.
constexpr ValueRule short_value[] = {{0, 32767, ERR_OUT_OF_RANGE, KIND_LONG}};
// Per slave axis of cam_pos: a position as a 32-bit pair, then two values 0 .. 32767.
constexpr ValueRule cam_pos_values[] = {
    {-long_max, long_max, ERR_OUT_OF_RANGE, KIND_LONG, Encoding::Pair32},
    {0, 32767, ERR_OUT_OF_RANGE, KIND_LONG},
    {0, 32767, ERR_OUT_OF_RANGE, KIND_LONG},
};
// cam_point: three single-operand values, then two 32-bit pairs.
constexpr ValueRule cam_point_values[] = {
    {-long_max, long_max, ERR_OUT_OF_RANGE, KIND_LONG},
    {-long_max, long_max, ERR_OUT_OF_RANGE, KIND_LONG},
    {-long_max, long_max, ERR_OUT_OF_RANGE, KIND_LONG},
    {-long_max, long_max, ERR_OUT_OF_RANGE, KIND_LONG, Encoding::Pair32},
    {-long_max, long_max, ERR_OUT_OF_RANGE, KIND_LONG, Encoding::Pair32},
};
// Per axis of cubic_scale: a factor -2 <= f < 2 with 14 fraction bits, then an offset.
constexpr ValueRule cubic_scale_values[] = {
    {-2, 2, ERR_WRONG_POINTS, KIND_UNCHECKED, Encoding::Fixed14, true},
    {-long_max, long_max, ERR_OUT_OF_RANGE, KIND_LONG, Encoding::ByteQuad},
};
// cubic_int: two point counts, a value 0 .. 32767 and a value 1 .. 255.
constexpr ValueRule cubic_int_values[] = {
    {0, 2000, ERR_WRONG_POINTS},
    {0, 2000, ERR_WRONG_POINTS},
    {0, 32767},
    {1, 255},
};

constexpr CouplingMember cam_members[] = {
    {164, 0, 2, {.rules = short_value, .capacity = 6, .minimum = 2, .variables = true}},
    {165, 0, 3, {.rules = cam_pos_values, .capacity = 9, .minimum = 3, .variables = true}},
    {166,
     ERR_INVALID_AXES,
     2,
     {.rules = short_value, .capacity = 6, .minimum = 2, .variables = true}},
};

constexpr ListRule cam_point_list{
    .rules = cam_point_values, .capacity = 5, .minimum = 5, .variables = true};
constexpr ListRule cubic_scale_list{.rules = cubic_scale_values,
                                    .capacity = 24,
                                    .minimum = 1,
                                    .variables = true,
                                    .capacity_in_operands = true,
                                    .capacity_numbers_only = true};
constexpr ListRule cubic_int_list{.rules = cubic_int_values,
                                  .capacity = 4,
                                  .minimum = 4,
                                  .variables = true,
                                  .capacity_numbers_only = true,
                                  .not_value_error = ERR_SYNTAX};

// A list without head: variable_mask, then the values.
void compile_plain_list(Context& ctx, int command_code, const ListRule& list, int count) {
    ctx.ins.start(5);
    ctx.ins.push(command_code);
    if (!expect_open(ctx)) return;
    read_coded_list(ctx, list, count, true);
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
void compile_cam_point(Context& ctx, int command_code) {
    compile_plain_list(ctx, command_code, cam_point_list, 5);
}

// cubic_int(points, points, value, value): four values bounded by position.
void compile_cubic_int(Context& ctx, int command_code) {
    compile_plain_list(ctx, command_code, cubic_int_list, 4);
}

// cubic_scale(axes, factor, offset, ...): a factor (byte pair) and an offset (byte quad) per
// selected axis.
void compile_cubic_scale(Context& ctx, int command_code) {
    ctx.ins.start(5);
    ctx.ins.push(command_code);
    if (!expect_open(ctx) || !expect_number(ctx, ERR_INVALID_AXES)) return;
    const int32_t mask = truncate_value(ctx.tok.value);
    push_word(ctx.ins, mask);
    read_coded_list(ctx, cubic_scale_list, 2 * count_axes(mask), false);
}

// cubic_rate(rate): a number 5 .. 511 (flag 0) or a user variable (flag 1).
void compile_cubic_rate(Context& ctx, int command_code) {
    ctx.ins.start(5);
    ctx.ins.push(command_code);
    if (!expect_open(ctx)) return;
    next_token(ctx);
    if (ctx.tok.code == NUMBER && ctx.tok.value >= 5 && ctx.tok.value <= 511) {
        ctx.ins.push(0);
        ctx.ins.push(truncate_value(ctx.tok.value));
    } else if (is_user_variable(ctx.tok.code)) {
        ctx.ins.push(1);
        ctx.ins.push(variable_index(ctx.tok.code));
    } else {
        if (ctx.tok.code != ERROR) error_at_token(ctx, ERR_INVALID_RATE);
        return;
    }
    expect_close(ctx);
}

}  // namespace zuzar
