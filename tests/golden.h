// Golden whole runs: an example source from examples/ is compiled in a scratch directory with
// the date pinned, and its outputs are compared byte for byte with examples/NAME.golden/:
// LOD.hex (the download file as a hex dump), LST (the listing) and WINDOWS.TXT (the report).
// With ZUZAR_UPDATE_GOLDEN=1 in the environment the golden files are written instead.
#pragma once

#include <string>

namespace zuzar::testing {

// Compiles examples/NAME.hll (every file of examples/ is copied beside it, for #include) with
// the given flags and checks or updates its golden files.
void expect_golden(const std::string& example_name, const std::string& flags = "");

// The bytes as lines of 16: "0000: 11 22 33 ...".
std::string hex_dump(const std::string& bytes);

}  // namespace zuzar::testing
