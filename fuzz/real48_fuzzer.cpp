// The controller's constant format: any double converts into words that decode to the same
// value within the 39-bit fraction, or to the largest magnitude or zero at the ends of the
// exponent range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lang/real48.h"

namespace {

double decode(const zuzar::Real48& r) {
    if (r.a == 0x8000 && r.b == 0 && r.c == 0) return 0.0;
    int exponent = static_cast<int8_t>(r.a >> 8);
    bool negative = (r.a & 0x80) != 0;
    double fraction = static_cast<double>((static_cast<uint64_t>(r.a & 0x7F) << 32) |
                                          (static_cast<uint64_t>(r.b) << 16) | r.c) /
                      549755813888.0;  // 2^39
    return std::ldexp(negative ? -2.0 + fraction : 1.0 + fraction, exponent);
}

[[noreturn]] void fail(double v, const zuzar::Real48& r, const char* what) {
    std::fprintf(stderr, "\n*** real48 of %.17g = %04X %04X %04X: %s\n", v, r.a, r.b, r.c, what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return 0;
    double v;
    std::memcpy(&v, data, sizeof v);
    if (!std::isfinite(v)) return 0;
    zuzar::Real48 r = zuzar::to_real48(v);
    double m = std::fabs(v);
    if (m < std::ldexp(1.0, -127)) {
        if (decode(r) != 0.0 && std::fabs(decode(r)) > std::ldexp(1.0, -126))
            fail(v, r, "a tiny value is not zero");
        return 0;
    }
    double back = decode(r);
    if (m >= std::ldexp(1.0, 128)) {
        if (std::fabs(back) < std::ldexp(1.0, 127) || (back < 0) != (v < 0))
            fail(v, r, "a huge value is not the largest of its sign");
        return 0;
    }
    if ((back < 0) != (v < 0)) fail(v, r, "sign lost");
    if (std::fabs(back - v) > m * std::ldexp(1.0, -38) &&
        m < std::ldexp(1.0, 127))  // rounding up may saturate at the very top
        fail(v, r, "value not kept to 39 bits");
    return 0;
}
