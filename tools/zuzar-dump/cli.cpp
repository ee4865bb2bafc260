// The command line of zuzar-dump.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "dump.h"

namespace zuzar::dump {

namespace {

// Printed to standard output for --help, and to standard error after the error line on any usage
// error.
constexpr const char* usage =
    "usage: zuzar-dump [--json] [--check] [--svg FILE] NAME[.LOD]\n"
    "  reads a download file, checks its header, record count and checksum, and lists its\n"
    "  records decoded; --json lists them as JSON, --check only checks, --svg FILE draws the\n"
    "  velocity of every linearmove segment. Exit status: 0 sound, 1 faults, 2 no file.\n";

// NAME as given, or NAME.LOD / NAME.lod when NAME has no extension and does not exist.
std::filesystem::path resolve(const std::string& name) {
    // exists() with an error_code reports failure as false instead of throwing. An existing path,
    // or one with an extension, is used as given; otherwise NAME.LOD and then NAME.lod are tried,
    // so ok becomes ok.LOD. With neither present the name comes back unchanged, so the open fails
    // naming what was typed.
    std::filesystem::path p(name);
    std::error_code ec;
    if (std::filesystem::exists(p, ec) || p.has_extension()) return p;
    for (const char* ext : {".LOD", ".lod"}) {
        std::filesystem::path q = p;
        q += ext;
        if (std::filesystem::exists(q, ec)) return q;
    }
    return p;
}

}  // namespace

int dump_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool json = false, check = false;
    std::string svg, name;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--check") {
            check = true;
        } else if (a == "--svg" && i + 1 < args.size()) {
            svg = args[++i];
        } else if (a == "--help" || a == "-h") {
            out << usage;
            return 0;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            err << "zuzar-dump: unknown option " << a << "\n" << usage;
            return 2;
        } else if (name.empty()) {
            name = a;
        } else {
            err << "zuzar-dump: one file at a time\n" << usage;
            return 2;
        }
    }
    if (name.empty()) {
        err << usage;
        return 2;
    }
    std::filesystem::path path = resolve(name);
    std::error_code ec;
    // A directory gets its own message and status 2 instead of being read.
    if (std::filesystem::is_directory(path, ec)) {
        err << "zuzar-dump: " << path.string() << ": is a directory\n";
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "zuzar-dump: " << path.string() << ": cannot open\n";
        return 2;
    }
    // The extra parentheses keep this a variable definition rather than a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    DownloadFile file = read_download(bytes);
    // decode_all appends each record's problems to file.faults, so faults are printed only after
    // decoding.
    std::vector<Decoded> records = decode_all(file);
    if (json)
        render_json(out, path.string(), file, records);
    else if (!check)
        render_text(out, path.string(), file, records);
    // The drawing is written even when the file has faults; failing to open or write it turns the
    // status into 2.
    if (!svg.empty()) {
        std::ofstream s(svg, std::ios::binary);
        if (s) render_svg(s, path.string(), records);
        if (!s) {
            err << "zuzar-dump: " << svg << ": cannot write\n";
            return 2;
        }
    }
    // Every fault one line; a file of noise stops after a screenful with the count of the rest.
    constexpr std::size_t most_faults = 100;
    for (std::size_t i = 0; i < file.faults.size() && i < most_faults; ++i)
        err << "zuzar-dump: " << path.string() << ": " << file.faults[i] << "\n";
    if (file.faults.size() > most_faults)
        err << "zuzar-dump: " << path.string() << ": " << file.faults.size() - most_faults
            << " more faults\n";
    // With --check, standard output gets this one line for a sound file and nothing otherwise.
    if (check && file.faults.empty())
        out << path.string() << ": sound, " << file.records.size() << " records\n";
    return file.faults.empty() ? 0 : 1;
}

}  // namespace zuzar::dump
