// Assignments to the user variables and the table stores. Each combination of operand kinds
// and operator selects one controller instruction; only expressions of constants are computed
// here.
#include <array>
#include <cstdint>

#include "commands/args.h"
#include "lang/lang.h"
#include "lang/operand.h"
#include "lang/real48.h"
#include "lex/diagnostics.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar {

namespace {

// Instruction codes of the assignment forms.
enum AssignCode : int {
    CONSTANT_ASSIGN = 22,
    VARIABLE_PLUS_CONSTANT = 24,
    NEGATED_VARIABLE_PLUS_CONSTANT = 23,
    VARIABLE_TIMES_CONSTANT = 42,
    VARIABLE_OVER_CONSTANT = 43,
    STATE_PLUS_CONSTANT = 45,
    NEGATED_STATE_PLUS_CONSTANT = 44,
    STATE_TIMES_CONSTANT = 46,
    STATE_OVER_CONSTANT = 47,
    TABLE_READ = 52,
    TABLE_STORE_CONSTANT = 53,
    TABLE_STORE_VARIABLE = 54,
    VARIABLE_PLUS_VARIABLE = 61,
    VARIABLE_TIMES_VARIABLE = 62,
    VARIABLE_OVER_VARIABLE = 63,
    STATE_PLUS_VARIABLE = 64,
    STATE_TIMES_VARIABLE = 65,
    STATE_OVER_VARIABLE = 66,
    CONSTANT_OVER_VARIABLE = 75,
    REGISTER_READ = 97,
    COMPLEMENT = 102,
};

// The functions of a variable: instruction code, and whether a leading minus can be carried
// as the negate bit of the argument (the controller negates abs, sign, frac and int inputs).
struct FunctionForm {
    int hllcode;
    bool negatable;
};
constexpr std::array<FunctionForm, 9> function_forms{{
    {59, true},   // abs
    {57, true},   // sign
    {58, true},   // frac
    {60, true},   // int
    {76, false},  // sqrt
    {77, false},  // sin
    {78, false},  // cos
    {79, false},  // tan
    {80, false},  // arctan
}};

enum class Op { Add, Multiply, Divide, And, Or, Xor };

// The bitwise forms: constant with a variable, two variables.
struct BitwiseForm {
    Op op;
    int with_constant;
    int with_variable;
};
constexpr std::array<BitwiseForm, 3> bitwise_forms{{
    {Op::And, 98, 100},
    {Op::Or, 99, 101},
    {Op::Xor, 104, 105},
}};

constexpr int32_t largest_mask = 65535;

// The operator after the first operand, taken from the source line itself (the tokenizer would
// read "-" before a blank or a digit as part of a number and knows no "*" or "^"). Blanks of
// the current line are skipped; an operator character is consumed. 0 when there is none.
int read_operator(Context& ctx) {
    while (ctx.reader.current_char == ' ') read_char(ctx);
    int c = ctx.reader.current_char;
    switch (c) {
        case '+':
        case '-':
        case '*':
        case '/':
        case '&':
        case '|':
        case '^':
            read_char(ctx);
            return c;
        default:
            return 0;
    }
}

Op op_of(int c) {
    switch (c) {
        case '*':
            return Op::Multiply;
        case '/':
            return Op::Divide;
        case '&':
            return Op::And;
        case '|':
            return Op::Or;
        case '^':
            return Op::Xor;
        default:
            return Op::Add;
    }
}

bool is_bitwise(Op op) {
    return op == Op::And || op == Op::Or || op == Op::Xor;
}

// The pending instruction of an assignment: code, reserved word, turbo_select; the destination
// is appended by finish().
struct Assignment {
    Context& ctx;
    int dest;

