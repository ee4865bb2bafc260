// What every run must leave behind, whatever its source: outcome markers that agree with the
// exit status and the summary, a download file whose header agrees with its records and whose
// jumps land inside the program, and no file in the working directory but the named outputs.
// Shared by the hostile-input tests and the whole-run fuzzers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zuzar::testing {

struct LodRecord {
    int hllcode = 0;
    std::vector<uint32_t> operands;
};

struct LodFile {
    bool header_ok = false;  // signature, version and fill pattern as they must be
    bool exact = false;      // the records end exactly at the end of the file
    int32_t count = 0;       // instruction count of the header
    uint32_t checksum = 0;   // checksum of the header
    uint32_t computed = 0;   // checksum computed from the records
    std::vector<LodRecord> records;
};

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline LodFile parse_lod(const std::string& bytes) {
    LodFile f;
    auto byte = [&](std::size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i]));
    };
    auto u16 = [&](std::size_t i) { return byte(i) | (byte(i + 1) << 8); };
    if (bytes.size() < 50) return f;
    static constexpr unsigned char signature[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x12, 0x34};
    f.header_ok = true;
    for (int i = 0; i < 8; ++i) f.header_ok &= byte(i) == signature[i];
    f.header_ok &= u16(16) == 4 && u16(18) == 123;
    for (int k = 1; k <= 30; ++k) f.header_ok &= byte(19 + k) == static_cast<uint32_t>(k);
    f.count = static_cast<int32_t>(u16(8) | (u16(10) << 16));
    f.checksum = u16(12) | (u16(14) << 16);
    std::size_t p = 50;
    while (p + 2 <= bytes.size()) {
        LodRecord r;
        r.hllcode = static_cast<int>(byte(p));
        uint32_t n = byte(p + 1);
        f.computed += byte(p);
        p += 2;
        if (p + 2 * n > bytes.size()) return f;
        for (uint32_t i = 0; i < n; ++i, p += 2) {
            r.operands.push_back(u16(p));
            f.computed += u16(p);
        }
        f.records.push_back(std::move(r));
    }
    f.exact = p == bytes.size();
    return f;
}

// How a report file ends. Only its very end counts: source lines echoed with diagnostics may
// hold any text, a summary's included.
struct ReportEnd {
    bool summary = false;  // the run summary is the last thing in the report
    bool aborted = false;  // right before it, the error or warning limit's abort line
    bool fatal = false;    // the report ends with a fatal error
    int errors = -1, warnings = -1;
};

inline ReportEnd report_end(const std::string& report) {
    ReportEnd e;
    static const std::regex summary(
        "\n +(-?[0-9]+) lines of ZEMA instructions\n +(-?[0-9]+) Warnings\n +(-?[0-9]+) "
        "Errors\n\n\n Program size = -?[0-9]+ words\n Program checksum = [0-9A-F]+h\n$");
    static const std::regex fatal("\n \n\n FATAL ERROR!\\([^\n]*\\)\n$");
    // The summary is short: look at the tail only, so that a long report costs nothing.
    const std::size_t tail_from = report.size() > 400 ? report.size() - 400 : 0;
    const std::string tail = report.substr(tail_from);
    std::smatch m;
    if (std::regex_search(tail, m, summary)) {
        e.summary = true;
        e.warnings = std::stoi(m[2].str());
        e.errors = std::stoi(m[3].str());
        const std::string before = report.substr(0, tail_from + m.position(0));
        const std::string abort_tail = " PROGRAM ABORTED.\n";
        e.aborted =
            before.size() >= abort_tail.size() &&
            before.compare(before.size() - abort_tail.size(), abort_tail.size(), abort_tail) == 0;
    }
    e.fatal = std::regex_search(tail, fatal);
    return e;
}

