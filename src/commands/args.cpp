// Shared argument readers and operand encodings of the device commands.
#include "commands/args.h"

#include <bit>
#include <cmath>

#include "lang/lang.h"
#include "lex/diagnostics.h"

namespace zuzar {

// NaN becomes 0, and infinities and huge values are clamped so the int64 cast stays defined before
// the wrap to 32 bits. For example, 4294967297.7 truncates to 4294967297, which keeps only its low
// bits and gives 1, and -1.5 gives -1.
int32_t truncate_value(double v) {
    if (std::isnan(v)) return 0;
    double t = std::trunc(v);
    if (t > 9.0e18) t = 9.0e18;
    if (t < -9.0e18) t = -9.0e18;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(t)));
}

// The width test avoids shifting by 32, which is undefined. For example, the mask 0x1F with the
// default 4 bits keeps 0xF and counts 4.
int count_axes(int32_t mask, int bits) {
    uint32_t m = static_cast<uint32_t>(mask) & ((bits >= 32) ? 0xFFFFFFFFu : ((1u << bits) - 1));
    return std::popcount(m);
}

void refuse_token(Context& ctx, int code) {
    if (ctx.tok.code != ERROR) error_at_token(ctx, code);
}

bool expect_number(Context& ctx, int error) {
    next_token(ctx);
    if (ctx.tok.code == NUMBER) return true;
    refuse_token(ctx, error);
    return false;
}

bool expect_close(Context& ctx) {
    next_token(ctx);
    if (ctx.tok.code == RPAREN) return true;
    refuse_token(ctx, ERR_MISSING_CLOSE);
    return false;
}

bool expect_comma(Context& ctx) {
    next_token(ctx);
    if (ctx.tok.code == COMMA) return true;
    refuse_token(ctx, ERR_COMMA_EXPECTED);
    return false;
}

// The && stops after a failed "(", so ")" is then not read.
bool expect_empty_arguments(Context& ctx) {
    return expect_open(ctx) && expect_close(ctx);
}

Separator read_separator(Context& ctx) {
    next_token(ctx);
    if (ctx.tok.code == COMMA) return Separator::Comma;
    if (ctx.tok.code == RPAREN) return Separator::Close;
    refuse_token(ctx, ERR_COMMA_EXPECTED);
    return Separator::Error;
}

// A NaN value fails both comparisons and is refused.
bool check_range(Context& ctx, double low, double high) {
    if (ctx.tok.value >= low && ctx.tok.value <= high) return true;
    error_at_token(ctx, ERR_OUT_OF_RANGE);
    return false;
}

// Marking the token ERROR makes later refuse_token calls on it silent, so the statement draws one
// report.
void error_at_column(Context& ctx, int code) {
    report_error(ctx, code);
    ctx.tok.code = ERROR;
}

// Word and Byte fall to the default of 1. Each count must equal what push_encoded pushes for the
// same encoding.
int operands_of(Encoding e) {
    switch (e) {
        case Encoding::Pair32:
        case Encoding::BytePair:
            return 2;
        case Encoding::ByteQuad:
            return 4;
        default:
            return 1;
    }
}

// A negative value is pushed as its low 16 bits, so -1 becomes 65535.
void push_word(Instruction& ins, int32_t v) {
    ins.push(v & 0xFFFF);
}

// The shift works on the unsigned form, so -2 pushes 0xFFFE, then 0xFFFF.
void push_pair32(Instruction& ins, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    ins.push(static_cast<int32_t>(u & 0xFFFF));
    ins.push(static_cast<int32_t>(u >> 16));
}

// Bits above 15 are dropped: 0x1234 pushes 0x34, then 0x12.
void push_byte_pair(Instruction& ins, int32_t v) {
    ins.push(v & 0xFF);
    ins.push((v >> 8) & 0xFF);
}

// For example, 0x01020304 pushes 4, 3, 2, 1.
void push_byte_quad(Instruction& ins, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) ins.push(static_cast<int32_t>((u >> (8 * i)) & 0xFF));
}

void push_encoded(Instruction& ins, Encoding e, int32_t v) {
    switch (e) {
        case Encoding::Word:
            push_word(ins, v);
            break;
        case Encoding::Byte:
            ins.push(v & 0xFF);
            break;
        case Encoding::Pair32:
            push_pair32(ins, v);
            break;
        case Encoding::BytePair:
            push_byte_pair(ins, v);
            break;
        case Encoding::ByteQuad:
            push_byte_quad(ins, v);
            break;
    }
}

