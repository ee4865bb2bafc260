// The argument lists of the device commands: values alternating with "," up to ")", with
// their capacity and count checks, and the readers built on them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "commands/args.h"
#include "driver/context.h"

namespace zuzar {

// Most values any list holds; a list never stores more, whatever its own capacity.
inline constexpr int max_list_values = 48;

// How the values of a list are read. Value k follows rules[k % rules.size()].
struct ListSpec {
    std::span<const ValueRule> rules;
    int capacity = 4;             // values; a further value draws error 28 at once
    int max_stored_operands = 0;  // > 0: a value arriving when more value operands than this
                                  // are stored draws error 28 at once
    int min_values = 1;           // fewer values at ")" draw error 27
    int min_operands = 0;         // fewer value operands at ")" draw error 27
};

struct ListValues {
    std::array<Argument, max_list_values> items{};
    int count = 0;
    int operands = 0;            // value operands the items take
    uint32_t variable_mask = 0;  // bit k (k < 32): value k is a user variable
};

// Reads values alternating with separators up to ")". With `after_head` an argument has
// already been read and a separator comes first; otherwise the token after "(" is already a
// value, or ")" for an empty list. Checks the capacity at each value and the minimum at ")".
bool read_list(Context& ctx, const ListSpec& form, bool after_head, ListValues& out);
// At ")": `count` must equal `expected` (fewer: error 27, more: error 28, at the current
// column).
bool check_count(Context& ctx, int count, int expected);
// The operands of the values in order.
void push_list(Instruction& ins, const ListSpec& form, const ListValues& values);

// keyword(axis_mask, value, ...) with `per_axis` values for each selected axis (counted over
// the mask's lowest `axis_bits` bits): the record is the command code, the mask, the variable
// mask where the command carries one, and the values' operands.
struct MaskedList {
    int command_code;
    int per_axis;
    bool variable_mask;
    ListSpec list;
    int axis_bits = 4;
    int exact_axes = 0;  // > 0: a mask selecting another number of axes draws error 31 at it
};
void compile_masked_list(Context& ctx, const MaskedList& command);

// Bounds of one value position of read_axis_values and read_value_list.
struct Bounds {
    double low, high;
};

// Values as the settings readers return them: kept in single precision.
struct ValueList {
    int32_t axis_mask = 0;
    int count = 0;
    std::array<float, max_list_values> values{};
};

// (axis_mask, value, ...): numbers only, value k within bounds[k] (the last entry serves the
// positions beyond), converted with `kind`; at most four values, exactly one per selected axis.
// Value k belongs to the k-th selected axis counted from axis 1.
bool read_axis_values(Context& ctx, std::span<const Bounds> bounds, int kind, ValueList& out);
// The same with one bounds for every value.
inline bool read_axis_values(Context& ctx, Bounds bounds, int kind, ValueList& out) {
    return read_axis_values(ctx, std::span<const Bounds>(&bounds, 1), kind, out);
}
// (value, ...) without a mask: at least `min_count` values, positions 0 .. `max_index`.
bool read_value_list(Context& ctx, int min_count, int max_index, std::span<const Bounds> bounds,
                     int kind, ValueList& out);

// keyword(axis_mask, value, ...) read by read_axis_values with one bounds for every value and
// no number kind; the record is the command code, the mask and each value, multiplied by
// `scale` and truncated, in `encoding` (its low 8 bits by default).
void compile_axis_bytes(Context& ctx, int command_code, Bounds bounds, double scale = 1,
                        Encoding encoding = Encoding::Byte);

}  // namespace zuzar