// Checks the jumps of an error-free program: every branch skip, call, program start and the
// PLC start must name a record of the file. A pass that counted records differently from the
// other shows up here.
inline std::string check_jumps(const LodFile& lod) {
    const auto n = static_cast<uint32_t>(lod.records.size());
    auto at = [](std::size_t i, const char* what) {
        return std::string(what) + " of record " + std::to_string(i) + " lands outside the program";
    };
    for (std::size_t i = 0; i < lod.records.size(); ++i) {
        const LodRecord& r = lod.records[i];
        const auto& o = r.operands;
        switch (r.hllcode) {
            case 16:
            case 17:
            case 20:
                if (o.size() < 3 || o[2] == 0 || i + o[2] > n) return at(i, "the skip");
                break;
            case 19:
                if (o.empty() || o[0] == 0 || i + o[0] > n) return at(i, "the skip");
                break;
            case 30:
                if (o.empty() || o[0] >= n) return at(i, "the call");
                break;
            case 28:
            case 32:
                for (std::size_t k = 1; k < o.size(); ++k)
                    if (o[k] >= n) return at(i, "a program address");
                break;
            case 34:
                if (o.size() < 3 || o[2] != i + 1) return at(i, "the own address");
                break;
            case 35:
                if (i != 0 || o.size() != 1 || o[0] >= n) return at(i, "the PLC start");
                break;
            default:
                break;
        }
    }
    return "";
}

// Checks the working directory `dir` after a run of `base` that returned `status`. `inputs` are
// the files the caller put there (the source and its includes); `flag_warning` tells that the
// command line held a flag that the run refused (its own ZEMACWRN.TMP). Returns "" when the
// outputs are sound, else the first thing that is wrong.
inline std::string check_run_outputs(const std::filesystem::path& dir, int status,
                                     const std::string& base, const std::set<std::string>& inputs,
                                     bool flag_warning = false) {
    namespace fs = std::filesystem;
    const ReportEnd end = report_end(read_file(dir / "WINDOWS.TXT"));
    const bool ok = fs::exists(dir / "ZEMACOK.TMP");
    const bool err = fs::exists(dir / "ZEMACERR.TMP");
    const bool wrn = fs::exists(dir / "ZEMACWRN.TMP");
    const bool fatal = end.fatal;

    std::set<std::string> allowed = inputs;
    for (const char* name : {"WINDOWS.TXT", "ZEMACOK.TMP", "ZEMACERR.TMP", "ZEMACWRN.TMP"})
        allowed.insert(name);
    allowed.insert(base + ".LOD");
    allowed.insert(base + ".LST");
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (!allowed.count(name)) return "unexpected file left in the directory: " + name;
    }

    if (status != 0 && status != -1) return "exit status " + std::to_string(status);
    if (!ok) return "no ZEMACOK.TMP: the caller cannot tell that the run is over";
    if (fatal) {
        if (status != -1) return "a fatal error that did not end with status -1";
        if (!err) return "no ZEMACERR.TMP after a fatal error";
    }

    const bool summary = end.summary;
    if (summary) {
        if (!end.aborted && err != (end.errors > 0))
            return "ZEMACERR.TMP does not agree with the error count";
        if (!flag_warning && wrn != (end.warnings > 0))
            return "ZEMACWRN.TMP does not agree with the warning count";
        if (end.aborted != (status == -1)) return "limit and exit status disagree";
        if (end.aborted && !err) return "no ZEMACERR.TMP after a run cut short at a limit";
    } else if (!err) {
        return "a run that ended early without ZEMACERR.TMP";
    }

    const fs::path lod_path = dir / (base + ".LOD");
    if (!fs::exists(lod_path)) return "";
    const std::string bytes = read_file(lod_path);
    if (bytes.empty()) return "";  // ended before the code pass wrote its header
    const LodFile lod = parse_lod(bytes);
    if (!lod.header_ok) return "download header damaged or short";
    if (!lod.exact) return "download records do not end with the file";
    if (lod.count == 0) {
        // The provisional header: only a run that was cut short may leave it.
        if (status != -1) return "provisional download header after an ordinary end";
        if (lod.checksum != 0) return "provisional header with a checksum";
        return "";
    }
    if (!summary) return "final download header without a summary";
    if (static_cast<std::size_t>(lod.count) != lod.records.size())
        return "header count " + std::to_string(lod.count) + " but " +
               std::to_string(lod.records.size()) + " records";
    if (lod.checksum != lod.computed) return "header checksum differs from the records";
    if (lod.records.empty() || lod.records[0].hllcode != 35) return "no initial record";
    if (end.errors == 0) return check_jumps(lod);
    return "";
}

}  // namespace zuzar::testing
