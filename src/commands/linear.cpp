// Linear moves: linearmove (linear_move_s, linear) with its segments planned here, in the
// controller's units, and linear_move / linear_move_t, whose moves the controller plans itself.
#include <array>

#include "commands/args.h"
#include "commands/commands.h"
#include "commands/lists.h"
#include "commands/motion_args.h"
#include "commands/opcodes.h"
#include "lang/lang.h"
#include "lex/diagnostics.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"
#include "profile/profile.h"

namespace zuzar {

namespace {

constexpr int segment_values = 6;  // values of one axis group
constexpr int max_values = 50;
constexpr int max_axes = 4;  // profile segments the controller holds per statement
constexpr int max_groups = (max_values + segment_values - 1) / segment_values;

// Hands the planner's reports to the diagnostics in the order they arose; false when the
// statement must be abandoned.
bool report_plan(Context& ctx, const ProfilePlan& plan) {
    for (const ProfileEvent& e : plan.events) {
        switch (e.kind) {
            case ProfileEvent::Kind::Warning:
                report_warning(ctx, e.number, e.text);
                break;
            case ProfileEvent::Kind::Error:
                report_error(ctx, e.number);
                break;
            case ProfileEvent::Kind::Note:
                listing_note(ctx, e.text);
                break;
        }
    }
    if (!plan.failed()) return true;
    ctx.tok.code = ERROR;
    return false;
}

// Reads value `place` (0 .. 5) of a group into its field of the segment.
bool read_segment_value(Context& ctx, int place, profile_segment& s) {
    switch (place) {
        case 0:
            return read_position(ctx, s.p1);
        case 1:
            return read_velocity(ctx, s.v1);
        case 2:
            if (!read_position(ctx, s.p2)) return false;
            if (s.p2 == s.p1) {
                error_at_token(ctx, ERR_BAD_POSITIONS);
                return false;
            }
            return true;
        case 3:
            return read_velocity(ctx, s.v2);
        case 4:
            return read_time(ctx, s.time);
        default:
            return read_acceleration(ctx, s.acceleration);
    }
}

// The 19 operands of a planned segment.
void push_segment(Instruction& ins, const profile_segment& s) {
    if (s.jerk_time != 0) {  // S-curve
        push_word(ins, s.jerk_time);
        for (int32_t v : {s.time, s.acceleration, s.jerk, s.va, s.pa, s.vb, s.pb, s.v2, s.p2})
            push_pair32(ins, v);
    } else {  // constant velocity or ramp
        push_word(ins, 0);
        for (int32_t v : {s.time, s.acceleration, s.vb, s.v2, s.p2}) push_pair32(ins, v);
        for (int i = 0; i < 8; ++i) push_word(ins, 0);
    }
}

}  // namespace

// linearmove(axis_mask, P1, V1, P2, V2, T, A, ...): one group of six numbers per selected axis
// (bits 0..7, at most four), each group planned as soon as it is complete.
void compile_linearmove(Context& ctx, int command_code) {
    Argument mask;
    if (!expect_open(ctx) || !next_argument(ctx, axis_mask_rule, mask)) return;
    const int32_t axis_mask = mask.integer();
    const int axes = count_axes(axis_mask, 8);
    if (axes > max_axes) {
        error_at_token(ctx, ERR_INVALID_AXES);
        return;
    }
    const ProfileUnits units{ctx.position_scale, ctx.time_scale};

    std::array<profile_segment, max_groups> groups{};
    int count = 0;
    for (;;) {
        Separator sep = read_separator(ctx);
        if (sep == Separator::Error) return;
        if (sep == Separator::Close) break;
        next_token(ctx);
        if (ctx.tok.code != NUMBER) return refuse_token(ctx, ERR_NUMBER_EXPECTED);
        if (count == max_values) return error_at_token(ctx, ERR_TOO_MANY_ARGUMENTS);
        profile_segment& s = groups[count / segment_values];
        const int place = count % segment_values;
        if (!read_segment_value(ctx, place, s)) return;
        ++count;
        if (place == segment_values - 1) {
            ProfilePlan plan = plan_segment(s, units);
            if (!report_plan(ctx, plan)) return;
            s = plan.segment;
        }
    }
    if (count < segment_values) return error_at_column(ctx, ERR_TOO_FEW_ARGUMENTS);
    if (!check_count(ctx, count, segment_values * axes)) return;

    ctx.ins.start(command_record);
    ctx.ins.push(command_code);
    ctx.ins.push(axis_mask);
    for (int g = 0; g < axes; ++g) push_segment(ctx.ins, groups[g]);
}

namespace {

constexpr std::array<ValueRule, 2> with_velocity{position_rule, velocity_rule};
constexpr std::array<ValueRule, 2> with_time{position_rule, move_time_rule};

// One pair per selected axis (bits 0..7); a value arriving when more than 40 value operands are
// stored is refused at once.
constexpr MaskedList linear_move_form(int command_code, const std::array<ValueRule, 2>& pair) {
    return {command_code,
            2,
            true,
            {.rules = pair, .capacity = max_list_values, .max_stored_operands = 40},
            8};
}

constexpr MaskedList linear_move = linear_move_form(185, with_velocity);
constexpr MaskedList linear_move_t = linear_move_form(187, with_time);

}  // namespace

// linear_move(axis_mask, position, velocity, ...) and linear_move_t(axis_mask, position, time,
// ...): one pair per selected axis (bits 0..7), numbers or user variables.
void compile_linear_move(Context& ctx, int command_code) {
    compile_masked_list(ctx, command_code == 187 ? linear_move_t : linear_move);
}

}  // namespace zuzar
