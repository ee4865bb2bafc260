// TURBO-mode rewriting on in-memory text: register lines, blocks, and the copying of lines.
#include "prep/turbo.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zuzar {
namespace {

// Runs turbo_rewrite over in-memory text. pending_limit defaults to turbo_pending_limit; the tests
// also pass small limits and expect the same output, so the limit must not change what is written.
std::string rewrite(const std::string& text, std::size_t pending_limit = turbo_pending_limit) {
    std::istringstream in(text);
    std::ostringstream out;
    turbo_rewrite(in, out, pending_limit);
    return out.str();
}

// The line turbo_rewrite inserts to announce a register. Its leading newline leaves a blank line
// after the line copied before it: reg(1, "0") is "\nturbo(1, 0x0)\n".
std::string reg(int kind, const char* hex) {
    return "\nturbo(" + std::to_string(kind) + ", 0x" + hex + ")\n";
}

struct Case {
    const char* what;
    std::string source;
    std::string expected;
};

TEST(TurboRewrite, Programs) {
    // An announcement goes right after the last copied line, ahead of every line held since then:
    // in the second row, the pos2 read on var3 is announced before var2 = pos1, which was still
    // held. Kind 1 is used in labelled programs such as p:, and kind 0 in plc_program after
    // turbo_on(). Lines before the first label or between end and the next label are dropped.
    const Case cases[] = {
        {"a register read announces its register before the lines read since the last copy",
         "prog1:\nvar1 = 5\nvar2 = pos1 + 1\nend\n",
         "prog1:\n" + reg(1, "0") + "var1 = 5\nvar2 = pos1 + 1\nend\n"},
        {"the same register again announces nothing; another one does",
         "p:\nvar1 = pos1\nvar2 = pos1\nvar3 = pos2\nend\n",
         "p:\n" + reg(1, "0") + "var1 = pos1\n" + reg(1, "1") + "var2 = pos1\nvar3 = pos2\nend\n"},
        {"after a call the register is announced again",
         "p:\nvar1 = pos1\ncall sub\nvar2 = pos1\nend\n",
         "p:\n" + reg(1, "0") + "var1 = pos1\ncall sub\n" + reg(1, "0") + "var2 = pos1\nend\n"},
        {"the PLC program turns turbo on and announces with kind 0",
         "plc_program:\nvar1 = err3\nend_program\n",
         "plc_program:\n\nturbo_on()\n" + reg(0, "6") + "var1 = err3\nend_program\n"},
        {"a new program label forgets the register", "a:\nvar1 = pos1\nend\nb:\nvar1 = pos1\nend\n",
         "a:\n" + reg(1, "0") + "var1 = pos1\nend\nb:\n" + reg(1, "0") + "var1 = pos1\nend\n"},
        {"lines outside the programs are dropped",
         "#define a 1\n\nvar9 = 1\np:\nstart(1)\nend\nstray\nmore\nq:\nend\n",
         "p:\nstart(1)\nend\nq:\nend\n"},
        {"a loop re-announces the register of its while line at wend",
         "p:\nwhile pos1 < 5\nvar2 = vel4\nwend\nend\n",
         "p:\n" + reg(1, "0") + "while pos1 < 5\n" + reg(1, "11") + "var2 = vel4\n" + reg(1, "0") +
             "wend\nend\n"},
        {"a loop whose while line announced nothing announces nothing at wend",
         "p:\nwhile var1 < 5\nvar2 = vel4\nwend\nend\n",
         "p:\nwhile var1 < 5\n" + reg(1, "11") + "var2 = vel4\nwend\nend\n"},
        {"else goes back to the register before the if",
         "p:\nvar1 = pos1\nif var2 > 0\nvar3 = pos2\nelse\nvar4 = pos1\nendif\nend\n",
         "p:\n" + reg(1, "0") + "var1 = pos1\nif var2 > 0\n" + reg(1, "1") +
             "var3 = pos2\nelse\nvar4 = pos1\nendif\nend\n"},
        {"endif restores the register of an if line that read one",
         "p:\nif pos1 > 0\nvar3 = pos2\nendif\nvar4 = pos1\nend\n",
         "p:\n" + reg(1, "0") + "if pos1 > 0\n" + reg(1, "1") +
             "var3 = pos2\nendif\nvar4 = pos1\nend\n"},
        {"copied lines are lower-cased", "p:\nVAR1 = 5\nEND\n", "p:\nvar1 = 5\nend\n"},
        {"the lines after the last handled line of an unfinished program are not copied",
         "p:\nvar1 = pos1\nvar2 = 1\nvar3 = 2\n", "p:\n" + reg(1, "0") + "var1 = pos1\n"},
        {"a stray wend leaves the register unknown", "p:\nvar1 = pos1\nwend\nvar2 = pos1\nend\n",
         "p:\n" + reg(1, "0") + "var1 = pos1\nwend\n" + reg(1, "0") + "var2 = pos1\nend\n"},
        {"a stray else leaves the register unknown", "p:\nvar1 = pos1\nelse\nvar2 = pos1\nend\n",
         "p:\n" + reg(1, "0") + "var1 = pos1\nelse\n" + reg(1, "0") + "var2 = pos1\nend\n"},
        {"a stray endif leaves the register unknown", "p:\nvar1 = pos1\nendif\nvar2 = pos1\nend\n",
         "p:\n" + reg(1, "0") + "var1 = pos1\nendif\n" + reg(1, "0") + "var2 = pos1\nend\n"},
    };
    // Each row runs with the default limit and with a limit of 1, and both outputs must be
    // identical.
    for (const Case& c : cases) {
        EXPECT_EQ(rewrite(c.source), c.expected) << c.what;
        EXPECT_EQ(rewrite(c.source, 1), c.expected) << c.what << " (lines read again)";
    }
}

TEST(TurboRewrite, RegisterCodes) {
    struct Code {
        const char* line;
        const char* announced;  // nullptr: nothing
    };
    // Each line is the only statement of a program p, and the expected code is what follows 0x in
    // the announcement. For ferr_reg and posbrk_reg the code depends on the mask after '&'; when
    // '&' is joined to the name, any mask gives 83.
    const Code codes[] = {
        {"var1 = pos4", "3"},
        {"var1 = index_pos2", "9"},
        {"var1 = probe_pos3", "e"},
        {"var1 = err2", "5"},
        {"var1 = vel1", "e"},
        {"var1 = vel3", "10"},
        {"var1 = pos2 + pos1", "0"},  // pos1 is tested first
        {"var1 = cpos1", nullptr},
        {"var1 = cvel2", nullptr},
        {"pos_shift(1, 2)", nullptr},  // no numbered name
        {"en_err(1)", nullptr},
        {"if ferr_reg & 0x2", "5"},
        {"if ferr_reg & 8", "7"},
        {"if ferr_reg & 0x3", "83"},
        {"if ferr_reg&2", "83"},  // no third word: any other mask
        {"if posbrk_reg & 1", "0"},
        {"if posbrk_reg & 0xc", "7f"},
        {"if probe_reg & 1 or pos1 > 0", nullptr},  // _reg without ferr or posbrk
    };
    for (const Code& c : codes) {
        std::string expected = "p:\n";
        if (c.announced != nullptr) expected += reg(1, c.announced);
        // A line that announces nothing is still copied before "end".
        expected += std::string(c.line) + "\nend\n";
        EXPECT_EQ(rewrite("p:\n" + std::string(c.line) + "\nend\n"), expected) << c.line;
    }
}

TEST(TurboRewrite, RegisterMask) {
    struct Mask {
        const char* line;
        std::optional<unsigned> mask;
    };
    // As the rows show, the word after '&' is read in decimal until a non-digit and in hexadecimal
    // after an 'x': "x1f" gives 31 and "16x2" gives 2. No digits give 0, and a value too large
    // gives 1 << 24. A line with no separate word after '&' gives no mask.
    const Mask masks[] = {
        {"if ferr_reg & 0x2", 2u},       {"while posbrk_reg  &  12 ", 12u},
        {"if ferr_reg\t&\tx1f", 31u},    {"if ferr_reg & 1a", 1u},
        {"if ferr_reg & 0xz", 0u},       {"if ferr_reg & 99999999999999999999", 1u << 24},
        {"if ferr_reg & 16x2", 2u},      {"if ferr_reg &", std::nullopt},
        {"if ferr_reg&2", std::nullopt},
    };
    for (const Mask& m : masks) EXPECT_EQ(read_register_mask(m.line), m.mask) << m.line;
}

TEST(TurboRewrite, DeepNesting) {
    // 100 nested ifs, each reading pos1 or pos2 by turn: the 80 innermost that are remembered
    // restore their register, the deeper ones leave it unknown; nothing breaks.
    std::string text = "p:\n";
    // Even depths read pos1 and odd ones pos2, so the outermost if reads pos1.
    for (int i = 0; i < 100; ++i) text += i % 2 == 0 ? "if pos1 > 0\n" : "if pos2 > 0\n";
    for (int i = 0; i < 100; ++i) text += "endif\n";
    text += "var1 = pos2\nend\n";
    std::string out = rewrite(text);
    // "p:\n" takes three bytes and the announcement's leading newline the fourth, so the first
    // turbo call starts at offset 4.
    EXPECT_EQ(out.find("turbo(1, 0x0)"), 4u);
    // After the last endif the register is the one the outermost if announced: pos1.
    EXPECT_NE(out.find("endif\n" + reg(1, "1") + "var1 = pos2\nend\n"), std::string::npos);
    // More endifs than ifs, and more elses: still no crash.
    EXPECT_NO_THROW(rewrite("p:\n" + std::string(200 * 6, 'x') + "\nelse\nendif\nwend\nend\n"));
}

TEST(TurboRewrite, LongRunsOfLinesAreCopiedWhole) {
    std::string body;
    for (int i = 0; i < 5000; ++i) body += "var1 = var2 + " + std::to_string(i) + "\n";
    // The only register read sits between two runs of 5000 lines. Its announcement goes before the
    // first run, so all 5000 lines are held before it is written.
    std::string text = "p:\n" + body + "var3 = pos3\n" + body + "end\n";
    std::string expected = "p:\n" + reg(1, "2") + body + "var3 = pos3\n" + body + "end\n";
    EXPECT_EQ(rewrite(text), expected);
    // A limit of 100, far below the length of a run, must give the same text.
    EXPECT_EQ(rewrite(text, 100), expected);
}

}  // namespace
}  // namespace zuzar
