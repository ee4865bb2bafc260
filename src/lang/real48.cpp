// The conversion of doubles into the controller's real48 constants.
#include "lang/real48.h"

#include <bit>
#include <cmath>

namespace zuzar {

namespace {

constexpr uint64_t fraction_bits = 39;
constexpr uint64_t fraction_one = uint64_t{1} << fraction_bits;
constexpr Real48 real48_zero{0x8000, 0, 0};
constexpr Real48 largest_positive{0x7F7F, 0xFFFF, 0xFFFF};
constexpr Real48 largest_negative{0x7F80, 0, 0};  // -2^128

// Packs an exponent and the low byte of A with the 32 fraction bits below it.
Real48 pack(int exponent, uint64_t low40) {
    uint16_t a = static_cast<uint16_t>(((static_cast<unsigned>(exponent) & 0xFF) << 8) |
                                       ((low40 >> 32) & 0xFF));
    return Real48{a, static_cast<uint16_t>((low40 >> 16) & 0xFFFF),
                  static_cast<uint16_t>(low40 & 0xFFFF)};
}

}  // namespace

Real48 to_real48(double v) {
    if (std::isnan(v) || v == 0.0) return real48_zero;
    uint64_t bits = std::bit_cast<uint64_t>(v);
    bool negative = (bits >> 63) != 0;
    int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    uint64_t f = bits & ((uint64_t{1} << 52) - 1);
    if (exponent <= -128) return real48_zero;
    // The top 39 fraction bits, rounded on bit 12; a fraction that rounds up to 2 carries
    // into the exponent.
    uint64_t fraction = (f >> 13) + ((f >> 12) & 1);
    if (fraction == fraction_one) {
        fraction = 0;
        ++exponent;
    }
    if (exponent >= 128) return negative ? largest_negative : largest_positive;
    if (!negative) return pack(exponent, fraction);
    // -(1 + F) * 2^e is (-2 + (2 - 1 - F)) * 2^e: the 40-bit two's complement of F, whose top
    // bit is the sign. Exactly -2^e is -2 * 2^(e-1).
    if (fraction == 0) return pack(exponent - 1, uint64_t{0x80} << 32);
    return pack(exponent, (fraction_one * 2 - fraction) & (fraction_one * 2 - 1));
}

void push_real48(Instruction& ins, double v) {
    Real48 r = to_real48(v);
    ins.push(r.c);
    ins.push(r.b);
    ins.push(r.a);
}

}  // namespace zuzar
