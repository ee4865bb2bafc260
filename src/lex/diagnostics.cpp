// Error, warning and note reports with their caret lines, the counters and their limits.
#include "lex/diagnostics.h"

#include <cstdio>
#include <string>

#include "driver/outputs.h"
#include "lex/messages.h"

namespace zuzar {

namespace {

// The caret lines stand under source position column - 2: the listing prints the source line
// behind an 11-character prefix, the report behind 5 blanks.
void caret_lines(Context& ctx) {
    int width = (ctx.reader.column + 9) % 80;
    char text[128];
    std::snprintf(text, sizeof text, "%*s^\n", width, " ");
    listing_write(ctx, text);
    report_write(ctx, "     ");
    report_write(ctx, std::string_view(ctx.reader.line.data(), ctx.reader.length));
    std::snprintf(text, sizeof text, "%*s^\n", width - 6, " ");
    report_write(ctx, text);
}

// The run stops part way: the summary and the markers as at an end, and ZEMACERR.TMP in every
// case (also at the warning limit), since the download file holds no complete program.
[[noreturn]] void abort_at_limit(Context& ctx, const char* text) {
    listing_write(ctx, text);
    report_write(ctx, text);
    write_summary(ctx);
    create_marker(ctx, marker_error);
    throw RunEnd{-1};
}

// Runs `report` with the column moved back to the first character of the current token.
template <typename F>
void at_token(Context& ctx, F report) {
    int shift = 1 - static_cast<int>(ctx.tok.text.size());
    ctx.reader.column += shift;
    report();
    ctx.reader.column -= shift;
}

}  // namespace

void report_error(Context& ctx, int code) {
    if (!ctx.reporting) return;
    ctx.ins.hllcode = 0;
    caret_lines(ctx);
    char text[160];
    std::snprintf(text, sizeof text, " ***ERROR: %s.\n\n", std::string(messages[code]).c_str());
    listing_write(ctx, text);
    report_write(ctx, text);
    report_write(ctx, "----------------------------------\n\n");
    if (++ctx.error_count > error_limit)
        abort_at_limit(ctx, "TOO MANY SYNTAX ERRORS. PROGRAM ABORTED.\n");
}

void error_at_token(Context& ctx, int code) {
    ctx.tok.code = ERROR;
    at_token(ctx, [&] { report_error(ctx, code); });
}

void report_warning(Context& ctx, int w, std::string_view extra) {
    if (!ctx.reporting) return;
    caret_lines(ctx);
    char text[160];
    std::snprintf(text, sizeof text, " ***WARNING: %s.\n",
                  std::string(messages[warning_base + w]).c_str());
    listing_write(ctx, text);
    report_write(ctx, text);
    if (!extra.empty()) {
        std::string line = "   ";
        line.append(extra);
        line.push_back('\n');
        listing_write(ctx, line);
        report_write(ctx, line);
    }
    report_write(ctx, "\n----------------------------------\n\n");
    if (++ctx.warning_count > warning_limit)
        abort_at_limit(ctx, "TOO MANY WARNINGS. PROGRAM ABORTED.\n");
}

void warning_at_token(Context& ctx, int w) {
    at_token(ctx, [&] { report_warning(ctx, w); });
}

void warning_at_token_with_text(Context& ctx, int w, std::string_view text) {
    at_token(ctx, [&] { report_warning(ctx, w, text); });
}

void listing_note(Context& ctx, std::string_view text) {
    if (!ctx.reporting) return;
    std::string line = "   ";
    line.append(text);
    line.push_back('\n');
    listing_write(ctx, line);
}

void fatal_error(Context& ctx, int entry) {
    char text[160];
    std::snprintf(text, sizeof text, " \n\n FATAL ERROR!(%s)\n",
                  std::string(messages[entry]).c_str());
    report_print(ctx, "\n%s", text);
    close_all(ctx);
    // No summary, but the caller still learns that the run is over and failed.
    create_marker(ctx, marker_error);
    create_marker(ctx, marker_ok);
    throw RunEnd{-1};
}

}  // namespace zuzar
