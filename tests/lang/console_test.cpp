// Console statements: argument forms, variable masks, strings one character per operand.
#include <gtest/gtest.h>

#include "lang/lang_support.h"

namespace zuzar::testing {
namespace {

// Expected operands of a string: its length, then one word per byte. Casting through unsigned char
// keeps each byte in 0 .. 255, so this matches only strings without bytes from 0x80 up, which the
// compiler sign-extends.
std::vector<int> string_operand(const std::string& text) {
    std::vector<int> out{static_cast<int>(text.size())};
    for (char c : text) out.push_back(static_cast<int>(static_cast<unsigned char>(c)));
    return out;
}

TEST(Console, Records) {
    // For cprint, cinput and print, the first word is a mask of which arguments are variables: 1
    // for the first, 2 for the second, 3 for both. A constant first argument takes two words, low
    // word first: 70000 gives 4464, 1 and -2147483647 gives 1, 0x8000. input(5.9) keeps 5.
    // Byte-sized arguments keep their low byte, so 300 gives 44, 321 gives 65 and -1 gives 0xFF. A
    // tab in prints becomes 32.
    const std::pair<const char*, Record> cases[] = {
        {"cprint(var1, 5)", {70, {1, 0, 5}}},
        {"cprint(70000, var2)", {70, {2, 4464, 1, 1}}},
        {"cprint(var1, var2)", {70, {3, 0, 1}}},
        {"cinput(-1, 9999)", {71, {0, 0xFFFF, 0xFFFF, 9999}}},
        {"cprint(-2147483647, 0)", {70, {0, 1, 0x8000, 0}}},
        {"print(var3)", {90, {1, 2}}},
        {"input(5.9)", {91, {0, 5, 0}}},
        {"cprintstr(\"ab\")", {82, {2, 97, 98}}},
        {"cprintstr(\"\")", {82, {0}}},
        {"cprintstr(\"AB\")", {82, {2, 97, 98}}},  // the prepared text is lower case
        {"prints(\"a,b\tc\")", {89, {5, 97, 44, 98, 32, 99}}},
        {"cprintstrxy(300, var2, \"hi\")", {81, {2, 44, 1, 2, 104, 105}}},
        {"cprintstrxy(var1, 2, \"\")", {81, {1, 0, 2, 0}}},
        {"cprintvarxy(var1, 2, var3)", {83, {1, 0, 2, 2}}},
        {"cprintcursor(1, var2)", {84, {2, 1, 1}}},
        {"cprintcursor(-1, 256)", {84, {0, 0xFF, 0}}},
        {"cprintchar(321)", {86, {0, 65}}},
        {"cprintchar(var4)", {86, {1, 3}}},
        {"cprintcommand(300)", {85, {44}}},
        {"cinputkey(var9)", {87, {8}}},
    };
    for (const auto& [source, expected] : cases) {
        Compiled out = compile_body(source);
        EXPECT_TRUE(out.errors.empty()) << source << ": " << out.report;
        ASSERT_EQ(out.records.size(), 1u) << source;
        EXPECT_EQ(out.records[0], expected) << source;
    }
}

// Bytes 0x80 .. 0xFF are sign-extended; the longest string the controller takes is 98
// characters.
TEST(Console, Strings) {
    // 0x80 and 0xFF come out as 0xFF80 and 0xFFFF, while z stays 122.
    Compiled high = compile_body("cprintstr(\"\x80z\xff\")");
    ASSERT_EQ(high.records.size(), 1u);
    EXPECT_EQ(high.records[0], (Record{82, {3, 0xFF80, 122, 0xFFFF}}));

    const std::string longest(98, 'x');
    Compiled ok = compile_body("cprintstr(\"" + longest + "\")");
    ASSERT_EQ(ok.records.size(), 1u);
    EXPECT_EQ(ok.records[0], (Record{82, string_operand(longest)}));

    // One character more, 99 in all, is refused with error 28, checked here through cprintstrxy.
    Compiled refused = compile_body("cprintstrxy(1, 2, \"" + longest + "x\")");
    EXPECT_EQ(refused.errors, std::vector<std::string>{message(28)});
    EXPECT_TRUE(refused.records.empty());
}

TEST(Console, Errors) {
    const std::pair<const char*, int> cases[] = {
        {"cprint(1, 10000)", 9},
        {"cprint(1, -1)", 9},
        {"cprint(1)", 27},
        {"cprint()", 27},
        {"cprint(1, 2, 3)", 28},
        {"cprint(1 2)", 30},
        {"cprint(pos1, 2)", 29},
        {"cprint(1, \"a\")", 29},
        {"cprint 1, 2", 10},
        {"print(1, 2)", 28},
        {"print()", 27},
        {"input(var1 var2)", 30},
        {"cprintstr(5)", 1},
        {"cprintstr(\"a\" 5)", 11},
        {"prints()", 1},
        {"cprintstrxy(1, 2 \"x\")", 30},
        {"cprintstrxy(1, 2, 3)", 1},
        {"cprintstrxy(pos1, 2, \"x\")", 29},
        {"cprintvarxy(1, 2, 5)", 40},
        {"cprintvarxy(1, 2, pos1)", 29},
        {"cprintvarxy(1, 2, var1, 4)", 11},
        {"cprintcursor(1)", 30},
        {"cprintcursor(1, 2, 3)", 11},
        {"cprintchar(\"a\")", 29},
        {"cprintcommand(var1)", 5},
        {"cprintcommand(1, 2)", 11},
        {"cinputkey(5)", 40},
        {"cinputkey(pos1)", 29},
    };
    for (const auto& [source, error] : cases) {
        Compiled out = compile_body(source);
        EXPECT_EQ(out.errors, std::vector<std::string>{message(error)}) << source;
        EXPECT_TRUE(out.records.empty()) << source;
    }
}

}  // namespace
}  // namespace zuzar::testing
