// The listing writer, the download file and its emitter, the end checks and the summary.
#include "driver/outputs.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <system_error>

namespace zuzar {

namespace {

// Formats into a 512-byte stack buffer first, and a longer result is formatted a second time into
// a string of the exact size. The first try uses a va_copy because vsnprintf leaves its va_list
// unusable, and the original is needed for the retry. A formatting failure gives an empty string.
std::string vformat(const char* format, va_list args) {
    char buffer[512];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof buffer) return std::string(buffer, n);
    // The size is n + 1 to hold the terminating zero that vsnprintf writes; the resize below drops
    // it.
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(s.data(), s.size(), format, args);
    s.resize(n);
    return s;
}

// Writes the low byte first and keeps only the low 16 bits: 0x12345 writes 0x45 and then 0x23.
void put16(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

}  // namespace

namespace {

constexpr std::size_t listing_flush_size = 1 << 16;

// Starts a listing line: a new page first when the page is full. False without a listing.
bool begin_listing_line(Context& ctx) {
    if (ctx.listing == nullptr) return false;
    // page_lines includes the line being begun. Once it passes page_length, a header line (form
    // feed, page number, source name, date) and blank lines open the next page without being
    // counted, and the count restarts at 1. The driver sets page_lines to page_length before the
    // code pass, so that pass's first line opens page 1.
    if (++ctx.page_lines > page_length) {
        ++ctx.page_number;
        char header[64];
        int n = std::snprintf(header, sizeof header, "%c Page %d \t ", 12, ctx.page_number);
        ctx.listing_buffer.append(header, static_cast<std::size_t>(n));
        ctx.listing_buffer += ctx.source_name;
        ctx.listing_buffer += " \t ";
        ctx.listing_buffer += ctx.date_text;
        ctx.listing_buffer += "\n\n";
        ctx.page_lines = 1;
    }
    return true;
}

void end_listing_line(Context& ctx) {
    // Text reaches the file only in blocks of at least 64 KiB, or when flush_listing is called.
    if (ctx.listing_buffer.size() >= listing_flush_size) flush_listing(ctx);
}

// Appends `value` as printf's "%*d" would, right-aligned in `width` characters.
void append_decimal(std::string& out, int value, int width) {
    char digits[16];
    int n = 0;
    // The value is widened to long long so that negating INT_MIN cannot overflow. For -42 at width
    // 4, the digits collect reversed as 2, 4 and '-', and one pad space gives " -42". A value
    // wider than width is not cut.
    long long v = value;
    bool negative = v < 0;
    if (negative) v = -v;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative) digits[n++] = '-';
    for (int pad = width - n; pad > 0; --pad) out += ' ';
    while (n > 0) out += digits[--n];
}

// One listing line of the record dump: `prefix`, `value` as printf's "%04X" would write it,
// and a newline.
void listing_hex_line(Context& ctx, std::string_view prefix, uint32_t value) {
    if (!begin_listing_line(ctx)) return;
    static constexpr char hex[] = "0123456789ABCDEF";
    char line[24];
    std::size_t n = prefix.copy(line, 8);
    // Writes at least four digits and more only as needed: 0x1A gives 001A and 0x12345 gives
    // 12345. With the prefix capped at 8 characters, the line always fits its 24 bytes.
    int digits = 4;
    while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
    for (int i = digits - 1; i >= 0; --i) line[n++] = hex[(value >> (4 * i)) & 0xF];
    line[n++] = '\n';
    ctx.listing_buffer.append(line, n);
    end_listing_line(ctx);
}

}  // namespace

void listing_write(Context& ctx, std::string_view text) {
    if (!begin_listing_line(ctx)) return;
    ctx.listing_buffer += text;
    end_listing_line(ctx);
}

void listing_source_line(Context& ctx, int line_number, int address, std::string_view text) {
    if (!begin_listing_line(ctx)) return;
    append_decimal(ctx.listing_buffer, line_number, 4);
    ctx.listing_buffer += ' ';
    append_decimal(ctx.listing_buffer, address, 4);
    ctx.listing_buffer += ": ";
    ctx.listing_buffer += text;
    end_listing_line(ctx);
}

// The buffer is emptied even when there is no listing file. A failed fwrite is not checked here;
// it stays in the stream's error flag for check_written.
void flush_listing(Context& ctx) {
    if (ctx.listing != nullptr && !ctx.listing_buffer.empty())
        std::fwrite(ctx.listing_buffer.data(), 1, ctx.listing_buffer.size(), ctx.listing);
    ctx.listing_buffer.clear();
}

