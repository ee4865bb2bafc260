// The operands of assignments, table stores and conditions: controller state variables,
// registers, functions, table elements, user variables and constants.
#pragma once

#include <cstdint>

#include "driver/context.h"

namespace zuzar {

// Token code ranges of the operand keywords.
inline constexpr int first_state_variable = 35;  // cpos1
inline constexpr int last_state_variable = 83;   // adc6
inline constexpr int first_adc = 78;             // adc1
inline constexpr int last_adc = 83;              // adc6
inline constexpr int first_register = 84;        // index_reg
inline constexpr int last_register = 96;         // enchlt_reg (a register in conditions only)
inline constexpr int last_assignable_register = 95;
inline constexpr int first_function = 371;  // abs
inline constexpr int last_function = 379;   // arctan

inline bool is_state_variable(int code) {
    return code >= first_state_variable && code <= last_state_variable;
}
inline bool is_register(int code) {
    return code >= first_register && code <= last_register;
}

// The negate bit of a variable or state variable word: the operand enters negated.
inline constexpr int32_t negate_bit = 0x8000;
// Bit 15 of a table index word: the entry number is read from the variable.
inline constexpr int32_t index_from_variable = 0x8000;
inline constexpr int32_t last_table_entry = 8191;

enum class OperandKind { Constant, UserVariable, StateVariable, TableElement, Function, Register };

struct Operand {
    OperandKind kind = OperandKind::Constant;
    int32_t value = 0;     // variable, state variable or register index, table index word,
                           // truncated constant, a function's argument variable
    bool negated = false;  // written with a leading "-" (never set for constants: their value
                           // carries the sign)
    int table = 0;         // table elements: 0 table_p, 1 table_v
    int function = 0;      // functions: the keyword's token code
    double constant = 0;   // constants and folded functions
    bool folded = false;   // a function of a constant, computed into `constant`
};

// Reads one operand starting at the current token. False without a message of its own when
// the token starts no operand; false with the token ERROR after a reported error.
bool read_operand(Context& ctx, Operand& out);

// After the "(" of table_p / table_v, with the index's token current: a constant entry
// 0 .. 8191 or a variable (bit 15 set); reads the token after it. False after an error.
bool read_table_index(Context& ctx, int32_t& word);

}  // namespace zuzar
