// Micro-benchmarks of the hot pieces of a run: the line reader and the tokenizer over a
// prepared (lower-case, comment-free) generated source.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "driver/context.h"
#include "generator.h"
#include "lex/tokenizer.h"

namespace {

// The generated source as the passes see it: lower case, ";" comments cut.
const std::string& pass_text() {
    static const std::string text = [] {
        zuzar::bench::GeneratorOptions options;
        options.lines = 20000;
        zuzar::bench::Source s = zuzar::bench::generate("bench", options);
        std::string out;
        bool comment = false;
        for (char c : s.main) {
            if (c == '\n')
                comment = false;
            else if (c == ';')
                comment = true;
            if (!comment)
                out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
        return out;
    }();
    return text;
}

struct PassFile {
    std::FILE* file;
    PassFile() : file(fmemopen(const_cast<char*>(pass_text().data()), pass_text().size(), "rb")) {}
    ~PassFile() { std::fclose(file); }
};

void BM_LineReader(benchmark::State& state) {
    PassFile pass;
    zuzar::Context ctx;
    ctx.pass = pass.file;
    for (auto _ : state) {
        std::rewind(pass.file);
        zuzar::reset_reader(ctx);
        zuzar::read_char(ctx);
        while (ctx.reader.current_char != zuzar::end_of_text) zuzar::read_char(ctx);
    }
    ctx.pass = nullptr;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pass_text().size()));
}
BENCHMARK(BM_LineReader);

void BM_Tokenizer(benchmark::State& state) {
    PassFile pass;
    zuzar::Context ctx;
    ctx.pass = pass.file;
    int64_t tokens = 0;
    for (auto _ : state) {
        std::rewind(pass.file);
        zuzar::reset_reader(ctx);
        zuzar::read_char(ctx);
        for (;;) {
            zuzar::next_token(ctx);
            ++tokens;
            if (ctx.tok.code == zuzar::END_OF_FILE) break;
            if (ctx.tok.code == zuzar::ERROR) zuzar::skip_line(ctx);
        }
    }
    ctx.pass = nullptr;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pass_text().size()));
    state.counters["tokens"] =
        benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Tokenizer);

}  // namespace

BENCHMARK_MAIN();
