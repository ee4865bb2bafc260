// Include expansion on its own, on text in memory: the input up to a line "#--" is the source,
// the rest is part.inc. self.inc includes itself; every other name cannot be opened.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "harness.h"
#include "prep/include.h"
#include "prep/lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string source, part;
    zuzar::fuzz::split_input(data, size, source, part);
    zuzar::IncludeOpener open = [&](const std::string& name) -> std::unique_ptr<std::istream> {
        if (name == "part.inc") return std::make_unique<std::istringstream>(part);
        if (name == "self.inc")
            return std::make_unique<std::istringstream>("#include \"self.inc\"\n");
        return nullptr;
    };
    std::istringstream in(source);
    std::ostringstream out;
    zuzar::PrepResult failed = zuzar::expand_includes(in, out, open);
    // Without a directive the text is copied as it is (carriage returns at line ends dropped).
    if (!failed && zuzar::find_ignoring_case(source, "#include") == std::string::npos &&
        out.str().size() > source.size()) {
        std::fprintf(stderr, "\n*** a text without #include grew\n");
        std::abort();
    }
    return 0;
}
