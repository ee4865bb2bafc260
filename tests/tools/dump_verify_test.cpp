// zuzar-dump's verification: a sound file passes; each kind of damage gives its one-line
// message and a non-zero exit status; no bytes make it crash.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "dump_support.h"

namespace zuzar::testing {
namespace {

// A small sound file: the initial record and five records.
std::string sound_file() {
    // The damage cases below hard-code this program's file: a 50-byte header and six records
    // counting the initial one. The stop record sits at offset 80 and the two-byte end record at
    // 86, so the file ends at offset 88.
    Scratch s;
    s.compile("main:\n start(3)\n var1 = 0.1\n delay(100)\n stop(1)\nend\n");
    return s.read("prog.LOD");
}

// Writes v little-endian, lowest byte first: put32(f, 8, 7) stores 07 00 00 00 at offsets 8 to 11.
// The string must already hold at + 4 bytes.
void put32(std::string& f, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}
uint32_t get32(const std::string& f, std::size_t at) {
    uint32_t v = 0;
    // Walks from the highest byte down so that the byte at `at` ends up in the low bits, the
    // inverse of put32.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(f[at + i]);
    return v;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // getline drops each newline and yields no empty entry after a final one, so each fault
    // message gives exactly one element.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(DumpVerify, SoundFilePasses) {
    Scratch s;
    s.write("ok.LOD", sound_file());
    ToolRun r = run_tool({(s.dir / "ok.LOD").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("no faults"), std::string::npos);
    dump::DownloadFile f = dump::read_download(bytes_of(sound_file()));
    EXPECT_TRUE(f.faults.empty());
    // The header count includes the initial record, so the five statements give 6.
    EXPECT_EQ(f.header_count, 6);
    EXPECT_EQ(f.records.size(), 6u);
    // In a sound file the checksum computed over the records equals the one the header stores.
    EXPECT_EQ(f.checksum, f.header_checksum);
    // The name without its extension finds NAME.LOD; --check says the file is sound.
    r = run_tool({"--check", (s.dir / "ok").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("ok.LOD: sound, 6 records"), std::string::npos);
}

// One way to damage the sound file, and the standard-error lines it must produce, in that order.
struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    std::vector<const char*> messages;  // each expected as one line of standard error
};

TEST(DumpVerify, EachDamageHasItsMessage) {
    const std::string good = sound_file();
    const std::size_t size = good.size();
    // The cases reach the header by offset: the signature ends at byte 7, the record count is the
    // 32-bit word at 8 and the checksum the word at 12. A version byte sits at 18, the fill
    // pattern covers 27, and record #0 starts at 50.
    const std::vector<Damage> cases = {
        {"empty",
         [](std::string& f) { f.clear(); },
         {"empty file: a download file starts with a 50-byte header"}},
        {"49 bytes",
         [](std::string& f) { f.resize(49); },
         {"too short: 49 bytes, a download file starts with a 50-byte header"}},
        {"wrong signature",
         [](std::string& f) { f[7] = 0x35; },
         {"not a download file: the signature is 11 22 33 44 55 66 12 35, expected 11 22 33 "
          "44 55 66 12 34"}},
        {"version", [](std::string& f) { f[18] = 100; }, {"version 4.100, expected 4.123"}},
        {"fill pattern",
         [](std::string& f) { f[27] = 0; },
         {"fill pattern broken at offset 27: byte 00, expected 08"}},
        {"count one more",
         [](std::string& f) { put32(f, 8, 7); },
         {"record count: the header counts 7 records, the file holds 6 (the checksum agrees "
          "with the file)"}},
        {"count one less",
         [](std::string& f) { put32(f, 8, 5); },
         {"record count: the header counts 5 records, the file holds 6 (the checksum agrees "
          "with the file)"}},
        {"checksum off",
         [](std::string& f) { put32(f, 12, get32(f, 12) + 1); },
         {"checksum: the header says 000397A1, the records sum to 000397A0"}},
        // The last record (end, two bytes) cut in half.
        {"record cut in half",
         [=](std::string& f) { f.resize(size - 1); },
         {"truncated record: record #5 at offset 86 needs 2 bytes, only 1 remain",
          "record count: the header counts 6 records, the file holds 5",
          "checksum: the header says 000397A0, the records sum to 00039783"}},
        // The stop record (six bytes) cut inside its operands.
        {"operands cut",
         [=](std::string& f) { f.resize(size - 5); },
         {"truncated record: record #4 at offset 80 needs 6 bytes, only 3 remain",
          "record count: the header counts 6 records, the file holds 4",
          "checksum: the header says 000397A0, the records sum to 0003970F"}},
        {"trailing bytes",
         [](std::string& f) { f += std::string("\x05\x02\x6d\x00\x01\x00", 6); },
         {"trailing bytes: 6 bytes after the 6 records that the header counts, from offset 88"}},
        {"provisional header",
         [](std::string& f) {
             // With count and checksum both zero, the tool names the unfinished run in one line
             // instead of reporting a count mismatch and a checksum mismatch.
             put32(f, 8, 0);
             put32(f, 12, 0);
         },
         {"record count 0 in the header: the run that wrote this file ended early and never "
          "completed it"}},
        {"negative count",
         [](std::string& f) { put32(f, 8, 0xFFFFFFFF); },
         {"record count -1 in the header is negative"}},
        {"initial record replaced",
         [](std::string& f) {
             f[50] = 5;
             // Record #0's hllcode changes from 35 to 5 and the stored checksum moves by the same
             // 30, so no checksum fault joins the record faults.
             put32(f, 12, get32(f, 12) - 35 + 5);
         },
         {"record #0 is not the initial record: hllcode 5 with 1 operands, expected 35 with 1",
          "record #0 (?): unknown command code 65535"}},
    };
    Scratch s;
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works on a fresh copy, so damages never add up; bad.LOD is overwritten in the
        // one scratch directory.
        std::string f = good;
        c.apply(f);
        s.write("bad.LOD", f);
        std::string path = (s.dir / "bad.LOD").string();
        ToolRun r = run_tool({path});
        // Status 1 means the file was read but holds faults; 2 is kept for usage and file errors.
        EXPECT_EQ(r.status, 1);
        std::vector<std::string> expected;
        // dump_main prefixes every fault line with the tool name and the path it opened.
        for (const char* m : c.messages) expected.push_back("zuzar-dump: " + path + ": " + m);
        EXPECT_EQ(lines(r.err), expected);
    }
}

TEST(DumpVerify, RandomBytesNeverCrash) {
    // A fixed seed makes the noise, and so every expected fault count, repeatable.
    std::mt19937 random(20261212);
    auto noise = [&](std::size_t n) {
        std::string s(n, '\0');
        // Keeps the low byte of each 32-bit draw.
        for (char& c : s) c = static_cast<char>(random() & 0xFF);
        return s;
    };
    Scratch s;
    // A megabyte of random bytes: no download file.
    s.write("noise.LOD", noise(1 << 20));
    ToolRun r = run_tool({(s.dir / "noise.LOD").string()});
    EXPECT_EQ(r.status, 1);
    // With a wrong signature only that one fault is expected; nothing after the header adds a
    // line.
    EXPECT_EQ(lines(r.err).size(), 1u);
    EXPECT_NE(r.err.find("not a download file"), std::string::npos);
    // A sound header over a megabyte of random records: every record walked and decoded.
    std::string f = sound_file().substr(0, dump::header_size) + noise(1 << 20);
    s.write("noise.LOD", f);
    // --json and --svg run both renderers over the undecodable records as well.
    r = run_tool(
        {"--json", "--svg", (s.dir / "noise.svg").string(), (s.dir / "noise.LOD").string()});
    EXPECT_EQ(r.status, 1);
    // A hundred fault lines at most, then the count of the rest.
    std::vector<std::string> faults = lines(r.err);
    // 100 fault lines plus the line counting the rest; this needs more than 100 faults, which a
    // megabyte of noise provides.
    ASSERT_EQ(faults.size(), 101u);
    EXPECT_NE(faults.back().find(" more faults"), std::string::npos);
    // Short random files of every length around the header.
    for (std::size_t n = 0; n < 200; ++n) {
        // Below 50 bytes the file is too short for a header; from 50 on, a sound header precedes n
        // - 50 noise bytes, so records are cut at every length. Only the absence of a crash is
        // checked.
        std::string g = n < 50 ? noise(n) : sound_file().substr(0, 50) + noise(n - 50);
        dump::DownloadFile file = dump::read_download(bytes_of(g));
        dump::decode_all(file);
    }
}

TEST(DumpVerify, CommandLine) {
    // Usage errors return 2: no file, an unknown option, or two files.
    EXPECT_EQ(run_tool({}).status, 2);
    EXPECT_EQ(run_tool({"--bogus", "x"}).status, 2);
    EXPECT_EQ(run_tool({"a.LOD", "b.LOD"}).status, 2);
    ToolRun r = run_tool({"/nonexistent/none.LOD"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zuzar-dump: /nonexistent/none.LOD: cannot open\n");
    Scratch s;
    // The scratch directory itself is not a file, so this also returns 2.
    r = run_tool({s.dir.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(run_tool({"--help"}).status, 0);
}

}  // namespace
}  // namespace zuzar::testing
