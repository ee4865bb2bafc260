// Single-mask commands: keyword(selector), one number checked against the member's bounds and
// sent truncated after the command code.
#include <array>

#include "commands/args.h"
#include "commands/commands.h"
#include "driver/handlers.h"
#include "lang/lang.h"
#include "lex/diagnostics.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar {

namespace {

enum class SelectorRule {
    Range,     // low .. high on the number as written
    OneAxis,   // exactly 1, 2, 4 or 8
    Any,       // any number
    IndexAxis, // any number; bits 0..3 of the selector must hold exactly one set bit (error 35)
    BaudRate,  // any number; the selector must be 0 .. 3 (error 36)
};

struct MaskMember {
    int command_code;
    SelectorRule rule;
    double low, high;
};

constexpr std::array<MaskMember, 16> mask_members{{
    {95, SelectorRule::OneAxis, 1, 8},     // offset
    {97, SelectorRule::Range, 1, 255},     // en_bufbrk
    {101, SelectorRule::Range, 1, 15},     // en_motcp
    {105, SelectorRule::IndexAxis, 0, 0},  // en_index
    {109, SelectorRule::Range, 1, 15},     // start
    {110, SelectorRule::Range, 1, 15},     // stop
    {135, SelectorRule::Range, 0, 1},      // sync
    {141, SelectorRule::Range, 1, 15},     // stepper_on
    {152, SelectorRule::Range, 1, 15},     // clear_pos_table
    {153, SelectorRule::Range, 1, 15},     // clear_vel_table
    {167, SelectorRule::Range, 1, 15},     // gear_off, cam_off
    {168, SelectorRule::Range, 1, 15},     // gear_off_acc, cam_off_acc
    {115, SelectorRule::BaudRate, 0, 0},   // btrate
    {94, SelectorRule::Any, 0, 0},         // parread (label pass only)
    {181, SelectorRule::Any, 0, 0},        // clr_cam_table (label pass only)
    {182, SelectorRule::Any, 0, 0},        // clr_spl_table (label pass only)
}};

constexpr const MaskMember* find_member(int command_code) {
    for (const MaskMember& m : mask_members)
        if (m.command_code == command_code) return &m;
    return nullptr;
}

// keyword(selector): the shared reader of every member.
void read_mask_command(Context& ctx, const MaskMember& member) {
    if (!expect_open(ctx)) return;
    if (!expect_number(ctx, ERR_INVALID_AXES)) return;
    double value = ctx.tok.value;
    int32_t selector = truncate_value(value);
    switch (member.rule) {
        case SelectorRule::Range:
            if (!check_range(ctx, member.low, member.high)) return;
            break;
        case SelectorRule::OneAxis:
            if (value < 1 || value > 8 || count_axes(selector, 32) != 1) {
                error_at_token(ctx, ERR_OUT_OF_RANGE);
                return;
            }
            break;
        default:
            break;
    }
    if (!expect_close(ctx)) return;
    ctx.ins.start(5);
    ctx.ins.push(member.command_code);
    ctx.ins.push(selector);
    if (member.rule == SelectorRule::IndexAxis && count_axes(selector) != 1) {
        report_error(ctx, ERR_INVALID_INDEX_AXIS);
        ctx.tok.code = ERROR;
    } else if (member.rule == SelectorRule::BaudRate && (selector < 0 || selector > 3)) {
        report_error(ctx, ERR_INVALID_M);
        ctx.tok.code = ERROR;
    }
}

}  // namespace

void compile_mask_command(Context& ctx, int command_code) {
    if (const MaskMember* m = find_member(command_code)) read_mask_command(ctx, *m);
}

void label_mask_command(Context& ctx, int command_code) { compile_mask_command(ctx, command_code); }

// en_index(axis): one axis among bits 0..3, higher bits travel as written.
void compile_en_index(Context& ctx, int) { compile_mask_command(ctx, 105); }

// btrate(m): the block transfer rate code 0 .. 3.
void compile_btrate(Context& ctx, int) { compile_mask_command(ctx, 115); }

void compile_en_probe(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_vecchg(Context& ctx, int arg) { not_built(ctx, arg); }
void compile_notch(Context& ctx, int arg) { not_built(ctx, arg); }

}  // namespace zuzar
