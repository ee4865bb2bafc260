// Program structure: label addresses, plc_program, end, run_m_program and stop_m_program, and
// the label pass that resolves references to programs further down the file.
#include <gtest/gtest.h>

#include "lang/lang_support.h"

namespace zuzar::testing {
namespace {

struct Outcome {
    std::vector<Record> records;
    std::vector<std::string> errors;
    int warnings = 0;
    std::string report;
};

Outcome compile(const std::string& source) {
    Scratch s;
    s.compile(source);
    return Outcome{s.records(), error_messages(s.report()), s.warnings(), s.report()};
}

std::vector<std::string> messages_of(std::initializer_list<int> codes) {
    std::vector<std::string> out;
    for (int c : codes) out.push_back(message(c));
    return out;
}

TEST(Programs, LabelsAddressTheirFirstRecord) {
    Outcome r = compile(
        "plc_program:\n"
        "  run_m_program(main)\n"  // 1: main is further down
        "end\n"                    // 2
        "main:\n"
        "  var1 = 1\n"                // 3
        "  stop_m_program(second)\n"  // 4
        "end\n"                       // 5
        "second:\n"
        "  var2 = 2\n"  // 6
        "end\n");
    ASSERT_TRUE(r.errors.empty()) << r.report;
    ASSERT_EQ(r.records.size(), 8u);
    EXPECT_EQ(r.records[0], (Record{35, {1}}));
    EXPECT_EQ(r.records[1], (Record{28, {1, 3}}));
    EXPECT_EQ(r.records[2], (Record{29, {}}));
    EXPECT_EQ(r.records[4], (Record{32, {1, 6}}));
}

TEST(Programs, FirstLabelOfTheFile) {
    Outcome r = compile("main:\nend\nplc_program:\nrun_m_program(main)\nend_program\n");
    ASSERT_TRUE(r.errors.empty()) << r.report;
    EXPECT_EQ(r.records[0], (Record{35, {2}}));
    EXPECT_EQ(r.records[2], (Record{28, {1, 1}}));
}

TEST(Programs, LabelNames) {
    const std::string twenty = "abcdefghij_123456789";
    Outcome ok = compile(twenty + ":\nend\nplc_program:\nrun_m_program(" + twenty + ")\nend\n");
    EXPECT_TRUE(ok.errors.empty()) << ok.report;
    EXPECT_EQ(ok.records[2], (Record{28, {1, 1}}));

    Outcome too_long = compile(twenty + "x:\nend\nplc_program:\nend\n");
    EXPECT_EQ(too_long.errors, messages_of({48, 51}));

    // Labels are found whatever their case.
    Outcome upper = compile("Main:\nend\nplc_program:\nrun_m_program(MAIN)\nend\n");
    EXPECT_TRUE(upper.errors.empty()) << upper.report;
    EXPECT_EQ(upper.records[2], (Record{28, {1, 1}}));
}

TEST(Programs, TwoLabels) {
    Outcome r = compile(
        "plc_program:\n"
        "  run_m_program(a, a)\n"
        "  stop_m_program(b, a)\n"
        "  run_m_program(a, sub)\n"
        "  stop_m_program(sub)\n"
        "end\n"
        "a:\nend\n"           // 6
        "b:\nend\n"           // 7
        "sub:\nret()\nend\n"  // 8
    );
    EXPECT_TRUE(r.errors.empty()) << r.report;
    EXPECT_EQ(r.warnings, 1);
    EXPECT_NE(r.report.find(" ***WARNING: Same Label Detected.\n"), std::string::npos);
    EXPECT_EQ(r.records[1], (Record{28, {2, 6, 6}}));
    EXPECT_EQ(r.records[2], (Record{32, {2, 6, 7}}));
    EXPECT_EQ(r.records[3], (Record{28, {2, 6, 8}}));
    EXPECT_EQ(r.records[4], (Record{32, {1, 8}}));
}

TEST(Programs, Errors) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        // A subroutine cannot run as a program; only the first label is checked.
        {"plc_program:\nrun_m_program(sub)\nend\nsub:\nret()\nend\n", {66}},
        {"plc_program:\nrun_m_program(sub, sub)\nend\nsub:\nret()\nend\n", {66}},
        {"plc_program:\nrun_m_program(nosuch)\nend\n", {16, 53}},
        {"plc_program:\nrun_m_program(start)\nend\n", {53}},
        {"plc_program:\nrun_m_program(a b)\nend\na:\nend\n", {16, 11}},
        {"plc_program:\nrun_m_program(a, 5)\nend\na:\nend\n", {53}},
        {"plc_program:\nrun_m_program(a 5)\nend\na:\nend\n", {11}},
        {"plc_program:\nrun_m_program(a, a 5)\nend\na:\nend\n", {11}},
        {"plc_program:\nstop_m_program a\nend\na:\nend\n", {16, 10}},
        {"plc_program:\nend\nplc_program:\nend\n", {52, 51}},
        {"a:\nend\nplc_program:\nend\na:\nend\n", {52, 51}},
        {"a:\nb:\nend\nplc_program:\nend\n", {55}},
        {"plc_program:\nend\nend\n", {51}},
        {"plc_program\nend\n", {54, 51}},
        {"plc_program :\nend\n", {54, 51}},
    };
    for (const auto& [source, errors] : cases) {
        Outcome r = compile(source);
        auto expected = messages_of({});
        for (int e : errors) expected.push_back(message(e));
        // The end checks add their own lines after the statement errors.
        ASSERT_GE(r.errors.size(), expected.size()) << source;
        r.errors.resize(expected.size());
        EXPECT_EQ(r.errors, expected) << source;
    }
}

