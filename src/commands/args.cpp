// Shared argument readers and operand encodings of the device commands.
#include "commands/args.h"

#include <bit>
#include <cmath>

#include "lex/diagnostics.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar {

int32_t truncate_value(double v) {
    if (std::isnan(v)) return 0;
    double t = std::trunc(v);
    if (t > 9.0e18) t = 9.0e18;
    if (t < -9.0e18) t = -9.0e18;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(t)));
}

int count_axes(int32_t mask, int bits) {
    uint32_t m = static_cast<uint32_t>(mask) & ((bits >= 32) ? 0xFFFFFFFFu : ((1u << bits) - 1));
    return std::popcount(m);
}

bool expect_number(Context& ctx, int error) {
    next_token(ctx);
    if (ctx.tok.code == NUMBER) return true;
    error_at_token(ctx, error);
    return false;
}

bool expect_close(Context& ctx) {
    next_token(ctx);
    if (ctx.tok.code == RPAREN) return true;
    error_at_token(ctx, ERR_MISSING_CLOSE);
    return false;
}

bool expect_comma(Context& ctx) {
    next_token(ctx);
    if (ctx.tok.code == COMMA) return true;
    error_at_token(ctx, ERR_COMMA_EXPECTED);
    return false;
}

Separator read_separator(Context& ctx) {
    next_token(ctx);
    if (ctx.tok.code == COMMA) return Separator::Comma;
    if (ctx.tok.code == RPAREN) return Separator::Close;
    error_at_token(ctx, ERR_COMMA_EXPECTED);
    return Separator::Error;
}

bool check_range(Context& ctx, double low, double high) {
    if (ctx.tok.value >= low && ctx.tok.value <= high) return true;
    error_at_token(ctx, ERR_OUT_OF_RANGE);
    return false;
}

void push_word(Instruction& ins, int32_t v) { ins.push(v & 0xFFFF); }

void push_pair32(Instruction& ins, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    ins.push(static_cast<int32_t>(u & 0xFFFF));
    ins.push(static_cast<int32_t>(u >> 16));
}

void push_byte_pair(Instruction& ins, int32_t v) {
    ins.push(v & 0xFF);
    ins.push((v >> 8) & 0xFF);
}

void push_byte_quad(Instruction& ins, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) ins.push(static_cast<int32_t>((u >> (8 * i)) & 0xFF));
}

}  // namespace zuzar
