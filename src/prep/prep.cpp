// Preparation stand-in: the source is copied into NAME.TMP in lower case with ";" comments cut.
#include "prep/prep.h"

#include "driver/outputs.h"

namespace zuzar {

void prepare_source(Context& ctx, std::FILE* source) {
    std::FILE* out = std::fopen(ctx.path(ctx.tmp_name).c_str(), "wb");
    if (out == nullptr) {
        report_print(ctx, "\n\n ERROR: Unable to create temporary file!\n\n");
        close_all(ctx);
        create_marker(ctx, marker_error);
        create_marker(ctx, marker_ok);
        throw RunEnd{0};
    }
    bool comment = false;
    for (int c; (c = std::getc(source)) != EOF;) {
        if (c == '\n') {
            comment = false;
        } else if (comment) {
            continue;
        } else if (c == ';') {
            comment = true;
            continue;
        }
        if (c >= 'A' && c <= 'Z') c += 32;
        std::putc(c, out);
    }
    std::fclose(out);
    if (ctx.turbo_mode) {
        std::error_code ec;
        std::filesystem::copy_file(ctx.path(ctx.tmp_name), ctx.path(ctx.trb_name),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

}  // namespace zuzar
