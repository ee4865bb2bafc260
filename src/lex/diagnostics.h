// Errors, warnings, notes and fatal errors: each report goes to the listing, with a caret under
// the source line echoed above it, and to the report file.
#pragma once

#include <string_view>

#include "driver/context.h"

namespace zuzar {

inline constexpr int error_limit = 1000;
inline constexpr int warning_limit = 1000;

// Reports error `code` at the current column; clears the pending instruction.
void report_error(Context& ctx, int code);
// Makes the token ERROR and reports error `code` under the first character of the token.
void error_at_token(Context& ctx, int code);
// Reports warning `w` (message 86 + w) at the current column, with `text` as a second line
// when it is not empty.
void report_warning(Context& ctx, int w, std::string_view text = {});
void warning_at_token(Context& ctx, int w);
void warning_at_token_with_text(Context& ctx, int w, std::string_view text);
// A line "   text" in the listing only, in the code pass only.
void listing_note(Context& ctx, std::string_view text);
// Prints the fatal message of table entry `entry` and ends the run with status -1.
[[noreturn]] void fatal_error(Context& ctx, int entry);

}  // namespace zuzar
