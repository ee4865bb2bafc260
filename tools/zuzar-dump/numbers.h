// Number texts of the decoder: the shortest decimal that encodes back to the same operand
// words, and the inverse of the controller's fixed-point and floating-point formats.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zuzar::dump {

// The shortest decimal text x (at most 17 significant digits) for which `encodes(x)` holds,
// tried around `exact`; `exact` itself in full when none is found. Written without an
// exponent for magnitudes from 1e-5 to 1e15.
std::string shortest_decimal(double exact, const std::function<bool(double)>& encodes);

// A number as plain decimal text with at most `digits` significant digits.
std::string number_text(double v, int digits = 10);

// Signed readings of operand words.
inline int32_t signed16(uint16_t w) {
    return static_cast<int16_t>(w);
}
inline int32_t pair32(uint16_t low, uint16_t high) {
    return static_cast<int32_t>(static_cast<uint32_t>(low) | static_cast<uint32_t>(high) << 16);
}

// A value written as v and stored as truncate(v × scale) within 32 bits: the shortest v.
std::string scaled_text(int64_t stored, double scale);

}  // namespace zuzar::dump
