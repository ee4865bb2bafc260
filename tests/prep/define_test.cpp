// Define substitution on in-memory text: lower case, comments, the top region, the definition
// lines, and the chain of substitutions compared with a plain reference.
#include "prep/define.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace zuzar {
namespace {

// Holds the outcome of prepare: the substituted text, and the failure message of whichever stage
// stopped first.
struct Prepared {
    std::string text;
    std::string failure;  // empty when the preparation succeeded
};

// All three stages, as the run does them through the work file.
Prepared prepare(const std::string& text) {
    // When the first stage fails, its message comes back with empty text and the substitution
    // stage never runs.
    std::istringstream in(text);
    std::stringstream work;
    // A PrepResult that tests true carries a failure; "prog.hll" is the name that the top-region
    // error quotes, as the Failures cases show.
    PrepResult result = lower_and_cut(in, work, "prog.hll");
    if (result) return {"", result->message};
    // The work stream is read back from its start as a fresh input, in the way the run rereads its
    // work file.
    std::istringstream again(work.str());
    std::ostringstream out;
    result = define_and_substitute(again, out);
    // The text is returned even when substitution fails, but the failure tests compare only the
    // message.
    return {out.str(), result ? result->message : ""};
}

// Serves both PreparedText and Failures: `what` labels a failing case, and `expected` is either
// the prepared text or the full failure message.
struct TextCase {
    const char* what;
    std::string source;
    std::string expected;
};

TEST(DefineSubstitution, PreparedText) {
    // In the chain case, "a" first becomes "b" and the later "b" definition then turns that into
    // "c"; with the two definitions reversed, "a" stays "b", because the "b" definition has
    // already run.
    const TextCase cases[] = {
        {"whole words only; \":\" belongs to a word",
         "#define speed 500\nvar1=speed+2\nvar1=speed2\nspeed:\n",
         "#define speed 500\nvar1=500+2\nvar1=speed2\nspeed:\n"},
        {"every delimiter ends a word", "#define n 7\nn n=n~n-n+n*n/n&n(n)n<n>n,n!n\tn\n",
         "#define n 7\n7 7=7~7-7+7*7/7&7(7)7<7>7,7!7\t7\n"},
        {"characters that belong to a word", "#define n 7\n#n n_ _n n. .n :n n\" \"n n| |n n;\n",
         "#define n 7\n#n n_ _n n. .n :n n\" \"n n| |n 7\n"},
        {"lower case everywhere, strings included", "PROG1:\n  CPRINTSTR(\"Hello World\")\n",
         "prog1:\n  cprintstr(\"hello world\")\n"},
        {"a \";\" inside a string cuts the line there", "cprintstr(\"a;b\")\n", "cprintstr(\"a\n"},
        {"upper-case definitions match upper-case uses", "#DEFINE Speed 500\nVAR1 = SPEED\n",
         "#define speed 500\nvar1 = 500\n"},
        {"a comment right after the replacement is fine",
         "#define speed 500; the top speed\nvar1=speed\n", "#define speed 500\nvar1=500\n"},
        {"blank and comment lines before and between definitions are dropped",
         "\n; header\n#define a 1\n\n  \n#define b 2\n\n; body\nvar1=a+b\n",
         "#define a 1\n#define b 2\n\n\nvar1=1+2\n"},
        {"without definitions blank lines stay", "\n; header\n\nvar1=1\n", "\n\n\nvar1=1\n"},
        {"a definition chain follows table order (a to b, then b to c)",
         "#define a b\n#define b c\na\n", "#define a b\n#define b c\nc\n"},
        {"in the other order a stays b", "#define b c\n#define a b\na\n",
         "#define b c\n#define a b\nb\n"},
        {"a replacement is not searched again for its own name", "#define a a+a\na\n",
         "#define a a+a\na+a\n"},
        {"the first definition of a name wins", "#define a 1\n#define a 2\na\n",
         "#define a 1\n#define a 2\n1\n"},
        {"a replacement holding delimiters and a later name",
         "#define g (h*2)\n#define h 3\nvar1=g\n", "#define g (h*2)\n#define h 3\nvar1=(3*2)\n"},
        {"tabs separate the parts of a definition", "\t#define\tspeed\t500\nspeed\n",
         "\t#define\tspeed\t500\n500\n"},
        {"a name of exactly 30 characters",
         "#define " + std::string(30, 'n') + " " + std::string(30, 'v') + "\n" +
             std::string(30, 'n') + "\n",
         "#define " + std::string(30, 'n') + " " + std::string(30, 'v') + "\n" +
             std::string(30, 'v') + "\n"},
        {"carriage returns are dropped", "#define a 1\r\nvar1=a\r\n", "#define a 1\nvar1=1\n"},
        {"other bytes pass through, only A-Z are lowered",
         std::string("#define a \xc4\nA\0\xc4\x80\xff a\n", 17),
         std::string("#define a \xc4\na\0\xc4\x80\xff \xc4\n", 17)},
        {"a last line without newline", "#define a 1\nvar1=a", "#define a 1\nvar1=1"},
    };
    // A case must also give an empty failure, so a broken case reports both mismatches.
    for (const TextCase& c : cases) {
        Prepared p = prepare(c.source);
        EXPECT_EQ(p.failure, "") << c.what;
        EXPECT_EQ(p.text, c.expected) << c.what;
    }
}

TEST(DefineSubstitution, LongLines) {
    // A comment line longer than a reader piece is cut whole: nothing of it reaches the passes.
    std::string long_comment = "start(1) ;" + std::string(600, '=') + " stop(2)\n";
    // The 600-character comment spans several reader pieces, yet the cut keeps only the text
    // before ";" together with its blank.
    EXPECT_EQ(prepare(long_comment).text, "start(1) \n");

    // A word far into a long line is replaced too, and a line may grow past 255 characters.
    std::string uses;
    // Forty uses of " w", 80 characters, grow to 40 × 31 = 1240 characters, well past 255.
    for (int i = 0; i < 40; ++i) uses += " w";
    Prepared p = prepare("#define w " + std::string(30, 'v') + "\n" + uses + "\n");
    EXPECT_EQ(p.failure, "");
    std::string grown;
    for (int i = 0; i < 40; ++i) grown += " " + std::string(30, 'v');
    EXPECT_EQ(p.text, "#define w " + std::string(30, 'v') + "\n" + grown + "\n");
}

TEST(DefineSubstitution, DefinitionLines) {
    struct Case {
        const char* line;
        DefineLine::Status status;
        const char* name;
        const char* replacement;
    };
    const Case cases[] = {
        {"#define speed 500\n", DefineLine::ok, "speed", "500"},
        {"#define speed 500", DefineLine::ok, "speed", "500"},
        {"   #define  speed   500\n", DefineLine::ok, "speed", "500"},
        {"#define speed(1) x\n", DefineLine::illegal, "", ""},
        {"#define speed 500 \n", DefineLine::illegal, "", ""},
        {"#define speed 500 600\n", DefineLine::illegal, "", ""},
        {"#define speed\n", DefineLine::illegal, "", ""},
        {"#define\n", DefineLine::illegal, "", ""},
        {"#defined speed 500\n", DefineLine::illegal, "", ""},
        {"var1=2 #define speed 500\n", DefineLine::illegal, "", ""},
        {"#define s-1 x\n", DefineLine::illegal, "", ""},
        {"#define half 0.5*x\n", DefineLine::ok, "half", "0.5*x"},
        {"#define a+b c\n", DefineLine::illegal, "", ""},
    };
    // Name and replacement are checked only for lines that parse as ok.
    for (const Case& c : cases) {
        DefineLine d = parse_define_line(c.line);
        EXPECT_EQ(d.status, c.status) << c.line;
        if (c.status != DefineLine::ok) continue;
        EXPECT_EQ(d.definition.name, c.name) << c.line;
        EXPECT_EQ(d.definition.replacement, c.replacement) << c.line;
    }
    // Thirty characters pass, as a PreparedText case shows; 31 in either the name or the
    // replacement gives too_long rather than illegal.
    EXPECT_EQ(parse_define_line("#define " + std::string(31, 'n') + " 1\n").status,
              DefineLine::too_long);
    EXPECT_EQ(parse_define_line("#define n " + std::string(31, 'v') + "\n").status,
              DefineLine::too_long);
}

// The message that follows the echoed offending line; the expected failures prepend a newline and
// that line.
const std::string illegal_tail =
    "ERROR: Illegal #define statement\n"
    "       All #define statements should have the\n"
    "         following format:\n\n"
    "       #define STRING1 STRING2\n\n"
    "       where STRING2 will replace all instances of\n"
    "       STRING1 in the ZEMA file before it is compiled\n";

// Builds n definitions, n0 to 0 through n(n-1) to n-1, with distinct names; 256 is the count the
// table takes and 257 fails.
std::string many_definitions(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "#define n" + std::to_string(i) + " " + std::to_string(i) + "\n";
    return text;
}

TEST(DefineSubstitution, Failures) {
    const TextCase cases[] = {
        {"a definition below a statement", "#define a 1\nvar1=a\n#Define b 2 ; late\n",
         "#Define b 2 ; late\n\n"
         "ERROR: All #define statements must be together at the top of the\n"
         "       .HLL file (prog.hll) specified on the command line.\n"},
        {"a definition below an #include line", "#include \"m.inc\"\n#define b 2\n",
         "#define b 2\n\n"
         "ERROR: All #define statements must be together at the top of the\n"
         "       .HLL file (prog.hll) specified on the command line.\n"},
        {"a blank before the comment after the replacement", "#define speed 500 ; the top speed\n",
         "\n#define speed 500 \n" + illegal_tail},
        {"a trailing blank", "#define speed 500 \n", "\n#define speed 500 \n" + illegal_tail},
        {"no replacement, no newline", "#define speed", "\n#define speed\n" + illegal_tail},
        {"a name of 31 characters", "#define " + std::string(31, 'n') + " 1\n",
         "\n#define " + std::string(31, 'n') +
             " 1\nERROR: Too many characters in #define string.\n"},
        {"257 definitions", many_definitions(257),
         "ERROR: Too many #define statements.\n"
         "       Only 256 #define statements are allowed.\n"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(prepare(c.source).failure, c.expected) << c.what;

    // With the full 256, the last definition still applies: var1=n255 becomes var1=255.
    Prepared full = prepare(many_definitions(256) + "var1=n255\n");
    EXPECT_EQ(full.failure, "");
    EXPECT_NE(full.text.find("\nvar1=255\n"), std::string::npos);
}

TEST(DefineSubstitution, RunawayChainIsStopped) {
    // Every definition doubles the text of the one before: 2^20 copies of "z" for "a".
    std::string defs;
    // The string holds 21 letters, so names[i + 1] stays in range up to i = 19, which yields 'u'.
    const char* names = "abcdefghijklmnopqrstu";
    // Definition i maps letter i to two copies of letter i + 1 joined by "+", so "a" would expand
    // to 2^20 copies of "u", far beyond 4096 characters.
    for (int i = 0; i < 20; ++i)
        defs += std::string("#define ") + names[i] + " " + names[i + 1] + "+" + names[i + 1] + "\n";
    Prepared p = prepare(defs + "var1=a\n");
    EXPECT_EQ(p.failure,
              "\nvar1=a\nERROR: #define substitution makes this line too long.\n"
              "       A defined name may expand to at most 4096 characters.\n");
    // Names whose expansion stays within the limit are fine in the same table.
    Prepared q = prepare(defs + "var1=q\n");
    EXPECT_EQ(q.failure, "");
    // The letter "q" sits four steps from "u", so it expands to 2^4 = 16 copies of "u" with 15
    // "+", 31 characters in all.
    EXPECT_NE(q.text.find("var1=u+u+u+u+u+u+u+u+u+u+u+u+u+u+u+u\n"), std::string::npos);
}

// The chain the plain way: each definition in table order rewrites the line, replacing the
// whole words of the line as it stood before this definition.
std::string substitute_naively(std::string line, const std::vector<Definition>& table) {
    // A definition whose name is not even a substring of the line is skipped; otherwise each whole
    // word of the unchanged copy that equals the name is replaced in line.
    for (const Definition& d : table) {
        if (line.find(d.name) == std::string::npos) continue;
        // Words are scanned in the copy, so a replacement is never searched again for the same
        // name.
        const std::string copy = line;
        std::ptrdiff_t shift = 0;
        std::size_t i = 0;
        while (i < copy.size()) {
            // Delimiters are passed one character at a time, and each run of non-delimiters is one
            // word.
            if (is_word_delimiter(copy[i])) {
                ++i;
                continue;
            }
            std::size_t start = i;
            while (i < copy.size() && !is_word_delimiter(copy[i])) ++i;
            if (copy.compare(start, i - start, d.name) != 0) continue;
            line.replace(start + shift, i - start, d.replacement);
            // The shift maps copy positions to line positions: with "a a" and replacement "a+a",
            // the first replacement adds 2, so the second "a", at copy index 2, is replaced at
            // line index 4.
            shift += static_cast<std::ptrdiff_t>(d.replacement.size()) -
                     static_cast<std::ptrdiff_t>(i - start);
        }
    }
    return line;
}

// Compares DefinitionTable against the plain reference on random tables and lines.
TEST(DefineSubstitution, SameAsTheChainAppliedDefinitionByDefinition) {
    // The fixed seed makes every run draw the same tables and lines, so a failure repeats.
    std::mt19937 random(20261212);
    const std::vector<std::string> names = {"a", "b", "c", "ab", "x1", "#d", "a.b", "v_2", "q"};
    // Besides delimiters, glue holds characters that belong to a word, such as ".", ":", "_", "|"
    // and the quote, so a name can merge with its neighbours into a longer word that must not
    // match.
    const std::string glue = " =~-+*/&()<>,!\t.:;_|\"";
    auto pick = [&](const auto& from) { return from[random() % from.size()]; };
    // Joins between 1 and max_parts pieces, each a name or a glue character and sometimes followed
    // by glue, then trims the result to max_length.
    auto text = [&](std::size_t max_parts, std::size_t max_length) {
        std::string t;
        std::size_t parts = 1 + random() % max_parts;
        for (std::size_t i = 0; i < parts; ++i) {
            if (random() % 3 == 0)
                t += pick(glue);
            else
                t += pick(names);
            if (random() % 2 == 0) t += pick(glue);
        }
        while (t.size() > max_length) t.pop_back();
        return t;
    };
    for (int round = 0; round < 400; ++round) {
        std::vector<Definition> defs;
        // defs keeps the plain list for the reference, while table receives the same definitions
        // in the same order.
        DefinitionTable table;
        std::size_t count = 1 + random() % 12;
        for (std::size_t i = 0; i < count; ++i) {
            // Replacements hold no blank, tab or newline, as a definition line allows.
            std::string replacement = text(5, max_define_length);
            for (char& ch : replacement)
                if (ch == ' ' || ch == '\t') ch = '+';
            if (replacement.empty()) replacement = "0";
            // Names repeat across definitions, so the table's handling of a repeated name is
            // checked against the reference too.
            defs.push_back({pick(names), replacement});
            ASSERT_TRUE(table.add(defs.back()));
        }
        // finish is called once, after every add and before any substitute.
        table.finish();
        for (int l = 0; l < 20; ++l) {
            // Each line ends with a newline, as the lines of a read file do.
            std::string line = text(12, 200) + "\n";
            std::string fast;
            // substitute writes into fast and reports success; only then is the result compared
            // with the reference.
            ASSERT_TRUE(table.substitute(line, fast));
            ASSERT_EQ(fast, substitute_naively(line, defs)) << "line: " << line;
        }
    }
}

}  // namespace
}  // namespace zuzar
