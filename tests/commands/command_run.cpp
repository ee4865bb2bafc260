/*
 * Runs statements through both compiler passes on in-memory streams and turns what comes out back
 * into values the tests compare. The label pass only counts records. The code pass, with reporting
 * on, writes binary records to a temporary file and messages to a memory buffer, which
 * read_records and read_errors parse. expect_records and expect_errors then demand exactly one
 * record and no error, or exactly one error and no record.
 */
#include "commands/command_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "driver/context.h"
#include "driver/dispatch.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar::testing {

namespace {

// Searches codes below warning_base only, so a warning text or an unknown text gives -1.
int message_code(const std::string& text) {
    for (int code = 0; code < warning_base; ++code)
        if (messages[code] == text) return code;
    return -1;
}

// A record is a header byte, an operand-count byte and that many 16-bit operands, low byte first.
// The file is rewound because the code pass left it at its end.
std::vector<Record> read_records(std::FILE* f) {
    std::vector<Record> out;
    std::rewind(f);
    // A stream that ends inside a header stops the loop.
    for (int h, n; (h = std::fgetc(f)) != EOF && (n = std::fgetc(f)) != EOF;) {
        Record r{h, {}};
        for (int i = 0; i < n; ++i) {
            int lo = std::fgetc(f), hi = std::fgetc(f);
            r.operands.push_back(lo | (hi << 8));
        }
        out.push_back(r);
    }
    return out;
}

std::vector<Reported> read_errors(const std::string& report) {
    std::vector<Reported> out;
    std::istringstream in(report);
    std::string previous;
    const std::string tag = " ***ERROR: ";
    for (std::string line; std::getline(in, line); previous = line) {
        if (line.rfind(tag, 0) != 0) continue;
        // Drops the tag and the line's last character.
        std::string text = line.substr(tag.size(), line.size() - tag.size() - 1);
        // The caret line stands just above the message, and source text is indented by five
        // columns, so a '^' in column 5 means position 0.
        out.push_back({message_code(text), static_cast<int>(previous.find('^')) - 5});
    }
    return out;
}

}  // namespace

CommandRun run_commands(const std::string& text, RunMode mode) {
    CommandRun run;
    // The appended newline ends the last statement's line.
    std::string source = text + "\n";
    Context ctx;
    ctx.pass = fmemopen(source.data(), source.size(), "r");
    char* report = nullptr;
    std::size_t report_size = 0;
    ctx.report = open_memstream(&report, &report_size);
    ctx.download = std::tmpfile();

    reset_reader(ctx);
    read_char(ctx);
    label_pass(ctx);
    run.label_records = ctx.instruction_count;

    // Both passes read the same text, so the stream is rewound and the reader reset.
    // instruction_count is zeroed so that the code pass counts afresh.
    std::rewind(ctx.pass);
    reset_reader(ctx);
    read_char(ctx);
    ctx.reporting = true;
    ctx.turbo_mode = mode.turbo;
    ctx.in_plc_program = mode.plc;
    ctx.instruction_count = 0;
    code_pass(ctx);

    run.records = read_records(ctx.download);
    std::fclose(ctx.download);
    std::fclose(ctx.pass);
    // report and report_size hold the final text only once the memory stream is closed.
    std::fclose(ctx.report);
    run.errors = read_errors(std::string(report, report_size));
    std::free(report);
    return run;
}

void expect_records(const std::vector<RecordCase>& cases) {
    for (const RecordCase& c : cases) {
        CommandRun run = run_commands(c.text);
        // A failed ASSERT returns from this helper, which skips the remaining cases.
        ASSERT_EQ(run.records.size(), 1u) << c.text;
        EXPECT_EQ(run.records[0], c.record) << c.text;
        EXPECT_TRUE(run.errors.empty()) << c.text << ": error " << run.errors[0].code;
        EXPECT_EQ(run.label_records, 1) << c.text;
    }
}

void expect_errors(const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
        CommandRun run = run_commands(c.text);
        ASSERT_EQ(run.errors.size(), 1u) << c.text;
        EXPECT_EQ(run.errors[0].code, c.error) << c.text;
        if (c.caret >= 0) {
            EXPECT_EQ(run.errors[0].caret, c.caret) << c.text;
        }
        EXPECT_TRUE(run.records.empty()) << c.text;
        EXPECT_EQ(run.label_records, 0) << c.text;
    }
}

}  // namespace zuzar::testing