TEST(Programs, MissingPlcProgram) {
    Outcome r = compile("main:\nvar1 = 1\nend\n");
    EXPECT_EQ(r.records[0], (Record{35, {0xFFFF}}));
    EXPECT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.errors, std::vector<std::string>{"PLC program missing"});
}

// end_program leaves the PLC restrictions in force up to the next end; end lifts them.
TEST(Programs, PlcRestrictionsEndWithEnd) {
    const std::string rest = "main:\ncall(sub)\nend\nsub:\nret()\nend\n";
    Outcome kept = compile("plc_program:\nend_program\n" + rest);
    EXPECT_EQ(kept.errors, messages_of({56}));  // ret() follows main's end
    Outcome lifted = compile("plc_program:\nend\n" + rest);
    EXPECT_TRUE(lifted.errors.empty()) << lifted.report;
}

// The label pass counts a statement that the code pass then refuses inside the PLC program, so
// the labels after it address one record too far: such a source has errors anyway.
TEST(Programs, LabelPassCountsStatementsRefusedInPlc) {
    Outcome r = compile(
        "plc_program:\n"
        "  run_m_program(main)\n"  // 1
        "  call(sub)\n"            // refused: error 56
        "end\n"                    // 2
        "main:\n"
        "  cprintcommand(7)\n"  // 3, but the label pass counted it as 4
        "end\n"
        "sub:\nret()\nend\n");
    EXPECT_EQ(r.errors, messages_of({56}));
    EXPECT_EQ(r.records[3], (Record{85, {7}}));
    EXPECT_EQ(r.records[1], (Record{28, {1, 4}}));
}

TEST(Programs, NinetyNineLabels) {
    auto source = [](int labels) {
        std::string text = "plc_program:\nend\n";
        for (int i = 2; i <= labels; ++i) text += "p" + std::to_string(i) + ":\nend\n";
        return text + "last:\nrun_m_program(p2)\nend\n";
    };
    Outcome ok = compile(source(98));  // with plc_program and last: 99
    EXPECT_TRUE(ok.errors.empty()) << ok.report;
    EXPECT_EQ(ok.records.back(), (Record{29, {}}));
    Outcome refused = compile(source(99));
    ASSERT_FALSE(refused.errors.empty());
    EXPECT_EQ(refused.errors.front(), message(49));
}

}  // namespace
}  // namespace zuzar::testing
