// Whole runs through source preparation: what the passes read (echoed in the listing), the
// failures with their messages, markers and status, and the temporary files left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "support.h"

namespace zuzar::testing {
namespace {

// The pass file as the listing echoes it, one source line after the other.
std::string echoed_text(const std::string& listing) {
    // Keeps only listing lines made of optional spaces, two numbers and a colon before the echoed
    // text. regex_match needs the whole line to fit, so other lines drop out, and each kept text
    // gets back the newline that getline removed.
    static const std::regex echo(R"(^ *\d+ +\d+: (.*)$)");
    std::istringstream in(listing);
    std::string text;
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, m, echo)) text += m[1].str() + "\n";
    return text;
}

void expect_no_temporaries(const Scratch& s, const std::string& what) {
    // The three work files of a run on prog; each one still present fails the check, with the run
    // named by what.
    for (const char* name : {"prog.TMP", "prog.TM1", "prog.TRB"})
        EXPECT_FALSE(s.exists(name)) << what << ": " << name << " remains";
}

TEST(PreparationRun, IncludedAndSubstitutedTextIsCompiled) {
    Scratch s;
    s.write("axes.inc", "#include \"more.inc\"\nSTOP(Both)\n");
    s.write("more.inc", "start(1)\n");
    // The definition echoes without its "; two axes" comment. START(both) and STOP(Both) echo
    // lower-cased, with 3 substituted whatever the case. The directive is split onto its own line
    // as in include expansion. The last echoed line, " ", is the rest of the source line once its
    // comment and carriage return are gone.
    EXPECT_EQ(s.compile("#define both 3; two axes\n"
                        "\n"
                        "START(both) #include \"axes.inc\" ; the axes\r\n"),
              0);
    // A record holding 0xFFFF comes first, then one record per statement; their second values 3,
    // 1, 3 follow start(3), start(1), stop(3).
    EXPECT_EQ(s.records(), (std::vector<Record>{{35, {0xFFFF}},
                                                {5, {109, 3}},
                                                {5, {109, 1}},
                                                {5, {110, 3}}}));
    EXPECT_EQ(echoed_text(s.listing()),
              "#define both 3\n"
              "\n"
              "start(3) \n"
              "#include \"axes.inc\"\n"
              "#include \"more.inc\"\n"
              "start(1)\n"
              "\n"
              "stop(3)\n"
              " \n");
    expect_no_temporaries(s, "normal end");
    // ZEMACOK.TMP remains after a normal end; the failure cases below expect it too.
    EXPECT_TRUE(s.exists("ZEMACOK.TMP"));
}

TEST(PreparationRun, CarriageReturnsAreDropped) {
    Scratch s;
    // The same program with CRLF and with LF endings must give equal records, and no carriage
    // return may reach the listing.
    s.compile("start(3)\r\nstop(1)\r\n");
    std::vector<Record> crlf = s.records();
    EXPECT_EQ(s.listing().find('\r'), std::string::npos);
    s.compile("start(3)\nstop(1)\n");
    EXPECT_EQ(crlf, s.records());
    EXPECT_EQ(crlf.size(), 3u);
}

TEST(PreparationRun, TurboFileIsThePassFile) {
    Scratch s;
    s.compile("; TURBO program\nprog1:\nvar1 = 5\nvar2 = pos1 + 1\nend\n"
              "plc_program:\nwhile vel2 > 0\nvar1 = pos3\nwend\nend_program\n",
              "/turbo");
    // With /turbo the listing echoes the rewritten pass file: the leading comment line is gone,
    // and turbo_on() and the register lines are inserted after blank lines.
    EXPECT_EQ(echoed_text(s.listing()),
              "prog1:\n"
              "\n"
              "turbo(1, 0x0)\n"
              "var1 = 5\n"
              "var2 = pos1 + 1\n"
              "end\n"
              "plc_program:\n"
              "\n"
              "turbo_on()\n"
              "\n"
              "turbo(0, 0xf)\n"
              "while vel2 > 0\n"
              "\n"
              "turbo(0, 0x2)\n"
              "var1 = pos3\n"
              "\n"
              "turbo(0, 0xf)\n"  // the while line's register, announced again at wend
              "wend\n"
              "end_program\n");
    // The inserted lines are no statements of the language.
    std::vector<std::string> errors = error_messages(s.report());
    // Five lines are inserted above, so at least five such errors are expected.
    EXPECT_GE(std::count(errors.begin(), errors.end(), "Invalid identifier."), 5);
    expect_no_temporaries(s, "TURBO run");
}

