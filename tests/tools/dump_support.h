// Helpers of the zuzar-dump tests: compile a source, read its download file back decoded, and
// run the tool's command line in-process.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "dump.h"
#include "support.h"

namespace zuzar::testing {

inline std::vector<uint8_t> bytes_of(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Compiles `source` (which must compile without errors) and decodes its download file.
struct Dumped {
    Scratch scratch;
    dump::DownloadFile file;
    std::vector<dump::Decoded> records;
    std::string report;

    explicit Dumped(const std::string& source, const std::string& flags = "") {
        scratch.compile(source, flags);
        report = scratch.report();
        file = dump::read_download(bytes_of(scratch.read("prog.LOD")));
        records = dump::decode_all(file);
    }
};

// The tool's command line on a file of the scratch directory.
struct ToolRun {
    int status = 0;
    std::string out, err;
};
inline ToolRun run_tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ToolRun r;
    r.status = dump::dump_main(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace zuzar::testing
