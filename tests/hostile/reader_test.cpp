// The line reader on its own, where the preparation does not shield it: a CR LF pair split by
// the 255-character piece boundary is still one line end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "driver/context.h"
#include "lex/tokenizer.h"

namespace zuzar::testing {
namespace {

TEST(HostileReader, CrLfAcrossThePieceBoundary) {
    std::string text = "stop(1)" + std::string(247, ' ') + "\r\nstop(2)\r\n";
    std::FILE* f = fmemopen(text.data(), text.size(), "rb");
    ASSERT_NE(f, nullptr);
    Context ctx;
    ctx.pass = f;
    reset_reader(ctx);
    read_char(ctx);
    std::string words;
    for (next_token(ctx); ctx.tok.code != END_OF_FILE; next_token(ctx)) {
        ASSERT_NE(ctx.tok.code, ERROR) << "after " << words;
        words += ctx.tok.text + " ";
    }
    EXPECT_EQ(words, "stop ( 1 ) stop ( 2 ) ");
    EXPECT_EQ(ctx.reader.line_number, 2);
    ctx.pass = nullptr;
    std::fclose(f);
}

}  // namespace
}  // namespace zuzar::testing
