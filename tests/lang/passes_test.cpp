// The label pass must count exactly the records that the code pass emits: every label address
// and every skip rests on it. Each statement kind stands before programs that are started and
// called by label; the addresses in those records must be the indices where the programs start.
#include <gtest/gtest.h>

#include <algorithm>

#include "lang/lang_support.h"

namespace zuzar::testing {
namespace {

const char* const statements[] = {
    "var1 = 5",
    "var1 = -pi",
    "var1 = var2 * sqrt(2)",
    "var1 = var2",
    "var1 = -var2",
    "var1 = pos1",
    "var1 = var2 - 5",
    "var1 = 5 - var2",
    "var1 = var2*3",
    "var1 = var2 / 3",
    "var1 = 3 / var2",
    "var1 = pos1 + 1",
    "var1 = 1 - pos1",
    "var1 = pos1 * 2",
    "var1 = pos1 / 2",
    "var1 = var2 + var3",
    "var1 = var2 * -var3",
    "var1 = var2 / var3",
    "var1 = pos1 - var2",
    "var1 = var2 * pos1",
    "var1 = pos1 / var2",
    "var1 = var2 & var3",
    "var1 = var2 | 3",
    "var1 = 3 ^ var2",
    "var1 = 12 ^ 10",
    "var1 = ~var2",
    "var1 = abs(var2)",
    "var1 = -int(var2)",
    "var1 = arctan(var2)",
    "var1 = probe_reg",
    "var1 = table_p(var2)",
    "table_v(3) = 1.5",
    "table_p(var1) = var2",
    "if (var1 > 0)\nvar2 = 1\nendif",
    "if ((var1 > 0) or (~inp1_reg & 3))\nvar2 = 1\nelse\nvar2 = 2\nendif",
    "while (var1 < pos2)\nvar1 = var1 + 1\nwend",
    "while (var1 & 1)\nif (var2 == var3)\nvar1 = 0\nelse\nwhile (timer < 5)\nwend\nendif\nwend",
    "wait_until (pos1 > 1000 and (err1 < 5))",
    "call(sub)",
    "run_m_program(target)",
    "run_m_program(target, main)",
    "stop_m_program(sub, target)",
    "stop_all_m_program()",
    "cprint(var1, 5)",
    "cinput(70000, 2)",
    "print(1)",
    "input(var1)",
    "cprintstr(\"hello\")",
    "prints(\"\")",
    "cprintstrxy(1, var2, \"xy\")",
    "cprintvarxy(1, 2, var3)",
    "cprintcursor(var1, var2)",
    "cprintcommand(12)",
    "cprintchar(65)",
    "cinputkey(var1)",
};

std::string program_around(const std::string& body) {
    return "first:\n"
           "  run_m_program(target)\n"  // 1
           "  call(sub)\n"              // 2
           "end\n"                      // 3
           "main:\n" +
           body +
           "\nend\n"
           "sub:\n"
           "  cprintcommand(66)\n"
           "  ret()\n"
           "end\n"
           "target:\n"
           "  cprintcommand(77)\n"
           "end\n"
           "plc_program:\n"
           "  cprintcommand(88)\n"
           "end\n";
}

void expect_addresses_match(const std::string& body) {
    Scratch s;
    s.compile(program_around(body));
    ASSERT_EQ(s.errors(), 0) << body << "\n" << s.report();
    std::vector<Record> r = s.records();
    auto index_of = [&](const Record& wanted) {
        auto at = std::find(r.begin(), r.end(), wanted);
        return static_cast<int>(at - r.begin());
    };
    int sub = index_of(Record{85, {66}});
    int target = index_of(Record{85, {77}});
    int plc = index_of(Record{85, {88}});
    ASSERT_LT(plc, static_cast<int>(r.size())) << body;
    EXPECT_EQ(r[0], (Record{35, {plc}})) << body;
    EXPECT_EQ(r[1], (Record{28, {1, target}})) << body;
    EXPECT_EQ(r[2], (Record{30, {sub}})) << body;
}

TEST(Passes, CountTheSameRecordsForEachStatement) {
    for (const char* statement : statements) expect_addresses_match(statement);
}

TEST(Passes, CountTheSameRecordsForAllStatements) {
    std::string body;
    for (const char* statement : statements) body += std::string(statement) + "\n";
    expect_addresses_match(body);
}

// Skips measured in the label pass land on the records the code pass emits: every if, else and
// while of a long program jumps to the record right after its block.
TEST(Passes, SkipsLandAfterTheirBlocks) {
    std::string body;
    for (const char* statement : statements) body += std::string(statement) + "\n";
    Scratch s;
    s.compile(program_around("if (var9 == 0)\n" + body + "else\n" + body + "endif\n"));
    ASSERT_EQ(s.errors(), 0) << s.report();
    std::vector<Record> r = s.records();
    // Walk the blocks with a stack of opening records; each closing record checks the skip.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < r.size(); ++i) {
        int code = r[i].hllcode;
        if (code == 16 || code == 17 || code == 20) open.push_back(i);
        if (code == 19) {
            ASSERT_FALSE(open.empty());
            EXPECT_EQ(r[open.back()].operands[2], static_cast<int>(i + 1 - open.back()));
            open.back() = i;
        }
        if (code == 18 || code == 21) {
            ASSERT_FALSE(open.empty());
            std::size_t opening = open.back();
            open.pop_back();
            int skip = r[opening].hllcode == 19 ? r[opening].operands[0] : r[opening].operands[2];
            EXPECT_EQ(skip, static_cast<int>(i + 1 - opening)) << "record " << opening;
        }
    }
    EXPECT_TRUE(open.empty());
}

}  // namespace
}  // namespace zuzar::testing
