// The operand reader of assignments: constants (with functions of constants folded at compile
// time), user variables, state variables, registers, functions of a variable and table elements.
#include "lang/operand.h"

#include <cmath>
#include <numbers>

#include "commands/args.h"
#include "lang/lang.h"
#include "lex/diagnostics.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar {

namespace {

constexpr int kw_sqrt = 375;
constexpr double largest_constant = 2147483647.0;

// A constant with the current token: pi or a number, an optional "-" before it already seen
// (`negated`). The sign goes into the value, so constants never carry a separate minus.
bool read_constant(Context& ctx, Operand& out, bool negated) {
    double v = 0;
    if (ctx.tok.code == KW_PI) {
        v = std::numbers::pi;
    } else if (ctx.tok.code == NUMBER) {
        // The check rejects numbers outside ±2147483647, the range that the truncated `value` word
        // can hold.
        if (!check_range(ctx, -largest_constant, largest_constant)) return false;
        v = ctx.tok.value;
    } else {
        return false;
    }
    out.kind = OperandKind::Constant;
    out.constant = negated ? -v : v;
    out.value = truncate_value(out.constant);
    out.negated = false;
    return true;
}

// The case labels are the token codes of the function keywords. Case 372 yields the sign, 373 the
// fractional part (modf discards the whole part), and 374 the whole part. The default is reached
// only by the last code, because read_operand dispatches only first_function..last_function.
double apply_function(int function, double x) {
    switch (function) {
        case 371:
            return std::fabs(x);
        case 372:
            return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0;
        case 373: {
            double whole = 0;
            return std::modf(x, &whole);
        }
        case 374:
            return std::trunc(x);
        case kw_sqrt:
            return std::sqrt(x);
        case 376:
            return std::sin(x);
        case 377:
            return std::cos(x);
        case 378:
            return std::tan(x);
        default:
            return std::atan(x);
    }
}

// abs(x) .. arctan(x): x a user variable, or a constant computed here.
bool read_function(Context& ctx, Operand& out) {
    out.kind = OperandKind::Function;
    out.function = ctx.tok.code;
    if (!expect_open(ctx)) return false;
    next_token(ctx);
    // A function of a variable is not folded. `value` holds the variable index, and `negated`
    // keeps the leading minus.
    if (is_user_variable(ctx.tok.code)) {
        out.value = variable_index(ctx.tok.code);
        return expect_close(ctx);
    }
    bool argument_negated = ctx.tok.code == MINUS;
    if (argument_negated) next_token(ctx);
    Operand argument;
    if (!read_constant(ctx, argument, argument_negated)) return false;
    // This is checked before folding, because std::sqrt of a negative would give NaN.
    if (out.function == kw_sqrt && argument.constant < 0) {
        error_at_token(ctx, ERR_NEGATIVE_SQRT);
        return false;
    }
    if (!expect_close(ctx)) return false;
    double result = apply_function(out.function, argument.constant);
    out.kind = OperandKind::Constant;
    // This applies the minus written before the function. For example, "-abs(-3)" gives argument
    // -3, result 3 and constant -3. The flag is then cleared because the sign now lives in the
    // value.
    out.constant = out.negated ? -result : result;
    out.value = truncate_value(out.constant);
    out.negated = false;
    out.folded = true;
    return true;
}

}  // namespace

bool read_table_index(Context& ctx, int32_t& word) {
    int code = ctx.tok.code;
    if (is_user_variable(code)) {
        // Bit 15 flags a variable index; variable 5 becomes 0x8005.
        word = variable_index(code) | index_from_variable;
    } else if (code == NUMBER) {
        word = truncate_value(ctx.tok.value);
        if (word < 0 || word > last_table_entry) {
            error_at_token(ctx, ERR_OUT_OF_RANGE);
            return false;
        }
    } else {
        // An ERROR token was already reported, so no second message is given.
        if (code != ERROR) error_at_token(ctx, ERR_INVALID_STATEMENT);
        return false;
    }
    // Advances past the index so that the caller sees the token after it.
    next_token(ctx);
    return true;
}

bool read_operand(Context& ctx, Operand& out) {
    // Resets every field, so nothing from an earlier operand carries over.
    out = Operand{};
    if (ctx.tok.code == MINUS) {
        out.negated = true;
        next_token(ctx);
    }
    int code = ctx.tok.code;
    if (code == ERROR) return false;
    if (code >= first_function && code <= last_function) return read_function(ctx, out);
    // The bound is last_assignable_register, so the last register, which is valid only in
    // conditions, falls through and is not taken here.
    if (code >= first_register && code <= last_assignable_register) {
        out.kind = OperandKind::Register;
        out.value = code - first_register;
        return true;
    }
    if (code == KW_TABLE_P || code == KW_TABLE_V) {
        out.kind = OperandKind::TableElement;
        out.table = code - KW_TABLE_P;
        if (!expect_open(ctx)) return false;
        next_token(ctx);
        if (!read_table_index(ctx, out.value)) return false;
        if (ctx.tok.code != RPAREN) {
            error_at_token(ctx, ERR_MISSING_CLOSE);
            return false;
        }
        return true;
    }
    if (is_state_variable(code)) {
        out.kind = OperandKind::StateVariable;
        out.value = code - first_state_variable;
        // In TURBO mode, this records which adc is used, counting from 1: adc1 (code 78) gives 1.
        // condition_record stores this value in its record.
        if (ctx.turbo_mode && code >= first_adc && code <= last_adc)
            ctx.turbo_select = code - first_adc + 1;
        return true;
    }
    if (is_user_variable(code)) {
        out.kind = OperandKind::UserVariable;
        out.value = variable_index(code);
        return true;
    }
    // This also catches tokens that start no operand; read_constant then returns false silently.
    return read_constant(ctx, out, out.negated);
}

}  // namespace zuzar
