// Motor and current-loop configuration per axis: motor type, power stage, current loop.
// (motor_par, flux_current and curr_offset are per-axis value lists of their own family.)
#include <array>

#include "commands/args.h"
#include "commands/commands.h"
#include "commands/lists.h"
#include "commands/opcodes.h"
#include "lang/lang.h"

namespace zuzar {

namespace {

// The current limit in percent becomes the controller's 0 .. 511 with this factor, which has
// always been a single-precision constant (5.1100001335144043 when widened).
constexpr double current_limit_factor = static_cast<double>(5.11f);

// PWM frequencies become dividers of this clock.
constexpr double pwm_clock = 6400000;

// encod_mag's gain g = d / c x 2^19.
constexpr double magnitude_gain_scale = 524288;

constexpr ValueRule pid_gain{.low = 0, .high = 32767, .encoding = Encoding::BytePair};

// The type code and a 0 operand: a byte pair of a code below 256.
constexpr std::array<Choice, 3> motor_types{
    {{KW_AC_IND, 0, 1}, {KW_BRUSHLESS_DC, 0, 49}, {KW_DC, 0, 0}}};
constexpr ValueRule motor_type{
    .encoding = Encoding::BytePair, .other_error = ERR_INVALID_CONSTANT, .choices = motor_types};

constexpr ValueRule output_gain{.low = 0, .high = 4, .variable = true};

constexpr MaskedList curr_pid{
    command_code("curr_pid"), 3, false, {.rules = {&pid_gain, 1}, .capacity = 12, .min_values = 3}};
constexpr MaskedList motor_tech{
    command_code("motor_tech"), 1, false, {.rules = {&motor_type, 1}, .capacity = 4}};
constexpr MaskedList outgain{command_code("outgain"), 1, true, {.rules = {&output_gain, 1}}};

constexpr ValueRule frequency{.low = 1000, .high = 31000};
constexpr ListSpec pwm_list{.rules = {&frequency, 1}, .capacity = 2};

// Per axis of encod_mag: c 0 .. 32767, which divides and so must not truncate to 0; d 0 .. 40;
// e 0 .. 1.
constexpr std::array<ValueRule, 3> magnitude_values{{
    {.low = 0, .high = 32767, .zero_error = ERR_OUT_OF_RANGE},
    {.low = 0, .high = 40},
    {.low = 0, .high = 1},
}};
constexpr ListSpec magnitude_list{.rules = magnitude_values, .capacity = 12, .min_values = 3};

// "(", the axis mask, then the list up to ")"; the caller checks the count.
bool read_mask_and_list(Context& ctx, const ListSpec& form, int32_t& mask, ListValues& values) {
    Argument m;
    if (!expect_open(ctx) || !next_argument(ctx, axis_mask_rule, m)) return false;
    if (!read_list(ctx, form, true, values)) return false;
    mask = m.integer();
    return true;
}

}  // namespace

// curr_pid(axes, p, i, d, ...): three gains 0 .. 32767 per axis, each as a byte pair.
void compile_curr_pid(Context& ctx, int) {
    compile_masked_list(ctx, curr_pid);
}

// motor_tech(axes, type, ...): ac_ind, brushless_dc or dc per axis, as (1, 0), (49, 0), (0, 0).
void compile_motor_tech(Context& ctx, int) {
    compile_masked_list(ctx, motor_tech);
}

// outgain(axes, gain, ...): one gain 0 .. 4 or variable per axis.
void compile_outgain(Context& ctx, int) {
    compile_masked_list(ctx, outgain);
}

// curr_limit(axes, percent, ...): 0 .. 100 per axis, sent as percent x 5.11 in a byte pair.
void compile_curr_limit(Context& ctx, int) {
    compile_axis_bytes(ctx, command_code("curr_limit"), {0, 100}, current_limit_factor,
                       Encoding::BytePair);
}

// pwm_freq(axes, hz, ...): one frequency 1000 .. 31000 per axis pair (axes 1 and 2, axes 3 and
// 4); the mask is widened to whole pairs and each frequency sent as the divider
// 6400000 / hz - 1 in a byte pair.
void compile_pwm_freq(Context& ctx, int) {
    int32_t mask = 0;
    ListValues values;
    if (!read_mask_and_list(ctx, pwm_list, mask, values)) return;
    int pairs = 0;
    for (int32_t pair : {0x3, 0xC}) {
        if ((mask & pair) == 0) continue;
        mask |= pair;
        ++pairs;
    }
    if (!check_count(ctx, values.count, pairs)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(command_code("pwm_freq"));
    ctx.ins.push(mask);
    for (int k = 0; k < values.count; ++k)
        push_byte_pair(ctx.ins, truncate_value(pwm_clock / values.items[k].value - 1));
}

// encod_mag(axes, c, d, e, ...): per axis c as a byte pair, d's low byte, e, and the gain
// g = d / c x 524288 as a byte pair.
void compile_encod_mag(Context& ctx, int) {
    int32_t mask = 0;
    ListValues values;
    if (!read_mask_and_list(ctx, magnitude_list, mask, values)) return;
    if (!check_count(ctx, values.count, 3 * count_axes(mask))) return;
    ctx.ins.start(command_record);
    ctx.ins.push(command_code("encod_mag"));
    ctx.ins.push(mask);
    for (int k = 0; k + 2 < values.count; k += 3) {
        const int32_t c = values.items[k].integer();
        const int32_t d = values.items[k + 1].integer();
        const int32_t g = truncate_value(static_cast<double>(d) / c * magnitude_gain_scale);
        push_byte_pair(ctx.ins, c);
        push_encoded(ctx.ins, Encoding::Byte, d);
        ctx.ins.push(values.items[k + 2].integer());
        push_byte_pair(ctx.ins, g);
    }
}

}  // namespace zuzar
