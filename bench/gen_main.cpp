// zuzar_bench_gen LINES DIR [NAME] [--foundation] [--seed N]: writes DIR/NAME.hll (NAME
// "bench" by default) of about LINES lines, with its include files beside it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "generator.h"

// Arguments after DIR are read in order: "--foundation" sets the mode, "--seed N" the seed, and
// anything else becomes NAME, the last one winning; a trailing "--seed" with no value is taken as
// NAME.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s LINES DIR [NAME] [--foundation] [--seed N]\n", argv[0]);
        return 2;
    }
    zuzar::bench::GeneratorOptions options;
    // A non-numeric LINES reads as 0, which still writes a header-only file in foundation mode.
    options.lines = std::strtoul(argv[1], nullptr, 10);
    std::filesystem::path dir = argv[2];
    std::string name = "bench";
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--foundation") {
            options.foundation = true;
        } else if (a == "--seed" && i + 1 < argc) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            name = a;
        }
    }
    zuzar::bench::Source s = zuzar::bench::generate(name, options);
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& file, const std::string& text) {
        std::ofstream out(dir / file, std::ios::binary);
        out << text;
    };
    write(name + ".hll", s.main);
    // In foundation mode both include texts are empty, so only the main file is written and the
    // byte count is its size.
    if (!options.foundation) {
        write(name + "_sub.inc", s.sub_inc);
        write(name + "_io.inc", s.defs_inc);
    }
    std::printf("%s.hll: %zu lines, %zu bytes\n", name.c_str(), s.lines,
                s.main.size() + s.sub_inc.size() + s.defs_inc.size());
    return 0;
}
