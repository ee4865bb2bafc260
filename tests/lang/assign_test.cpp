// Assignments and table stores: the instruction selected for each combination of operands and
// operator, the sign rules, compile-time constants and the errors.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "lang/lang_support.h"

namespace zuzar::testing {
namespace {

// One assignment compiled as a program body, with the single record it must yield: its instruction
// code and its full operand list.
struct RecordCase {
    const char* source;
    Record expected;
};

// Operand words of the constant 0; they fill the constant slot of instructions that read a
// variable, as in var1 = var2, where the slot stays zero between the source index 1 and the target
// index 0.
const std::vector<int> zero = real48_words(0);

// Compiles each source, outside TURBO mode unless asked, and needs no errors and exactly one
// record. Code and operands are compared separately so a failure shows which one differs. The
// ASSERT on the count returns from this helper, so the cases after a miscounted one are not run.
void expect_records(std::initializer_list<RecordCase> cases, bool turbo = false) {
    for (const RecordCase& c : cases) {
        Compiled out = compile_body(c.source, turbo);
        EXPECT_TRUE(out.errors.empty()) << c.source << ": " << out.report;
        ASSERT_EQ(out.records.size(), 1u) << c.source;
        EXPECT_EQ(out.records[0].hllcode, c.expected.hllcode) << c.source;
        EXPECT_EQ(out.records[0].operands, c.expected.operands) << c.source;
    }
}

// Variables count from 0: var1 is 0 and var128 is 127. A constant source gives code 22, with the
// target first and the value in real48 words. A variable source carries the source index, a zero
// constant and the target, and a minus on it turns 24 into 23 (45 into 44 for state variables).
// The two minuses of --5 cancel.
TEST(Assignment, ConstantsAndSingleOperands) {
    expect_records({
        {"var1 = 5", {22, words({{0, 0, 0}, real48_words(5)})}},
        {"var128 = -0.1", {22, words({{0, 0, 127}, real48_words(-0.1)})}},
        {"var1 = var2", {24, words({{0, 0, 1}, zero, {0}})}},
        {"var3 = -var2", {23, words({{0, 0, 1}, zero, {2}})}},
        {"var1 = pos1", {45, words({{0, 0, 4}, zero, {0}})}},
        {"var1 = -adc6", {44, words({{0, 0, 48}, zero, {0}})}},
        {"var1 = probe_reg", {97, {0, 0, 3, 0}}},
        {"var1 = ferrh_reg", {97, {0, 0, 11, 0}}},
        {"var1 = ~var2", {102, {0, 0, 1, 0}}},
        {"var1 = pi", {22, words({{0, 0, 0}, real48_words(std::numbers::pi)})}},
        {"var1 = -pi", {22, words({{0, 0, 0}, real48_words(-std::numbers::pi)})}},
        {"var1 = --5", {22, words({{0, 0, 0}, real48_words(5)})}},
    });
}

// A constant that is added or subtracted is folded with its sign into the constant slot: var2 - 5
// stores -5 and var2 - -5 stores 5. A minus on the variable picks the negated code, 23 or 44. With
// two user variables (61), a negated one carries 0x8000 on its index, so var3 becomes 0x8002. When
// a state variable meets a user variable (64), the state variable comes first in each case here,
// and the mark goes to whichever operand was negated.
TEST(Assignment, SumsCarryTheirSigns) {
    expect_records({
        {"var3 = var2 - 5", {24, words({{0, 0, 1}, real48_words(-5), {2}})}},
        {"var3 = 5 - var2", {23, words({{0, 0, 1}, real48_words(5), {2}})}},
        {"var3 = -var2 + 5", {23, words({{0, 0, 1}, real48_words(5), {2}})}},
        {"var3 = -var2 - 5", {23, words({{0, 0, 1}, real48_words(-5), {2}})}},
        {"var3 = 5 + var2", {24, words({{0, 0, 1}, real48_words(5), {2}})}},
        {"var3 = var2 - -5", {24, words({{0, 0, 1}, real48_words(5), {2}})}},
        {"var1 = var2 - var3", {61, {0, 0, 1, 0x8002, 0}}},
        {"var1 = -var2 - -var3", {61, {0, 0, 0x8001, 2, 0}}},
        {"var1 = var2-var3", {61, {0, 0, 1, 0x8002, 0}}},
        {"var1 = pos1 + var2", {64, {0, 0, 4, 1, 0}}},
        {"var1 = var2 - pos1", {64, {0, 0, 0x8004, 1, 0}}},
        {"var1 = -var2 + cvel1", {64, {0, 0, 8, 0x8001, 0}}},
        {"var1 = 10 - pos1", {44, words({{0, 0, 4}, real48_words(10), {0}})}},
        {"var1 = pos1 - 10", {45, words({{0, 0, 4}, real48_words(-10), {0}})}},
        {"var1 = -timer + 1", {44, words({{0, 0, 41}, real48_words(1), {0}})}},
    });
}

// A minus on either factor of a product or quotient with a constant moves into the constant: -var2
// * 3 stores -3 and -8 / -var2 stores 8. Between two user variables the two minuses cancel, and a
// single minus lands on the first word whichever factor carried it, so var2 * -var3 gives 0x8001,
// 2. A constant divided by a variable uses 75, a variable divided by a constant uses 43, and
// sqrt(4) is folded to 2 first.
TEST(Assignment, ProductsAndQuotientsMoveTheSign) {
    expect_records({
        {"var1 = var2*3", {42, words({{0, 0, 1}, real48_words(3), {0}})}},
        {"var1 = -var2 * 3", {42, words({{0, 0, 1}, real48_words(-3), {0}})}},
        {"var1 = 3 * -var2", {42, words({{0, 0, 1}, real48_words(-3), {0}})}},
        {"var1 = -var2 * -var3", {62, {0, 0, 1, 2, 0}}},
        {"var1 = var2 * -var3", {62, {0, 0, 0x8001, 2, 0}}},
        {"var1 = var2 / 4", {43, words({{0, 0, 1}, real48_words(4), {0}})}},
        {"var1 = -var2 / 4", {43, words({{0, 0, 1}, real48_words(-4), {0}})}},
        {"var1 = 8 / var2", {75, words({{0, 0, 1}, real48_words(8), {0}})}},
        {"var1 = -8 / -var2", {75, words({{0, 0, 1}, real48_words(8), {0}})}},
        {"var1 = var2 / -var3", {63, {0, 0, 0x8001, 2, 0}}},
        {"var1 = pos1 * 2", {46, words({{0, 0, 4}, real48_words(2), {0}})}},
        {"var1 = 2 * -pos1", {46, words({{0, 0, 4}, real48_words(-2), {0}})}},
        {"var1 = pos1 / 4", {47, words({{0, 0, 4}, real48_words(4), {0}})}},
        {"var1 = var2 * pos1", {65, {0, 0, 4, 1, 0}}},
        {"var1 = -pos1 * var2", {65, {0, 0, 0x8004, 1, 0}}},
        {"var1 = pos1 / var2", {66, {0, 0, 4, 1, 0}}},
        {"var1 = -pos1 / var2", {66, {0, 0, 0x8004, 1, 0}}},
        {"var1 = var2 * sqrt(4)", {42, words({{0, 0, 1}, real48_words(2), {0}})}},
    });
}

// Each constant expression folds into one code-22 record. frac and int keep the sign of their
// argument, so -2.75 splits into -2 and -0.75, and sign(0) is 0. Taken as a 16-bit word, -1 has
// every bit set, so -1 & 0x1234 keeps 0x1234. 2000000000 / 1e-36 is 2e45 and 1e-36 / 2000000000 is
// 5e-46.
TEST(Assignment, ConstantExpressionsAreComputed) {
    expect_records({
        {"var1 = 3 - 2", {22, words({{0, 0, 0}, real48_words(1)})}},
        {"var1 = 5 / 0.5", {22, words({{0, 0, 0}, real48_words(10)})}},
        {"var1 = 7 * -3", {22, words({{0, 0, 0}, real48_words(-21)})}},
        {"var1 = sqrt(2)", {22, words({{0, 0, 0}, real48_words(1.4142135623730951)})}},
        {"var1 = -sqrt(4)", {22, words({{0, 0, 0}, real48_words(-2)})}},
        {"var1 = abs(-3.5)", {22, words({{0, 0, 0}, real48_words(3.5)})}},
        {"var1 = sign(-7)", {22, words({{0, 0, 0}, real48_words(-1)})}},
        {"var1 = sign(0)", {22, words({{0, 0, 0}, zero})}},
        {"var1 = frac(-2.75)", {22, words({{0, 0, 0}, real48_words(-0.75)})}},
        {"var1 = int(-2.75)", {22, words({{0, 0, 0}, real48_words(-2)})}},
        {"var1 = cos(0)", {22, words({{0, 0, 0}, real48_words(1)})}},
        {"var1 = sin(pi)", {22, words({{0, 0, 0}, real48_words(std::sin(std::numbers::pi))})}},
        {"var1 = tan(1)", {22, words({{0, 0, 0}, real48_words(std::tan(1.0))})}},
        {"var1 = arctan(1)", {22, words({{0, 0, 0}, real48_words(std::atan(1.0))})}},
        {"var1 = abs(-pi)", {22, words({{0, 0, 0}, real48_words(std::numbers::pi)})}},
        // A minus on pi counts wherever it stands.
        {"var1 = -pi * 2", {22, words({{0, 0, 0}, real48_words(-2 * std::numbers::pi)})}},
        {"var1 = 2 * -pi", {22, words({{0, 0, 0}, real48_words(-2 * std::numbers::pi)})}},
        {"var1 = 1 - -pi", {22, words({{0, 0, 0}, real48_words(1 + std::numbers::pi)})}},
        {"var1 = -pi + 1", {22, words({{0, 0, 0}, real48_words(1 - std::numbers::pi)})}},
        // Two masks are combined here, as 16-bit words.
        {"var1 = 12 & 10", {22, words({{0, 0, 0}, real48_words(8)})}},
        {"var1 = 12 | 3", {22, words({{0, 0, 0}, real48_words(15)})}},
        {"var1 = 12 ^ 10", {22, words({{0, 0, 0}, real48_words(6)})}},
        {"var1 = -1 & 0x1234", {22, words({{0, 0, 0}, real48_words(0x1234)})}},
        // Beyond the format's range: the largest value, or zero.
        {"var1 = 2000000000 / 1e-36", {22, {0, 0, 0, 0xFFFF, 0xFFFF, 0x7F7F}}},
        {"var1 = -2000000000 / 1e-36", {22, {0, 0, 0, 0, 0, 0x7F80}}},
        {"var1 = 1e-36 / 2000000000", {22, words({{0, 0, 0}, zero})}},
    });
}

// A function of a variable gives its index with 0x8000 added when negated, so -abs(var2) gives
// 0x8001. A bitwise operator with a constant puts the mask before the variable in either order of
// writing, and -1 becomes 0xFFFF. In the table cases the table word is 1 for table_v and 0 for
// table_p, and a variable index is written with 0x8000 added, so var4 becomes 0x8003.
TEST(Assignment, FunctionsBitwiseTablesAndRegisters) {
    expect_records({
        {"var1 = -abs(var2)", {59, {0, 0, 0x8001, 0}}},
        {"var1 = sign(var2)", {57, {0, 0, 1, 0}}},
        {"var1 = -frac(var2)", {58, {0, 0, 0x8001, 0}}},
        {"var1 = int(var2)", {60, {0, 0, 1, 0}}},
        {"var1 = sqrt(var2)", {76, {0, 0, 1, 0}}},
        {"var1 = sin(var2)", {77, {0, 0, 1, 0}}},
        {"var1 = cos(var2)", {78, {0, 0, 1, 0}}},
        {"var1 = tan(var2)", {79, {0, 0, 1, 0}}},
        {"var1 = arctan(var128)", {80, {0, 0, 127, 0}}},
        {"var1 = 6 & var2", {98, {0, 0, 6, 1, 0}}},
        {"var1 = var2 | 0xff", {99, {0, 0, 255, 1, 0}}},
        {"var1 = var2 ^ 65535", {104, {0, 0, 0xFFFF, 1, 0}}},
        {"var1 = -1 & var2", {98, {0, 0, 0xFFFF, 1, 0}}},
        {"var1 = var2 & var3", {100, {0, 0, 1, 2, 0}}},
        {"var1 = var2 | var3", {101, {0, 0, 1, 2, 0}}},
        {"var1 = var2 ^ var3", {105, {0, 0, 1, 2, 0}}},
        {"var1 = table_v(var3)", {52, {0, 0, 1, 0x8002, 0}}},
        {"var1 = table_p(8191)", {52, {0, 0, 0, 0x1FFF, 0}}},
        {"table_p(8191) = var2", {54, {0, 0x1FFF, 1}}},
        {"table_v(var4) = -2", {53, words({{1, 0x8003}, real48_words(-2)})}},
        {"table_p(0) = 0.1", {53, words({{0, 0}, real48_words(0.1)})}},
    });
}

// In TURBO mode the second operand is the channel of the last adc1 .. adc6 read.
TEST(Assignment, TurboModeSelectsTheAdcChannel) {
    // The second operand word is the channel to expect: 3 for adc3, 6 for adc6 and 1 for adc1,
    // while var2 * 2, which reads no adc, keeps 0. An hllcode of 0 marks a case the handler must
    // refuse.
    const RecordCase cases[] = {
        {"var1 = adc3 * 2", {46, words({{0, 3, 45}, real48_words(2), {0}})}},
        {"var1 = adc1 + adc2", {0, {}}},
        {"var1 = var2 + adc6", {64, {0, 6, 48, 1, 0}}},
        {"var1 = adc1", {45, words({{0, 1, 43}, zero, {0}})}},
        {"var1 = var2 * 2", {42, words({{0, 0, 1}, real48_words(2), {0}})}},
    };
    // These cases run through run_handler rather than a whole compilation, and only the first
    // operand_count words of the returned operand array are compared.
    for (const RecordCase& c : cases) {
        HandlerRun run = run_handler(c.source, true);
        std::vector<int> operands(run.ins.operands.begin(),
                                  run.ins.operands.begin() + run.ins.operand_count);
        if (c.expected.hllcode == 0) {
            EXPECT_EQ(run.token_code, ERROR) << c.source;  // two state variables
            EXPECT_EQ(run.turbo_select, 2) << c.source;
            continue;
        }
        EXPECT_EQ(run.ins.hllcode, c.expected.hllcode) << c.source;
        EXPECT_EQ(operands, c.expected.operands) << c.source;
        // Outside TURBO mode the operand is 0.
        HandlerRun plain = run_handler(c.source, false);
        EXPECT_EQ(plain.ins.operands[1], 0) << c.source;
    }
}

// The same through whole runs, once the Turbo file is written.
TEST(Assignment, TurboModeWholeRun) {
    // A whole compilation in TURBO mode must give the same record the handler gave for adc3 * 2.
    // When the report says the Turbo file could not be opened, the test is skipped instead of
    // failed.
    Compiled out = compile_body("var1 = adc3 * 2", true);
    if (out.report.find("Cannot open Turbo file") != std::string::npos)
        GTEST_SKIP() << "TURBO rewriting not available";
    ASSERT_EQ(out.records.size(), 1u);
    EXPECT_EQ(out.records[0], (Record{46, words({{0, 3, 45}, real48_words(2), {0}})}));
}

struct ErrorCase {
    const char* source;
    std::vector<int> errors;
};

// Each source must produce exactly the listed messages in the listed order, and a failed
// assignment must leave no record at all.
void expect_errors(std::initializer_list<ErrorCase> cases) {
    for (const ErrorCase& c : cases) {
        Compiled out = compile_body(c.source);
        std::vector<std::string> expected;
        for (int e : c.errors) expected.push_back(message(e));
        EXPECT_EQ(out.errors, expected) << c.source;
        EXPECT_TRUE(out.records.empty()) << c.source;
    }
}

// A minus written with a space before its number (- 5), or placed on a register, a table element
// or a bitwise operand, gives 12. Two state variables in one sum or product give 81, and a state
// variable as divisor gives 84. Division by a literal zero gives 78, even with a state variable.
// Masks above 65535 and table indices outside 0 .. 8191 give 9, and an operator after a function,
// register or table element gives 1.
TEST(Assignment, Errors) {
    expect_errors({
        {"var1 = - 5", {12}},
        {"var1 5", {13}},
        {"var1 = )", {40}},
        {"var1 = enchlt_reg", {40}},
        {"var1 = abs(pos1)", {40}},
        {"var1 = abs(var2 var3", {11}},
        {"var1 = abs var2", {10}},
        {"var1 = var2 / pos1", {84}},
        {"var1 = pos1 / pos2", {84}},
        {"var1 = pos1 + pos2", {81}},
        {"var1 = pos1 * -pos2", {81}},
        {"var1 = 10 / 0", {78}},
        {"var1 = var2 / 0", {78}},
        {"var1 = -pos1 / 0", {78}},
        {"var1 = sqrt(-2)", {83}},
        {"var1 = -sqrt(var2)", {79}},
        {"var1 = -arctan(var2)", {79}},
        {"var1 = ~pos1", {40}},
        {"var1 = ~-var2", {12}},
        {"var1 = ~)", {40}},
        {"var1 = -probe_reg", {12}},
        {"var1 = -table_p(1)", {12}},
        {"var1 = table_p(1 2", {11}},
        {"var1 = var2 + )", {40}},
        {"var1 = var2 * table_p(1)", {77}},
        {"var1 = pos1 + table_v(1)", {1}},
        {"var1 = var2 + table_p(1)", {1}},
        {"var1 = var2 + probe_reg", {1}},
        {"var1 = var2 + abs(var3)", {1}},
        {"var1 = 65536 & var2", {9}},
        {"var1 = 3 | 70000", {9}},
        {"var1 = -var2 & 3", {12}},
        {"var1 = var2 ^ -var3", {12}},
        // The controller has no bitwise instruction for state variables.
        {"var1 = pos1 & 3", {77}},
        {"var1 = var2 | pos1", {77}},
        {"var1 = 3 ^ timer", {77}},
        {"table_p(8192) = 1", {9}},
        {"table_p(-1) = 1", {9}},
        {"table_p(pos1) = 1", {18}},
        {"table_p(1 = 1", {11}},
        {"table_p(1) 1", {13}},
        {"table_p(1) = pos1", {13}},
        {"table_p(1) = pi", {13}},
        {"table_p(1) = -var1", {13}},
        {"var1 = foo", {16}},
        {"var1 = var2 + foo", {16}},
    });
}

// After a register, a function or a table element no operator is read: the rest of the line is
// the next statement, which fails while the assignment stands.
TEST(Assignment, NoOperatorAfterFunctionsRegistersAndTables) {
    // Unlike in expect_errors, each of these sources keeps one record: the assignment before the
    // operator is emitted, and the single message 1 comes from the leftover + 1.
    for (const char* source : {"var1 = abs(var2) + 1", "var1 = sqrt(4) + 1", "var1 = probe_reg + 1",
                               "var1 = table_p(2) + 1"}) {
        Compiled out = compile_body(source);
        EXPECT_EQ(out.errors, std::vector<std::string>{message(1)}) << source;
        EXPECT_EQ(out.records.size(), 1u) << source;
    }
}

}  // namespace
}  // namespace zuzar::testing
