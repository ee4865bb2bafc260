// Argument lists whose values are bounded and encoded by their position: the tails of the cam,
// spline, gearing and motor commands, and the master/slave head that cams and gearing share.
#pragma once

#include <cstdint>
#include <span>

#include "driver/context.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar {

// How a numeric value becomes operands.
enum class Encoding : uint8_t {
    Word,      // the integer's low 16 bits
    Byte,      // the integer's low 8 bits
    Pair32,    // 32-bit two's complement, low half first
    BytePair,  // bits 0..7, then bits 8..15
    ByteQuad,  // bytes 0..3, least significant first
    Fixed14,   // value x 16384 truncated (14 fraction bits), as a byte pair
    Ratio87,   // value x 128 truncated (7 fraction bits), one operand; 0 is error 72
};

// One position of a list: the bounds on the number as written, the error they give, the number
// kind it is then converted with, and its encoding.
struct ValueRule {
    double low;
    double high;
    int range_error = ERR_OUT_OF_RANGE;
    int kind = KIND_UNCHECKED;
    Encoding encoding = Encoding::Word;
    bool high_open = false;  // the bound `high` itself is refused
};

// A list: value k follows rules[k % rules.size()]. A value arriving when `capacity` values (or,
// with capacity_in_operands, value operands) are stored is refused with error 28 at once; with
// capacity_numbers_only that holds for numbers only, and surplus variables are refused at ")".
struct ListRule {
    std::span<const ValueRule> rules;
    int capacity;
    int minimum;     // fewer values at ")" give error 27
    bool variables;  // var1 .. var128 stand for values; the record carries a variable_mask
    bool capacity_in_operands = false;
    bool capacity_numbers_only = false;
    int not_value_error = ERR_NUMBER_EXPECTED;  // a token that is neither number nor variable
};

// Reads the values of a list up to its ")" and appends their operands to the pending
// instruction: first the variable_mask (when the list takes variables; bit k marks value k),
// then the values in order. With `value_first` the first token is already a value (and ")" at
// once is an empty list); otherwise a "," or ")" comes first. At ")" the count must reach the
// minimum and equal `expected`. False after an error, which it has reported.
bool read_coded_list(Context& ctx, const ListRule& rule, int expected, bool value_first);

// A member of the cam and gearing commands. Its record: command_code, master axis, slave mask,
// the probe input where there is one, variable_mask, the values per slave axis.
struct CouplingMember {
    int command_code;
    int probe_error;  // > 0: a probe input 1 or 2 follows the slave mask, else this error
    int per_slave;    // values per slave axis
    ListRule list;
};

// keyword(master, slaves, [input,] value, ...): the master axis selects one of axes 1..4 (error
// 31 when not a number, 69 otherwise); the slave mask shares no bit with it (error 70).
void compile_coupling(Context& ctx, const CouplingMember& m);

}  // namespace zuzar
