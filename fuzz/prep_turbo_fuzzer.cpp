// TURBO rewriting on its own, on text in memory. The rewriting holds the lines since the last
// copied one in memory up to a limit and reads them again beyond it: with a tiny limit and with
// the normal one it must write the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "prep/turbo.h"

namespace {

std::string rewrite(const std::string& text, std::size_t limit) {
    std::istringstream in(text);
    std::ostringstream out;
    zuzar::turbo_rewrite(in, out, limit);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string normal = rewrite(text, zuzar::turbo_pending_limit);
    std::string tiny = rewrite(text, 8);
    if (normal != tiny) {
        std::fprintf(stderr, "\n*** the rewriting depends on how much it holds in memory\n");
        std::abort();
    }
    // Each input line adds at most a register line or the turbo_on line.
    if (normal.size() > 32 * size + 64) {
        std::fprintf(stderr, "\n*** the rewriting grew the text beyond its register lines\n");
        std::abort();
    }
    return 0;
}
