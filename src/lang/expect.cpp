// expect_open and expect_equals: the opening parenthesis and the "=" that statements require.
#include "lang/lang.h"
#include "lex/diagnostics.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar {

static bool expect(Context& ctx, int code, int error) {
    next_token(ctx);
    if (ctx.tok.code == code) return true;
    error_at_token(ctx, ctx.tok.code == END_OF_FILE ? ERR_UNEXPECTED_EOF : error);
    return false;
}

bool expect_open(Context& ctx) {
    return expect(ctx, LPAREN, ERR_MISSING_OPEN);
}
bool expect_equals(Context& ctx) {
    return expect(ctx, EQUAL, ERR_INVALID_ASSIGNMENT);
}

}  // namespace zuzar
