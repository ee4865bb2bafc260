// The real48 conversion: the controller's constants, rounding with carry, saturation.
#include "lang/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zuzar {
namespace {

struct Real48Case {
    double value;
    Real48 expected;  // A, B, C
};

TEST(Real48, ConvertsExactly) {
    const double largest = std::ldexp(2.0 - std::ldexp(1.0, -52), 127);
    const Real48Case cases[] = {
        {1.0, {0x0000, 0x0000, 0x0000}},
        {0.5, {0xFF00, 0x0000, 0x0000}},
        {5.0, {0x0220, 0x0000, 0x0000}},
        {-5.0, {0x02E0, 0x0000, 0x0000}},
        {-1.5, {0x00C0, 0x0000, 0x0000}},
        {-1.0, {0xFF80, 0x0000, 0x0000}},
        {-2.0, {0x0080, 0x0000, 0x0000}},
        {0.1, {0xFC4C, 0xCCCC, 0xCCCD}},
        {-0.1, {0xFCB3, 0x3333, 0x3333}},
        {0.0, {0x8000, 0x0000, 0x0000}},
        {-0.0, {0x8000, 0x0000, 0x0000}},
        {100.0, {0x0648, 0x0000, 0x0000}},
        {3.0, {0x0140, 0x0000, 0x0000}},
        // Rounding half up on the 40th fraction bit, the carry running through C and B...
        {1.0 + std::ldexp(0x1FFFF, -39) + std::ldexp(1.0, -40), {0x0000, 0x0002, 0x0000}},
        {-(1.0 + std::ldexp(0x1FFFF, -39) + std::ldexp(1.0, -40)), {0x00FF, 0xFFFE, 0x0000}},
        // ... and into the exponent when the whole fraction overflows.
        {2.0 - std::ldexp(1.0, -40), {0x0100, 0x0000, 0x0000}},
        {-(2.0 - std::ldexp(1.0, -40)), {0x0080, 0x0000, 0x0000}},
        // A fraction of 39 bits is kept as it is; bits below the rounding bit do not count.
        {2.0 - std::ldexp(1.0, -39), {0x007F, 0xFFFF, 0xFFFF}},
        {2.0 - std::ldexp(1.0, -39) + std::ldexp(1.0, -41), {0x007F, 0xFFFF, 0xFFFF}},
        // The extremes: the largest magnitudes saturate, the smallest become zero.
        {std::ldexp(1.5, 127), {0x7F40, 0x0000, 0x0000}},
        {std::ldexp(1.0, 128), {0x7F7F, 0xFFFF, 0xFFFF}},
        {largest, {0x7F7F, 0xFFFF, 0xFFFF}},
        {-std::ldexp(1.0, 128), {0x7F80, 0x0000, 0x0000}},
        {std::numeric_limits<double>::infinity(), {0x7F7F, 0xFFFF, 0xFFFF}},
        {-std::numeric_limits<double>::infinity(), {0x7F80, 0x0000, 0x0000}},
        {std::ldexp(1.0, -127), {0x8100, 0x0000, 0x0000}},
        {std::ldexp(1.0, -128), {0x8000, 0x0000, 0x0000}},
        {-std::ldexp(1.0, -130), {0x8000, 0x0000, 0x0000}},
        {std::numeric_limits<double>::denorm_min(), {0x8000, 0x0000, 0x0000}},
        {std::numeric_limits<double>::quiet_NaN(), {0x8000, 0x0000, 0x0000}},
    };
    for (const Real48Case& c : cases) {
        Real48 r = to_real48(c.value);
        EXPECT_EQ(r, c.expected) << c.value << std::hex << " gave " << r.a << " " << r.b << " "
                                 << r.c;
    }
}

// Every value decodes back to the double rounded to 40 significant bits.
TEST(Real48, DecodesToTheRoundedValue) {
    auto decode = [](Real48 r) {
        if (r.a == 0x8000 && r.b == 0 && r.c == 0) return 0.0;
        int exponent = static_cast<int8_t>(r.a >> 8);
        uint64_t low = (uint64_t{r.a & 0xFFu} << 32) | (uint64_t{r.b} << 16) | r.c;
        bool negative = (low >> 39) != 0;
        double fraction = std::ldexp(static_cast<double>(low & ((uint64_t{1} << 39) - 1)), -39);
        return std::ldexp(negative ? -2.0 + fraction : 1.0 + fraction, exponent);
    };
    for (double v : {0.1, -0.1, 1.0 / 3, -1.0 / 3, 2.718281828459045, -12345.678, 1e30, -1e-30,
                     3.141592653589793, -65535.99999}) {
        double back = decode(to_real48(v));
        EXPECT_NEAR(back, v, std::fabs(v) * std::ldexp(1.0, -39)) << v;
    }
}

}  // namespace
}  // namespace zuzar
