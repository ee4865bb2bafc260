// real48: the controller's three-word floating-point format of constants.
#pragma once

#include <cstdint>

#include "driver/context.h"

namespace zuzar {

// The words of a real48: A holds the exponent (high byte), the sign and the top fraction bits;
// B and C the rest of the fraction. In a record they stand in the order C, B, A.
struct Real48 {
    uint16_t a = 0x8000;
    uint16_t b = 0;
    uint16_t c = 0;
    bool operator==(const Real48&) const = default;
};

// Converts a double, rounding the fraction to 39 bits (half up, carrying into the exponent) and
// saturating at the largest magnitude; magnitudes below 2^-127 become zero.
Real48 to_real48(double v);

// Appends the three words in record order: C, B, A.
void push_real48(Instruction& ins, double v);

}  // namespace zuzar
