// Define substitution on its own, on text in memory: lower case and comments, the top-region
// rule, the definition lines, the substitution. What comes out holds no upper-case letter and
// no ";".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "prep/define.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::stringstream work;
    if (zuzar::lower_and_cut(in, work, "prog.hll")) return 0;
    for (char c : work.str()) {
        if ((c >= 'A' && c <= 'Z') || c == ';') {
            std::fprintf(stderr, "\n*** upper case or a comment after the first stage\n");
            std::abort();
        }
    }
    work.seekg(0);
    std::ostringstream out;
    if (zuzar::define_and_substitute(work, out)) return 0;
    for (char c : out.str()) {
        if ((c >= 'A' && c <= 'Z') || c == ';') {
            std::fprintf(stderr, "\n*** upper case or a comment after substitution\n");
            std::abort();
        }
    }
    return 0;
}
