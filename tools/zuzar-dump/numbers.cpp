// The inverse of the controller's number formats, and short decimal texts for them.
#include "numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dump.h"
#include "lang/real48.h"

namespace zuzar::dump {

namespace {

std::string printf_g(double v, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

// The text of v with `digits` significant digits, without an exponent where that reads well.
std::string plain(double v, int digits) {
    if (v == 0) return "0";
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    std::string g = printf_g(v, digits);
    // log10 may be off by one near powers of ten; the %g text decides.
    std::size_t e = g.find('e');
    if (e != std::string::npos) exponent = std::atoi(g.c_str() + e + 1);
    if (exponent < -5 || exponent >= 15) return g;
    int decimals = std::max(0, digits - 1 - exponent);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

}  // namespace

std::string number_text(double v, int digits) {
    return plain(v, digits);
}

std::string shortest_decimal(double exact, const std::function<bool(double)>& encodes) {
    // With d significant digits the candidates are the nearest decimal and its neighbours
    // below and above: a truncating encoding accepts a range that may lie on one side.
    int magnitude = exact == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(exact))));
    for (int digits = 1; digits <= 17; ++digits) {
        double step = std::pow(10.0, magnitude - digits + 1);
        for (double candidate :
             {exact, std::floor(exact / step) * step, std::ceil(exact / step) * step}) {
            std::string s = printf_g(candidate, digits);
            double v = std::strtod(s.c_str(), nullptr);
            if (encodes(v)) return plain(v, digits);
        }
    }
    return plain(exact, 17);
}

std::string scaled_text(int64_t stored, double scale) {
    double exact = static_cast<double>(stored) / scale;
    return shortest_decimal(
        exact, [&](double x) { return static_cast<int64_t>(std::trunc(x * scale)) == stored; });
}

double from_real48(uint16_t c, uint16_t b, uint16_t a) {
    if (a == 0x8000 && b == 0 && c == 0) return 0;
    int exponent = static_cast<int8_t>(a >> 8);
    bool negative = (a & 0x80) != 0;
    uint64_t fraction = static_cast<uint64_t>(a & 0x7F) << 32 | static_cast<uint64_t>(b) << 16 | c;
    double f = std::ldexp(static_cast<double>(fraction), -39);
    return std::ldexp(negative ? -2 + f : 1 + f, exponent);
}

std::string real48_text(uint16_t c, uint16_t b, uint16_t a) {
    double exact = from_real48(c, b, a);
    return shortest_decimal(exact, [&](double x) {
        Real48 r = to_real48(x);
        return r.a == a && r.b == b && r.c == c;
    });
}

}  // namespace zuzar::dump