    void start(int hllcode) {
        ctx.ins.start(hllcode);
        ctx.ins.push(0);
        ctx.ins.push(ctx.turbo_select);
    }
    void finish() { ctx.ins.push(dest); }
    // Fails with `error` at the current token.
    bool fail(int error) {
        error_at_token(ctx, error);
        return false;
    }
    void constant(double v) {
        start(CONSTANT_ASSIGN);
        finish();
        push_real48(ctx.ins, v);
    }
    // A form "X, K": a variable or state variable word, then the constant.
    void with_constant(int hllcode, int32_t word, double k) {
        start(hllcode);
        ctx.ins.push(word);
        push_real48(ctx.ins, k);
        finish();
    }
    void one_word(int hllcode, int32_t word) {
        start(hllcode);
        ctx.ins.push(word);
        finish();
    }
    void two_words(int hllcode, int32_t first, int32_t second) {
        start(hllcode);
        ctx.ins.push(first);
        ctx.ins.push(second);
        finish();
    }
};

bool is_kind(const Operand& o, OperandKind k) {
    return o.kind == k;
}
int32_t signed_word(const Operand& o, bool negate) {
    return o.value | (negate ? negate_bit : 0);
}

// L + R (a subtraction arrives with R already negated).
bool select_add(Assignment& a, const Operand& l, const Operand& r) {
    using K = OperandKind;
    if (is_kind(l, K::Constant) && is_kind(r, K::Constant)) {
        a.constant(l.constant + r.constant);
        return true;
    }
    if (is_kind(l, K::Constant) || is_kind(r, K::Constant)) {
        const Operand& k = is_kind(l, K::Constant) ? l : r;
        const Operand& x = is_kind(l, K::Constant) ? r : l;
        if (is_kind(x, K::UserVariable)) {
            a.with_constant(x.negated ? NEGATED_VARIABLE_PLUS_CONSTANT : VARIABLE_PLUS_CONSTANT,
                            x.value, k.constant);
        } else {
            a.with_constant(x.negated ? NEGATED_STATE_PLUS_CONSTANT : STATE_PLUS_CONSTANT, x.value,
                            k.constant);
        }
        return true;
    }
    if (is_kind(l, K::UserVariable) && is_kind(r, K::UserVariable)) {
        a.two_words(VARIABLE_PLUS_VARIABLE, signed_word(l, l.negated), signed_word(r, r.negated));
        return true;
    }
    if (is_kind(l, K::StateVariable) && is_kind(r, K::StateVariable))
        return a.fail(ERR_BOTH_STATE_VARIABLES);
    const Operand& s = is_kind(l, K::StateVariable) ? l : r;
    const Operand& v = is_kind(l, K::StateVariable) ? r : l;
    a.two_words(STATE_PLUS_VARIABLE, signed_word(s, s.negated), signed_word(v, v.negated));
    return true;
}

// L * R and L / R: the sign of the result goes into the constant, or onto the first word.
bool select_multiply(Assignment& a, Op op, const Operand& l, const Operand& r) {
    using K = OperandKind;
    bool divide = op == Op::Divide;
    bool negative = l.negated != r.negated;
    if (divide && is_kind(r, K::Constant) && r.constant == 0) return a.fail(ERR_DIVIDE_BY_ZERO);
    if (is_kind(l, K::Constant) && is_kind(r, K::Constant)) {
        a.constant(divide ? l.constant / r.constant : l.constant * r.constant);
        return true;
    }
    if (is_kind(l, K::Constant) || is_kind(r, K::Constant)) {
        const Operand& k = is_kind(l, K::Constant) ? l : r;
        const Operand& x = is_kind(l, K::Constant) ? r : l;
        double value = negative ? -k.constant : k.constant;
        int hllcode = 0;
        if (is_kind(x, K::UserVariable)) {
            hllcode = !divide                   ? VARIABLE_TIMES_CONSTANT
                      : is_kind(r, K::Constant) ? VARIABLE_OVER_CONSTANT
                                                : CONSTANT_OVER_VARIABLE;
        } else {
            hllcode = divide ? STATE_OVER_CONSTANT : STATE_TIMES_CONSTANT;
        }
        a.with_constant(hllcode, x.value, value);
        return true;
    }
    if (is_kind(l, K::StateVariable) && is_kind(r, K::StateVariable))
        return a.fail(ERR_BOTH_STATE_VARIABLES);
    if (is_kind(l, K::UserVariable) && is_kind(r, K::UserVariable)) {
        a.two_words(divide ? VARIABLE_OVER_VARIABLE : VARIABLE_TIMES_VARIABLE,
                    signed_word(l, negative), r.value);
        return true;
    }
    const Operand& s = is_kind(l, K::StateVariable) ? l : r;
    const Operand& v = is_kind(l, K::StateVariable) ? r : l;
    a.two_words(divide ? STATE_OVER_VARIABLE : STATE_TIMES_VARIABLE, signed_word(s, negative),
                v.value);
    return true;
}

int32_t bitwise(Op op, int32_t x, int32_t y) {
    return op == Op::And ? (x & y) : op == Op::Or ? (x | y) : (x ^ y);
}

// L & R, L | R, L ^ R: constants are 16-bit masks; the controller has no bitwise form of a
// state variable, and two constants are combined here.
bool select_bitwise(Assignment& a, Op op, const Operand& l, const Operand& r) {
    using K = OperandKind;
    if (is_kind(l, K::StateVariable) || is_kind(r, K::StateVariable))
        return a.fail(ERR_INVALID_OPERATOR);
    if (l.negated || r.negated) return a.fail(ERR_INVALID_EXPRESSION);
    for (const Operand* k : {&l, &r})
        if (is_kind(*k, K::Constant) && k->constant > largest_mask) return a.fail(ERR_OUT_OF_RANGE);
    const BitwiseForm* form = &bitwise_forms[0];
    for (const BitwiseForm& f : bitwise_forms)
        if (f.op == op) form = &f;
    if (is_kind(l, K::Constant) && is_kind(r, K::Constant)) {
        a.constant(bitwise(op, l.value & 0xFFFF, r.value & 0xFFFF));
    } else if (is_kind(l, K::Constant) || is_kind(r, K::Constant)) {
        const Operand& k = is_kind(l, K::Constant) ? l : r;
        const Operand& v = is_kind(l, K::Constant) ? r : l;
        a.two_words(form->with_constant, k.value & 0xFFFF, v.value);
    } else {
        a.two_words(form->with_variable, l.value, r.value);
    }
    return true;
}

// The two-operand forms, after the pair checks.
bool select_form(Assignment& a, Op op, const Operand& l, const Operand& r) {
    using K = OperandKind;
    bool table = is_kind(l, K::TableElement) || is_kind(r, K::TableElement);
    bool state = is_kind(l, K::StateVariable) || is_kind(r, K::StateVariable);
    if ((op == Op::Multiply || op == Op::Divide) && table) return a.fail(ERR_INVALID_OPERATOR);
    if (op == Op::Divide && is_kind(r, K::StateVariable)) return a.fail(ERR_DIVIDE_BY_STATE);
    if (state && table) return a.fail(ERR_SYNTAX);
    // Registers, functions and table elements have no two-operand form.
    for (const Operand* o : {&l, &r})
        if (!is_kind(*o, K::Constant) && !is_kind(*o, K::UserVariable) &&
            !is_kind(*o, K::StateVariable))
            return a.fail(ERR_SYNTAX);
    if (is_bitwise(op)) return select_bitwise(a, op, l, r);
    if (op == Op::Add) return select_add(a, l, r);
    return select_multiply(a, op, l, r);
}

// ~var: the complement of a user variable.
void compile_complement(Assignment& a) {
    Context& ctx = a.ctx;
    next_token(ctx);
    Operand l;
    if (!read_operand(ctx, l)) {
        if (ctx.tok.code != ERROR) a.fail(ERR_VAR_EXPECTED);
        return;
    }
    if (l.negated) {
        a.fail(ERR_INVALID_EXPRESSION);
    } else if (l.kind != OperandKind::UserVariable) {
        a.fail(ERR_VAR_EXPECTED);
    } else {
        ctx.ins.start(COMPLEMENT);
        ctx.ins.push(0);
        ctx.ins.push(0);
        ctx.ins.push(l.value);
        a.finish();
    }
}

}  // namespace

