// The listing: the header, then each record with its raw words, the statement as it reads,
// its fields and, for linearmove, its segments in physical terms.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "dump.h"
#include "numbers.h"

namespace zuzar::dump {

namespace {

// Output is capped by the 512-character buffer, since snprintf cuts off anything longer, so long
// text such as field values is streamed directly instead.
std::string format(const char* f, auto... args) {
    char text[512];
    std::snprintf(text, sizeof text, f, args...);
    return text;
}

// Each word is four uppercase hex digits, separated by single spaces, so {0x1A, 0xFF00} gives
// "001A FF00" and an empty vector gives an empty string.
std::string words_text(const std::vector<uint16_t>& words) {
    std::string s;
    for (uint16_t w : words) s += format("%s%04X", s.empty() ? "" : " ", w);
    return s;
}

// Positions to a thousandth of a count, velocities and accelerations to seven digits.
std::string counts(double v) {
    // Rounding first drops floating-point noise below a thousandth, so 12.34567 goes to
    // number_text as 12.346.
    return number_text(std::round(v * 1000) / 1000, 15);
}
std::string velocity(double v) {
    return number_text(std::round(v * 1e6) / 1e6, 15);
}
std::string rate(double v) {
    // Magnitudes under 5e-12 print as "0" so that leftover rounding error is not shown as a tiny
    // nonzero rate.
    return std::fabs(v) < 5e-12 ? "0" : number_text(v, 7);
}
// Positive deviations get an explicit plus sign; negatives already carry their minus, and a
// deviation that prints as "0" stays unsigned.
std::string deviation(double v) {
    std::string s = counts(v);
    return s == "0" || s[0] == '-' ? s : "+" + s;
}

// Writes one indented block per segment; S-curve segments add the jerk and plateau breakdown, the
// jerk value and a line for the state after the constant acceleration.
void segment_lines(std::ostream& out, const Segment& g) {
    const char* in = "         ";
    out << "       axis " << g.axis << ": " << g.kind << ", " << number_text(g.duration)
        << " samples = " << number_text(g.duration * 0.2) << " ms";
    if (g.kind == "S-curve")
        out << " (jerk " << number_text(g.jerk_time) << ", constant acceleration "
            << number_text(g.plateau_time) << ", jerk " << number_text(g.jerk_time) << " samples)";
    out << "\n";
    out << in << "start: " << counts(g.start_position) << " counts, " << velocity(g.start_velocity)
        << " counts/sample (" << g.start_source << ")\n";
    out << in << "peak velocity " << velocity(g.peak_velocity)
        << " counts/sample, peak acceleration " << rate(g.peak_acceleration) << " counts/sample²";
    if (g.kind == "S-curve") out << ", jerk " << rate(g.jerk) << " counts/sample³";
    out << "\n";
    if (g.kind == "S-curve")
        out << in << "after the constant acceleration: reached " << counts(g.plateau_end_position)
            << " counts, " << velocity(g.plateau_end_velocity) << " counts/sample; written pb "
            << counts(g.written_pb) << ", vb " << velocity(g.written_vb) << "\n";
    out << in << "end: ";
    // Only with a known start can a reached end be compared with the written one; otherwise the
    // written end is given with the displacement that led to it.
    if (g.start_known)
        out << "reached " << counts(g.reached_end_position) << " counts, written "
            << counts(g.written_end_position) << ", deviation "
            << deviation(g.reached_end_position - g.written_end_position) << " counts";
    else
        out << "written " << counts(g.written_end_position) << " counts after a displacement of "
            << counts(g.displacement) << " counts";
    out << "; velocity reached " << velocity(g.reached_end_velocity) << ", written "
        << velocity(g.written_end_velocity) << " counts/sample\n";
}

}  // namespace

void render_text(std::ostream& out, const std::string& path, const DownloadFile& file,
                 const std::vector<Decoded>& records) {
    // Header values sit beside the record count and checksum of the file itself, so a disagreement
    // between them can be seen on one line.
    out << path << ": " << file.size << " bytes";
    if (file.header_read) {
        out << format(", version %d.%03d, header: %d records, checksum %08X", file.version_major,
                      file.version_minor, file.header_count, file.header_checksum);
        out << format("; file: %zu records, checksum %08X", file.records.size(), file.checksum);
    }
    out << "\n";
    for (const Decoded& d : records) {
        // The index is padded to five characters and the byte offset to six, which keeps record
        // names in one column.
        out << "\n" << format("#%-5d @%-6zu %s", d.index, d.offset, d.name.c_str());
        // A negative command code means there is none, and nothing is printed for it.
        if (d.command_code >= 0) out << format("  (command %d)", d.command_code);
        out << "\n";
        // The raw record, sixteen operands a line.
        out << "       raw " << format("%02X %02X", d.hllcode, static_cast<int>(d.operands.size()));
        for (std::size_t i = 0; i < d.operands.size(); i += 16) {
            std::vector<uint16_t> part(d.operands.begin() + i,
                                       d.operands.begin() + std::min(i + 16, d.operands.size()));
            // Continuation lines are indented so that their bar lines up under the first line's
            // bar.
            out << (i == 0 ? " | " : "\n             | ") << words_text(part);
        }
        out << "\n";
        if (!d.text.empty()) out << "       " << d.text << "\n";
        for (const Field& f : d.fields) {
            // Six words a line; longer fields go on under the first.
            constexpr std::size_t per_line = 6;
            // Up to six words print on the line with the field's name.
            std::vector<uint16_t> first(f.words.begin(),
                                        f.words.begin() + std::min(per_line, f.words.size()));
            // The value may be a long string: it goes out as it is, not through a buffer.
            out << format("         %-29s %-22s ", words_text(first).c_str(), f.name.c_str())
                << f.value;
            if (!f.detail.empty()) out << "  (" << f.detail << ")";
            out << "\n";
            // Any words beyond the first six follow on their own lines, six at a time.
            for (std::size_t i = per_line; i < f.words.size(); i += per_line) {
                std::vector<uint16_t> more(
                    f.words.begin() + i, f.words.begin() + std::min(i + per_line, f.words.size()));
                out << "         " << words_text(more) << "\n";
            }
        }
        for (const Segment& g : d.segments) segment_lines(out, g);
        for (const std::string& p : d.problems) out << "       ! " << p << "\n";
    }
    // The closing count uses the singular for exactly one fault, so one fault prints "1 fault" and
    // three print "3 faults".
    out << "\n"
        << (file.faults.empty()
                ? std::string("no faults")
                : format("%zu fault%s", file.faults.size(), file.faults.size() == 1 ? "" : "s"))
        << "\n";
}

}  // namespace zuzar::dump
