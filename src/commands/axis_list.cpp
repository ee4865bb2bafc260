// Per-axis value lists: keyword(axis_mask, value, ...) with one value for each selected axis,
// and the relatives disabl_int / disabl2_int, en_enchlt and table_sel.
#include <array>

#include "commands/args.h"
#include "commands/commands.h"
#include "commands/lists.h"
#include "commands/opcodes.h"
#include "lang/lang.h"

namespace zuzar {

namespace {

// A number strictly inside +-2147483647 or a user variable, then the member's number kind.
constexpr ValueRule inside_long(int kind, Encoding encoding) {
    return {.low = -long_limit,
            .high = long_limit,
            .low_open = true,
            .high_open = true,
            .kind = kind,
            .encoding = encoding,
            .variable = true};
}

constexpr ValueRule position = inside_long(KIND_LONG, Encoding::Pair32);
// A voltage -10 .. 9.9997 as its 16-bit output code.
constexpr ValueRule volts = inside_long(KIND_VOLTS, Encoding::Word);
// A motor or current-loop word: -32768 .. 65535 after the number kind.
constexpr ValueRule motor_word = inside_long(KIND_WORD, Encoding::Word);
// Position-break points take the whole range, both ends included.
constexpr ValueRule break_position{.low = -long_limit,
                                   .high = long_limit,
                                   .kind = KIND_LONG,
                                   .encoding = Encoding::Pair32,
                                   .variable = true};
constexpr ValueRule error_limit{.low = -32768, .high = 32767, .kind = KIND_LONG, .variable = true};

constexpr MaskedList axis_list(int code, const ValueRule& rule) {
    return {code, 1, true, {.rules = {&rule, 1}, .capacity = 4}};
}

constexpr std::array<MaskedList, 10> axis_list_members{{
    axis_list(command_code("pos_shift"), position),
    axis_list(command_code("pos_preset"), position),
    axis_list(command_code("en_posbrk"), break_position),
    axis_list(command_code("trq_limit"), volts),
    axis_list(command_code("ddac"), volts),
    axis_list(command_code("en_errhlt"), error_limit),
    axis_list(command_code("en_err"), error_limit),
    axis_list(command_code("motor_par"), motor_word),
    axis_list(command_code("flux_current"), motor_word),
    axis_list(command_code("curr_offset"), motor_word),
}};

}  // namespace

// pos_shift(axes, value, ...) and the other members: a number or a user variable per selected
// axis; the record carries the mask, the variable mask and the values.
void compile_axis_list(Context& ctx, int code) {
    for (const MaskedList& m : axis_list_members)
        if (m.command_code == code) compile_masked_list(ctx, m);
}

// disabl_int(axes, value, ...): numbers only, the first the mask, at most five in all; no
// variable mask.
void compile_number_list(Context& ctx, int code) {
    static constexpr ValueRule plain{};
    static constexpr ListSpec form{.rules = {&plain, 1}, .capacity = 5, .min_values = 2};
    ListValues values;
    if (!expect_open(ctx) || !read_list(ctx, form, false, values)) return;
    if (!check_count(ctx, values.count - 1, count_axes(values.items[0].integer()))) return;
    ctx.ins.start(command_record);
    ctx.ins.push(code);
    push_list(ctx.ins, form, values);
}

// en_enchlt(m, axes, value, ...): m any number (error 36), then one value 0 .. 65535 per
// selected axis as a byte pair.
void compile_en_enchlt(Context& ctx, int) {
    static constexpr ValueRule m_rule{.other_error = ERR_INVALID_M};
    static constexpr ValueRule value{.low = 0, .high = 65535, .encoding = Encoding::BytePair};
    static constexpr ListSpec form{.rules = {&value, 1}, .capacity = 4, .min_values = 0};
    Argument m, mask;
    ListValues values;
    if (!expect_open(ctx) || !next_argument(ctx, m_rule, m) || !expect_comma(ctx)) return;
    if (!next_argument(ctx, axis_mask_rule, mask) || !read_list(ctx, form, true, values)) return;
    if (!check_count(ctx, values.count, count_axes(mask.integer()))) return;
    ctx.ins.start(command_record);
    ctx.ins.push(command_code("en_enchlt"));
    ctx.ins.push(m.integer());
    ctx.ins.push(mask.integer());
    push_list(ctx.ins, form, values);
}

// table_sel(axes, table, ...): one table 1 .. 4 per selected axis, low 8 bits.
void compile_table_sel(Context& ctx, int) {
    compile_axis_bytes(ctx, command_code("table_sel"), {1, 4});
}

}  // namespace zuzar
