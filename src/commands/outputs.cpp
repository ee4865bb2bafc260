// Outputs, interrupts, timers and delays: statements with an hllcode of their own, and the
// command records outp_time, zema_autostart and inp_state.
#include <array>

#include "commands/args.h"
#include "commands/commands.h"
#include "commands/lists.h"
#include "commands/opcodes.h"
#include "lang/lang.h"

namespace zuzar {

namespace {

// Any number (error 5 for anything else), truncated.
constexpr ValueRule output_word{.other_error = ERR_INVALID_NUMBER};
// Any number (error 31 for anything else), truncated.
constexpr ValueRule number_code{.other_error = ERR_INVALID_AXES};
// A 32-bit value or a user variable.
constexpr ValueRule long_value{.low = -long_limit,
                               .high = long_limit,
                               .kind = KIND_LONG,
                               .encoding = Encoding::Pair32,
                               .variable = true};

// One argument under `rule`, sent encoded after the hllcode.
void compile_one_argument(Context& ctx, int hllcode, const ValueRule& rule, Encoding encoding) {
    std::array<Argument, 1> arg;
    if (!read_arguments(ctx, {&rule, 1}, arg)) return;
    ctx.ins.start(hllcode);
    push_encoded(ctx.ins, encoding, arg[0].integer());
}

}  // namespace

// outp_on(a, b, c, d), outp_off(a, b, c, d): four numbers as byte pairs.
void compile_outp(Context& ctx, int hllcode) {
    static constexpr std::array<ValueRule, 4> rules{output_word, output_word, output_word,
                                                    output_word};
    std::array<Argument, 4> args;
    if (!read_arguments(ctx, rules, args)) return;
    ctx.ins.start(hllcode);
    for (const Argument& a : args) push_byte_pair(ctx.ins, a.integer());
}

// wait_until_rtc(), int_reg_all_clr(), timer_reset(): no operands.
void compile_empty_args(Context& ctx, int hllcode) {
    if (!expect_empty_arguments(ctx)) return;
    ctx.ins.start(hllcode);
}

// pslew_reset(n), sine_on(n), sine_off(n), table_on(n), table_off(n): n's low 4 bits.
void compile_axis_switch(Context& ctx, int hllcode) {
    std::array<Argument, 1> arg;
    if (!read_arguments(ctx, {&number_code, 1}, arg)) return;
    ctx.ins.start(hllcode);
    ctx.ins.push(arg[0].integer() & 0xF);
}

// int_host(n): n's low 8 bits.
void compile_int_host(Context& ctx, int) {
    compile_one_argument(ctx, statement_hllcode("int_host"), number_code, Encoding::Byte);
}

// delay(t): 0 and a time 0 .. 65535, or 1 and a variable index.
void compile_delay(Context& ctx, int) {
    static constexpr ValueRule time{.low = 0,
                                    .high = 65535,
                                    .kind = KIND_DELAY,
                                    .result_high = 65535,
                                    .variable = true,
                                    .other_error = ERR_SYNTAX};
    std::array<Argument, 1> arg;
    if (!read_arguments(ctx, {&time, 1}, arg)) return;
    ctx.ins.start(statement_hllcode("delay"));
    ctx.ins.push(arg[0].variable ? 1 : 0);
    push_argument(ctx.ins, time, arg[0]);
}

// outp_time(a, b, c, d, e): three plain numbers, then d and e as 32-bit pairs or variables.
void compile_outp_time(Context& ctx, int) {
    static constexpr std::array<ValueRule, 5> rules{output_word, output_word, output_word,
                                                    long_value, long_value};
    std::array<Argument, 5> args;
    if (!read_arguments(ctx, rules, args)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(command_code("outp_time"));
    for (int i = 0; i < 3; ++i) ctx.ins.push(args[i].integer());
    ctx.ins.push((args[3].variable ? 1 : 0) | (args[4].variable ? 2 : 0));
    push_argument(ctx.ins, long_value, args[3]);
    push_argument(ctx.ins, long_value, args[4]);
}

// zema_autostart(on | off): 85 or 0.
void compile_zema_autostart(Context& ctx, int) {
    static constexpr std::array<Choice, 2> switches{{{KW_ON, 0, 85}, {KW_OFF, 0, 0}}};
    static constexpr ValueRule rule{.other_error = ERR_SYNTAX, .choices = switches};
    std::array<Argument, 1> arg;
    if (!read_arguments(ctx, {&rule, 1}, arg)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(command_code("zema_autostart"));
    ctx.ins.push(arg[0].integer());
}

// inp_state(a, b, c[, d]): three or four values 0 .. 65535, always four byte pairs; a
// missing fourth value is sent as 0.
void compile_inp_state(Context& ctx, int) {
    static constexpr std::array<Bounds, 1> word_range{{{0, 65535}}};
    ValueList v;
    if (!read_value_list(ctx, 3, 3, word_range, KIND_UNCHECKED, v)) return;
    ctx.ins.start(command_record);
    ctx.ins.push(command_code("inp_state"));
    for (int k = 0; k < 4; ++k)
        push_byte_pair(ctx.ins, k < v.count ? truncate_value(v.values[k]) : 0);
}

// int_reg_clr(m, value, ...): m at most 255 (error 36 when not a number), then one value for
// each set bit among bits 0..7 of m, each a word.
void compile_int_reg_clr(Context& ctx, int) {
    static constexpr ValueRule m_rule{.high = 255, .other_error = ERR_INVALID_M};
    static constexpr ValueRule value{.low = -long_limit, .high = long_limit};
    static constexpr ListSpec form{.rules = {&value, 1}, .capacity = 8, .min_values = 1};
    Argument m;
    ListValues values;
    if (!expect_open(ctx) || !next_argument(ctx, m_rule, m)) return;
    if (!read_list(ctx, form, true, values)) return;
    if (!check_count(ctx, values.count, count_axes(m.integer(), 8))) return;
    ctx.ins.start(statement_hllcode("int_reg_clr"));
    ctx.ins.push(m.integer());
    push_list(ctx.ins, form, values);
}

}  // namespace zuzar
