// The run sequence: command line, file naming, preparation, the two passes, the header
// rewrite, the end checks and the summary, with every early end going through one exit.
#include "driver/driver.h"

#include <cstdio>
#include <ctime>
#include <iostream>
#include <system_error>
#include <vector>

#include "driver/dispatch.h"
#include "driver/outputs.h"
#include "lex/tokenizer.h"
#include "prep/prep.h"

namespace zuzar {

namespace fs = std::filesystem;

std::string local_date_text() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", days[tm.tm_wday % 7],
                  months[tm.tm_mon % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  1900 + tm.tm_year);
    return text;
}

namespace {

std::vector<std::string> split_command_line(const std::string& line) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : line) {
        if (c == ' ' || c == ',' || c == '\t' || c == '\n') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

bool parse_flag(Context& ctx, std::string& flag) {
    for (char& c : flag)
        if (c >= 'A' && c <= 'Z') c += 32;
    if (flag != "/turbo") return false;
    ctx.turbo_mode = true;
    report_print(ctx, " TURBO Mode is on.\n\n");
    return true;
}

// Ends the run with the report file's message already written: close everything, create the
// error and finished markers.
[[noreturn]] void fail_with_markers(Context& ctx) {
    close_all(ctx);
    create_marker(ctx, marker_error);
    create_marker(ctx, marker_ok);
    throw RunEnd{0};
}

// Names the run's files after the source: NAME is the given name cut at the first "." of its
// file part, so that the outputs stand beside the source.
void name_files(Context& ctx, const std::string& given) {
    std::size_t file_part = given.find_last_of("/\\");
    file_part = file_part == std::string::npos ? 0 : file_part + 1;
    std::size_t dot = given.find('.', file_part);
    ctx.source_name = dot == std::string::npos ? given + ".HLL" : given;
    ctx.base_name = given.substr(0, dot);
    ctx.lod_name = ctx.base_name + ".LOD";
    ctx.lst_name = ctx.base_name + ".LST";
    ctx.tmp_name = ctx.base_name + ".TMP";
    ctx.tm1_name = ctx.base_name + ".TM1";
    ctx.trb_name = ctx.base_name + ".TRB";
}

// Before preparation the run has made no temporary file: one of those names that exists is
// the user's, and the end of the run must not delete it.
void forget_temporaries(Context& ctx) {
    ctx.tmp_name.clear();
    ctx.tm1_name.clear();
    ctx.trb_name.clear();
}

// Creates (empty) the listing and download files; false after printing the message.
bool create_outputs(Context& ctx) {
    ctx.listing = std::fopen(ctx.path(ctx.lst_name).c_str(), "w");
    if (ctx.listing == nullptr) {
        report_print(ctx, "\n ERROR: Cannot open %s as listing file!\n\n", ctx.lst_name.c_str());
        return false;
    }
    ctx.download = std::fopen(ctx.path(ctx.lod_name).c_str(), "wb");
    if (ctx.download == nullptr) {
        report_print(ctx, "\n ERROR: Cannot open %s as download file!\n\n", ctx.lod_name.c_str());
        return false;
    }
    return true;
}

std::FILE* open_file(Context& ctx, const std::string& name) {
    if (!is_plain_file(ctx, name)) return nullptr;
    return std::fopen(ctx.path(name).c_str(), "rb");
}

// Opens the source. Where ".HLL" was added and no such file exists, the lower-case ".hll" is
// tried too, since this host's file names are case-sensitive.
std::FILE* open_source(Context& ctx, const std::string& given) {
    std::FILE* f = open_file(ctx, ctx.source_name);
    if (f == nullptr && ctx.source_name != given) {
        f = open_file(ctx, given + ".hll");
        if (f != nullptr) ctx.source_name = given + ".hll";
    }
    return f;
}

// A source named like one of the run's own files (prog.LOD, prog.TMP, ...) would be emptied
// by the run before it is read, and the temporary ones deleted at its end.
bool is_own_output(Context& ctx) {
    const fs::path source = ctx.path(ctx.source_name);
    for (const std::string* name :
         {&ctx.lod_name, &ctx.lst_name, &ctx.tmp_name, &ctx.tm1_name, &ctx.trb_name}) {
        std::error_code ec;
        if (*name == ctx.source_name || fs::equivalent(source, ctx.path(*name), ec)) return true;
    }
    return false;
}

void run(Context& ctx, const std::string& command_line) {
    report_print(ctx, "\n ZUZAR  ZEMA compiler for the Tq6 motion controller, version %d.%03d\n\n",
                 version_major, version_minor);

    std::vector<std::string> args = split_command_line(command_line);
    if (args.empty()) {
        report_print(ctx, " ERROR: No input file name.\n\n");
        report_print(ctx, " >> Usage: ZUZAR filename(.hll)\n\n");
        report_print(ctx, "       filename:\n");
        report_print(ctx, "          The name of the ZEMA source file.  The (.hll)\n");
        report_print(ctx, "          is assumed if an extension is not specified.\n\n");
        fail_with_markers(ctx);
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (!parse_flag(ctx, args[i])) {
            report_print(ctx, " WARNING: Invalid input flag '%s' ignored\n\n", args[i].c_str());
            create_marker(ctx, marker_warning);
        }
    }

    const std::string& given = args[0];
    if (given.size() > max_file_name) {
        report_print(ctx, "\n ERROR: File name too long (%zu characters, at most %d): %s\n\n",
                     given.size(), max_file_name, given.c_str());
        fail_with_markers(ctx);
    }
    ctx.date_text = ctx.options.clock ? ctx.options.clock() : local_date_text();
    name_files(ctx, given);
    std::FILE* source = open_source(ctx, given);
    if (source == nullptr) {
        report_print(ctx, "\n ERROR: %s file not found!\n\n", ctx.source_name.c_str());
        forget_temporaries(ctx);
        fail_with_markers(ctx);
    }
    if (is_own_output(ctx)) {
        std::fclose(source);
        report_print(ctx, "\n ERROR: %s is also an output file of the compiler!\n\n",
                     ctx.source_name.c_str());
        forget_temporaries(ctx);
        fail_with_markers(ctx);
    }
    if (!create_outputs(ctx)) {
        std::fclose(source);
        forget_temporaries(ctx);
        fail_with_markers(ctx);
    }

    try {
        prepare_source(ctx, source);
    } catch (...) {
        std::fclose(source);
        throw;
    }
    std::fclose(source);

    const std::string& pass_name = ctx.turbo_mode ? ctx.trb_name : ctx.tmp_name;
    ctx.pass = open_file(ctx, pass_name);
    if (ctx.pass == nullptr) {
        report_print(ctx, ctx.turbo_mode ? "\n\nCannot open Turbo file(.TRB)\n\n"
                                         : "\n\nCannot reopen Temporary file(.TMP)\n\n");
        fail_with_markers(ctx);
    }

    // Label pass.
    reset_reader(ctx);
    ctx.reader.line_number = 0;
    ctx.instruction_count = 1;
    ctx.reporting = false;
    read_char(ctx);
    label_pass(ctx);

    // Between the passes.
    ctx.in_plc_program = false;
    ctx.turbo_select = 0;
    ctx.position_scale = 1.0;
    ctx.time_scale = 1.0;
    ctx.reporting = true;
    std::rewind(ctx.pass);
    close_listing(ctx);
    std::fclose(ctx.download);
    ctx.download = nullptr;
    if (!create_outputs(ctx)) fail_with_markers(ctx);
    ctx.known_labels = static_cast<int>(ctx.label_table.size());
    ctx.error_count = ctx.warning_count = 0;
    ctx.reader.line_number = 0;
    ctx.page_number = 0;
    ctx.instruction_count = 0;
    ctx.listing_address = 0;
    ctx.if_count = ctx.else_count = ctx.endif_count = ctx.while_count = ctx.wend_count = 0;
    ctx.program_checksum = 0;
    ctx.program_size = 0;
    ctx.label_count = ctx.end_count = 0;
    ctx.page_lines = page_length;

    write_download_header(ctx, 0, 0);
    ctx.instruction_count = 1;
    ctx.ins.start(35);
    ctx.ins.push(ctx.plc_start);
    emit_instruction(ctx);

    // Code pass.
    reset_reader(ctx);
    read_char(ctx);
    code_pass(ctx);

    // fseek, unlike rewind, keeps the error indicator: a record that could not be written is
    // still seen when the summary checks the file.
    std::fflush(ctx.download);
    std::fseek(ctx.download, 0, SEEK_SET);
    write_download_header(ctx, ctx.instruction_count, ctx.program_checksum);
    check_block_balance(ctx);
    write_summary(ctx);
}

}  // namespace

int run_compiler(const std::string& command_line, const RunOptions& options) {
    Context ctx;
    ctx.options = options;
    std::error_code ec;
    for (const char* marker : {marker_error, marker_warning, marker_ok})
        std::filesystem::remove(ctx.path(marker), ec);
    ctx.report = std::fopen(ctx.path(report_file_name).c_str(), "w");
    if (ctx.report == nullptr) {
        std::cerr << "zuzar: cannot create the report file " << ctx.path(report_file_name).string()
                  << "\n";
        create_marker(ctx, marker_error);
        create_marker(ctx, marker_ok);
        return 2;
    }
    int status = 0;
    try {
        run(ctx, command_line);
    } catch (const RunEnd& end) {
        status = end.status;
    }
    close_all(ctx);
    delete_temporaries(ctx);
    return status;
}

}  // namespace zuzar
