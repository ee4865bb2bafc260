// Whole runs of the driver: outcomes, markers, file naming, the download file's layout, the
// listing's pages and carets, and the limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support.h"

namespace zuzar::testing {
namespace {

using Files = std::vector<std::string>;

// start(3) compiles with status 0 to two records. The first is the initial record, code 35 with
// 0xFFFF. The second is command record 5 carrying 109 and the mask 3.
TEST(Run, OverviewExampleRecord) {
    Scratch s;
    EXPECT_EQ(s.compile("start(3)\n"), 0);
    auto r = s.records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], (Record{35, {0xFFFF}}));
    EXPECT_EQ(r[1], (Record{5, {109, 3}}));
}

// A command line of a blank, a comma and a tab counts as empty. The usage text goes to the report,
// and only the report and the two marker files appear.
TEST(Run, EmptyCommandLineGivesUsage) {
    Scratch s;
    EXPECT_EQ(s.run(" ,\t"), 0);
    EXPECT_EQ(s.files(), (Files{"WINDOWS.TXT", "ZEMACERR.TMP", "ZEMACOK.TMP"}));
    EXPECT_NE(s.report().find(" ERROR: No input file name.\n\n >> Usage: ZUZAR filename(.hll)\n"),
              std::string::npos);
}

// ".HLL" is appended to a name without one. A missing source is reported, but the status stays 0.
TEST(Run, MissingSource) {
    Scratch s;
    EXPECT_EQ(s.run("nothing"), 0);
    EXPECT_EQ(s.files(), (Files{"WINDOWS.TXT", "ZEMACERR.TMP", "ZEMACOK.TMP"}));
    EXPECT_NE(s.report().find("\n ERROR: nothing.HLL file not found!\n\n"), std::string::npos);
    // A directory is no source file either.
    std::filesystem::create_directory(s.dir / "dir.hll");
    EXPECT_EQ(s.run("dir.hll"), 0);
    EXPECT_NE(s.report().find("dir.hll file not found!"), std::string::npos);
}

// A given extension is replaced for the outputs, so other.src writes other.LOD.
TEST(Run, FileNaming) {
    Scratch s;
    s.write("prog.HLL", "start(1)\n");
    EXPECT_EQ(s.run("prog"), 0);
    EXPECT_TRUE(s.exists("prog.LOD") && s.exists("prog.LST"));
    s.write("other.src", "start(1)\n");
    EXPECT_EQ(s.run("other.src"), 0);
    EXPECT_TRUE(s.exists("other.LOD"));
    // The "." test and the cut look at the file part only.
    std::filesystem::create_directory(s.dir / "jobs.v2");
    s.write("jobs.v2/axis.hll", "start(1)\n");
    EXPECT_EQ(s.run("jobs.v2/axis"), 0);
    EXPECT_TRUE(s.exists("jobs.v2/axis.LOD"));
    // If the first dot of the whole path counted, "./jobs.v2/axis.hll" would be cut to "" and give
    // ".LOD".
    EXPECT_EQ(s.run("./jobs.v2/axis.hll"), 0);
    EXPECT_FALSE(s.exists(".LOD"));
    // No temporary file remains.
    for (const auto& name : s.files()) EXPECT_EQ(name.find(".TMP") == 2, false) << name;
    EXPECT_FALSE(s.exists("prog.TMP") || s.exists("prog.TM1") || s.exists("prog.TRB"));
}

// A flag may follow a comma or a blank and is matched in any case. An unknown flag is echoed in
// lower case and creates ZEMACWRN.TMP, yet the warnings count stays 0.
TEST(Run, Flags) {
    Scratch s;
    s.write("prog.hll", "start(1)\n");
    EXPECT_EQ(s.run("prog,/TURBO"), 0);
    EXPECT_NE(s.report().find(" TURBO Mode is on.\n\n"), std::string::npos);
    EXPECT_FALSE(s.exists("ZEMACWRN.TMP"));
    EXPECT_EQ(s.run("prog /X"), 0);
    EXPECT_NE(s.report().find(" WARNING: Invalid input flag '/x' ignored\n\n"), std::string::npos);
    EXPECT_TRUE(s.exists("ZEMACWRN.TMP"));
    EXPECT_EQ(s.warnings(), 0);
}

