/*
 * Gives each test a fresh directory under the system temp path, runs the compiler there with a
 * fixed clock, and reads back what the run left behind. The directory name joins the process id
 * with a process-wide counter. The readers return raw files, the records of a LOD file after its
 * 50-byte header, and the error and warning counts from the report's summary. compile writes
 * prog.hll and then runs the compiler, so records, errors and warnings only have something to read
 * after a compile.
 */
#include "support.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zuzar::testing {

Scratch::Scratch() {
    // The counter keeps names unique within one process, and the pid keeps concurrent test
    // processes apart.
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("zuzar-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears a leftover directory with the same name, which a reused pid from an earlier run could
    // have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
}

Scratch::~Scratch() {
    std::error_code ec;
    // Restores owner permissions on the directory itself so remove_all can enter it if a test made
    // it unreadable. The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir, ec);
}

void Scratch::write(const std::string& name, const std::string& text) const {
    std::ofstream out(dir / name, std::ios::binary);
    out << text;
}

std::string Scratch::read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Scratch::exists(const std::string& name) const { return std::filesystem::exists(dir / name); }

std::vector<std::string> Scratch::files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int Scratch::run(const std::string& command_line) const {
    RunOptions options;
    options.directory = dir;
    // The pinned clock makes dated output identical on every run.
    options.clock = [] { return std::string(pinned_date); };
    return run_compiler(command_line, options);
}

int Scratch::compile(const std::string& source, const std::string& flags) const {
    write("prog.hll", source);
    return run("prog " + flags);
}

std::vector<Record> Scratch::records(const std::string& lod) const {
    std::string bytes = read(lod);
    std::vector<Record> out;
    // Each record is a code byte, a count byte, then that many little-endian 16-bit words. For
    // example, bytes 5, 2, 0x34, 0x12, 0x01, 0x00 give hllcode 5 with operands {0x1234, 1}. A
    // truncated tail keeps only its whole words.
    std::size_t p = 50;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    while (p + 2 <= bytes.size()) {
        Record r;
        r.hllcode = byte(p);
        int count = byte(p + 1);
        p += 2;
        for (int i = 0; i < count && p + 2 <= bytes.size(); ++i, p += 2)
            r.operands.push_back(byte(p) | (byte(p + 1) << 8));
        out.push_back(r);
    }
    return out;
}

static int summary_number(const std::string& report, const std::string& word) {
    // Takes the last line that ends in " Errors" or " Warnings". The number is the text from the
    // previous newline up to that space, and stoi skips leading blanks. The result is -1 when
    // there is no summary.
    std::size_t at = report.rfind(" " + word + "\n");
    if (at == std::string::npos) return -1;
    std::size_t start = report.rfind('\n', at);
    return std::stoi(report.substr(start + 1, at - start - 1));
}

int Scratch::errors() const { return summary_number(report(), "Errors"); }
int Scratch::warnings() const { return summary_number(report(), "Warnings"); }

std::vector<Record> compile_statements(const std::string& statements, bool turbo) {
    Scratch s;
    s.compile("prog1:\n" + statements + "\nend\n", turbo ? "/turbo" : "");
    std::vector<Record> r = s.records();
    // Drops the initial record, and then a trailing record only when its hllcode is 29, so callers
    // see just the records of the statements.
    if (!r.empty()) r.erase(r.begin());
    if (!r.empty() && r.back().hllcode == 29) r.pop_back();
    return r;
}

std::vector<std::string> error_messages(const std::string& report) {
    std::vector<std::string> out;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        const std::string tag = " ***ERROR: ";
        // rfind with position 0 is a prefix test; the tag is cut off the kept message.
        if (line.rfind(tag, 0) == 0) out.push_back(line.substr(tag.size()));
    }
    return out;
}

}  // namespace zuzar::testing
