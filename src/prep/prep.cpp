// Source preparation on files: include expansion into NAME.TMP, define substitution through
// NAME.TM1 back into NAME.TMP, and in TURBO mode the rewriting into NAME.TRB. The rewrites
// themselves work on streams; this layer opens the files, checks that they were written whole
// and turns every failure into the end of the run.
#include "prep/prep.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <streambuf>
#include <system_error>

#include "driver/outputs.h"
#include "prep/define.h"
#include "prep/include.h"
#include "prep/turbo.h"

namespace zuzar {

namespace {

// Reads an open C file as a stream, from where the file stands.
class FileReadBuffer : public std::streambuf {
  public:
    explicit FileReadBuffer(std::FILE* file) : file_(file) {}

  protected:
    int_type underflow() override {
        std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        if (n == 0) return traits_type::eof();
        setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
        return traits_type::to_int_type(buffer_[0]);
    }

  private:
    std::FILE* file_;
    std::array<char, 65536> buffer_{};
};

// A failure of preparation ends the run: the message goes to the report file, no half-prepared
// file remains, and the markers tell that the run finished with errors.
[[noreturn]] void fail_preparation(Context& ctx, const std::string& message) {
    report_write(ctx, message);
    close_all(ctx);
    delete_temporaries(ctx);
    create_marker(ctx, marker_error);
    create_marker(ctx, marker_ok);
    throw RunEnd{0};
}

PrepFailure file_failure(const char* what, const std::string& name) {
    return {std::string("\n ERROR: Unable to ") + what + " FILE " + name + "!\n\n"};
}

std::unique_ptr<std::ifstream> open_for_reading(const Context& ctx, const std::string& name) {
    if (!is_plain_file(ctx, name)) return nullptr;
    auto in = std::make_unique<std::ifstream>(ctx.path(name), std::ios::binary);
    if (!in->is_open()) return nullptr;
    return in;
}

std::unique_ptr<std::ofstream> create_for_writing(const Context& ctx, const std::string& name) {
    auto out = std::make_unique<std::ofstream>(ctx.path(name), std::ios::binary | std::ios::trunc);
    if (!out->is_open()) return nullptr;
    return out;
}

// Closes a written file; a write that failed (a full disk) is a failure of its own, so that the
// passes never read a cut-off text.
PrepResult finish_writing(std::ofstream& out, const std::string& name, PrepResult result) {
    out.close();
    if (!result && out.fail()) return file_failure("write", name);
    return result;
}

// The source to NAME.TMP with the include files expanded.
PrepResult expand_into_temporary(Context& ctx, std::FILE* source) {
    auto out = create_for_writing(ctx, ctx.tmp_name);
    if (out == nullptr) return PrepFailure{"\n\n ERROR: Unable to create temporary file!\n\n"};
    std::rewind(source);
    FileReadBuffer buffer(source);
    std::istream in(&buffer);
    IncludeOpener open = [&ctx](const std::string& name) -> std::unique_ptr<std::istream> {
        return open_for_reading(ctx, name);
    };
    return finish_writing(*out, ctx.tmp_name, expand_includes(in, *out, open));
}

// NAME.TMP to NAME.TM1 lower-cased and cut at comments, then back with the names replaced.
PrepResult substitute_in_temporary(Context& ctx) {
    {
        auto in = open_for_reading(ctx, ctx.tmp_name);
        if (in == nullptr) return file_failure("open", ctx.tmp_name);
        auto work = create_for_writing(ctx, ctx.tm1_name);
        if (work == nullptr) return file_failure("create", ctx.tm1_name);
        PrepResult result = lower_and_cut(*in, *work, ctx.source_name);
        if (PrepResult failed = finish_writing(*work, ctx.tm1_name, result)) return failed;
    }
    {
        auto work = open_for_reading(ctx, ctx.tm1_name);
        if (work == nullptr) return file_failure("open", ctx.tm1_name);
        auto out = create_for_writing(ctx, ctx.tmp_name);
        if (out == nullptr) return file_failure("open", ctx.tmp_name);
        PrepResult result = define_and_substitute(*work, *out);
        if (PrepResult failed = finish_writing(*out, ctx.tmp_name, result)) return failed;
    }
    std::error_code ec;
    std::filesystem::remove(ctx.path(ctx.tm1_name), ec);
    return std::nullopt;
}

// NAME.TMP to NAME.TRB.
PrepResult rewrite_for_turbo(Context& ctx) {
    auto in = open_for_reading(ctx, ctx.tmp_name);
    if (in == nullptr) return file_failure("open", ctx.tmp_name);
    auto out = create_for_writing(ctx, ctx.trb_name);
    if (out == nullptr) return file_failure("create", ctx.trb_name);
    turbo_rewrite(*in, *out);
    return finish_writing(*out, ctx.trb_name, std::nullopt);
}

}  // namespace

void expand_includes(Context& ctx, std::FILE* source) {
    if (PrepResult failed = expand_into_temporary(ctx, source))
        fail_preparation(ctx, failed->message);
}

void apply_defines(Context& ctx) {
    if (PrepResult failed = substitute_in_temporary(ctx)) fail_preparation(ctx, failed->message);
}

void turbo_rewrite(Context& ctx) {
    if (PrepResult failed = rewrite_for_turbo(ctx)) fail_preparation(ctx, failed->message);
}

void prepare_source(Context& ctx, std::FILE* source) {
    expand_includes(ctx, source);
    apply_defines(ctx);
    if (ctx.turbo_mode) turbo_rewrite(ctx);
}

}  // namespace zuzar
