// Conditions, blocks with their forward skips, wait_until, call, ret and stop_all_m_program.
#include <gtest/gtest.h>

#include <numbers>

#include "lang/lang_support.h"

namespace zuzar::testing {
namespace {

// The condition words of "if (...)" followed by "endif", and the if record's other operands.
struct ConditionCase {
    const char* condition;
    // Number of comparisons in the condition, which the if record carries as its fourth word.
    int tests;
    // Condition words that follow the if record's four leading words.
    std::vector<int> words;
};

TEST(Condition, TestWords) {
    // A comparison with a constant takes 6 words: its code, the variable index, the real48 words
    // and a closing word. A test of a register, or of bits of a user variable, takes 4 words, with
    // the mask where the constant would be. => and =< are accepted, and a leading ~ changes the
    // code, as 170 for var1 & 255 against 172 for ~var5 & 8. pos1 may be compared with 16777217,
    // though cvel1 may not.
    const ConditionCase cases[] = {
        {"(pos1 > 100)", 1, words({{9, 0}, real48_words(100), {0}})},
        {"((var1 == var2) or (cvel2 < -5))", 2,
         words({{116, 0, 1, 0, 17, 1}, real48_words(-5), {1}})},
        {"(var3 < pos2)", 1, {93, 1, 2, 0}},
        {"(var1 >= pos1)", 1, {97, 0, 0, 0}},
        {"(var1 => cpos4)", 1, {90, 3, 0, 0}},
        {"(var2 != adc2)", 1, {147, 1, 1, 0}},
        {"(var2 == camcount4)", 1, {165, 3, 1, 0}},
        {"(timer >= var7)", 1, {159, 5, 6, 0}},
        {"(icubcount =< 0)", 1, words({{76, 0}, real48_words(0), {0}})},
        {"(err4 <= -1)", 1, words({{27, 3}, real48_words(-1), {0}})},
        {"(vel2 > 1)", 1, words({{37, 1}, real48_words(1), {0}})},
        {"(index_pos3 < var1)", 1, {129, 2, 0, 0}},
        {"(probe_pos1 == var1)", 1, {137, 0, 0, 0}},
        {"(vect4_par2 != 2)", 1, words({{70, 1}, real48_words(2), {0}})},
        {"(time_out_flag == 1)", 1, words({{74, 6}, real48_words(1), {0}})},
        {"(var1 > pi)", 1, words({{30, 0}, real48_words(std::numbers::pi), {0}})},
        {"(pos1 > 16777217)", 1, words({{9, 0}, real48_words(16777217), {0}})},
        {"(cvel1 < -16777216)", 1, words({{17, 0}, real48_words(-16777216), {0}})},
        {"(inp1_reg & 4)", 1, {0, 4, 4, 0}},
        {"(~probe_reg & 0xffff)", 1, {1, 3, 0xFFFF, 0}},
        {"(enchlt_reg & 1)", 1, {0, 12, 1, 0}},
        {"(~var5 & 8)", 1, {172, 4, 8, 0}},
        {"(~var5 | 8)", 1, {173, 4, 8, 0}},
        {"(var1 & 255)", 1, {170, 0, 255, 0}},
        {"(var1 | 0)", 1, {171, 0, 0, 0}},
        {"(var1 > 1 and (var2 > 2))", 2,
         words({{30, 0}, real48_words(1), {0, 30, 1}, real48_words(2), {0}})},
        {"((var1 > 1) or (var2 > 2) and (var3 == var4))", 3,
         words({{30, 0}, real48_words(1), {0, 30, 1}, real48_words(2), {1, 116, 2, 3, 0}})},
        {"( ( var1 > 1 ) )", 1, words({{30, 0}, real48_words(1), {0}})},
    };
    for (const ConditionCase& c : cases) {
        Compiled out = compile_body(std::string("if ") + c.condition + "\nendif");
        EXPECT_TRUE(out.errors.empty()) << c.condition << ": " << out.report;
        ASSERT_EQ(out.records.size(), 2u) << c.condition;
        // The third word, 2, is the skip of an if whose endif follows at once; the endif's record
        // has no operands.
        EXPECT_EQ(out.records[0], (Record{16, words({{0, 0, 2, c.tests}, c.words})}))
            << c.condition;
        EXPECT_EQ(out.records[1], (Record{18, {}}));
    }
}

TEST(Condition, Errors) {
    const std::pair<const char*, int> cases[] = {
        {"(~var5 > 8)", 12},
        {"(~pos1 > 8)", 12},
        {"(var1 = 3)", 12},
        {"(var1 > 1, (var2 > 1))", 12},
        {"(var1 3)", 12},
        {"(inp1_reg & 0)", 9},
        {"(inp1_reg & 65536)", 9},
        {"(inp1_reg & var1)", 41},
        {"(inp1_reg > 1)", 16},
        {"(var1 & 65536)", 9},
        {"(var1 & -1)", 9},
        {"((var1 > 1) and var2 > 2)", 10},
        {"((var1 > 1 and (var2 > 1))", 11},
        {"((var1 > 1) (var2 > 1))", 12},
        {"(cvel1 > 16777217)", 9},
        {"(pos1 > pos2)", 29},
        {"(pos1 > table_p(1))", 29},
        {"(var1 > -pi)", 29},
        {"(abs > 1)", 16},
        {"(5 > var1)", 16},
        {"var1 > 1", 10},
        // Bits are tested in user variables only, against a constant mask.
        {"(pos1 & 5)", 77},
        {"(~var1 & var2)", 41},
        {"(var1 | pos1)", 41},
        {"(var1 & pi)", 41},
    };
    for (const auto& [condition, error] : cases) {
        // The first endif shares the failing line and yields no record, so only the second endif
        // is emitted, and it counts as unmatched.
        Compiled out = compile_body(std::string("if ") + condition + " endif\nendif");
        // The failed if is neither emitted nor counted: the endif stands alone.
        EXPECT_EQ(out.errors, (std::vector<std::string>{message(error),
                                                        "1 ENDIF statement without IF statement."}))
            << condition;
        EXPECT_EQ(out.records, std::vector<Record>{(Record{18, {}})}) << condition;
    }
}

// The operand count is one byte: 4 leading operands and at most 251 condition words.
TEST(Condition, LongestCondition) {
    // Joins n copies of a test with and, each copy after the first in its own parentheses: 3 gives
    // (t and (t) and (t)).
    auto condition = [](int tests, const char* test) {
        std::string text = std::string("(") + test;
        for (int i = 1; i < tests; ++i) text += std::string(" and (") + test + ")";
        return text + ")";
    };
    // Comparisons with a constant take 6 words, register tests 4.
    for (auto [test, fits] : {std::pair{"var1 > 1", 41}, std::pair{"inp1_reg & 1", 62}}) {
        Compiled ok = compile_body("wait_until " + condition(fits, test));
        EXPECT_TRUE(ok.errors.empty()) << test;
        ASSERT_EQ(ok.records.size(), 1u);
        EXPECT_LE(ok.records[0].operands.size(), 255u);
        // The fourth word counts the tests.
        EXPECT_EQ(ok.records[0].operands[3], fits);

        Compiled refused = compile_body("wait_until " + condition(fits + 1, test));
        EXPECT_EQ(refused.errors, std::vector<std::string>{message(28)}) << test;
        EXPECT_TRUE(refused.records.empty());
    }
}

// Each case gives the group the TURBO handler writes into the second operand. A condition with no
// selecting register, such as pos1 or estop_reg, gives 0, and a condition that mixes a register
// test with a variable takes the group of its register.
TEST(Condition, TurboModeRegisterGroups) {
    const std::pair<const char*, int> cases[] = {
        {"(index_reg & 1)", 10},
        {"(posbrk_reg & 1)", 8},
        {"(motcp_reg & 1)", 9},
        {"(probe_reg & 1)", 11},
        {"(inp1_reg & 4)", 5},
        {"(~inp2_reg & 1)", 5},
        {"(ferr_reg & 1)", 6},
        {"(ferrh_reg & 1)", 7},
        {"(estop_reg & 1)", 0},
        {"(pos1 > 1)", 0},
        {"((probe_reg & 1) or (var1 > 0))", 11},
    };
    for (const auto& [condition, group] : cases) {
        HandlerRun run = run_handler(std::string("wait_until ") + condition, true);
        EXPECT_EQ(run.ins.hllcode, 34) << condition;
        EXPECT_EQ(run.ins.operands[1], group) << condition;
        // Outside TURBO mode the same word is 0 for every condition.
        EXPECT_EQ(run_handler(std::string("wait_until ") + condition, false).ins.operands[1], 0);
    }
}

// Record indices of the body start at 2: the initial record and the PLC program's end come
// first.
TEST(Blocks, SkipsReachPastTheBlock) {
    // Each skip word is the target index minus the record's own index: the if at 3 holds 3 to
    // reach 6, the else at 5 holds 3 to reach 8, and the while at 8 holds 6 to reach 14.
    Compiled out = compile_body(
        "var1 = 1\n"                 // 2
        "if (var1 > 0)\n"            // 3: skips to 6, after the else
        "  var2 = 1\n"               // 4
        "else\n"                     // 5: skips to 8, after the endif
        "  var2 = 2\n"               // 6
        "endif\n"                    // 7
        "while (var1 < 10)\n"        // 8: skips to 14, after the wend
        "  if (var1 == 5)\n"         // 9: skips to 12, after its endif
        "    cprintcommand(1)\n"     // 10
        "  endif\n"                  // 11
        "  var1 = var1 + 1\n"        // 12
        "wend\n"                     // 13
        "wait_until (pos1 > 0)\n");  // 14
    ASSERT_TRUE(out.errors.empty()) << out.report;
    const auto& r = out.all_records;
    // The 13 body records, the two leading records and one record after the body make 16.
    ASSERT_EQ(r.size(), 16u);
    EXPECT_EQ(r[3].hllcode, 17);
    EXPECT_EQ(r[3].operands[2], 3);      // to record 6
    EXPECT_EQ(r[5], (Record{19, {3}}));  // to record 8
    EXPECT_EQ(r[7], (Record{18, {}}));
    EXPECT_EQ(r[8].hllcode, 20);
    EXPECT_EQ(r[8].operands[2], 6);  // to record 14
    EXPECT_EQ(r[9].hllcode, 16);
    EXPECT_EQ(r[9].operands[2], 3);  // to record 12
    EXPECT_EQ(r[13], (Record{21, {}}));
    EXPECT_EQ(r[14].hllcode, 34);
    EXPECT_EQ(r[14].operands[2], 15);  // its own index + 1
}

TEST(Blocks, UnbalancedBlocks) {
    // An if never closed has no table entry: no record, and the end check reports it.
    Compiled open_if = compile_body("if (var1 > 0)\nvar1 = 2");
    EXPECT_EQ(open_if.records.size(), 1u);
    EXPECT_EQ(open_if.errors, std::vector<std::string>{"1 IF statement without ENDIF statement."});
    // An else, endif or wend without a block is still emitted; the end checks fail.
    Compiled stray = compile_body("else\nendif\nwend");
    // The stray statements are emitted in source order, and the else carries a skip of 0.
    EXPECT_EQ(stray.records, (std::vector<Record>{{19, {0}}, {18, {}}, {21, {}}}));
    EXPECT_EQ(stray.errors.size(), 3u);
}

TEST(Blocks, ConditionsSpanLines) {
    // The newline inside the parentheses does not end the condition, so both tests count.
    Compiled out = compile_body("if ((var1 > 0)\n   or (var2 > 0))\nendif");
    EXPECT_TRUE(out.errors.empty()) << out.report;
    ASSERT_EQ(out.records.size(), 2u);
    EXPECT_EQ(out.records[0].operands[3], 2);
}

// The fixed stacks and tables end the run.
TEST(Blocks, Overflows) {
    auto repeat = [](const std::string& text, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += text;
        return out;
    };
    // 256 nested ifs compile while 257 overflow the stack, and 1024 if/endif pairs in a row fit
    // while 1025 overflow the table. The last case holds 2 + 1023 = 1025 elses.
    const std::pair<std::string, const char*> cases[] = {
        {repeat("if (var1 > 0)\n", 257) + repeat("endif\n", 257), "IF stack overflow"},
        {repeat("if (var1 > 0)\n", 256) + repeat("endif\n", 256), nullptr},
        {repeat("if (var1 > 0)\nendif\n", 1025), "IF array overflow"},
        {repeat("if (var1 > 0)\nendif\n", 1024), nullptr},
        {repeat("while (var1 > 0)\n", 257) + repeat("wend\n", 257), "WHILE stack overflow"},
        {repeat("while (var1 > 0)\nwend\n", 1025), "WHILE array overflow"},
        // An if may hold several else statements: the else stack and table fill first.
        {"if (var1 > 0)\n" + repeat("else\n", 257) + "endif\n", "ELSE stack overflow"},
        {"if (var1 > 0)\nelse\nelse\nendif\n" + repeat("if (var1 > 0)\nelse\nendif\n", 1023),
         "ELSE array overflow"},
    };
    for (const auto& [source, fatal] : cases) {
        Scratch s;
        // Each source is wrapped in an empty plc_program and a prog1 body. Status -1 and a FATAL
        // ERROR line mark an overflow; status 0 and no errors mark a program that fits.
        int status = s.compile("plc_program:\nend\nprog1:\n" + source + "end\n");
        if (fatal == nullptr) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(s.errors(), 0);
            continue;
        }
        EXPECT_EQ(status, -1) << fatal;
        EXPECT_NE(s.report().find(std::string(" FATAL ERROR!(") + fatal + ")"), std::string::npos)
            << s.report();
    }
}

TEST(Calls, CallRetAndStopAll) {
    Scratch s;
    // Records 0 and 1 come from plc_program, and main holds records 2 to 4, so sub's ret is record
    // 5. The call's operand is that index, known only after the forward reference is resolved.
    s.compile(
        "plc_program:\nend\n"
        "main:\n"
        "  call(sub)\n"  // 2: sub is defined further down, at 5
        "  stop_all_m_program()\n"
        "end\n"
        "sub:\n"
        "  ret()\n"
        "end\n");
    EXPECT_EQ(s.errors(), 0) << s.report();
    auto r = s.records();
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[2], (Record{30, {5}}));
    EXPECT_EQ(r[3], (Record{33, {}}));
    EXPECT_EQ(r[5], (Record{31, {}}));
}

TEST(Calls, Errors) {
    // Each statement runs in main next to sub, which returns, and other, whose body is only end.
    // call(nosuch) must give two messages, 16 then 53.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"call(other)", {67}},           {"call(nosuch)", {16, 53}}, {"call(start)", {53}},
        {"call(sub 5)", {11}},           {"call 5", {10}},           {"ret(1)", {11}},
        {"stop_all_m_program(1)", {11}},
    };
    for (const auto& [statement, errors] : cases) {
        Scratch s;
        s.compile(std::string("plc_program:\nend\nmain:\n") + statement +
                  "\nend\nsub:\nret()\nend\nother:\nend\n");
        std::vector<std::string> expected;
        for (int e : errors) expected.push_back(message(e));
        // error_messages takes the messages out of the report, so cases with two errors are
        // compared in full and in order.
        EXPECT_EQ(error_messages(s.report()), expected) << statement;
    }
}

}  // namespace
}  // namespace zuzar::testing
