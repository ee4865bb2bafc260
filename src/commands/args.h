// The argument conventions shared by the device commands: reading numbers, separators and the
// closing parenthesis with their errors, and the operand encodings of a value.
#pragma once

#include <cstdint>

#include "driver/context.h"

namespace zuzar {

// Integer conversion of a number: truncation toward zero, kept to its low 32 bits.
int32_t truncate_value(double v);

// Number of set bits among the lowest `bits` bits of an axis mask.
int count_axes(int32_t mask, int bits = 4);

// Reads the next token; true when it is a NUMBER, else `error` at the token.
bool expect_number(Context& ctx, int error);
// Reads the next token; true when it is ")", else error 11 at the token.
bool expect_close(Context& ctx);
// Reads the next token; true when it is ",", else error 30 at the token.
bool expect_comma(Context& ctx);

enum class Separator { Comma, Close, Error };
// Reads the token after an argument: "," or ")", else error 30 at the token.
Separator read_separator(Context& ctx);

// The current NUMBER as written lies within low .. high (inclusive); else error 9 at the token.
bool check_range(Context& ctx, double low, double high);

// Operand encodings of a value.
void push_word(Instruction& ins, int32_t v);       // low 16 bits
void push_pair32(Instruction& ins, int32_t v);     // bits 0..15, then bits 16..31
void push_byte_pair(Instruction& ins, int32_t v);  // bits 0..7, then bits 8..15
void push_byte_quad(Instruction& ins, int32_t v);  // bytes 0..3, least significant first

}  // namespace zuzar