// var = operand [op operand], var = ~var
void compile_assignment(Context& ctx, int dest) {
    ctx.turbo_select = 0;
    Assignment a{ctx, dest};
    if (!expect_equals(ctx)) return;
    next_token(ctx);
    if (ctx.tok.code == ERROR) return;
    Operand l;
    if (!read_operand(ctx, l)) {
        if (ctx.tok.code == TILDE) {
            compile_complement(a);
        } else if (ctx.tok.code != ERROR) {
            a.fail(ERR_VAR_EXPECTED);
        }
        return;
    }
    switch (l.kind) {
        case OperandKind::Register:
            if (l.negated) {
                a.fail(ERR_INVALID_EXPRESSION);
            } else {
                a.one_word(REGISTER_READ, l.value);
            }
            return;
        case OperandKind::Function: {
            const FunctionForm& f = function_forms[l.function - first_function];
            if (l.negated && !f.negatable) {
                a.fail(ERR_FUNCTION_NEGATED);
                return;
            }
            a.one_word(f.hllcode, signed_word(l, l.negated));
            return;
        }
        case OperandKind::TableElement:
            if (l.negated) {
                a.fail(ERR_INVALID_EXPRESSION);
                return;
            }
            a.two_words(TABLE_READ, l.table, l.value);
            return;
        default:
            break;
    }
    if (l.folded) {
        a.constant(l.constant);
        return;
    }
    int op_char = read_operator(ctx);
    Operand r;  // no operator: "+ 0"
    if (op_char != 0) {
        next_token(ctx);
        if (!read_operand(ctx, r)) {
            if (ctx.tok.code != ERROR) a.fail(ERR_VAR_EXPECTED);
            return;
        }
        if (op_char == '-') {
            if (r.kind == OperandKind::Constant) {
                r.constant = -r.constant;
                r.value = -r.value;
            } else {
                r.negated = !r.negated;
            }
        }
    }
    select_form(a, op_of(op_char), l, r);
}

// table_p(index) = number | var, table_v(index) = number | var
void compile_table_store(Context& ctx, int table) {
    if (!expect_open(ctx)) return;
    next_token(ctx);
    int32_t index = 0;
    if (!read_table_index(ctx, index)) return;
    if (ctx.tok.code != RPAREN) {
        error_at_token(ctx, ERR_MISSING_CLOSE);
        return;
    }
    if (!expect_equals(ctx)) return;
    next_token(ctx);
    int code = ctx.tok.code;
    if (code == NUMBER) {
        if (!check_range(ctx, -2147483647.0, 2147483647.0)) return;
        ctx.ins.start(TABLE_STORE_CONSTANT);
        ctx.ins.push(table);
        ctx.ins.push(index);
        push_real48(ctx.ins, ctx.tok.value);
    } else if (is_user_variable(code)) {
        ctx.ins.start(TABLE_STORE_VARIABLE);
        ctx.ins.push(table);
        ctx.ins.push(index);
        ctx.ins.push(variable_index(code));
    } else if (code != ERROR) {
        error_at_token(ctx, ERR_INVALID_ASSIGNMENT);
    }
}

}  // namespace zuzar