TEST(PreparationRun, TemporariesDoNotOutliveARunEndedAtTheErrorLimit) {
    std::string lines;
    // 1001 bad lines end both the plain and the TURBO run at the error limit; compile then returns
    // -1, and the work files must still be gone.
    for (int i = 0; i < 1001; ++i) lines += "nonsense\n";
    for (const char* flags : {"", "/turbo"}) {
        Scratch s;
        EXPECT_EQ(s.compile("p:\n" + lines + "end\n", flags), -1) << flags;
        EXPECT_NE(s.report().find("TOO MANY SYNTAX ERRORS"), std::string::npos) << flags;
        expect_no_temporaries(s, flags);
    }
}

// files lists entries made in the scratch directory before the run. A name ending in '/' becomes a
// directory, so no file of that name can be created. The content /dev/full makes a symlink to that
// device, where writes fail for lack of space. Anything else becomes a plain file.
struct FailureCase {
    const char* what;
    std::string source;
    std::string message;
    std::vector<std::pair<std::string, std::string>> files = {};
    const char* flags = "";
};

TEST(PreparationRun, FailuresEndTheRunWithTheirMarkers) {
    std::string many;
    // 257 definitions, one more than the 256 the expected message allows.
    for (int i = 0; i < 257; ++i) many += "#define d" + std::to_string(i) + " 1\n";
    const FailureCase cases[] = {
        {"a missing include file", "#include \"gone.inc\"\n",
         "\n ERROR: Unable to open INCLUDE FILE gone.inc! \n\n"},
        {"a malformed directive on line 7", "\n\n\n\n\n\n#include \"m.inc\n",
         " \n #include \"m.inc\n\n ERROR: Fatal Error line 007.  Unable to do #include\n\n"},
        {"a malformed directive in an include file", "#include \"bad.inc\"\n",
         " \n #include bad\n\n ERROR: Fatal Error in bad.inc. Unable to do #include \n\n",
         {{"bad.inc", "#include bad\n"}}},
        {"a file that includes itself", "#include \"self.inc\"\n",
         "\n ERROR: INCLUDE FILE self.inc, included by self.inc, is nested more than 32 levels "
         "deep! \n        Does it include itself?\n\n",
         {{"self.inc", "start(1)\n#include \"self.inc\"\n"}}},
        {"a misplaced definition", "start(1)\n#define a 1\n",
         "#define a 1\n\nERROR: All #define statements must be together at the top of the\n"
         "       .HLL file (prog.hll) specified on the command line.\n"},
        {"an illegal definition", "#define a\n",
         "\n#define a\nERROR: Illegal #define statement\n"},
        {"a definition too long", "#define a " + std::string(31, '1') + "\n",
         "ERROR: Too many characters in #define string.\n"},
        {"too many definitions", many,
         "ERROR: Too many #define statements.\n       Only 256 #define statements are allowed.\n"},
        {"the temporary file cannot be created", "start(1)\n",
         "\n\n ERROR: Unable to create temporary file!\n\n", {{"prog.TMP/", ""}}},
        {"the work file cannot be created", "start(1)\n",
         "\n ERROR: Unable to create FILE prog.TM1!\n\n", {{"prog.TM1/", ""}}},
        {"the Turbo file cannot be created", "p:\nend\n",
         "\n ERROR: Unable to create FILE prog.TRB!\n\n", {{"prog.TRB/", ""}}, "/turbo"},
        {"the temporary file cannot be written whole", "start(1)\n",
         "\n ERROR: Unable to write FILE prog.TMP!\n\n", {{"prog.TMP", "/dev/full"}}},
    };
    for (const FailureCase& c : cases) {
        Scratch s;
        for (const auto& [name, content] : c.files) {
            if (name.back() == '/')
                std::filesystem::create_directory(s.dir / name.substr(0, name.size() - 1));
            else if (content == "/dev/full")
                std::filesystem::create_symlink(content, s.dir / name);
            else
                s.write(name, content);
        }
        // These failures still return 0 from compile, unlike the error-limit run. They show
        // instead in the report, in ZEMACERR.TMP and ZEMACOK.TMP being present, in ZEMACWRN.TMP
        // being absent, and in the report lacking the "Errors" summary.
        EXPECT_EQ(s.compile(c.source, c.flags), 0) << c.what;
        std::string report = s.report();
        EXPECT_NE(report.find(c.message), std::string::npos) << c.what << "\n" << report;
        EXPECT_TRUE(s.exists("ZEMACERR.TMP")) << c.what;
        EXPECT_TRUE(s.exists("ZEMACOK.TMP")) << c.what;
        EXPECT_FALSE(s.exists("ZEMACWRN.TMP")) << c.what;
        EXPECT_EQ(report.find("Errors"), std::string::npos) << c.what << ": no summary";
        // Cases that plant entries skip this check, since a planted directory or symlink may carry
        // a work file's own name.
        if (c.files.empty()) expect_no_temporaries(s, c.what);
    }
}

}  // namespace
}  // namespace zuzar::testing
