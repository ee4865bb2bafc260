// Hostile include directives: files that include themselves, directly or through another,
// names of directories and of missing files. Each ends the run early with a message, both
// markers, status 0, no temporary file left and no download file that claims a program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "hostile/invariants.h"
#include "support.h"

namespace zuzar::testing {
namespace {

namespace fs = std::filesystem;

TEST(HostileInclude, EndsEarlyWithAMessage) {
    struct Case {
        const char* source;
        const char* message;
    };
    const Case cases[] = {
        {"prog1:\n#include \"self.inc\"\nend\n", "is nested more than 32"},
        {"prog1:\n#include \"a.inc\"\nend\n", "is nested more than 32"},
        {"prog1:\n#include \"prog.hll\"\nend\n", "is nested more than 32"},
        {"prog1:\n#include \"dir.inc\"\nend\n", " ERROR: Unable to open INCLUDE FILE dir.inc! "},
        {"prog1:\n#include \"missing.inc\"\nend\n",
         " ERROR: Unable to open INCLUDE FILE missing.inc! "},
        {"prog1:\n#include \"\"\nend\n", " ERROR: Unable to open INCLUDE FILE ! "},
        // Devices and pipes are never read: one would never end, the other would block.
        {"prog1:\n#include \"/dev/zero\"\nend\n",
         " ERROR: Unable to open INCLUDE FILE /dev/zero! "},
        {"prog1:\n#include \"zero.inc\"\nend\n",
         " ERROR: Unable to open INCLUDE FILE zero.inc! "},
        {"prog1:\n#include \"pipe.inc\"\nend\n",
         " ERROR: Unable to open INCLUDE FILE pipe.inc! "},
        {"prog1:\n#include \"b.inc\nend\n", " ERROR: Fatal Error line 002.  Unable to do #include"},
    };
    for (const Case& c : cases) {
        Scratch s;
        s.write("self.inc", "start(1)\n#include \"self.inc\"\n");
        s.write("a.inc", "start(1)\n#include \"b.inc\"\n");
        s.write("b.inc", "stop(1)\n#include \"a.inc\"\n");
        fs::create_directory(s.dir / "dir.inc");
        fs::create_symlink("/dev/zero", s.dir / "zero.inc");
        ASSERT_EQ(mkfifo((s.dir / "pipe.inc").c_str(), 0600), 0);
        ASSERT_EQ(s.compile(c.source), 0) << c.source;
        EXPECT_NE(s.report().find(c.message), std::string::npos) << c.source << s.report();
        EXPECT_EQ(check_run_outputs(s.dir, 0, "prog",
                                    {"prog.hll", "self.inc", "a.inc", "b.inc", "dir.inc", "zero.inc", "pipe.inc"}),
                  "")
            << c.source;
        EXPECT_TRUE(s.exists("ZEMACERR.TMP") && s.exists("ZEMACOK.TMP"));
        EXPECT_EQ(parse_lod(s.read("prog.LOD")).count, 0) << "no program in the download file";
    }
}

// A file included many times over, but never in itself, is expanded each time.
TEST(HostileInclude, DeepButFiniteNesting) {
    Scratch s;
    for (int i = 0; i < 32; ++i)
        s.write("n" + std::to_string(i) + ".inc",
                "stop(1)\n" +
                    (i < 31 ? "#include \"n" + std::to_string(i + 1) + ".inc\"\n" : std::string()));
    ASSERT_EQ(s.compile("prog1:\n#include \"n0.inc\"\n#include \"n0.inc\"\nend\n"), 0);
    int stops = 0;
    for (const Record& r : s.records()) stops += r == Record{5, {110, 1}};
    EXPECT_EQ(stops, 64) << s.report();
}

}  // namespace
}  // namespace zuzar::testing
