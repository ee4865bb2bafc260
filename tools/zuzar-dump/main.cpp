// zuzar-dump NAME[.LOD]: shows what a download file holds.
#include <iostream>
#include <string>
#include <vector>

#include "dump.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return zuzar::dump::dump_main(args, std::cout, std::cerr);
}