// A source without statements still writes a download file with one record. Its checksum is 65570
// = 0x10022, stored low byte first and printed as 10022h. The single error is the end check.
TEST(Run, CommentsOnlySource) {
    Scratch s;
    EXPECT_EQ(s.compile("; nothing but a comment\n\n"), 0);
    std::string lod = s.read("prog.LOD");
    const unsigned char expected[54] = {
        0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x12, 0x34,  // signature
        1,    0,    0,    0,                             // one record
        0x22, 0x00, 0x01, 0x00,                          // checksum 35 + 65535
        4,    0,    123,  0,                             // version 4.123
        1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14, 15,
        16,   17,   18,   19,   20,   21,   22,   23,   24,   25,   26,   27,   28,   29, 30,
        0x23, 0x01, 0xFF, 0xFF};
    ASSERT_EQ(lod.size(), 54u);
    EXPECT_EQ(lod, std::string(reinterpret_cast<const char*>(expected), 54));
    std::string report = s.report();
    EXPECT_NE(report.find("\n ***ERROR: PLC program missing\n"), std::string::npos);
    EXPECT_NE(report.find("\n    0 lines of ZEMA instructions\n    0 Warnings\n    1 Errors\n"
                          "\n\n Program size = 3 words\n Program checksum = 10022h\n"),
              std::string::npos);
    EXPECT_EQ(s.files(), (Files{"WINDOWS.TXT", "ZEMACERR.TMP", "ZEMACOK.TMP", "prog.LOD",
                                "prog.LST", "prog.hll"}));
}

// The checksum sums each record's code and operands: 35 + 65535 + 129 + 140 = 65839. Byte 8 counts
// the three records.
TEST(Run, ChecksumWrapsOperandsToSixteenBits) {
    Scratch s;
    s.compile("start(15)\nsync(0)\n");
    std::string lod = s.read("prog.LOD");
    // 35 + 65535 + (5 + 109 + 15) + (5 + 135 + 0)
    uint32_t sum = 35 + 65535 + 129 + 140;
    auto byte = [&](int i) { return static_cast<unsigned char>(lod[i]); };
    EXPECT_EQ(byte(12) | byte(13) << 8 | byte(14) << 16 | byte(15) << 24, sum);
    EXPECT_EQ(byte(8), 3);
}

TEST(Run, ListingPagesAndRecordLines) {
    Scratch s;
    std::string source;
    for (int i = 0; i < 20; ++i) source += "start(3)\n";
    s.compile(source);
    std::string lst = s.listing();
    ASSERT_FALSE(lst.empty());
    EXPECT_EQ(lst[0], '\f');
    EXPECT_EQ(lst.rfind("\f Page 1 \t prog.hll \t Sat Dec 12 10:00:00 2026\n\n\n    $0000\n", 0), 0u);
    // Listing lines: 4 for the initial record, then per statement the source line and 5
    // record lines; line 51 opens page 2.
    std::size_t page2 = lst.find("\f Page 2 ");
    ASSERT_NE(page2, std::string::npos);
    EXPECT_EQ(std::count(lst.begin(), lst.begin() + page2, '\n'), 3 + 50);
    EXPECT_NE(lst.find("   7    7: start(3)\n    $0007\n     0005\n     0002\n     006D\n"
                       "     0003\n"),
              std::string::npos);
}

// The caret column is the error's place plus the line's prefix. The "," stands at index 9 of "
// start(3, 4)". The listing prefix "   1    1: " has 11 characters, which gives 20 blanks. The
// report's five blanks give 14.
TEST(Run, CaretPlacement) {
    Scratch s;
    s.compile("  start(3, 4)\n");
    // The caret stands under the "," that stopped the statement.
    EXPECT_NE(s.listing().find("   1    1:   start(3, 4)\n                    ^\n"
                               " ***ERROR: Syntax Error: missing ) .\n\n"),
              std::string::npos);
    EXPECT_NE(s.report().find("       start(3, 4)\n              ^\n ***ERROR: Syntax Error: "
                              "missing ) .\n\n----------------------------------\n\n"),
              std::string::npos);
    // An error found at the end of the text still shows the last line in the report.
    s.compile("main:\nstart(1\n");
    EXPECT_NE(s.report().find("\n     start(1\n"), std::string::npos) << s.report();
}

