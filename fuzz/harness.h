// Shared by the whole-run fuzzers: a scratch directory per process, the include files a
// source may name, and one checked compilation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace zuzar::fuzz {

// The scratch directory of this process: created on first use, removed at exit.
const std::filesystem::path& scratch();

// Splits fuzzer input into the source and the text of part.inc: the first line "#--" ends
// the source.
void split_input(const uint8_t* data, std::size_t size, std::string& source, std::string& part);

// Empties the scratch directory and writes prog.hll and the include files: part.inc (the given
// text), sub.inc (a subroutine), self.inc (includes itself), a.inc and b.inc (include each
// other), and dir.inc, a directory.
void lay_out(const std::string& source, const std::string& part);

// Compiles prog.hll in the scratch directory (with /turbo when `turbo`), then checks every
// output the run left; a failed check prints what is wrong and aborts.
int compile_and_check(bool turbo);

}  // namespace zuzar::fuzz
