// Replays the fuzzers' seeds and the inputs that once broke a run through whole compilations,
// in and out of TURBO mode, with the include files the fuzzers lay out, and checks every output
// the same way the fuzzers do.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "hostile/invariants.h"
#include "support.h"

namespace zuzar::testing {
namespace {

namespace fs = std::filesystem;

void lay_out(const Scratch& s, const std::string& input) {
    std::size_t at = input.rfind("#--\n", 0) == 0 ? 0 : input.find("\n#--\n");
    std::string source = input, part;
    if (at != std::string::npos) {
        source = input.substr(0, at == 0 ? 0 : at + 1);
        part = input.substr(at == 0 ? 4 : at + 5);
    }
    s.write("prog.hll", source);
    s.write("part.inc", part);
    s.write("sub.inc", "sub:\n    var1 = var1 + 1\n    ret()\nend\n");
    s.write("self.inc", "#include \"self.inc\"\n");
    s.write("a.inc", "start(1)\n#include \"b.inc\"\n");
    s.write("b.inc", "stop(1)\n#include \"a.inc\"\n");
    fs::create_directory(s.dir / "dir.inc");
}

TEST(Hostile, FuzzSeedsAndRegressions) {
    const std::set<std::string> inputs = {"prog.hll", "part.inc", "sub.inc", "self.inc",
                                          "a.inc",    "b.inc",    "dir.inc"};
    int replayed = 0;
    for (const char* folder : {"fuzz/seeds", "tests/hostile/regressions", "examples"}) {
        fs::path dir = fs::path(ZUZAR_SOURCE_DIR) / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
            if (std::string(folder) == "examples" && entry.path().extension() != ".hll") continue;
            const std::string input = read_file(entry.path());
            for (const char* flags : {"", "/turbo"}) {
                Scratch s;
                lay_out(s, input);
                int status = s.run(std::string("prog ") + flags);
                EXPECT_EQ(check_run_outputs(s.dir, status, "prog", inputs), "")
                    << entry.path() << " " << flags;
            }
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 5);
}

}  // namespace
}  // namespace zuzar::testing
