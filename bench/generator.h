// Large, valid, realistic ZEMA sources for the benchmarks: every statement kind, nested blocks,
// 256 definitions at the top, two include files, up to 96 motion programs, two subroutines and
// the PLC program. Deterministic for a given seed.
#pragma once

#include <cstdint>
#include <string>

namespace zuzar::bench {

struct Source {
    std::string main;       // NAME.hll
    std::string sub_inc;    // NAME_sub.inc: the subroutines
    std::string defs_inc;   // NAME_io.inc: console and output helpers in a program of their own
    std::size_t lines = 0;  // lines of all three together
};

struct GeneratorOptions {
    std::size_t lines = 10000;  // lines of the main file, about
    uint64_t seed = 1;
    // Only statements of the foundation (single-mask commands, no labels, definitions or
    // includes): for measuring the driver and the tokenizer alone.
    bool foundation = false;
};

// `name` is the file name without extension; include directives name NAME_sub.inc and
// NAME_io.inc.
Source generate(const std::string& name, const GeneratorOptions& options);

}  // namespace zuzar::bench
