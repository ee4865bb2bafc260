/*
 * Supplies the helpers that the language-core tests share. compile_body wraps statements in a
 * program frame, compiles them with Scratch and keeps only the statements' own records.
 * run_handler feeds text through a temporary file to the tokenizer and calls the dispatch row's
 * code-pass handler for the first token. real48_words and words build the operand lists that tests
 * expect.
 */
#include "lang/lang_support.h"

#include <cstdio>

#include "driver/dispatch.h"
#include "lex/tokenizer.h"

namespace zuzar::testing {

Compiled compile_body(const std::string& statements, bool turbo) {
    Scratch s;
    std::string frame = turbo ? "" : "plc_program:\nend\n";
    Compiled c;
    c.status = s.compile(frame + "prog1:\n" + statements + "\nend\n", turbo ? "/turbo" : "");
    c.all_records = s.records();
    c.report = s.report();
    c.errors = error_messages(c.report);
    c.warnings = s.warnings();
    // Drop the initial record and the PLC program's end before, the program's end after.
    std::size_t first = turbo ? 1 : 2;
    if (c.all_records.size() > first) {
        c.records.assign(c.all_records.begin() + first, c.all_records.end());
        // The trailing record is dropped only when it has code 29, a program's end, so a source
        // that failed partway keeps whatever record came last.
        if (!c.records.empty() && c.records.back().hllcode == 29) c.records.pop_back();
    }
    return c;
}

HandlerRun run_handler(const std::string& text, bool turbo) {
    Context ctx;
    ctx.turbo_mode = turbo;
    ctx.reporting = true;  // no report or listing file is open: errors are only counted
    ctx.pass = std::tmpfile();
    std::fputs(text.c_str(), ctx.pass);
    // The text is written and then rewound, so the reader starts at its first character.
    std::rewind(ctx.pass);
    reset_reader(ctx);
    read_char(ctx);
    next_token(ctx);
    const DispatchRow& row = dispatch_row(ctx.tok.code);
    if (row.code_pass != nullptr) row.code_pass(ctx, row.arg);
    std::fclose(ctx.pass);
    ctx.pass = nullptr;
    return HandlerRun{ctx.ins, ctx.tok.code, ctx.turbo_select, ctx.error_count};
}

std::vector<int> real48_words(double v) {
    Real48 r = to_real48(v);
    return {r.c, r.b, r.a};
}

std::vector<int> words(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace zuzar::testing
