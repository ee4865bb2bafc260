// Helpers of the language-core tests: statements compiled inside a program, the errors they
// produce, and real48 constants as record operands.
#pragma once

#include <string>
#include <vector>

#include "driver/context.h"
#include "lang/real48.h"
#include "lex/messages.h"
#include "support.h"

namespace zuzar::testing {

struct Compiled {
    int status = 0;
    std::vector<Record> records;      // the statements' records (program frame dropped)
    std::vector<Record> all_records;  // every record of the download file
    std::vector<std::string> errors;  // error messages, each with its final "."
    std::string report;
    int warnings = 0;
};

// Compiles `statements` as the body of a program that follows an empty PLC program (so that a
// correct source has no error). In TURBO mode the PLC program is left out, since the rewriting
// adds lines to it that the language does not know.
Compiled compile_body(const std::string& statements, bool turbo = false);

// Runs the code-pass handler of the first statement of `text` on a fresh context (no files, no
// preparation), as in a run with the given mode; returns the context for inspection.
struct HandlerRun {
    Instruction ins;
    int token_code = 0;  // the token after the handler (ERROR when it failed)
    int turbo_select = 0;
    int errors = 0;
};
HandlerRun run_handler(const std::string& text, bool turbo);

// The message of error `code` as the report prints it after " ***ERROR: ".
inline std::string message(int code) {
    return std::string(messages[code]) + ".";
}

// The operands C, B, A of the real48 of `v`.
std::vector<int> real48_words(double v);

// Concatenates operand lists: words({0, 0}, real48_words(1), {3}).
std::vector<int> words(std::initializer_list<std::vector<int>> parts);

}  // namespace zuzar::testing