namespace {

// The default infinite bounds let every finite value through. An open bound refuses the bound
// itself, so -2147483647 fails inside_long.
bool within_bounds(const ValueRule& rule, double v) {
    bool above_low = rule.low_open ? v > rule.low : v >= rule.low;
    bool below_high = rule.high_open ? v < rule.high : v <= rule.high;
    return above_low && below_high;
}

// Only whole numbers 0..31 can match, so 2.5 never does; one_axis_values accepts exactly 1, 2, 4
// and 8.
bool is_exact_value(uint32_t allowed, double v) {
    for (int bit = 0; bit < 32; ++bit)
        if ((allowed >> bit) & 1u && v == bit) return true;
    return false;
}

}  // namespace

bool convert_argument(Context& ctx, const ValueRule& rule, double& out) {
    const double written = ctx.tok.value;
    if (!within_bounds(rule, written) ||
        (rule.exact_values != 0 && !is_exact_value(rule.exact_values, written))) {
        error_at_token(ctx, rule.range_error);
        return false;
    }
    // The bounds are checked on the written number and the scale applies afterwards: 0.5 with
    // scale 16384 converts as 8192.
    double v = written;
    if (rule.scale_hex || !ctx.tok.is_hex) v *= rule.scale;
    ctx.tok.value = v;
    out = convert_number(ctx, rule.kind);
    // The token gets back its written value, so later reads of ctx.tok.value see the number as
    // written rather than scaled.
    ctx.tok.value = written;
    // convert_number signals a failure by leaving the token as ERROR.
    if (ctx.tok.code == ERROR) return false;
    if (std::trunc(out) > rule.result_high) {
        error_at_token(ctx, ERR_OUT_OF_RANGE);
        return false;
    }
    // The zero test uses the truncated value, so 0.7 is refused like 0.
    if (rule.zero_error != 0 && truncate_value(out) == 0) {
        error_at_token(ctx, rule.zero_error);
        return false;
    }
    return true;
}

// The first matching choice wins; a NUMBER choice also needs an equal value, while other tokens
// match by code alone.
const Choice* find_choice(const Context& ctx, const ValueRule& rule) {
    for (const Choice& c : rule.choices)
        if (c.token == ctx.tok.code && (c.token != NUMBER || ctx.tok.value == c.number)) return &c;
    return nullptr;
}

// The variable check here ignores rule.variable, which take_argument checks later.
bool is_argument_token(const Context& ctx, const ValueRule& rule) {
    if (!rule.choices.empty()) return find_choice(ctx, rule) != nullptr;
    return ctx.tok.code == NUMBER || is_user_variable(ctx.tok.code);
}

bool take_argument(Context& ctx, const ValueRule& rule, Argument& out) {
    // Resetting out first keeps a failed read from leaving an earlier variable flag or value
    // behind.
    out = Argument{};
    const int code = ctx.tok.code;
    // When choices exist they are the only tokens accepted, even for numbers and variables.
    if (!rule.choices.empty()) {
        const Choice* c = find_choice(ctx, rule);
        if (c == nullptr) {
            refuse_token(ctx, rule.other_error);
            return false;
        }
        out.value = c->value;
        return true;
    }
    if (code == NUMBER) return convert_argument(ctx, rule, out.value);
    if (is_user_variable(code)) {
        if (!rule.variable) {
            error_at_token(ctx, rule.variable_error != 0 ? rule.variable_error : rule.other_error);
            return false;
        }
        out.variable = true;
        out.index = variable_index(code);
        return true;
    }
    refuse_token(ctx, rule.other_error);
    return false;
}

bool next_argument(Context& ctx, const ValueRule& rule, Argument& out) {
    next_token(ctx);
    return take_argument(ctx, rule, out);
}

// out must hold at least rules.size() entries. On the first error, reading stops and the later
// entries keep their previous contents.
bool read_arguments(Context& ctx, std::span<const ValueRule> rules, std::span<Argument> out) {
    if (!expect_open(ctx)) return false;
    if (rules.empty()) return expect_close(ctx);
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (!next_argument(ctx, rules[i], out[i])) return false;
        bool last = i + 1 == rules.size();
        if (!(last ? expect_close(ctx) : expect_comma(ctx))) return false;
    }
    return true;
}

// A variable is one operand, its index, whatever the encoding; a number is truncated and then
// encoded.
void push_argument(Instruction& ins, const ValueRule& rule, const Argument& a) {
    if (a.variable) {
        ins.push(a.index);
    } else {
        push_encoded(ins, rule.encoding, a.integer());
    }
}

// This count must match what push_argument pushes.
int operands_of(const ValueRule& rule, const Argument& a) {
    return a.variable ? 1 : operands_of(rule.encoding);
}

}  // namespace zuzar
