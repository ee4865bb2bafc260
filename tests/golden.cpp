/*
 * Compiles an example source in a scratch directory and checks its download file, listing and
 * report against stored golden files, or rewrites those files. expect_golden copies every regular
 * file of examples/ beside the run and gathers the three outputs. The download file goes in as a
 * hex dump, so all three compare as text. When update_mode is set the outputs are written out.
 * Otherwise each goes to compare, which reports only the first line that differs.
 */
#include "golden.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support.h"

namespace zuzar::testing {

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only the exact value "1" turns updating on. "0", "yes" or an empty value leave it off.
bool update_mode() {
    const char* flag = std::getenv("ZUZAR_UPDATE_GOLDEN");
    return flag != nullptr && std::string(flag) == "1";
}

// Reports the first line where `actual` leaves `expected`.
void compare(const fs::path& golden, const std::string& expected, const std::string& actual) {
    // getline drops each '\n', so texts that differ only in line ends, such as "a\n" against "a",
    // get through the loop. They end at the final failure after it.
    if (expected == actual) return;
    std::istringstream e(expected), a(actual);
    std::string el, al;
    int line = 1;
    for (;; ++line) {
        bool more_e = static_cast<bool>(std::getline(e, el));
        bool more_a = static_cast<bool>(std::getline(a, al));
        if (!more_e && !more_a) break;
        if (!more_e || !more_a || el != al) {
            ADD_FAILURE() << golden.string() << " differs at line " << line
                          << "\n  expected: " << (more_e ? el : "(end of file)")
                          << "\n  actual:   " << (more_a ? al : "(end of file)")
                          << "\n(run with ZUZAR_UPDATE_GOLDEN=1 to accept the new output)";
            return;
        }
    }
    ADD_FAILURE() << golden.string() << " differs (line ends)";
}

}  // namespace

// Each line starts with its offset as four hex digits, and the last line holds what is left. 20
// bytes give "0000:" with 16 pairs and "0010:" with 4. An empty input gives an empty string.
std::string hex_dump(const std::string& bytes) {
    std::string out;
    char text[32];
    for (std::size_t i = 0; i < bytes.size(); i += 16) {
        std::snprintf(text, sizeof text, "%04zX:", i);
        out += text;
        for (std::size_t j = i; j < i + 16 && j < bytes.size(); ++j) {
            std::snprintf(text, sizeof text, " %02X", static_cast<unsigned char>(bytes[j]));
            out += text;
        }
        out += '\n';
    }
    return out;
}

void expect_golden(const std::string& example_name, const std::string& flags) {
    const fs::path examples = fs::path(ZUZAR_SOURCE_DIR) / "examples";
    const fs::path source = examples / (example_name + ".hll");
    ASSERT_TRUE(fs::exists(source)) << source;
    Scratch s;
    // Only regular files are copied, so the .golden directories stay out of the scratch run.
    for (const auto& entry : fs::directory_iterator(examples))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), s.dir / entry.path().filename());
    s.run(example_name + ".hll " + flags);

    const std::pair<std::string, std::string> outputs[] = {
        {"LOD.hex", hex_dump(s.read(example_name + ".LOD"))},
        {"LST", s.read(example_name + ".LST")},
        {"WINDOWS.TXT", s.report()},
    };
    const fs::path golden = examples / (example_name + ".golden");
    // Updating writes each output and returns without comparing, so such a run always passes.
    if (update_mode()) {
        fs::create_directories(golden);
        for (const auto& [name, text] : outputs) {
            std::ofstream out(golden / name, std::ios::binary);
            out << text;
        }
        return;
    }
    for (const auto& [name, text] : outputs) {
        // A missing golden file ends the test at once, and the outputs after it are not compared.
        ASSERT_TRUE(fs::exists(golden / name))
            << (golden / name) << " is missing (run with ZUZAR_UPDATE_GOLDEN=1 to create it)";
        compare(golden / name, read_file(golden / name), text);
    }
}

}  // namespace zuzar::testing
