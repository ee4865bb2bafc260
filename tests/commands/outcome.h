// Compiling one statement and reading what became of it: its records, its error messages and
// the text that the first error's caret points at. The statement stands alone, outside any
// program (where statements compile as well), so that nothing else adds records or errors; the
// end check's "PLC program missing" is left out of the messages.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support.h"

namespace zuzar::testing {

struct Outcome {
    std::vector<Record> records;      // after the initial record
    std::vector<std::string> errors;  // messages with their period
    std::string caret_text;           // the first error's source line from its caret on
};

inline Outcome compile_outcome(const std::string& statement, bool turbo = false) {
    Scratch s;
    s.compile(statement + "\n", turbo ? "/turbo" : "");
    Outcome o;
    o.records = s.records();
    if (!o.records.empty()) o.records.erase(o.records.begin());
    std::string report = s.report();
    for (std::string& e : error_messages(report))
        if (e != "PLC program missing") o.errors.push_back(e);
    // The report repeats the source line behind five blanks, the caret line under it.
    std::size_t at = report.find("\n     " + statement);
    if (at != std::string::npos) {
        std::size_t caret_line = report.find('\n', at + 1) + 1;
        std::size_t caret = report.find('^', caret_line);
        std::size_t column = caret - caret_line;
        if (column >= 5) o.caret_text = statement.substr(std::min(column - 5, statement.size()));
    }
    return o;
}

// The operands of a command record (hllcode 5), or nothing when the statement did not compile
// to exactly that one record.
inline std::vector<int> command_operands(const Outcome& o) {
    if (o.records.size() != 1 || o.records[0].hllcode != 5 || !o.errors.empty()) return {};
    return o.records[0].operands;
}

// A statement and the operands of the one command record it compiles to.
struct RecordCase {
    const char* statement;
    std::vector<int> operands;
};

// A statement and the one error it draws.
struct ErrorCase {
    const char* statement;
    const char* message;
    const char* caret;  // the statement's text from the caret on
};

inline void expect_records(const std::vector<RecordCase>& cases) {
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.statement);
        Outcome o = compile_outcome(c.statement);
        EXPECT_EQ(o.errors, std::vector<std::string>{});
        EXPECT_EQ(command_operands(o), c.operands);
    }
}

inline void expect_errors(const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.statement);
        Outcome o = compile_outcome(c.statement);
        EXPECT_EQ(o.errors, std::vector<std::string>{c.message});
        EXPECT_EQ(o.caret_text, c.caret);
        EXPECT_TRUE(o.records.empty());
    }
}

inline constexpr const char* too_few = "Too Few Arguments.";
inline constexpr const char* too_many = "Too Many Arguments.";
inline constexpr const char* out_of_range = "Number out of range.";
inline constexpr const char* number_expected = "Number is Expected.";
inline constexpr const char* bad_axes = "Invalid axes code.";
inline constexpr const char* bad_master = "Invalid N for master .";
inline constexpr const char* bad_slave = "Invalid M for slave .";
inline constexpr const char* comma_expected = " ',' Expected.";

}  // namespace zuzar::testing
