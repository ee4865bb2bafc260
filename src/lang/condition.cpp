// The condition compiler: comparisons of state variables and user variables with constants and
// user variables, bit tests of user variables and registers, joined by "and" and "or".
#include "lang/condition.h"

#include <array>
#include <numbers>

#include "commands/args.h"
#include "lang/lang.h"
#include "lang/operand.h"
#include "lang/real48.h"
#include "lex/diagnostics.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar {

namespace {

constexpr int first_cvel = 43;
constexpr int last_cvel = 46;
constexpr double cvel_limit = 16777216.0;
constexpr double comparison_limit = 2147483647.0;

constexpr int complemented_bit_test_code = bit_test_code + 2;

// The register groups that a register test leaves in turbo_select.
struct RegisterGroup {
    int code;
    int group;
};
constexpr std::array<RegisterGroup, 8> register_groups{{
    {84, 10},  // index_reg
    {85, 8},   // posbrk_reg
    {86, 9},   // motcp_reg
    {87, 11},  // probe_reg
    {88, 5},   // inp1_reg
    {89, 5},   // inp2_reg
    {94, 6},   // ferr_reg
    {95, 7},   // ferrh_reg
}};

// Offsets of the relational operators ">" "<" "==" ">=" "<=" "!=" (token codes GT .. NE), and
// the offset of the same test written the other way round.
constexpr std::array<int, 6> mirrored_offset{1, 0, 2, 4, 3, 5};

const TestGroup* find_group(int code) {
    for (const TestGroup& g : test_groups)
        if (code >= g.first && code <= g.last) return &g;
    return nullptr;
}

bool fail(Context& ctx, int error) {
    if (ctx.tok.code != ERROR) error_at_token(ctx, error);
    return false;
}

int refuse(Context& ctx, int error) {
    fail(ctx, error);
    return -1;
}

void push_words(Context& ctx, std::initializer_list<int32_t> words) {
    for (int32_t w : words) ctx.ins.push(w);
}

// R & mask, ~R & mask: `complemented` is the first word.
bool read_register_test(Context& ctx, int complemented) {
    int code = ctx.tok.code;
    ctx.turbo_select = 0;
    for (const RegisterGroup& g : register_groups)
        if (g.code == code) ctx.turbo_select = g.group;
    next_token(ctx);
    if (ctx.tok.code != AMPERSAND) return fail(ctx, ERR_INVALID_IDENTIFIER);
    next_token(ctx);
    if (ctx.tok.code != NUMBER) return fail(ctx, ERR_USER_MASK_EXPECTED);
    // A mask above 0 but below 1 would be sent as 0, a test of no bit that never holds: the
    // mask starts at 1.
    if (!check_range(ctx, 1, 65535)) return false;
    push_words(ctx, {complemented, code - first_register, truncate_value(ctx.tok.value)});
    return true;
}

// left op right, with the left operand (group, index) already read.
bool read_comparison(Context& ctx, const TestGroup& left, int left_code, bool complemented) {
    int index = left_code - left.first;
    bool user_variable = is_user_variable(left_code);
    next_token(ctx);
    int op = ctx.tok.code;
    bool bit_test = op == AMPERSAND || op == VBAR;
    if (!bit_test && (op < GT || op > NE)) return fail(ctx, ERR_INVALID_EXPRESSION);
    if (!bit_test && complemented) return fail(ctx, ERR_INVALID_EXPRESSION);
    // The controller tests bits of user variables only.
    if (bit_test && !user_variable) return fail(ctx, ERR_INVALID_OPERATOR);
    int offset = bit_test ? op - AMPERSAND : op - GT;
    next_token(ctx);
    int code = ctx.tok.code;
    if (bit_test) {
        // A mask is a constant of 16 bits.
        if (code != NUMBER) return fail(ctx, ERR_USER_MASK_EXPECTED);
        if (!check_range(ctx, 0, 65535)) return false;
        int base = complemented ? complemented_bit_test_code : bit_test_code;
        push_words(ctx, {base + offset, index, truncate_value(ctx.tok.value)});
        return true;
    }
    if (code == NUMBER || code == KW_PI) {
        if (code == NUMBER) {
            bool cvel = left_code >= first_cvel && left_code <= last_cvel;
            double limit = cvel ? cvel_limit : comparison_limit;
            if (!check_range(ctx, -limit, limit)) return false;
        }
        push_words(ctx, {left.base + offset, index});
        push_real48(ctx.ins, code == NUMBER ? ctx.tok.value : std::numbers::pi);
        return true;
    }
    if (is_user_variable(code)) {
        push_words(ctx, {left.base + offset + against_variable, index, variable_index(code)});
        return true;
    }
    const TestGroup* right = find_group(code);
    if (user_variable && right != nullptr && is_state_variable(code)) {
        // var op state is written as state op' var: the state variable stands left.
        push_words(ctx, {right->base + against_variable + mirrored_offset[offset],
                         code - right->first, index});
        return true;
    }
    return fail(ctx, ERR_NUMBER_EXPECTED);
}

// One test, its first token current.
bool read_test(Context& ctx) {
    int code = ctx.tok.code;
    if (is_register(code)) return read_register_test(ctx, 0);
    if (code == TILDE) {
        next_token(ctx);
        code = ctx.tok.code;
        if (is_register(code)) return read_register_test(ctx, 1);
        if (is_user_variable(code)) return read_comparison(ctx, *find_group(code), code, true);
        return fail(ctx, ERR_INVALID_EXPRESSION);
    }
    if (const TestGroup* g = find_group(code)) return read_comparison(ctx, *g, code, false);
    return fail(ctx, ERR_INVALID_IDENTIFIER);
}

}  // namespace

int compile_condition(Context& ctx) {
    if (!expect_open(ctx)) return -1;
    int opened = 1;
    int closed = 0;
    int tests = 0;
    int connective = 0;  // 0 and (also the first test), 1 or
    for (;;) {
        // Only the first test may stand without its own parentheses.
        skip_blanks(ctx);
        bool parenthesised = ctx.reader.current_char == '(';
        if (parenthesised) {
            read_char(ctx);
            ++opened;
        }
        next_token(ctx);
        if (!parenthesised && tests > 0) return refuse(ctx, ERR_MISSING_OPEN);
        if (!read_test(ctx)) return -1;
        if (parenthesised) {
            next_token(ctx);
            if (ctx.tok.code != RPAREN) return refuse(ctx, ERR_MISSING_CLOSE);
            ++closed;
        }
        ctx.ins.push(connective);
        ++tests;
        // The operand count of a record is one byte.
        if (ctx.ins.operand_count > max_operands) return refuse(ctx, ERR_TOO_MANY_ARGUMENTS);
        next_token(ctx);
        switch (ctx.tok.code) {
            case ERROR:
                return -1;
            case RPAREN:
                if (++closed != opened) return refuse(ctx, ERR_MISSING_CLOSE);
                return tests;
            case KW_AND:
                connective = 0;
                break;
            case KW_OR:
                connective = 1;
                break;
            default:
                return refuse(ctx, ERR_INVALID_EXPRESSION);
        }
    }
}

}  // namespace zuzar
