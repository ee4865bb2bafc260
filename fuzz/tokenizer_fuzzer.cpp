// The tokenizer alone: the input is the pass file. Every token is read, numbers are converted
// with each number kind in turn, errors skip the line as the passes do. The input length picks
// whether diagnostics are on and whether words are looked up among two program labels.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "driver/context.h"
#include "harness.h"
#include "lex/keywords.h"
#include "lex/tokenizer.h"

namespace {

constexpr int kinds[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 211, 227, 1};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "\n*** tokenizer check failed: %s\n", what);
    std::abort();
}

bool known_code(int code) {
    using namespace zuzar;
    if ((code >= NUMBER && code <= ERROR) || code == AMPERSAND || code == VBAR || code == TILDE ||
        code == LABEL_DEF || code == LABEL_REF)
        return true;
    return !keyword_text(code).empty() || is_user_variable(code);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace zuzar;
    if (size == 0) return 0;
    std::FILE* pass = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (pass == nullptr) return 0;

    Context ctx;
    ctx.options.directory = fuzz::scratch();
    ctx.pass = pass;
    ctx.reporting = size % 2 == 0;
    ctx.report = std::fopen("/dev/null", "w");
    ctx.listing = std::fopen("/dev/null", "w");
    ctx.label_table = {{"main", 5, 1, false}, {"sub", 9, 4, true}};
    ctx.known_labels = 2;
    const bool labels = size % 4 >= 2;

    try {
        reset_reader(ctx);
        read_char(ctx);
        std::size_t steps = 0;
        for (;;) {
            if (++steps > 2 * size + 16) fail("the tokenizer does not advance");
            ctx.label_reference_mode = labels && steps % 3 == 0;
            next_token(ctx);
            ctx.label_reference_mode = false;
            const Reader& r = ctx.reader;
            if (r.cursor > r.length || r.length > line_piece || r.column < 0)
                fail("reader state out of bounds");
            if (!known_code(ctx.tok.code)) fail("unknown token code");
            if (ctx.tok.code == END_OF_FILE) {
                if (r.current_char != end_of_text) fail("end of file before the end of text");
                next_token(ctx);
                if (ctx.tok.code != END_OF_FILE) fail("a token after the end of file");
                break;
            }
            if (ctx.tok.code == NUMBER) {
                if (!(ctx.tok.value >= -2147483647.0 && ctx.tok.value <= 2147483647.0))
                    fail("number token out of range");
                convert_number(ctx, kinds[steps % (sizeof kinds / sizeof kinds[0])]);
            }
            if (ctx.tok.code == ERROR) skip_line(ctx);
        }
    } catch (const RunEnd&) {
        // The error limit: the summary has closed every file.
    }
    for (std::FILE* f : {ctx.pass, ctx.report, ctx.listing})
        if (f != nullptr) std::fclose(f);
    return 0;
}
