// Test support: a scratch directory per test, whole runs of the compiler in it with a pinned
// date, and readers of the run's outputs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/driver.h"

namespace zuzar::testing {

inline constexpr const char* pinned_date = "Sat Dec 12 10:00:00 2026\n";

// One record of a download file.
struct Record {
    int hllcode = 0;
    std::vector<int> operands;  // each 0 .. 65535
    bool operator==(const Record&) const = default;
};

struct Scratch {
    std::filesystem::path dir;

    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::vector<std::string> files() const;  // sorted names of the directory's entries

    // Runs the compiler in this directory with the date pinned.
    int run(const std::string& command_line) const;
    // Writes `source` as prog.hll, compiles it and returns the exit status.
    int compile(const std::string& source, const std::string& flags = "") const;

    // The records of NAME.LOD after its header (the initial record included).
    std::vector<Record> records(const std::string& lod = "prog.LOD") const;
    std::string report() const { return read("WINDOWS.TXT"); }
    std::string listing(const std::string& lst = "prog.LST") const { return read(lst); }
    // Error count and warning count from the summary of the report file.
    int errors() const;
    int warnings() const;
};

// Compiles `statements` inside a program so that exactly one record follows the initial one
// when they compile; returns the records after the program label (the initial record dropped).
std::vector<Record> compile_statements(const std::string& statements, bool turbo = false);

// The error messages (" ***ERROR: ...") of a report, in order, without the frame.
std::vector<std::string> error_messages(const std::string& report);

}  // namespace zuzar::testing
