// The argument conventions shared by the device commands: reading numbers, user variables,
// separators and the closing parenthesis with their errors, the checks and conversion of a
// number, and the operand encodings of a value.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "driver/context.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar {

// Integer conversion of a number: truncation toward zero, kept to its low 32 bits.
int32_t truncate_value(double v);

// Number of set bits among the lowest `bits` bits of an axis mask.
int count_axes(int32_t mask, int bits = 4);

// Refuses the current token with error `code` at it; a token that the tokenizer has already
// refused (ERROR, its error reported) draws no second report.
void refuse_token(Context& ctx, int code);

// Reads the next token; true when it is a NUMBER, else `error` at the token.
bool expect_number(Context& ctx, int error);
// Reads the next token; true when it is ")", else error 11 at the token.
bool expect_close(Context& ctx);
// Reads the next token; true when it is ",", else error 30 at the token.
bool expect_comma(Context& ctx);
// "(" and ")" of a statement without arguments (errors 10 and 11).
bool expect_empty_arguments(Context& ctx);

enum class Separator { Comma, Close, Error };
// Reads the token after an argument: "," or ")", else error 30 at the token.
Separator read_separator(Context& ctx);

// The current NUMBER as written lies within low .. high (inclusive); else error 9 at the token.
bool check_range(Context& ctx, double low, double high);

// Reports `code` at the current column and abandons the statement (also in the label pass,
// where the report itself is silent).
void error_at_column(Context& ctx, int code);

// Operand encodings of a value.
enum class Encoding : uint8_t {
    Word,      // one operand, the low 16 bits
    Byte,      // one operand, the low 8 bits
    Pair32,    // two operands: bits 0..15, then bits 16..31
    BytePair,  // two operands: bits 0..7, then bits 8..15
    ByteQuad,  // four operands: bytes 0..3, least significant first
};
int operands_of(Encoding e);
void push_encoded(Instruction& ins, Encoding e, int32_t v);
void push_word(Instruction& ins, int32_t v);
void push_pair32(Instruction& ins, int32_t v);
void push_byte_pair(Instruction& ins, int32_t v);
void push_byte_quad(Instruction& ins, int32_t v);

// A word argument that stands for a value: the token it is (`NUMBER` for a number, which then
// must equal `number`) and the value it gives.
struct Choice {
    int token;
    double number;
    int32_t value;
};

inline constexpr double unbounded = std::numeric_limits<double>::infinity();
inline constexpr double long_limit = 2147483647;

// Exact values that `exact_values` can demand, as bit masks.
inline constexpr uint32_t one_axis_values = (1u << 1) | (1u << 2) | (1u << 4) | (1u << 8);

// How one argument is read, checked, converted and encoded. In order: a token that is neither
// a number, a user variable where allowed, nor one of the choices draws `other_error`; a user
// variable where none is allowed draws `variable_error` (or `other_error` when that is 0); a
// number as written must lie within the bounds and, where `exact_values` is set, be exactly one
// of its bit numbers (`range_error`); it is scaled, converted with its number kind (error 9 at
// the current column), must not exceed `result_high` once truncated (error 9) and, where
// `zero_error` is set, must not truncate to 0.
struct ValueRule {
    double low = -unbounded, high = unbounded;
    bool low_open = false, high_open = false;  // bounds exclusive
    uint32_t exact_values = 0;                 // bit v set: the number must be exactly v
    int range_error = ERR_OUT_OF_RANGE;
    double scale = 1;       // factor applied after the bounds check
    bool scale_hex = true;  // false: a number written in hexadecimal is not scaled
    int kind = KIND_UNCHECKED;
    double result_high = unbounded;
    int zero_error = 0;
    Encoding encoding = Encoding::Word;
    bool variable = false;  // a user variable may stand in its place
    int other_error = ERR_NUMBER_EXPECTED;
    int variable_error = 0;
    std::span<const Choice> choices{};  // non-empty: the argument must be one of these
};

// The head argument of most axis commands: a number (error 31), not bounded.
inline constexpr ValueRule axis_mask_rule{.other_error = ERR_INVALID_AXES};

// One argument as read: a number's converted value (not yet truncated) or a user variable.
struct Argument {
    bool variable = false;
    int32_t index = 0;  // variable index 0..127
    double value = 0;
    int32_t integer() const { return truncate_value(value); }
};

// Checks the current NUMBER against `rule` and converts it into `out`; false after an error.
bool convert_argument(Context& ctx, const ValueRule& rule, double& out);
// The choice of `rule` that the current token is, or nullptr.
const Choice* find_choice(const Context& ctx, const ValueRule& rule);
// Whether the current token can stand as an argument under `rule` (a number or a user
// variable, or one of its choices), before its bounds and kind are checked.
bool is_argument_token(const Context& ctx, const ValueRule& rule);
// Takes the current token as an argument under `rule`; false after an error.
bool take_argument(Context& ctx, const ValueRule& rule, Argument& out);
// Reads the next token and takes it as an argument.
bool next_argument(Context& ctx, const ValueRule& rule, Argument& out);
// keyword(a, b, ...): "(", one argument per rule separated by "," (error 30), then ")"
// (error 11).
bool read_arguments(Context& ctx, std::span<const ValueRule> rules, std::span<Argument> out);
// The operands of an argument: its variable index, or the number encoded by the rule.
void push_argument(Instruction& ins, const ValueRule& rule, const Argument& a);
int operands_of(const ValueRule& rule, const Argument& a);

}  // namespace zuzar
