// Hostile inputs at the level of files and bytes: empty and blank sources, very long lines,
// control and non-ASCII bytes, CRLF line ends, the error limit, odd file names, outputs that
// cannot be written. Each case states what a caller finds afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "hostile/child.h"
#include "hostile/invariants.h"
#include "support.h"

namespace zuzar::testing {
namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::string>;

const std::set<std::string> source_only = {"prog.hll"};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Sources without statements compile to the header and the initial record alone, with the
// single end-check error "PLC program missing".
TEST(Hostile, EmptyAndBlankSources) {
    const std::string cases[] = {"", repeat("\n", 100000), repeat("\r\n", 1000),
                                 repeat(" \t \n", 500), repeat("; only a comment\n", 100)};
    for (const std::string& source : cases) {
        Scratch s;
        ASSERT_EQ(s.compile(source), 0);
        EXPECT_EQ(check_run_outputs(s.dir, 0, "prog", source_only), "");
        EXPECT_EQ(s.records(), (std::vector<Record>{{35, {0xFFFF}}}));
        EXPECT_EQ(s.errors(), 1);
        EXPECT_EQ(error_messages(s.report()), Files{"PLC program missing"});
        EXPECT_NE(s.report().find("PLC program missing"), std::string::npos);
        EXPECT_EQ(s.files(), (Files{"WINDOWS.TXT", "ZEMACERR.TMP", "ZEMACOK.TMP", "prog.LOD",
                                    "prog.LST", "prog.hll"}));
    }
}

// A line of 10,000 characters is read in pieces of 255, each counted as a line; statements
// that straddle two pieces still compile, and errors stay bounded by the number of pieces.
TEST(Hostile, LinesOfTenThousandCharacters) {
    struct Case {
        std::string line;
        std::size_t records;  // initial record included
        int max_errors;       // end checks included
    };
    const Case cases[] = {
        {repeat("stop(1) ", 1250), 1251, 1},
        {"; " + std::string(9998, 'x'), 1, 1},
        {std::string(10000, 'a'), 1, 41},        // one word across 40 pieces
        {std::string(10000, '7'), 1, 41},        // one number of 10,000 digits
        {"\"" + std::string(9999, 's'), 1, 41},  // an unterminated string
        {std::string(10000, '('), 1, 41},        // one error in each piece
        {std::string(10000, ' ') + "start(1)", 2, 1},
    };
    for (const Case& c : cases) {
        Scratch s;
        ASSERT_EQ(s.compile(c.line + "\nstop(2)\n"), 0) << c.line.substr(0, 20);
        EXPECT_EQ(check_run_outputs(s.dir, 0, "prog", source_only), "");
        auto r = s.records();
        ASSERT_EQ(r.size(), c.records + 1) << c.line.substr(0, 20);
        EXPECT_EQ(r.back(), (Record{5, {110, 2}})) << "the next line still compiles";
        EXPECT_LE(s.errors(), c.max_errors) << c.line.substr(0, 20);
    }
}

TEST(Hostile, LongLineOfSeparatorsHitsTheErrorLimit) {
    Scratch s;
    ASSERT_EQ(s.compile(std::string(300000, '(') + "\n"), -1);
    EXPECT_EQ(check_run_outputs(s.dir, -1, "prog", source_only), "");
    EXPECT_EQ(s.errors(), 1001);
}

// NUL, 0x7F and bytes above 0x7F are ordinary characters of no class: a statement that holds
// one is an "Invalid identifier"; in a comment they are dropped. 0x7F in particular does not
// end the text, and NUL does not end the line.
TEST(Hostile, ControlAndNonAsciiBytes) {
    const char bytes[] = {'\0', '\x7f', '\x80', '\xc3', '\xff', '\x1a', '\x0c', '\x01'};
    struct Place {
        std::string before, after;
        std::vector<Record> records;  // after the initial record, before the closing stop(2)
        int errors;                   // reported ones, the end check not included
    };
    const Place places[] = {
        {"", "", {}, 1},
        {"sta", "rt(1)", {}, 1},
        {"start(1", ")", {}, 1},
        {"start(1)", "", {{5, {109, 1}}}, 1},
        {"start(1) ;", "", {{5, {109, 1}}}, 0},
        {"\"a", "b\"", {}, 1},
        {"", "start(1)", {}, 1},
    };
    for (char byte : bytes) {
        for (const Place& p : places) {
            Scratch s;
            std::string line = p.before + std::string(1, byte) + p.after;
            ASSERT_EQ(s.compile(line + "\nstop(2)\n"), 0);
            const std::string where = "byte " + std::to_string(static_cast<unsigned char>(byte)) +
                                      " in \"" + p.before + "?" + p.after + "\"";
            EXPECT_EQ(check_run_outputs(s.dir, 0, "prog", source_only), "") << where;
            auto r = s.records();
            std::vector<Record> expected = {{35, {0xFFFF}}};
            expected.insert(expected.end(), p.records.begin(), p.records.end());
            expected.push_back({5, {110, 2}});
            EXPECT_EQ(r, expected) << where;
            EXPECT_EQ(s.errors(), p.errors + 1) << where;
        }
    }
}

// CRLF line ends give the same download file and listing as LF line ends, also where the pair
// falls across the 255-character boundary of a line piece.
TEST(Hostile, CrlfLineEnds) {
    const std::string lines[] = {
        "#define axes 3",
        "#define speed 500",
        "#include \"part.inc\"",
        "prog1:",
        "start(axes) ; axes 1 and 2",
        "",
        "stop(1)" + std::string(247, ' '),
        "stop(2)" + std::string(248, ' '),
        "if (var1 > speed)",
        "    cprintstr(\"Done\")",
        "else",
        "    var2 = var1 * 2",
        "endif",
        "call(part)",
        "end",
        "plc_program:",
        "end",
    };
    std::string lf, crlf;
    for (const std::string& l : lines) {
        lf += l + "\n";
        crlf += l + "\r\n";
    }
    Scratch a, b;
    a.write("part.inc", "part:\n    delay(5)\n    ret()\nend\n");
    b.write("part.inc", "part:\r\n    delay(5)\r\n    ret()\r\nend\r\n");
    ASSERT_EQ(a.compile(lf), 0);
    ASSERT_EQ(b.compile(crlf), 0);
    EXPECT_EQ(a.errors(), 0) << a.report();
    EXPECT_EQ(a.read("prog.LOD"), b.read("prog.LOD"));
    EXPECT_EQ(a.listing(), b.listing());
    EXPECT_EQ(a.errors(), b.errors());
    EXPECT_EQ(check_run_outputs(b.dir, 0, "prog", {"prog.hll", "part.inc"}), "");

    // A carriage return anywhere but before the newline is a character of no class.
    Scratch c;
    ASSERT_EQ(c.compile("start(1)\rstop(1)\n"), 0);
    EXPECT_EQ(c.records(), (std::vector<Record>{{35, {0xFFFF}}, {5, {109, 1}}}));
    EXPECT_EQ(error_messages(c.report()), (Files{"Invalid identifier.", "PLC program missing"}));
}

// The 1001st error ends the run with status -1: the abort line, the summary, ZEMACERR.TMP and
// ZEMACOK.TMP, and a download file that keeps its provisional header (count and checksum 0),
// so that no loader takes it for a complete program. The end checks are not limited.
TEST(Hostile, TwoThousandErrors) {
    Scratch s;
    ASSERT_EQ(s.compile(repeat("bogus\n", 2000)), -1);
    EXPECT_EQ(check_run_outputs(s.dir, -1, "prog", source_only), "");
    EXPECT_EQ(s.errors(), 1001);
    std::string report = s.report();
    EXPECT_NE(report.find("TOO MANY SYNTAX ERRORS. PROGRAM ABORTED.\n"), std::string::npos);
    EXPECT_NE(report.find(" Program checksum = 0h\n"), std::string::npos);
    LodFile lod = parse_lod(s.read("prog.LOD"));
    EXPECT_TRUE(lod.header_ok);
    EXPECT_EQ(lod.count, 0);
    EXPECT_EQ(lod.checksum, 0u);
    EXPECT_TRUE(s.exists("ZEMACERR.TMP") && s.exists("ZEMACOK.TMP"));

    Scratch limit;
    ASSERT_EQ(limit.compile(repeat("bogus\n", 1000)), 0);
    EXPECT_EQ(limit.errors(), 1001) << "1000 errors and the end check";
    EXPECT_EQ(check_run_outputs(limit.dir, 0, "prog", source_only), "");
}

// Names: up to 251 characters are compiled (".HLL" appended makes 255, the longest file name
// of the host); a longer one is refused with a message of its own.
TEST(Hostile, LongSourceNames) {
    for (std::size_t length : {251u, 252u, 300u}) {
        Scratch s;
        std::string name(length, 'n');
        if (length == 251) s.write(name + ".HLL", "start(1)\n");
        ASSERT_EQ(s.run(name), 0);
        if (length == 251) {
            EXPECT_TRUE(s.exists(name + ".LOD"));
            EXPECT_EQ(check_run_outputs(s.dir, 0, name, {name + ".HLL"}), "");
        } else {
            EXPECT_NE(s.report().find("File name too long"), std::string::npos);
            EXPECT_EQ(s.files(), (Files{"WINDOWS.TXT", "ZEMACERR.TMP", "ZEMACOK.TMP"}));
        }
    }
}

// The command line splits at blanks, so a name with a blank names the file up to the blank,
// and the rest is an unknown flag: the caller finds "file not found" and both markers.
TEST(Hostile, NameWithBlanks) {
    Scratch s;
    s.write("my prog.hll", "start(1)\n");
    ASSERT_EQ(s.run("my prog.hll"), 0);
    std::string report = s.report();
    EXPECT_NE(report.find(" WARNING: Invalid input flag 'prog.hll' ignored"), std::string::npos);
    EXPECT_NE(report.find(" ERROR: my.HLL file not found!"), std::string::npos);
    EXPECT_EQ(s.files(),
              (Files{"WINDOWS.TXT", "ZEMACERR.TMP", "ZEMACOK.TMP", "ZEMACWRN.TMP", "my prog.hll"}));
}

// A source that is a pipe or a device is not read (a pipe would block the run, /dev/zero
// never ends): the caller finds "file not found" and both markers.
TEST(Hostile, SourceThatIsNotAPlainFile) {
    Scratch s;
    ASSERT_EQ(mkfifo((s.dir / "pipe.HLL").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", s.dir / "zero.HLL");
    for (const char* name : {"pipe", "zero"}) {
        ASSERT_EQ(s.run(name), 0);
        EXPECT_NE(s.report().find(std::string(" ERROR: ") + name + ".HLL file not found!"),
                  std::string::npos)
            << s.report();
        EXPECT_TRUE(s.exists("ZEMACERR.TMP") && s.exists("ZEMACOK.TMP"));
        EXPECT_FALSE(s.exists(std::string(name) + ".LOD"));
    }
}

// A source named like one of the run's own files would be emptied before it is read (and a
// temporary one deleted at the end): the run refuses it and leaves it as it was.
TEST(Hostile, SourceNamedLikeAnOutput) {
    for (const char* name : {"prog.LOD", "prog.LST", "prog.TMP", "prog.TM1", "prog.TRB"}) {
        Scratch s;
        s.write(name, "start(1)\n");
        ASSERT_EQ(s.run(std::string(name) + " /turbo"), 0);
        EXPECT_NE(s.report().find("is also an output file"), std::string::npos) << name;
        EXPECT_EQ(s.read(name), "start(1)\n") << name;
        EXPECT_TRUE(s.exists("ZEMACERR.TMP") && s.exists("ZEMACOK.TMP"));
    }
}

// A run that ends before preparation has made no temporary file, and deletes none: files of
// those names are the user's.
TEST(Hostile, EarlyEndsKeepFilesNamedLikeTemporaries) {
    for (const char* command : {"prog", "prog.src"}) {
        Scratch s;
        for (const char* name : {"prog.TMP", "prog.TM1", "prog.TRB"}) s.write(name, "mine");
        fs::create_directory(s.dir / "prog.LOD");  // the second run cannot create its outputs
        s.write("prog.src", "start(1)\n");
        ASSERT_EQ(s.run(command), 0);  // prog.HLL is missing; prog.src cannot be compiled
        for (const char* name : {"prog.TMP", "prog.TM1", "prog.TRB"})
            EXPECT_EQ(s.read(name), "mine") << command << " " << name;
    }
}

// An output name taken by a directory: the run says which file it cannot create and ends with
// both markers; the directory stays (a directory named like a temporary file is not deleted).
TEST(Hostile, OutputsThatAreDirectories) {
    struct Case {
        const char* dir;
        const char* flags;
        const char* message;  // nullptr: any message
        bool markers;
    };
    const Case cases[] = {
        {"prog.LOD", "", " ERROR: Cannot open prog.LOD as download file!", true},
        {"prog.LST", "", " ERROR: Cannot open prog.LST as listing file!", true},
        {"prog.TMP", "", nullptr, true},
        {"prog.TRB", "/turbo", " ERROR: Unable to create FILE prog.TRB!", true},
    };
    for (const Case& c : cases) {
        Scratch s;
        fs::create_directory(s.dir / c.dir);
        s.write(std::string(c.dir) + "/keep", "");
        ASSERT_EQ(s.compile("prog1:\nstart(1)\nend\n", c.flags), 0) << c.dir;
        if (c.message != nullptr) {
            EXPECT_NE(s.report().find(c.message), std::string::npos) << c.dir;
        }
        EXPECT_EQ(s.exists("ZEMACERR.TMP"), c.markers) << c.dir;
        EXPECT_EQ(s.exists("ZEMACOK.TMP"), c.markers) << c.dir;
        EXPECT_TRUE(fs::is_directory(s.dir / c.dir) && s.exists(std::string(c.dir) + "/keep"));
        // No download file claims a complete program.
        EXPECT_EQ(parse_lod(s.read("prog.LOD")).count, 0) << c.dir;
    }
}

// A working directory in which no file can be created, not even by root: the report file
// cannot be created, so the run says so on standard error and ends with status 2; nothing is
// written anywhere.
TEST(Hostile, WorkingDirectoryNotWritable) {
    RunOptions options;
    options.directory = "/proc";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_compiler("prog", options), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot create the report file"),
              std::string::npos);

    // The same for an ordinary user in a directory without write permission.
    Scratch s;
    s.write("prog.hll", "start(1)\n");
    fs::permissions(s.dir, fs::perms(0555));
    int status = in_child(
        [&] {
            // Where the scratch directory cannot be reached at all, there is nothing to test.
            if (::access(s.dir.c_str(), X_OK) != 0) return child_not_unprivileged;
            return s.run("prog");
        },
        {.unprivileged = true});
    fs::permissions(s.dir, fs::perms(0755));
    if (status == child_not_unprivileged) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(status, 2);
    EXPECT_EQ(s.files(), Files{"prog.hll"});
}

// Read-only output files. Root replaces them as if they were writable; an ordinary user gets
// the message for the file that cannot be created and both markers, and the old file keeps
// its content.
TEST(Hostile, ReadOnlyOutputs) {
    for (const char* name : {"prog.LOD", "prog.LST"}) {
        Scratch s;
        s.write("prog.hll", "start(1)\n");
        s.write(name, "old");
        fs::permissions(s.dir / name, fs::perms(0444));
        fs::permissions(s.dir, fs::perms(0777));
        int status = in_child(
            [&] {
                // Where the scratch directory cannot be reached at all, there is nothing to test.
                if (::access(s.dir.c_str(), X_OK) != 0) return child_not_unprivileged;
                return s.run("prog");
            },
            {.unprivileged = true});
        if (status == child_not_unprivileged) GTEST_SKIP() << "cannot run as an ordinary user";
        EXPECT_EQ(status, 0);
        std::string what = std::string(name) == "prog.LOD" ? "download" : "listing";
        EXPECT_NE(
            s.report().find(" ERROR: Cannot open " + std::string(name) + " as " + what + " file!"),
            std::string::npos);
        EXPECT_EQ(s.read(name), "old");
        EXPECT_TRUE(s.exists("ZEMACERR.TMP") && s.exists("ZEMACOK.TMP"));
    }
}

// A download or listing file that cannot be written to its end (here: a link to /dev/full,
// where every write fails as on a full disk): the run counts an error for each such file and
// removes the download file, so that no loader takes a truncated program for a good one.
TEST(Hostile, OutputsOnAFullDisk) {
    for (const char* name : {"prog.LOD", "prog.LST"}) {
        Scratch s;
        fs::create_symlink("/dev/full", s.dir / name);
        ASSERT_EQ(s.compile("prog1:\n" + repeat("start(1)\n", 3000) + "end\n"), 0);
        EXPECT_NE(s.report().find(" ERROR: Cannot write " + std::string(name) + "!"),
                  std::string::npos)
            << name;
        if (std::string(name) == "prog.LOD") {
            EXPECT_FALSE(fs::is_symlink(s.dir / name));
        }
        EXPECT_TRUE(s.exists("ZEMACERR.TMP") && s.exists("ZEMACOK.TMP"));
    }
}

}  // namespace
}  // namespace zuzar::testing
