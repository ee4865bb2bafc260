// zuzar NAME [/turbo]: compiles one ZEMA source file.
#include <string>

#include "driver/driver.h"

int main(int argc, char** argv) {
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    return zuzar::run_compiler(command_line);
}
