// Error cases that also name where the caret stands, as the statement's text from the caret on,
// on top of run_commands.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "commands/command_run.h"

namespace zuzar::testing {

// A statement, the one error it draws and its text from the caret on.
struct PlacedError {
    const char* text;
    int error;
    const char* caret;
};

// Each case draws exactly its error at its place, emits nothing and counts no record in the
// label pass.
inline void expect_placed_errors(const std::vector<PlacedError>& cases, RunMode mode = {}) {
    for (const PlacedError& c : cases) {
        SCOPED_TRACE(c.text);
        CommandRun run = run_commands(c.text, mode);
        ASSERT_EQ(run.errors.size(), 1u);
        EXPECT_EQ(run.errors[0].code, c.error);
        EXPECT_EQ(run.errors[0].caret,
                  static_cast<int>(std::strlen(c.text) - std::strlen(c.caret)));
        EXPECT_TRUE(run.records.empty());
        EXPECT_EQ(run.label_records, 0);
    }
}

}  // namespace zuzar::testing
