// Writers of the run's files: the paged listing, the report file, the download file and the
// closing summary.
#pragma once

#include <string_view>

#include "driver/context.h"

namespace zuzar {

inline constexpr int page_length = 50;
inline constexpr int version_major = 4;
inline constexpr int version_minor = 123;

// One listing line (whatever newlines it holds), opening a new page first when needed.
void listing_write(Context& ctx, std::string_view text);
// The line "%4d %4d: " (line number, listing address) followed by a source line.
void listing_source_line(Context& ctx, int line_number, int address, std::string_view text);
// Hands the buffered listing lines to the listing file.
void flush_listing(Context& ctx);
// Flushes and closes the listing file.
void close_listing(Context& ctx);
// printf-style text to the listing (one listing line) and to the report file.
[[gnu::format(printf, 2, 3)]] void listing_print(Context& ctx, const char* format, ...);
[[gnu::format(printf, 2, 3)]] void report_print(Context& ctx, const char* format, ...);
void report_write(Context& ctx, std::string_view text);

// The 50-byte header at the download file's current position.
void write_download_header(Context& ctx, int32_t count, uint32_t checksum);
// Writes the pending instruction to the download file and the listing.
void emit_instruction(Context& ctx);

// The end-of-program checks of the block and program counts.
void check_block_balance(Context& ctx);
// The summary, then closing every file, deleting the temporary files and creating the markers.
void write_summary(Context& ctx);

// Closes every open file of the run.
void close_all(Context& ctx);
// Deletes NAME.TMP, NAME.TM1 and NAME.TRB (a missing file is no error).
void delete_temporaries(Context& ctx);
// True when `name` in the run's directory is a regular file (after links). Only such files are
// read: a directory cannot be, and a device or pipe could block the run or never end.
bool is_plain_file(const Context& ctx, const std::string& name);

// Creates an empty marker file in the run's directory.
void create_marker(Context& ctx, const char* name);

inline constexpr const char* marker_error = "ZEMACERR.TMP";
inline constexpr const char* marker_warning = "ZEMACWRN.TMP";
inline constexpr const char* marker_ok = "ZEMACOK.TMP";

}  // namespace zuzar
