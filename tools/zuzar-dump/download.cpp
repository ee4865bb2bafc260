// Verification of a download file: the header's signature, version and fill pattern, the walk
// over the records, the record count and the checksum.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "driver/outputs.h"
#include "dump.h"

namespace zuzar::dump {

namespace {

// The first eight bytes must match this sequence exactly; read_download checks them before it
// reads any other header field, so a foreign file gets only the signature fault.
constexpr std::array<uint8_t, 8> signature{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x12, 0x34};
// The fill pattern runs from offset 20 through 49, and each byte must equal its position in the
// run: offset 20 holds 1 and offset 49 holds 30.
constexpr std::size_t fill_offset = 20;
constexpr std::size_t fill_length = 30;

// Little-endian: the low byte comes first, so bytes 0x34 0x12 give 0x1234. The caller must keep at
// + 1 inside the span, because indexing is not bounds-checked here.
uint32_t read16(std::span<const uint8_t> b, std::size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8;
}
// Joins two 16-bit reads with the low half first, so it needs four bytes from at.
uint32_t read32(std::span<const uint8_t> b, std::size_t at) {
    return read16(b, at) | read16(b, at + 2) << 16;
}

// Gives uppercase two-digit hex separated by single spaces, e.g. {0x11, 0xAB} gives "11 AB". The
// four chars hold the separator, two digits and the terminator.
std::string hex_bytes(std::span<const uint8_t> b) {
    std::string s;
    char text[4];
    for (uint8_t x : b) {
        std::snprintf(text, sizeof text, "%s%02X", s.empty() ? "" : " ", x);
        s += text;
    }
    return s;
}

// snprintf cuts any message longer than 255 characters.
std::string format(const char* f, auto... args) {
    char text[256];
    std::snprintf(text, sizeof text, f, args...);
    return text;
}

// Adds the hllcode and every operand in unsigned 32-bit arithmetic, so the sum wraps modulo 2^32,
// like the header checksum it is compared with.
uint32_t record_sum(const RawRecord& r) {
    uint32_t sum = static_cast<uint32_t>(r.hllcode);
    for (uint16_t w : r.operands) sum += w;
    return sum;
}

}  // namespace

// Problems go into f.faults as text rather than being thrown. Header fields are filled only after
// the signature matches.
DownloadFile read_download(std::span<const uint8_t> bytes) {
    DownloadFile f;
    f.size = bytes.size();
    if (bytes.empty()) {
        f.faults.push_back("empty file: a download file starts with a 50-byte header");
        return f;
    }
    if (bytes.size() < header_size) {
        f.faults.push_back(
            format("too short: %zu bytes, a download file starts with a 50-byte "
                   "header",
                   bytes.size()));
        return f;
    }
    if (!std::equal(signature.begin(), signature.end(), bytes.begin())) {
        f.faults.push_back("not a download file: the signature is " +
                           hex_bytes(bytes.first(signature.size())) + ", expected " +
                           hex_bytes(signature));
        return f;
    }
    f.header_read = true;
    // The header holds the count at offset 8, the checksum at 12, and the major and minor version
    // at 16 and 18.
    f.header_count = static_cast<int32_t>(read32(bytes, 8));
    f.header_checksum = read32(bytes, 12);
    f.version_major = static_cast<int>(read16(bytes, 16));
    f.version_minor = static_cast<int>(read16(bytes, 18));
    if (f.version_major != version_major || f.version_minor != version_minor)
        f.faults.push_back(format("version %d.%03d, expected %d.%03d", f.version_major,
                                  f.version_minor, version_major, version_minor));
    // Stops at the first wrong byte, so a broken pattern gives one fault.
    for (std::size_t k = 1; k <= fill_length; ++k) {
        std::size_t at = fill_offset + k - 1;
        if (bytes[at] != k) {
            f.faults.push_back(
                format("fill pattern broken at offset %zu: byte %02X, expected "
                       "%02X",
                       at, bytes[at], static_cast<unsigned>(k)));
            break;
        }
    }

    // The walk: every whole record up to the end of the file.
    std::size_t at = header_size;
    while (at < bytes.size()) {
        std::size_t remain = bytes.size() - at;
        // A record is an hllcode byte, an operand-count byte, then that many 16-bit operands: a
        // count of 3 needs 2 + 6 = 8 bytes. With one byte left, need is set to 2 so bytes[at + 1]
        // is never read past the end.
        std::size_t need = remain < 2 ? 2 : 2 + 2 * static_cast<std::size_t>(bytes[at + 1]);
        if (remain < need) {
            f.faults.push_back(
                format("truncated record: record #%zu at offset %zu needs %zu "
                       "bytes, only %zu remain",
                       f.records.size(), at, need, remain));
            break;
        }
        RawRecord r;
        r.index = static_cast<int>(f.records.size());
        r.offset = at;
        r.hllcode = bytes[at];
        for (std::size_t i = 0; i < bytes[at + 1]; ++i)
            r.operands.push_back(static_cast<uint16_t>(read16(bytes, at + 2 + 2 * i)));
        f.records.push_back(std::move(r));
        at += need;
    }

    // The count and the checksum. The compiler sums every record it writes, so a checksum
    // that agrees with all records tells a wrong count from missing or extra records.
    std::size_t held = f.records.size();
    uint32_t sum_all = 0;
    for (const RawRecord& r : f.records) sum_all += record_sum(r);
    int32_t n = f.header_count;
    // With a zero or negative count, the checksum is left as the sum of every record held.
    if (n == 0) {
        f.faults.push_back(
            "record count 0 in the header: the run that wrote this file ended "
            "early and never completed it");
        f.checksum = sum_all;
        return f;
    }
    if (n < 0) {
        f.faults.push_back(format("record count %d in the header is negative", n));
        f.checksum = sum_all;
        return f;
    }
    std::size_t counted = static_cast<std::size_t>(n);
    // Extra records whose total disagrees with the header are treated as appended bytes. For
    // example, if the header counts 3 and the file holds 5, the trailing bytes start at
    // records[3].offset. The checksum is then taken over the first 3 records only, while f.records
    // still keeps all 5.
    if (held > counted && sum_all != f.header_checksum) {
        // Records beyond the count: bytes appended to the file.
        f.faults.push_back(
            format("trailing bytes: %zu bytes after the %zu records that the "
                   "header counts, from offset %zu",
                   bytes.size() - f.records[counted].offset, counted, f.records[counted].offset));
        f.checksum = 0;
        for (std::size_t i = 0; i < counted; ++i) f.checksum += record_sum(f.records[i]);
    } else {
        // This branch covers a short file, an exact count, and extra records whose total matches
        // the header, which points to a wrong count.
        f.checksum = sum_all;
        if (held != counted)
            f.faults.push_back(format(
                "record count: the header counts %zu records, the file holds %zu%s", counted, held,
                sum_all == f.header_checksum ? " (the checksum agrees with the file)" : ""));
    }
    // After the trailing-bytes branch, this compares only the counted records, so a damaged
    // counted record is still reported.
    if (f.checksum != f.header_checksum)
        f.faults.push_back(format("checksum: the header says %08X, the records sum to %08X",
                                  f.header_checksum, f.checksum));
    // Record 0 must have hllcode 35 and exactly one operand.
    if (!f.records.empty() && (f.records[0].hllcode != 35 || f.records[0].operands.size() != 1))
        f.faults.push_back(
            format("record #0 is not the initial record: hllcode %d with %zu "
                   "operands, expected 35 with 1",
                   f.records[0].hllcode, f.records[0].operands.size()));
    return f;
}

}  // namespace zuzar::dump