void close_listing(Context& ctx) {
    flush_listing(ctx);
    if (ctx.listing != nullptr) std::fclose(ctx.listing);
    ctx.listing = nullptr;
}

void report_write(Context& ctx, std::string_view text) {
    if (ctx.report != nullptr) std::fwrite(text.data(), 1, text.size(), ctx.report);
}

void listing_print(Context& ctx, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    listing_write(ctx, text);
}

void report_print(Context& ctx, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    report_write(ctx, text);
}

// The 50-byte header holds 8 signature bytes followed by 16-bit little-endian words. The count's
// low and high halves sit at bytes 8 and 10, the checksum's at 12 and 14, and the version at 16
// and 18. The driver writes the header with zeros before the code pass and again after seeking to
// the start, overwriting the first copy in place.
void write_download_header(Context& ctx, int32_t count, uint32_t checksum) {
    unsigned char h[50];
    static constexpr unsigned char signature[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x12, 0x34};
    for (int i = 0; i < 8; ++i) h[i] = signature[i];
    uint32_t c = static_cast<uint32_t>(count);
    put16(h + 8, c & 0xFFFF);
    put16(h + 10, c >> 16);
    put16(h + 12, checksum & 0xFFFF);
    put16(h + 14, checksum >> 16);
    put16(h + 16, version_major);
    put16(h + 18, version_minor);
    // Fills bytes 20 to 49: k = 1 writes 513 at bytes 20-21, and k = 15 writes 7709 at bytes
    // 48-49.
    for (uint32_t k = 1; k <= 15; ++k) put16(h + 18 + 2 * k, 512 * k + 2 * k - 1);
    // Kept so that the summary prints the checksum the file actually holds.
    ctx.header_checksum = checksum;
    if (ctx.download != nullptr) std::fwrite(h, 1, sizeof h, ctx.download);
}

// Lists the record one value per line (address, code, count, then each operand). It writes a code
// byte, a count byte and one little-endian word per operand, and both leading bytes keep only
// their low 8 bits. For example, code 35 with operand -1 writes 23 01 FF FF, adds 35 + 0xFFFF to
// program_checksum and adds 3 to program_size.
void emit_instruction(Context& ctx) {
    const Instruction& ins = ctx.ins;
    listing_hex_line(ctx, "    $", static_cast<uint32_t>(ctx.listing_address));
    ++ctx.listing_address;
    listing_hex_line(ctx, "     ", static_cast<uint32_t>(ins.hllcode));
    listing_hex_line(ctx, "     ", static_cast<uint16_t>(ins.operand_count));
    for (int i = 0; i < ins.operand_count; ++i)
        listing_hex_line(ctx, "     ", static_cast<uint16_t>(ins.operands[i] & 0xFFFF));

    unsigned char bytes[2 + 2 * max_operands];
    bytes[0] = static_cast<unsigned char>(ins.hllcode & 0xFF);
    bytes[1] = static_cast<unsigned char>(ins.operand_count & 0xFF);
    ctx.program_checksum += static_cast<uint32_t>(ins.hllcode) & 0xFFFF;
    ctx.program_size += ins.operand_count + 2;
    int n = 2;
    // Capped at max_operands so the writes stay within the 510 operand bytes of the buffer.
    for (int i = 0; i < ins.operand_count && i < max_operands; ++i) {
        uint32_t w = static_cast<uint32_t>(ins.operands[i]) & 0xFFFF;
        put16(bytes + n, w);
        n += 2;
        ctx.program_checksum += w;
    }
    if (ctx.download != nullptr) std::fwrite(bytes, 1, n, ctx.download);
}

