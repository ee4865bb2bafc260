// The listing as JSON, for tools: the header, the faults and every record with its fields and
// segments.
#include <cmath>
#include <cstdio>
#include <ostream>

#include "dump.h"

namespace zuzar::dump {

namespace {

std::string quoted(std::string_view s) {
    std::string q = "\"";
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            q += '\\';
            q += ch;
        } else if (c < 0x20) {
            char text[8];
            std::snprintf(text, sizeof text, "\\u%04x", c);
            q += text;
        } else {
            q += ch;
        }
    }
    return q + "\"";
}

// JSON has no NaN or infinity, so any non-finite value is written as null; %.17g gives enough
// digits for the text to read back as the same double.
std::string number(double v) {
    if (!std::isfinite(v)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Joins the text of each item with ", " between brackets; `each` must return a std::string, and an
// empty vector gives "[]".
template <typename T>
std::string list(const std::vector<T>& items, auto each) {
    std::string s = "[";
    for (std::size_t i = 0; i < items.size(); ++i) s += (i ? ", " : "") + each(items[i]);
    return s + "]";
}

std::string words(const std::vector<uint16_t>& w) {
    return list(w, [](uint16_t x) { return std::to_string(x); });
}

// Only these six members are written; the field's sign and bare text do not appear in the JSON.
std::string field(const Field& f) {
    return "{\"name\": " + quoted(f.name) + ", \"kind\": " + quoted(f.kind) +
           ", \"words\": " + words(f.words) + ", \"value\": " + quoted(f.value) +
           ", \"detail\": " + quoted(f.detail) +
           ", \"argument\": " + (f.argument ? "true" : "false") + "}";
}

std::string segment(const Segment& g) {
    std::string s = "{\"axis\": " + std::to_string(g.axis) + ", \"kind\": " + quoted(g.kind);
    auto add = [&](const char* name, double v) {
        s += std::string(", \"") + name + "\": " + number(v);
    };
    add("duration_samples", g.duration);
    // A sample lasts 200 us, so samples × 0.2 gives milliseconds: 500 samples are 100 ms.
    add("duration_ms", g.duration * 0.2);
    add("jerk_time_samples", g.jerk_time);
    add("plateau_time_samples", g.plateau_time);
    add("start_velocity", g.start_velocity);
    add("acceleration", g.acceleration);
    add("jerk", g.jerk);
    add("peak_velocity", g.peak_velocity);
    add("peak_acceleration", g.peak_acceleration);
    s += std::string(", \"start_known\": ") + (g.start_known ? "true" : "false");
    add("start_position", g.start_position);
    s += ", \"start_source\": " + quoted(g.start_source);
    add("displacement", g.displacement);
    add("written_end_position", g.written_end_position);
    // Without a known start a ramp's reached end is set equal to its written end, so a deviation
    // would always read 0; both keys are left out then.
    if (g.start_known) {
        add("reached_end_position", g.reached_end_position);
        add("end_position_deviation", g.reached_end_position - g.written_end_position);
    }
    add("written_end_velocity", g.written_end_velocity);
    add("used_end_velocity", g.used_end_velocity);
    add("reached_end_velocity", g.reached_end_velocity);
    // The plateau state and the written pb and vb exist only for S-curves, so other kinds omit
    // them.
    if (g.kind == "S-curve") {
        add("plateau_end_position", g.plateau_end_position);
        add("plateau_end_velocity", g.plateau_end_velocity);
        add("written_pb", g.written_pb);
        add("written_vb", g.written_vb);
    }
    return s +
           ", \"units\": {\"time\": \"samples of 200 us\", \"position\": \"counts\", "
           "\"velocity\": \"counts/sample\", \"acceleration\": \"counts/sample^2\", "
           "\"jerk\": \"counts/sample^3\"}}";
}

}  // namespace

void render_json(std::ostream& out, const std::string& path, const DownloadFile& file,
                 const std::vector<Decoded>& records) {
    out << "{\n  \"file\": " << quoted(path) << ",\n  \"size\": " << file.size;
    if (file.header_read) {
        // The minor version is zero-padded to three digits: major 2 with minor 5 reads "2.005",
        // with minor 42 "2.042", with minor 123 "2.123".
        out << ",\n  \"header\": {\"version\": "
            << quoted(std::to_string(file.version_major) + "." +
                      (file.version_minor < 100 ? (file.version_minor < 10 ? "00" : "0") : "") +
                      std::to_string(file.version_minor))
            << ", \"record_count\": " << file.header_count
            << ", \"checksum\": " << file.header_checksum << "}";
        // The header's own count and checksum sit beside the counted and recomputed values, so a
        // reader can compare them.
        out << ",\n  \"record_count\": " << file.records.size()
            << ",\n  \"checksum\": " << file.checksum;
    }
    out << ",\n  \"faults\": " << list(file.faults, quoted);
    out << ",\n  \"records\": [";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Decoded& d = records[i];
        out << (i ? ",\n    " : "\n    ") << "{\"index\": " << d.index
            << ", \"offset\": " << d.offset << ", \"hllcode\": " << d.hllcode;
        // Non-command records keep command_code at -1, and for them the key is omitted.
        if (d.command_code >= 0) out << ", \"command_code\": " << d.command_code;
        out << ", \"name\": " << quoted(d.name) << ", \"operands\": " << words(d.operands)
            << ", \"text\": " << quoted(d.text) << ",\n     \"fields\": " << list(d.fields, field);
        // The segments key appears only for records that decoded linearmove segments.
        if (!d.segments.empty()) out << ",\n     \"segments\": " << list(d.segments, segment);
        out << ",\n     \"problems\": " << list(d.problems, quoted) << "}";
    }
    // With no records the bracket closes right after "[", giving "records": [].
    out << (records.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

}  // namespace zuzar::dump
