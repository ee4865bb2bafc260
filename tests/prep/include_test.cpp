// Include expansion on in-memory files: the text around directives, nesting and the failures.
#include "prep/include.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace zuzar {
namespace {

using Files = std::map<std::string, std::string>;

// The text written to the output stream, kept even when the expansion fails, together with the
// failure message.
struct Expanded {
    std::string text;
    std::string failure;  // empty when the expansion succeeded
};

// Runs expand_includes with an opener that serves files from the map. A name absent from the map
// yields nullptr, which the expansion reports as an include file it cannot open, as the "a missing
// include file" case expects.
Expanded expand(const std::string& source, const Files& files = {}) {
    // The map is captured by reference; the opener is used only inside expand_includes below,
    // while files is still alive.
    IncludeOpener open = [&files](const std::string& name) -> std::unique_ptr<std::istream> {
        auto found = files.find(name);
        if (found == files.end()) return nullptr;
        // Each call opens a fresh stream over its own copy of the text, so a file opened again
        // while it is still being read, as in self-inclusion, starts from its first line.
        return std::make_unique<std::istringstream>(found->second);
    };
    std::istringstream in(source);
    std::ostringstream out;
    PrepResult result = expand_includes(in, out, open);
    // result tests true only when the expansion failed, and it then carries the message; success
    // maps to the empty string the cases compare against.
    return {out.str(), result ? result->message : ""};
}

struct TextCase {
    const char* what;
    std::string source;
    std::string expected;
};

TEST(IncludeExpansion, CopiesTextAroundDirectives) {
    const Files files = {
        {"motion.inc", "delay(1)\nstart(3)\n"},
        {"a.inc", "A\n"},
        {"b.inc", "B\n"},
        {"outer.inc", "O1\n#include \"a.inc\"\nO2\n"},
        {"crlf.inc", "C\r\n"},
        {"open_end.inc", "last"},
    };
    // The rows show the splitting rule: text before a directive is copied and ended with a
    // newline, the directive follows on its own line, then the included text verbatim, then the
    // rest of the source line with its newline. "delay(5) #include \"a.inc\" start(1)\n" gives
    // "delay(5) \n", "#include \"a.inc\"\n", "A\n" and " start(1)\n". With no text before the
    // directive, no newline is added, and an included file without a final newline runs straight
    // into the rest of the line.
    const TextCase cases[] = {
        {"no directive", "start(1)\nstop(2)\n", "start(1)\nstop(2)\n"},
        {"a line holding only a directive", "#include \"motion.inc\"\n",
         "#include \"motion.inc\"\ndelay(1)\nstart(3)\n\n"},
        {"text before and after the directive", "delay(5) #include \"a.inc\" start(1)\n",
         "delay(5) \n#include \"a.inc\"\nA\n start(1)\n"},
        {"a directive after a comment is left alone", "delay(5) ; #include \"a.inc\"\n",
         "delay(5) ; #include \"a.inc\"\n"},
        {"a comment after the directive does not stop it", "#include \"a.inc\" ; the axes\n",
         "#include \"a.inc\"\nA\n ; the axes\n"},
        {"upper-case keyword, kept as written", "#INCLUDE \"a.inc\"\n",
         "#INCLUDE \"a.inc\"\nA\n\n"},
        {"two directives on one line", "#include \"a.inc\" #include \"b.inc\"\n",
         "#include \"a.inc\"\nA\n \n#include \"b.inc\"\nB\n\n"},
        {"a comment between two directives stops the second",
         "#include \"a.inc\" ; #include \"b.inc\"\n",
         "#include \"a.inc\"\nA\n ; #include \"b.inc\"\n"},
        {"text between keyword and quote belongs to the directive", "#include <\"a.inc\">\n",
         "#include <\"a.inc\"\nA\n>\n"},
        {"nested includes", "#include \"outer.inc\"\nend\n",
         "#include \"outer.inc\"\nO1\n#include \"a.inc\"\nA\n\nO2\n\nend\n"},
        {"carriage returns before newlines are dropped", "x\r\n#include \"crlf.inc\"\r\ny\r",
         "x\n#include \"crlf.inc\"\nC\n\ny"},
        {"an include file without a final newline", "#include \"open_end.inc\"\nnext\n",
         "#include \"open_end.inc\"\nlast\nnext\n"},
        {"other bytes pass through", std::string("a\0b\x80\xff\n", 6),
         std::string("a\0b\x80\xff\n", 6)},
    };
    for (const TextCase& c : cases) {
        Expanded e = expand(c.source, files);
        EXPECT_EQ(e.failure, "") << c.what;
        EXPECT_EQ(e.text, c.expected) << c.what;
    }
}

TEST(IncludeExpansion, LongLinesAreNotCutIntoPieces) {
    // A directive far into a long line is still found.
    std::string padding(300, 'x');
    // The split matches that of a short line: padding and space, a newline, the directive, the
    // included text, then the empty rest with its newline.
    Expanded e = expand(padding + " #include \"a.inc\"\n", {{"a.inc", "A\n"}});
    EXPECT_EQ(e.failure, "");
    EXPECT_EQ(e.text, padding + " \n#include \"a.inc\"\nA\n\n");
}

TEST(IncludeExpansion, Failures) {
    const Files files = {
        {"bad.inc", "ok\n#include \"broken\n"},
        {"self.inc", "#include \"self.inc\"\n"},
        {"ping.inc", "#include \"pong.inc\"\n"},
        {"pong.inc", "#include \"ping.inc\"\n"},
    };
    // The messages are compared whole, blank lines and trailing spaces included. A malformed
    // directive in the source gives its line number in three digits, while one in an included file
    // names that file. Cycles are caught only by the depth limit: with ping and pong, odd depths
    // open ping.inc, so the 33rd open is ping.inc from pong.inc.
    const TextCase cases[] = {
        {"no closing quote on line 7 of the source", "1\n2\n3\n4\n5\n6\n#include \"motion.inc\n",
         " \n #include \"motion.inc\n\n ERROR: Fatal Error line 007.  Unable to do #include\n\n"},
        {"no quote at all", "  #include motion.inc\n",
         " \n   #include motion.inc\n\n ERROR: Fatal Error line 001.  Unable to do #include\n\n"},
        {"a missing include file", "#include \"nope.inc\"\n",
         "\n ERROR: Unable to open INCLUDE FILE nope.inc! \n\n"},
        {"a malformed directive in an include file", "#include \"bad.inc\"\n",
         " \n #include \"broken\n\n ERROR: Fatal Error in bad.inc. Unable to do #include \n\n"},
        {"a file that includes itself", "#include \"self.inc\"\n",
         "\n ERROR: INCLUDE FILE self.inc, included by self.inc, is nested more than 32 levels "
         "deep! \n"
         "        Does it include itself?\n\n"},
        {"two files that include each other", "#include \"ping.inc\"\n",
         "\n ERROR: INCLUDE FILE ping.inc, included by pong.inc, is nested more than 32 levels "
         "deep! \n"
         "        Does it include itself?\n\n"},
    };
    // Only the message is checked; the text written before the failure is not.
    for (const TextCase& c : cases)
        EXPECT_EQ(expand(c.source, files).failure, c.expected) << c.what;
}

TEST(IncludeExpansion, NestsThirtyTwoLevelsDeep) {
    // level1.inc includes level2.inc ... up to levelN.inc.
    auto chain = [](int levels) {
        Files files;
        for (int i = 1; i <= levels; ++i) {
            // Each file holds just the directive for the next one, and the last holds "bottom", so
            // finding that text proves the deepest file was read.
            std::string next = i < levels ? "#include \"level" + std::to_string(i + 1) + ".inc\"\n"
                                          : std::string("bottom\n");
            files["level" + std::to_string(i) + ".inc"] = next;
        }
        return files;
    };
    // The source opens level1.inc at depth 1, so chain(max_include_depth) reaches exactly the
    // limit; the message expected below assumes that limit is 32.
    Expanded deep = expand("#include \"level1.inc\"\n", chain(max_include_depth));
    EXPECT_EQ(deep.failure, "");
    EXPECT_NE(deep.text.find("bottom\n"), std::string::npos);

    Expanded too_deep = expand("#include \"level1.inc\"\n", chain(max_include_depth + 1));
    EXPECT_NE(too_deep.failure.find("INCLUDE FILE level33.inc, included by level32.inc, is nested "
                                    "more than 32 levels deep"),
              std::string::npos)
        << too_deep.failure;
}

TEST(IncludeExpansion, ReadIncludeName) {
    // The name is the text between the quotes. directive ends at the closing quote and keeps the
    // keyword's case and both spaces. end, the offset just past that quote, equals
    // directive.size() because the directive starts the line.
    IncludeName n = read_include_name("#Include  \"dir/m.inc\" ; rest\n");
    EXPECT_TRUE(n.ok);
    EXPECT_EQ(n.name, "dir/m.inc");
    EXPECT_EQ(n.directive, "#Include  \"dir/m.inc\"");
    EXPECT_EQ(n.end, n.directive.size());

    IncludeName empty = read_include_name("#include \"\"\n");
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.name, "");

    // The opening quote is searched only after the eight characters of the keyword.
    EXPECT_FALSE(read_include_name("#include\n").ok);
    // An opening quote without a closing one fails just as a missing quote does.
    EXPECT_FALSE(read_include_name("#include \"open\n").ok);
    EXPECT_FALSE(read_include_name("#inc").ok);
}

}  // namespace
}  // namespace zuzar