// An error ends the statement and the rest of its line. start(1) after the failing start(0) gives
// nothing, while start(2) on the next line compiles.
TEST(Run, ErrorSkipsTheRestOfTheLine) {
    Scratch s;
    s.compile("start(0) start(1)\nstart(2)\n");
    auto r = s.records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1], (Record{5, {109, 2}}));
    EXPECT_EQ(s.errors(), 2);  // start(0) and the missing PLC program
}

// Keywords that begin no statement each draw an error, and nothing past the initial record is
// emitted. The report caret under "on" stands at column 7: five blanks plus the line's own two.
TEST(Run, KeywordsThatAreNoStatements) {
    Scratch s;
    s.compile("  on\n dc\n parread(1)\n");
    auto messages = error_messages(s.report());
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Syntax error.");
    EXPECT_NE(s.report().find("       on\n       ^\n"), std::string::npos);
    EXPECT_EQ(s.records().size(), 1u);
}

// The refused command gets its caret at its first character, right after the report's five blanks.
TEST(Run, TurboRefusals) {
    Scratch s;
    s.compile("p:\ncam_pos(1)\nend\n", "/turbo");  // TURBO mode keeps only program text
    EXPECT_NE(s.report().find("     cam_pos(1)\n     ^\n ***ERROR: Command not allowed in TURBO "
                              "mode.\n"),
              std::string::npos);
}

// The 1001st error aborts with status -1, and the summary counts 0 lines. Bytes 8 to 15 of the
// download file, the count and the checksum, stay 0, and the temporary file is removed.
TEST(Run, ErrorLimit) {
    Scratch s;
    std::string source;
    for (int i = 0; i < 1001; ++i) source += "bad\n";
    EXPECT_EQ(s.compile(source), -1);
    std::string report = s.report();
    EXPECT_NE(report.find("TOO MANY SYNTAX ERRORS. PROGRAM ABORTED.\n\n    0 lines"),
              std::string::npos);
    EXPECT_NE(report.find(" 1001 Errors\n"), std::string::npos);
    EXPECT_NE(report.find(" Program checksum = 0h\n"), std::string::npos);
    EXPECT_TRUE(s.exists("ZEMACERR.TMP") && s.exists("ZEMACOK.TMP"));
    std::string lod = s.read("prog.LOD");
    EXPECT_EQ(lod.substr(8, 8), std::string(8, '\0'));  // provisional header
    EXPECT_FALSE(s.exists("prog.TMP"));
}

// 999 errors plus the end check make exactly 1000, which ends with status 0. So the abort comes
// only with the 1001st.
TEST(Run, ThousandErrorsAreTolerated) {
    Scratch s;
    std::string source;
    for (int i = 0; i < 999; ++i) source += "bad\n";
    EXPECT_EQ(s.compile(source), 0);  // 999 + "PLC program missing"
    EXPECT_EQ(s.errors(), 1000);
}

// A directory in place of an output is reported, and the run leaves both markers, still with
// status 0.
TEST(Run, OutputsThatCannotBeCreated) {
    Scratch s;
    s.write("prog.hll", "start(1)\n");
    std::filesystem::create_directory(s.dir / "prog.LST");
    EXPECT_EQ(s.run("prog"), 0);
    EXPECT_NE(s.report().find("\n ERROR: Cannot open prog.LST as listing file!\n\n"),
              std::string::npos);
    EXPECT_TRUE(s.exists("ZEMACERR.TMP") && s.exists("ZEMACOK.TMP"));
    std::filesystem::remove(s.dir / "prog.LST");
    std::filesystem::create_directory(s.dir / "prog.LOD");
    EXPECT_EQ(s.run("prog"), 0);
    EXPECT_NE(s.report().find("\n ERROR: Cannot open prog.LOD as download file!\n\n"),
              std::string::npos);
}

// 252 characters plus ".HLL" would pass 255, so the name is refused before any source is looked
// for.
TEST(Run, LongFileName) {
    Scratch s;
    EXPECT_EQ(s.run(std::string(252, 'a')), 0);
    EXPECT_NE(s.report().find("File name too long"), std::string::npos);
    EXPECT_TRUE(s.exists("ZEMACERR.TMP"));
}

// The working directory does not exist, so not even the report file can be made, and run_compiler
// returns 2.
TEST(Run, ReportFileCannotBeCreated) {
    RunOptions options;
    options.directory = std::filesystem::temp_directory_path() / "zuzar-no-such-dir" / "deeper";
    EXPECT_EQ(run_compiler("prog", options), 2);
}

}  // namespace
}  // namespace zuzar::testing
