// A whole compilation from source bytes in a scratch directory: prog.hll is the input up to a
// line "#--", part.inc the rest. Built twice, with and without TURBO mode.
#include <cstddef>
#include <cstdint>
#include <string>

#include "harness.h"

#ifndef ZUZAR_FUZZ_TURBO
#define ZUZAR_FUZZ_TURBO 0
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string source, part;
    zuzar::fuzz::split_input(data, size, source, part);
    zuzar::fuzz::lay_out(source, part);
    zuzar::fuzz::compile_and_check(ZUZAR_FUZZ_TURBO != 0);
    return 0;
}