void check_block_balance(Context& ctx) {
    // Each imbalance adds one error whatever its size, and its message goes to both the listing
    // and the report. A negative value marks a message without a number; it is printed through
    // "%s" so no conversion in it is read.
    auto fail = [&](const char* format, int value) {
        ++ctx.error_count;
        char text[128];
        if (value < 0)
            std::snprintf(text, sizeof text, "%s", format);
        else
            std::snprintf(text, sizeof text, format, value);
        listing_write(ctx, text);
        report_write(ctx, text);
    };
    // For example, 3 IF and 1 ENDIF report "2 IF statement without ENDIF statement." ELSE is
    // checked only for exceeding IF.
    if (ctx.endif_count != ctx.if_count) {
        if (ctx.endif_count < ctx.if_count)
            fail("\n ***ERROR: %d IF statement without ENDIF statement.\n",
                 ctx.if_count - ctx.endif_count);
        else
            fail("\n ***ERROR: %d ENDIF statement without IF statement.\n",
                 ctx.endif_count - ctx.if_count);
    }
    if (ctx.if_count < ctx.else_count)
        fail("\n ***ERROR: %d ELSE statement without IF statement.\n",
             ctx.else_count - ctx.if_count);
    if (ctx.while_count != ctx.wend_count) {
        if (ctx.while_count > ctx.wend_count)
            fail("\n ***ERROR: %d WHILE statement without WEND statement.\n",
                 ctx.while_count - ctx.wend_count);
        else
            fail("\n ***ERROR: %d WEND statement without WHILE statement.\n",
                 ctx.wend_count - ctx.while_count);
    }
    if (ctx.end_count < ctx.label_count)
        fail("\n ***ERROR: %d END statement missing\n", ctx.label_count - ctx.end_count);
    if (ctx.plc_start < 0) fail("\n ***ERROR: PLC program missing\n", -1);
}

void close_all(Context& ctx) {
    close_listing(ctx);
    // Each pointer is cleared after closing because close_all may run more than once, as
    // write_summary and then run_compiler both call it.
    for (std::FILE** f : {&ctx.report, &ctx.download, &ctx.pass}) {
        if (*f != nullptr) {
            std::fclose(*f);
            *f = nullptr;
        }
    }
}

void delete_temporaries(Context& ctx) {
    std::error_code ec;
    for (const std::string* name : {&ctx.tmp_name, &ctx.tm1_name, &ctx.trb_name}) {
        // Only files: a directory of that name is the user's, not a temporary of the run.
        if (!name->empty() && !std::filesystem::is_directory(ctx.path(*name), ec))
            std::filesystem::remove(ctx.path(*name), ec);
    }
}

bool is_plain_file(const Context& ctx, const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(ctx.path(name), ec);
}

void create_marker(Context& ctx, const char* name) {
    std::FILE* f = std::fopen(ctx.path(name).c_str(), "w");
    if (f != nullptr) std::fclose(f);
}

namespace {

// A download or listing file that could not be written completely (a full disk, a file size
// limit) is an error of the run. The download file is removed, so that no loader takes a
// truncated program for a good one.
void check_written(Context& ctx) {
    // fflush pushes out buffered bytes so that a failing write shows now, and ferror also reports
    // failures of earlier writes, including the header rewrite.
    if (ctx.download != nullptr &&
        (std::fflush(ctx.download) != 0 || std::ferror(ctx.download) != 0)) {
        report_print(ctx, "\n ERROR: Cannot write %s!\n\n", ctx.lod_name.c_str());
        ++ctx.error_count;
        std::fclose(ctx.download);
        ctx.download = nullptr;
        std::error_code ec;
        std::filesystem::remove(ctx.path(ctx.lod_name), ec);
    }
    flush_listing(ctx);
    if (ctx.listing != nullptr &&
        (std::fflush(ctx.listing) != 0 || std::ferror(ctx.listing) != 0)) {
        report_print(ctx, "\n ERROR: Cannot write %s!\n\n", ctx.lst_name.c_str());
        ++ctx.error_count;
    }
}

}  // namespace

void write_summary(Context& ctx) {
    if (!ctx.reporting) return;
    check_written(ctx);
    auto both = [&](const std::string& text) {
        report_write(ctx, text);
        listing_write(ctx, text);
    };
    char text[128];
    // One is subtracted because instruction_count is set to 1 for the leading record emitted
    // before the code pass.
    std::snprintf(text, sizeof text, "\n %4d lines of ZEMA instructions\n",
                  ctx.instruction_count - 1);
    both(text);
    std::snprintf(text, sizeof text, " %4d Warnings\n", ctx.warning_count);
    both(text);
    std::snprintf(text, sizeof text, " %4d Errors\n", ctx.error_count);
    both(text);
    std::snprintf(text, sizeof text, "\n\n Program size = %d words\n", ctx.program_size);
    both(text);
    std::snprintf(text, sizeof text, " Program checksum = %lXh\n",
                  static_cast<unsigned long>(ctx.header_checksum));
    both(text);
    // Files are closed and temporaries removed before any marker is created. The ok marker comes
    // last, after the error and warning markers.
    close_all(ctx);
    delete_temporaries(ctx);
    if (ctx.error_count != 0) create_marker(ctx, marker_error);
    if (ctx.warning_count != 0) create_marker(ctx, marker_warning);
    create_marker(ctx, marker_ok);
}

}  // namespace zuzar
