// Micro-benchmarks of the hot pieces of a run: the line reader and the tokenizer over a
// prepared (lower-case, comment-free) generated source, the constant format, and the three
// computations of the motion profile.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "driver/context.h"
#include "generator.h"
#include "lang/real48.h"
#include "lex/tokenizer.h"
#include "profile/profile.h"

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

void BM_Real48(benchmark::State& state) {
    static constexpr double values[] = {0.0,   1.0,     -1.0,    0.1,  -5.0,   3.141592653589793,
                                        1e-30, -2.5e12, 65535.0, 1e38, -0.001, 123456.789};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zuzar::to_real48(values[i]));
        i = (i + 1) % (sizeof values / sizeof values[0]);
    }
}
BENCHMARK(BM_Real48);

// The examples of the three computations: 1000 counts at 10 counts/sample; a ramp of 1000
// counts from standstill to 10 counts/sample; the S-curve from standstill to 20 counts/sample
// over 10000 counts in 1000 samples at 0.03 counts/sample^2.
void BM_Profile(benchmark::State& state) {
    zuzar::profile_segment s;
    switch (state.range(0)) {
        case 0:
            s.p2 = 1000, s.v1 = s.v2 = 655360;
            break;
        case 1:
            s.p2 = 1000, s.v2 = 655360, s.acceleration = 32768;
            break;
        default:
            s.p2 = 10000, s.v2 = 1310720, s.time = 1000, s.acceleration = 983;
            break;
    }
    for (auto _ : state) benchmark::DoNotOptimize(zuzar::plan_segment(s));
}
BENCHMARK(BM_Profile)->ArgName("constant_ramp_scurve")->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
