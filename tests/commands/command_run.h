// Runs statements through the label pass and the code pass of a bare context (no program
// frame, no output files but the report and the download stream) and collects what came out:
// the records, the errors with their caret positions, and the label pass's count.
#pragma once

#include <string>
#include <vector>

#include "support.h"

namespace zuzar::testing {

struct Reported {
    int code;   // error code
    int caret;  // source position of the caret on its line (0 = first character)
};

struct CommandRun {
    std::vector<Record> records;   // records the code pass emitted
    std::vector<Reported> errors;  // errors the code pass reported, in order
    int label_records = 0;         // records the label pass counted
};

struct RunMode {
    bool turbo = false;
    bool plc = false;  // the statements stand inside the PLC program
};

CommandRun run_commands(const std::string& text, RunMode mode = {});

// A statement and the one record it compiles to.
struct RecordCase {
    const char* text;
    Record record;
};
// A statement and the error it draws (and no record); where `caret` is given, the source
// position the caret must point at.
struct ErrorCase {
    const char* text;
    int error;
    int caret = -1;
};

// Checks every case: exactly its record (counted alike by both passes), or exactly its error.
void expect_records(const std::vector<RecordCase>& cases);
void expect_errors(const std::vector<ErrorCase>& cases);

}  // namespace zuzar::testing
