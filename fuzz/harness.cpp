/*
 * Gives each fuzzing process one scratch directory, made on first use and deleted at exit, and
 * lays out a fixed set of files around the fuzz input before each compilation. A run calls
 * split_input to cut the input at a "#--" line, lay_out to empty the directory and write prog.hll,
 * part.inc and the other include files, then compile_and_check to run the compiler there. The
 * compiler's clock is fixed, and any problem the output check reports aborts the process so the
 * fuzzer records the input.
 */
#include "harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "driver/driver.h"
#include "hostile/invariants.h"

namespace zuzar::fuzz {

namespace fs = std::filesystem;

namespace {

// Errors are collected in `ec` and ignored, since this runs at process exit.
void remove_scratch() {
    std::error_code ec;
    fs::remove_all(scratch(), ec);
}

void write_text(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The names lay_out creates, handed to the output check along with the run's result.
const std::set<std::string>& inputs() {
    static const std::set<std::string> names = {"prog.hll", "part.inc", "sub.inc", "self.inc",
                                                "a.inc",    "b.inc",    "dir.inc"};
    return names;
}

}  // namespace

const fs::path& scratch() {
    // The lambda runs once per process; mkdtemp rewrites the XXXXXX in place, hence the mutable
    // buffer.
    static const fs::path dir = [] {
        // A memory file system where there is one: a run writes and deletes a dozen files.
        std::error_code ec;
        fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "zuzar-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        return fs::path(pattern);
    }();
    // Registers the removal once, the first time the directory is asked for.
    static const bool registered = (std::atexit(remove_scratch), true);
    (void)registered;
    return dir;
}

void split_input(const uint8_t* data, std::size_t size, std::string& source, std::string& part) {
    std::string all(reinterpret_cast<const char*>(data), size);
    // A marker on the first line gives 0; otherwise it must stand on a line of its own after a
    // newline, and a final "#--" without a newline is no marker.
    std::size_t at = all.rfind("#--\n", 0) == 0 ? 0 : all.find("\n#--\n");
    if (at == std::string::npos) {
        source = std::move(all);
        part.clear();
        return;
    }
    // "a\n#--\nb" finds the marker at 1, keeps "a\n" as the source and "b" as part.inc; "#--\nx"
    // gives an empty source and part "x".
    std::size_t rest = at == 0 ? 4 : at + 5;
    source = all.substr(0, at == 0 ? 0 : at + 1);
    part = all.substr(rest);
}

void lay_out(const std::string& source, const std::string& part) {
    const fs::path& dir = scratch();
    std::error_code ec;
    // Clears what the previous input and its compilation left behind.
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    write_text(dir / "prog.hll", source);
    write_text(dir / "part.inc", part);
    write_text(dir / "sub.inc", "sub:\n    var1 = var1 + 1\n    ret()\nend\n");
    // Each of these three files includes itself or the other, directly or in a cycle.
    write_text(dir / "self.inc", "#include \"self.inc\"\n");
    write_text(dir / "a.inc", "start(1)\n#include \"b.inc\"\n");
    write_text(dir / "b.inc", "stop(1)\n#include \"a.inc\"\n");
    fs::create_directory(dir / "dir.inc", ec);
}

int compile_and_check(bool turbo) {
    RunOptions options;
    options.directory = scratch();
    // A fixed clock keeps every run's output the same for the same input.
    options.clock = [] { return std::string("Sat Dec 12 10:00:00 2026\n"); };
    int status = run_compiler(turbo ? "prog /turbo" : "prog", options);
    std::string problem = testing::check_run_outputs(scratch(), status, "prog", inputs());
    if (!problem.empty()) {
        std::fprintf(stderr, "\n*** run check failed: %s\n", problem.c_str());
        // Aborting turns a failed check into a crash the fuzzer reports.
        std::abort();
    }
    return status;
}

}  // namespace zuzar::fuzz
