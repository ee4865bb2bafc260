// Sources that run into the fixed capacities of the language: deep and many blocks, thousands
// of warnings, more programs than the label table holds. A capacity of the block tables is a
// fatal error: status -1, the message as the last line of the report, ZEMACERR.TMP and
// ZEMACOK.TMP, and download and listing files left empty (the label pass writes neither).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hostile/invariants.h"
#include "support.h"

namespace zuzar::testing {
namespace {

const std::set<std::string> source_only = {"prog.hll"};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::string program(const std::string& body) {
    return "prog1:\n" + body + "end\nplc_program:\nend\n";
}

TEST(HostileLimits, BlockCapacitiesAreFatal) {
    struct Case {
        const char* what;
        std::string source;
        const char* message;
    };
    const Case cases[] = {
        {"300 nested if", program(repeat("if (var1 > 0)\n", 300) + repeat("endif\n", 300)),
         "IF stack overflow"},
        {"257 nested while", program(repeat("while (var1 > 0)\n", 257) + repeat("wend\n", 257)),
         "WHILE stack overflow"},
        {"1025 while blocks", program(repeat("while (var1 > 0)\nwend\n", 1025)),
         "WHILE array overflow"},
        {"1025 if blocks", program(repeat("if (var1 > 0)\nendif\n", 1025)), "IF array overflow"},
        {"1025 else", program(repeat("if (var1 > 0)\nelse\nendif\n", 1025)), "IF array overflow"},
    };
    for (const Case& c : cases) {
        Scratch s;
        ASSERT_EQ(s.compile(c.source), -1) << c.what;
        EXPECT_EQ(check_run_outputs(s.dir, -1, "prog", source_only), "") << c.what;
        const std::string report = s.report();
        const std::string end = " \n\n FATAL ERROR!(" + std::string(c.message) + ")\n";
        ASSERT_GE(report.size(), end.size());
        EXPECT_EQ(report.substr(report.size() - end.size()), end) << c.what;
        EXPECT_TRUE(s.exists("ZEMACERR.TMP") && s.exists("ZEMACOK.TMP")) << c.what;
        EXPECT_EQ(s.read("prog.LOD"), "") << c.what;
        EXPECT_EQ(s.read("prog.LST"), "") << c.what;
    }
}

// The 1025th IF whose block never closes passes the label pass and stops the code pass part
// way: the download file keeps its provisional header (count and checksum 0) before the records
// written so far, like a run cut short at the error limit.
TEST(HostileLimits, FatalErrorInTheCodePass) {
    Scratch s;
    ASSERT_EQ(s.compile(program(repeat("if (var1 > 0)\nendif\n", 1024) + "if (var1 > 0)\n")), -1);
    EXPECT_EQ(check_run_outputs(s.dir, -1, "prog", source_only), "");
    const std::string report = s.report();
    EXPECT_EQ(report.substr(report.rfind(" FATAL")), " FATAL ERROR!(IF array overflow)\n");
    LodFile lod = parse_lod(s.read("prog.LOD"));
    EXPECT_TRUE(lod.header_ok);
    EXPECT_EQ(lod.count, 0);
    EXPECT_EQ(lod.checksum, 0u);
    EXPECT_EQ(lod.records.size(), 1u + 2 * 1024);
}

// The capacities themselves are usable: 256 open blocks, 1024 blocks of each kind.
TEST(HostileLimits, BlocksUpToTheCapacities) {
    const std::string cases[] = {
        program(repeat("if (var1 > 0)\n", 256) + "var2 = 1\n" + repeat("endif\n", 256)),
        program(repeat("while (var1 > 0)\n", 256) + repeat("wend\n", 256)),
        program(repeat("while (var1 > 0)\nwend\n", 1024)),
        program(repeat("if (var1 > 0)\nvar2 = 1\nelse\nvar2 = 2\nendif\n", 1024)),
    };
    for (const std::string& source : cases) {
        Scratch s;
        ASSERT_EQ(s.compile(source), 0);
        EXPECT_EQ(s.errors(), 0) << s.report().substr(0, 2000);
        EXPECT_EQ(check_run_outputs(s.dir, 0, "prog", source_only), "");
    }
}

// The 1001st warning cuts the run short like the 1001st error: status -1, the abort line, the
// summary, and ZEMACERR.TMP beside ZEMACWRN.TMP and ZEMACOK.TMP, because the download file
// holds only its provisional header and no complete program.
TEST(HostileLimits, TwoThousandWarnings) {
    Scratch s;
    ASSERT_EQ(s.compile(program(repeat("run_m_program(prog1, prog1)\n", 2000))), -1);
    EXPECT_EQ(check_run_outputs(s.dir, -1, "prog", source_only), "");
    EXPECT_EQ(s.warnings(), 1001);
    EXPECT_EQ(s.errors(), 0);
    EXPECT_NE(s.report().find("TOO MANY WARNINGS. PROGRAM ABORTED.\n"), std::string::npos);
    EXPECT_TRUE(s.exists("ZEMACERR.TMP") && s.exists("ZEMACWRN.TMP") && s.exists("ZEMACOK.TMP"));
    LodFile lod = parse_lod(s.read("prog.LOD"));
    EXPECT_EQ(lod.count, 0);

    // 1000 warnings are reported normally.
    Scratch t;
    ASSERT_EQ(t.compile(program(repeat("run_m_program(prog1, prog1)\n", 1000))), 0);
    EXPECT_EQ(t.warnings(), 1000);
    EXPECT_FALSE(t.exists("ZEMACERR.TMP"));
    EXPECT_EQ(check_run_outputs(t.dir, 0, "prog", source_only), "");
}

// 99 program labels (the PLC program's included) compile; the 100th is error 49 and the run
// goes on to its end.
TEST(HostileLimits, HundredLabels) {
    for (int labels : {99, 100}) {
        std::string source;
        for (int i = 1; i < labels; ++i) source += "p" + std::to_string(i) + ":\nstart(1)\nend\n";
        source += "plc_program:\nend\n";
        Scratch s;
        ASSERT_EQ(s.compile(source), 0);
        EXPECT_EQ(check_run_outputs(s.dir, 0, "prog", source_only), "");
        if (labels == 99) {
            EXPECT_EQ(s.errors(), 0) << s.report().substr(0, 1000);
        } else {
            EXPECT_NE(s.report().find(" ***ERROR: Too many programs."), std::string::npos);
            EXPECT_GE(s.errors(), 1);
        }
    }
}

}  // namespace
}  // namespace zuzar::testing
