// zuzar-dump: reads a download file back, checks it and shows every record as a person would
// want to see it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace zuzar::dump {

inline constexpr std::size_t header_size = 50;

// One instruction record as it stands in the file.
struct RawRecord {
    int index = 0;
    std::size_t offset = 0;  // byte offset of the record in the file
    int hllcode = 0;
    std::vector<uint16_t> operands;
};

// The file after verification: the header fields, the records that the file holds whole, and
// every fault found, one line each.
struct DownloadFile {
    std::size_t size = 0;
    bool header_read = false;  // the header was there and signed: the records were walked
    int32_t header_count = 0;
    uint32_t header_checksum = 0;
    int version_major = 0;
    int version_minor = 0;
    uint32_t checksum = 0;  // recomputed over the records that the header counts
    std::vector<RawRecord> records;
    std::vector<std::string> faults;
};

// Checks the header and walks the records. Never fails on any bytes.
DownloadFile read_download(std::span<const uint8_t> bytes);

// One decoded operand field: its words, how it reads in the source, and what it means.
struct Field {
    std::string name;  // "axis 2 position"
    std::string kind;  // the layout kind ("pair", "vel", "real", ...)
    std::vector<uint16_t> words;
    std::string value;     // the value as the source would write it ("0.1", "var3", "#12")
    std::string detail;    // units and interpretation ("655360 = 10 counts/sample")
    bool argument = true;  // shown in the statement's argument list
    std::string sign;      // "-" for a negated variable word
    std::string bare;      // the value without that sign
};

// A linearmove group in physical terms. Velocities in counts/sample, accelerations in
// counts/sample², jerk in counts/sample³, positions in counts, times in samples.
struct Segment {
    int axis = 0;      // 1 .. 8
    std::string kind;  // "S-curve", "ramp", "constant velocity"
    double duration = 0;
    double jerk_time = 0, plateau_time = 0;  // S-curve phases (the ramp's and constant
                                             // velocity's time is all plateau)
    double start_velocity = 0;               // implied by the emitted values
    double acceleration = 0, jerk = 0;
    double peak_velocity = 0, peak_acceleration = 0;
    bool start_known = false;
    double start_position = 0;
    std::string start_source;  // where the start position comes from
    // S-curve: the start as the source most likely wrote it (counts, 16.16 units): pa and va
    // were truncated toward zero, so the written values lie on the far side of the implied ones.
    double written_start_position = 0, written_start_velocity = 0;
    double written_end_position = 0, reached_end_position = 0, displacement = 0;
    double written_end_velocity = 0, used_end_velocity = 0, reached_end_velocity = 0;
    // S-curve only: the state at the end of the plateau, reached and written.
    double plateau_end_position = 0, plateau_end_velocity = 0;
    double written_pb = 0, written_vb = 0;
    // Velocity over time, for drawing: (time in samples, velocity in counts/sample).
    std::vector<std::pair<double, double>> profile;
};

struct Decoded {
    int index = 0;
    std::size_t offset = 0;
    int hllcode = 0;
    int command_code = -1;  // command records only
    std::string name;       // the statement keyword(s), synonyms joined by "/"
    std::vector<uint16_t> operands;
    std::string text;  // the statement as it reads ("start(3)", "var1 = var2 * 3")
    std::vector<Field> fields;
    std::vector<Segment> segments;
    std::vector<std::string> problems;  // why the record does not decode cleanly
};

// Decodes every record; problems of single records also go to the file's faults.
std::vector<Decoded> decode_all(DownloadFile& file);
// The last linearmove segment of each axis met so far: its written end position (NaN when
// none) and its record, so that a ramp, whose record does not carry its start, can start there.
struct AxisChain {
    std::array<double, 8> end;
    std::array<int, 8> record;
    AxisChain();
};

// Decodes one record, carrying the chain of linearmove segments along.
Decoded decode_record(const RawRecord& record, AxisChain& chain);

// The value of a real48 constant from its words in record order (C, B, A).
double from_real48(uint16_t c, uint16_t b, uint16_t a);
// The shortest decimal text that the compiler turns into exactly these words.
std::string real48_text(uint16_t c, uint16_t b, uint16_t a);

// Renderers.
void render_text(std::ostream& out, const std::string& path, const DownloadFile& file,
                 const std::vector<Decoded>& records);
void render_json(std::ostream& out, const std::string& path, const DownloadFile& file,
                 const std::vector<Decoded>& records);
void render_svg(std::ostream& out, const std::string& path, const std::vector<Decoded>& records);

// The command line: zuzar-dump [--json] [--check] [--svg FILE] NAME[.LOD]. Returns the exit
// status: 0 for a sound file, 1 when the file has faults, 2 for a usage or file error.
int dump_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zuzar::dump
