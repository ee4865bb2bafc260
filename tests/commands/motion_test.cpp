// Whole runs of the motion statements: linearmove with its planned segments, linear_move and
// linear_move_t, the axmove family and circle.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/command_run.h"
#include "lex/messages.h"
#include "support.h"

namespace zuzar::testing {
namespace {

// One statement compiled inside a program: its command records and what the report file says
// about its line.
struct StatementRun {
    // One entry per echo of the statement in the report, so a statement drawing two messages gives
    // two entries.
    struct Report {
        int caret = -1;                  // position in the statement the caret stands under
        std::vector<std::string> lines;  // the message line, then any text line, as written
    };
    std::vector<Record> records;  // the command records (hllcode 5)
    std::vector<Report> reports;
    // The whole report file and listing, for checks that search them as text.
    std::string report, listing;

    // The message lines alone, e.g. "ERROR: Too Few Arguments.".
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        // Drops the four leading characters, " ***", of each message line.
        for (const Report& r : reports) out.push_back(r.lines.front().substr(4));
        return out;
    }
};

// Wraps the statement in a one-label program and keeps only the command records. It then scans the
// report for every line echoing the statement behind five spaces: the next line holds the caret,
// and the lines after it, up to one starting "---", are the messages.
StatementRun run_statement(const std::string& statement) {
    Scratch s;
    s.compile("prog1:\n" + statement + "\nend\n");
    StatementRun run;
    for (const Record& r : s.records())
        if (r.hllcode == 5) run.records.push_back(r);
    run.report = s.report();
    run.listing = s.listing();
    std::istringstream in(run.report);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // i + 2 bounds leave room for the echo, the caret line and at least one message line.
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
        if (lines[i] != "     " + statement) continue;
        StatementRun::Report r;
        // Subtracting the five-column indent turns the caret's column into a position within the
        // statement.
        r.caret = static_cast<int>(lines[i + 1].find('^')) - 5;
        for (std::size_t j = i + 2; j < lines.size() && lines[j].rfind("---", 0) != 0; ++j)
            if (!lines[j].empty()) r.lines.push_back(lines[j]);
        run.reports.push_back(r);
    }
    return run;
}

// The operands of a 32-bit pair.
std::vector<int> pair(int64_t v) {
    // Goes through two's complement in uint32_t: pair(-300) is 0xFFFFFED4, giving 65236 then
    // 65535.
    uint32_t u = static_cast<uint32_t>(v);
    return {static_cast<int>(u & 0xFFFF), static_cast<int>(u >> 16)};
}

// Joins the pieces in order, so that a record can be written as head operands followed by pairs.
std::vector<int> operands(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The byte the report and listing write between "200" and "s" in their unit texts.
const std::string micro = "\xE6";

// ---- linearmove ----

TEST(LinearMove, WorkedSCurveRecordAndJerkLine) {
    // The group is start position 0, start velocity 0, end position 10000, end velocity 20, T 1000
    // and a last value of 0.03. The record opens with command 186, mask 1 and jerk time 333. It
    // ends with the end velocity in 16.16 (20 × 65536 = 1310720) and the end position 10000.
    StatementRun run = run_statement("linearmove(1, 0, 0, 10000, 20, 1000, 0.03)");
    ASSERT_EQ(run.records.size(), 1u);
    EXPECT_EQ(run.records[0].operands, operands({{186, 1, 333},
                                                 pair(334),
                                                 pair(32196156),
                                                 pair(386740),
                                                 pair(327188),
                                                 pair(554),
                                                 pair(983531),
                                                 pair(3894),
                                                 pair(1310720),
                                                 pair(10000)}));
    // A clean plan draws no message.
    EXPECT_TRUE(run.reports.empty());
    // The jerk goes to the listing only, under the source line.
    const std::string jerk = "       Jerk  = 0.00009004507 (counts/200" + micro + "s^3)\n";
    EXPECT_NE(run.listing.find("linearmove(1, 0, 0, 10000, 20, 1000, 0.03)\n" + jerk),
              std::string::npos);
    EXPECT_EQ(run.report.find("Jerk"), std::string::npos);
}

TEST(LinearMove, RampAndConstantVelocityRecords) {
    // 1000 counts from standstill to 10 counts/sample: a ramp of 200 samples.
    StatementRun ramp = run_statement("linearmove(1, 0, 0, 1000, 10, 0, 1)");
    ASSERT_EQ(ramp.records.size(), 1u);
    // 1000 counts at an average of 5 counts/sample take 200 samples. The acceleration 10/200 =
    // 0.05 is stored with 30 fraction bits (0.05 × 2^30 = 53687091), and 10 counts/sample appears
    // twice in 16.16 as 655360. Eight zero operands end the group.
    EXPECT_EQ(ramp.records[0].operands, operands({{186, 1, 0},
                                                  pair(200),
                                                  pair(53687091),
                                                  pair(655360),
                                                  pair(655360),
                                                  pair(1000),
                                                  std::vector<int>(8, 0)}));

    // The other spellings compile alike.
    for (const char* keyword : {"linear_move_s", "linear"}) {
        // Both other keywords give the very same record.
        StatementRun same = run_statement(std::string(keyword) + "(1, 0, 0, 1000, 10, 0, 1)");
        EXPECT_EQ(same.records, ramp.records) << keyword;
    }

    // 1000 counts at 10 counts/sample: 100 samples, no acceleration. The hexadecimal velocity
    // is the raw 16.16 value.
    StatementRun steady = run_statement("linearmove(1, 0, 0xa0000, 1000, 10, 0, 0)");
    ASSERT_EQ(steady.records.size(), 1u);
    // The velocity is 10 from the start, so the acceleration operand is 0 and the move takes 1000
    // / 10 = 100 samples.
    EXPECT_EQ(steady.records[0].operands, operands({{186, 1, 0},
                                                    pair(100),
                                                    pair(0),
                                                    pair(655360),
                                                    pair(655360),
                                                    pair(1000),
                                                    std::vector<int>(8, 0)}));
    EXPECT_TRUE(steady.reports.empty());
}

TEST(LinearMove, GroupsFollowTheMask) {
    const std::string group = ", 0, 0, 1000, 10, 0, 1";
    // Each selected axis adds one group of 19 operands after the code and mask. One group gives 21
    // operands, two give 40 and four (mask 0xf0) give 78.
    StatementRun two = run_statement("linearmove(3" + group + group + ")");
    ASSERT_EQ(two.records.size(), 1u);
    EXPECT_EQ(two.records[0].operands.size(), 40u);
    EXPECT_EQ(two.records[0].operands[1], 3);

    // Axes are counted over bits 0..7; the mask travels as written.
    StatementRun high = run_statement("linearmove(16" + group + ")");
    ASSERT_EQ(high.records.size(), 1u);
    EXPECT_EQ(high.records[0].operands.size(), 21u);
    EXPECT_EQ(high.records[0].operands[1], 16);

    StatementRun four = run_statement("linearmove(0xf0" + group + group + group + group + ")");
    ASSERT_EQ(four.records.size(), 1u);
    EXPECT_EQ(four.records[0].operands.size(), 78u);
}

TEST(LinearMove, ArgumentErrors) {
    const std::string group = ", 0, 0, 1000, 10, 0, 1";
    struct Case {
        std::string statement;
        std::string message;
        std::string caret_at;  // the caret stands under the last place this text starts at
    };
    // 300, 600000000 and 2.5 get the caret under their last character, while 0x1000001, -25 and -1
    // get it under their first. The "Bad Positions" case has start and end position both 500 and
    // marks the second 500.
    const std::vector<Case> cases = {
        {"linearmove(3" + group + ", 0, 0, 1000, 10, 0)", "Too Few Arguments", ")"},
        {"linearmove(3" + group + group + ", 5)", "Too Many Arguments", ")"},
        {"linearmove(1, 0, 0, 1000)", "Too Few Arguments", ")"},
        {"linearmove(1)", "Too Few Arguments", ")"},
        {"linearmove(var1, 0)", "Invalid axes code", "var1"},
        // At most four profile segments: five selected axes are refused at the mask.
        {"linearmove(0x1f" + group + ")", "Invalid axes code", "0x1f"},
        {"linearmove(1, 0, var1, 1000, 10, 0, 1)", "Number is Expected", "var1"},
        {"linearmove(1, 0, 0, 1000 10, 0, 1)", " ',' Expected", "10, 0, 1)"},
        {"linearmove(1, 500, 0, 500, 10, 0, 1)", "Bad Positions", "500, 10"},
        {"linearmove(1, 0, 0, 1000, 300, 0, 1)", "Number out of range", "0, 0, 1)"},
        {"linearmove(1, 0, 0, 1000, 0x1000001, 0, 1)", "Number out of range", "0x1000001"},
        {"linearmove(1, 0, 0, 1000, 10, -25, 1)", "Number out of range", "-25"},
        {"linearmove(1, 0, 0, 1000, 10, 600000000, 1)", "Number out of range", "0, 1)"},
        {"linearmove(1, 0, 0, 1000, 10, 0, 2.5)", "Number out of range", "5)"},
        {"linearmove(1, 0, 0, 1000, 10, 0, -1)", "Number out of range", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        StatementRun run = run_statement(c.statement);
        EXPECT_TRUE(run.records.empty());
        // ASSERT guards reports[0] in the next line.
        ASSERT_EQ(run.messages(), std::vector<std::string>{"ERROR: " + c.message + "."});
        // rfind picks the last occurrence, which is the one the caret text names.
        EXPECT_EQ(run.reports[0].caret, static_cast<int>(c.statement.rfind(c.caret_at)));
    }
}

// The 51st value is refused at once, even where the mask asks for fewer groups.
TEST(LinearMove, FiftyValuesAtMost) {
    // Eight groups of six values and three more make 51 values. The mask asks for one group, yet
    // the 51st value is refused before the count is compared.
    std::string statement = "linearmove(1";
    for (int g = 0; g < 8; ++g) statement += ", 0, 0, 1000, 10, 0, 1";
    statement += ", 1, 2, 3)";
    StatementRun run = run_statement(statement);
    EXPECT_TRUE(run.records.empty());
    EXPECT_EQ(run.messages(), std::vector<std::string>{"ERROR: Too Many Arguments."});
}

// The planner's warnings and their adjustment lines, in the report file as in the listing;
// the record is still emitted.
TEST(LinearMove, WarningsWithAdjustmentLines) {
    const std::string statement = "linearmove(1, 0, 0, 10000, 20, 1010, 0.01)";
    StatementRun run = run_statement(statement);
    ASSERT_EQ(run.records.size(), 1u);
    EXPECT_EQ(run.records[0].operands[2], 9);  // jerk_time
    // T is cut down to a multiple of 25 samples, so 1010 becomes 1000. Each warning echoes the
    // statement again, which makes two reports.
    ASSERT_EQ(run.reports.size(), 2u);
    EXPECT_EQ(run.reports[0].lines,
              (std::vector<std::string>{
                  " ***WARNING: T is truncated. T is not a multiple of 5ms.",
                  "     Truncated T = 1000.000000 * 1.000000 (200" + micro + "s)"}));
    EXPECT_EQ(run.reports[1].lines,
              (std::vector<std::string>{
                  " ***WARNING: Acceleration exceeds numerical range.",
                  "     New Acc. =  0.020187 * 1.000000 (counts/200" + micro + "s)\xFD"}));
    // Reported after the group's last value.
    EXPECT_EQ(run.reports[0].caret, static_cast<int>(statement.size()) - 2);
    EXPECT_NE(run.listing.find(" ***WARNING: T is truncated. T is not a multiple of 5ms.\n"
                               "     Truncated T = 1000.000000 * 1.000000 (200" +
                               micro + "s)\n"),
              std::string::npos);

    // Start and end velocity 10 over 1100 counts with T 0 draw one warning, whose second line
    // gives the changed velocity.
    StatementRun faster = run_statement("linearmove(1, 0, 10, 1100, 10, 0, 0)");
    ASSERT_EQ(faster.records.size(), 1u);
    ASSERT_EQ(faster.reports.size(), 1u);
    EXPECT_EQ(faster.reports[0].lines[1],
              "     Modified V = 11.000000 * 1.000000 (counts/200" + micro + "s)");
}

// Planner errors abandon the statement; error 64 lets the computation report on.
TEST(LinearMove, PlannerErrors) {
    struct Case {
        std::string statement;
        std::vector<std::string> messages;
    };
    // Each list gives the messages in report order, so the warnings that come before an error are
    // part of the expectation. A T of 24 is cut to 0, as the third case shows.
    const std::vector<Case> cases = {
        {"linearmove(1, 0, 0, 1000, 0, 100, 1)", {"ERROR: Invalid velocity."}},
        {"linearmove(1, 0, -10, 1000, 10, 0, 1)", {"ERROR: Invalid velocity."}},
        {"linearmove(1, 0, 0, 1000, 10, 24, 1)",
         {"WARNING: T is truncated. T is not a multiple of 5ms.",
          "ERROR: Time is truncated to zero."}},
        {"linearmove(1, 0, -10, 1000, 10, 1000, 1)", {"ERROR: Velocity difference is zero."}},
        {"linearmove(1, 0, 0, -1000, 10, 1000, 1)", {"ERROR: Negative Time (IMPOSSIBLE MOVE)."}},
        {"linearmove(1, 0, 0, 16777238, 1, 33554480, 2)",
         {"WARNING: T is truncated. T is not a multiple of 5ms.",
          "ERROR: TL exceeds 26 bit number.", "WARNING: Acceleration exceeds numerical range.",
          "ERROR: New Acceleration is zero."}},
        // A jerk phase of less than one sample.
        {"linearmove(1, 0, 0, 375, 10, 75, 0)",
         {"WARNING: T is too small.", "WARNING: T is too small.",
          "WARNING: Acceleration exceeds numerical range.", "ERROR: Ts is zero."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        StatementRun run = run_statement(c.statement);
        EXPECT_TRUE(run.records.empty());
        EXPECT_EQ(run.messages(), c.messages);
    }
}

// A failing group ends the statement at once: the next group is not read.
TEST(LinearMove, FailingGroupEndsTheStatement) {
    // The second group's T of 24 would draw a truncation warning, so the single message shows that
    // the group was never read. start(1) on the same line gives no record either.
    StatementRun run =
        run_statement("linearmove(3, 0, 0, 1000, 0, 100, 1, 0, 0, 1000, 10, 24, 1) start(1)");
    EXPECT_TRUE(run.records.empty());
    EXPECT_EQ(run.messages(), std::vector<std::string>{"ERROR: Invalid velocity."});
}

// ---- linear_move, linear_move_t ----

TEST(LinearMoveVariables, Records) {
    StatementRun mixed = run_statement("linear_move(5, var1, 10, 2000, var2)");
    ASSERT_EQ(mixed.records.size(), 1u);
    // Mask 5 takes a position and a velocity per axis. var1 and var2 in first and fourth place set
    // flags 9 and take one operand each, while the velocity 10 becomes 10 × 65536 and the position
    // 2000 a pair.
    EXPECT_EQ(mixed.records[0].operands, operands({{185, 5, 9, 0}, pair(655360), pair(2000), {1}}));

    // The timed form takes a time in place of the velocity, unscaled. It is accepted up to
    // 8388607; 8388608 and -1 are refused.
    StatementRun timed = run_statement("linear_move_t(1, -5000, 8388607)");
    ASSERT_EQ(timed.records.size(), 1u);
    EXPECT_EQ(timed.records[0].operands, operands({{187, 1, 0}, pair(-5000), pair(8388607)}));

    // A hexadecimal velocity is the raw 16.16 value.
    StatementRun raw = run_statement("linear_move(1, 100, 0x8000)");
    // 0x8000 passes as written, that is 0.5 counts/sample.
    ASSERT_EQ(raw.records.size(), 1u);
    EXPECT_EQ(raw.records[0].operands, operands({{185, 1, 0}, pair(100), pair(0x8000)}));
}

TEST(LinearMoveVariables, Errors) {
    struct Case {
        std::string statement, message;
    };
    const std::vector<Case> cases = {
        {"linear_move_t(1, 100, 8388608)", "Number out of range"},
        {"linear_move_t(1, 100, -1)", "Number out of range"},
        {"linear_move(1, 100, 300)", "Number out of range"},
        {"linear_move(1, 500)", "Too Few Arguments"},
        {"linear_move(1, 500, 10, 20)", "Too Many Arguments"},
        {"linear_move(1)", "Too Few Arguments"},
        {"linear_move(1, var1, var2, var3)", "Too Many Arguments"},
        {"linear_move(3, var1, var2, var3)", "Too Few Arguments"},
        {"linear_move(1, pos1, 10)", "Number is Expected"},
        {"linear_move(var1, 1, 10)", "Invalid axes code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        StatementRun run = run_statement(c.statement);
        EXPECT_TRUE(run.records.empty());
        EXPECT_EQ(run.messages(), std::vector<std::string>{"ERROR: " + c.message + "."});
    }
}

// More than 40 value operands already stored: the next value is refused at once.
TEST(LinearMoveVariables, Capacity) {
    // Each plain 1 stores two operands, so twenty of them fill 40, the 21st makes 42, and the
    // closing "2" is refused.
    std::string statement = "linear_move(0xff";
    for (int i = 0; i < 21; ++i) statement += ", 1";
    statement += ", 2)";
    StatementRun run = run_statement(statement);
    EXPECT_EQ(run.messages(), std::vector<std::string>{"ERROR: Too Many Arguments."});
}

// ---- axmove family ----

TEST(AxisMove, Records) {
    StatementRun run = run_statement("axmove(1, 0.5, 1000, 10)");
    ASSERT_EQ(run.records.size(), 1u);
    // The acceleration is scaled by 32768 into one operand (0.5 gives 16384). The position 1000 is
    // a pair, and the velocity 10 a 16.16 pair, 0 then 10.
    EXPECT_EQ(run.records[0].operands, (std::vector<int>{96, 1, 0, 16384, 1000, 0, 0, 10}));

    StatementRun variable = run_statement("axmove(1, var1, 1000, 10)");
    ASSERT_EQ(variable.records.size(), 1u);
    // A variable acceleration sets flag 1 and travels as 0.
    EXPECT_EQ(variable.records[0].operands, (std::vector<int>{96, 1, 1, 0, 1000, 0, 0, 10}));

    // 0x4000 is the raw 17.15 value of 0.5 counts/sample^2.
    StatementRun raw = run_statement("axmove(1, 0x4000, 1000, 10)");
    ASSERT_EQ(raw.records.size(), 1u);
    EXPECT_EQ(raw.records[0].operands[3], 16384);

    // Two axes, variables standing for a position and a velocity.
    StatementRun two = run_statement("axmove(0x13, 1, var3, var4, 0.25, -7, -1.5)");
    ASSERT_EQ(two.records.size(), 1u);
    // Mask 0x13 draws two groups of three values, so bit 4 adds none. var3 and var4 in second and
    // third place set flags 6. The acceleration 1 gives 32768, 0.25 gives 8192 and -1.5 gives
    // -98304.
    EXPECT_EQ(two.records[0].operands,
              operands({{96, 0x13, 6, 32768, 2, 3, 8192}, pair(-7), pair(-98304)}));
}

// Every member encodes alike; the timed members take a time as the third value.
TEST(AxisMove, Members) {
    struct Member {
        const char* keyword;
        int command_code;
        bool timed;
    };
    // relmove and rel_axmove_slave share code 174.
    for (const Member& m : std::vector<Member>{{"axmove", 96, false},
                                               {"rel_axmove_s", 117, false},
                                               {"axmove_s", 130, false},
                                               {"segment", 137, false},
                                               {"relmove", 174, false},
                                               {"rel_axmove_slave", 174, false},
                                               {"rel_axmove", 183, false},
                                               {"rel_axmove_t", 120, true},
                                               {"axmove_t", 143, true}}) {
        SCOPED_TRACE(m.keyword);
        StatementRun run = run_statement(std::string(m.keyword) + "(2, 1, 50, 3)");
        ASSERT_EQ(run.records.size(), 1u);
        // A timed member stores its time as a plain integer; the others store the velocity in
        // 16.16.
        const int third = m.timed ? 3 : 3 * 65536;
        EXPECT_EQ(run.records[0].operands,
                  operands({{m.command_code, 2, 0, 32768}, pair(50), pair(third)}));
        // A time of 3.5 samples truncates; a velocity of 3.5 counts/sample does not.
        StatementRun frac = run_statement(std::string(m.keyword) + "(2, 1, 50, 3.5)");
        ASSERT_EQ(frac.records.size(), 1u);
        // Rebuilds the last pair, high operand over low: 3.5 × 65536 = 229376 for a velocity and 3
        // for a time.
        EXPECT_EQ(frac.records[0].operands.back() << 16 | frac.records[0].operands[6],
                  m.timed ? 3 : 229376);
    }
}

TEST(AxisMove, Errors) {
    struct Case {
        std::string statement, message;
    };
    // 2.0 scales to 65536, one more than the operand holds. Velocities above 256 and times outside
    // 0..8388607 are refused.
    const std::vector<Case> cases = {
        {"axmove(3, 1, 2, 3)", "Too Few Arguments"},
        {"axmove(3, 1, 2, 3, 1, 2, 3, 0.5)", "Too Many Arguments"},
        {"axmove(1, 1, 2)", "Too Few Arguments"},
        {"axmove(1, 2.5, 1000, 10)", "Number out of range"},
        // 2.0 counts/sample^2 (0x10000 raw) passes the ranges but not a 16-bit operand.
        {"axmove(1, 2, 1000, 10)", "Number out of range"},
        {"axmove(1, 0x10000, 1000, 10)", "Number out of range"},
        {"axmove(1, -0.5, 1000, 10)", "Number out of range"},
        {"axmove(1, 0.5, 1000, 256.5)", "Number out of range"},
        {"axmove_t(1, 0.5, 1000, -1)", "Number out of range"},
        {"axmove_t(1, 0.5, 1000, 8388608)", "Number out of range"},
        {"axmove(1, 0.5, 1000 10)", " ',' Expected"},
        {"axmove 1, 0.5, 1000, 10)", "Syntax Error: missing ( "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        StatementRun run = run_statement(c.statement);
        EXPECT_TRUE(run.records.empty());
        EXPECT_EQ(run.messages(), std::vector<std::string>{"ERROR: " + c.message + "."});
    }
    // 1.99997 counts/sample^2 is the largest acceleration an operand holds.
    StatementRun top = run_statement("axmove(1, 0xffff, 1000, 10)");
    ASSERT_EQ(top.records.size(), 1u);
    EXPECT_EQ(top.records[0].operands[3], 0xFFFF);
}

// ---- circle ----

TEST(Circle, Records) {
    StatementRun run = run_statement("circle(3, 100, 200, -300, 5, 400, 500)");
    ASSERT_EQ(run.records.size(), 1u);
    // The fourth value is scaled into 16.16 (5 gives 327680), and the other six are unscaled
    // 32-bit pairs.
    EXPECT_EQ(run.records[0].operands, operands({{184, 3, 0},
                                                 pair(100),
                                                 pair(200),
                                                 pair(-300),
                                                 pair(5 * 65536),
                                                 pair(400),
                                                 pair(500)}));

    StatementRun vars = run_statement("circle(0x30, var1, 200, 300, var4, 400, 500)");
    ASSERT_EQ(vars.records.size(), 1u);
    // var1 and var4, first and fourth, set flags 9 and take one operand each.
    EXPECT_EQ(vars.records[0].operands,
              operands({{184, 0x30, 9, 0}, pair(200), pair(300), {3}, pair(400), pair(500)}));
}

TEST(Circle, Errors) {
    struct Case {
        std::string statement, message;
    };
    // Masks 1 and 7 are refused, whereas 3 and 0x30 compile.
    const std::vector<Case> cases = {
        {"circle(1, 1, 2, 3, 4, 5, 6)", "Invalid axes code"},
        {"circle(7, 1, 2, 3, 4, 5, 6)", "Invalid axes code"},
        {"circle(var1, 1, 2, 3, 4, 5, 6)", "Invalid axes code"},
        {"circle(3, 1, 2, 3, 4, 5)", "Too Few Arguments"},
        {"circle(3, 1, 2, 3, 4, 5, 6, 7)", "Too Many Arguments"},
        {"circle(3, 1, 2, 3, 300, 5, 6)", "Number out of range"},
        {"circle(3, var1, var2, var3, var4, var5, var6, var7)", "Too Many Arguments"},
        {"circle(3, 1, 2, 3, 4, var5)", "Too Few Arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        StatementRun run = run_statement(c.statement);
        EXPECT_TRUE(run.records.empty());
        EXPECT_EQ(run.messages(), std::vector<std::string>{"ERROR: " + c.message + "."});
    }
    // The seventh number is refused where it stands.
    const std::string seven = "circle(3, 1, 2, 3, 4, 5, 6, 7)";
    EXPECT_EQ(run_statement(seven).reports[0].caret, static_cast<int>(seven.rfind('7')));
}

// ---- all motion lists ----

// A number the tokenizer refuses is reported once, by the tokenizer, wherever it stands.
TEST(MotionLists, TokenizerErrorReportedOnce) {
    // The bad exponent stands in the mask, start position, velocity, position and value places in
    // turn.
    for (const char* s : {"linearmove(1, 0, 1e38, 1000, 10, 0, 1)",
                          "linearmove(1e38, 0, 0, 1000, 10, 0, 1)", "linear_move(1, 1e38, 10)",
                          "axmove(1, 0.5, 1e38, 10)", "circle(3, 1, 2, 1e38, 4, 5, 6)"}) {
        CommandRun run = run_commands(s);
        ASSERT_EQ(run.errors.size(), 1u) << s;
        EXPECT_EQ(run.errors[0].code, ERR_INVALID_EXPONENT) << s;
        EXPECT_TRUE(run.records.empty()) << s;
    }
}

// The least an axis move or a linear move takes is counted in value operands: a mask selecting no
// axis draws too few for two one-operand values but too many for a two-operand position.
TEST(MotionLists, MinimumCountedInOperands) {
    struct Case {
        const char* text;
        int error;
    };
    // With mask 0, axmove(0, 1, var2) holds two value operands and axmove(0, 1, 2) three, the
    // acceleration taking one and the position two.
    for (const Case& c : std::vector<Case>{{"axmove(0, 1, var2)", ERR_TOO_FEW_ARGUMENTS},
                                           {"axmove(0, 1, 2)", ERR_TOO_MANY_ARGUMENTS},
                                           {"axmove(0)", ERR_TOO_FEW_ARGUMENTS},
                                           {"linear_move(0, var1)", ERR_TOO_MANY_ARGUMENTS},
                                           {"linear_move(0)", ERR_TOO_FEW_ARGUMENTS}}) {
        CommandRun run = run_commands(c.text);
        ASSERT_EQ(run.errors.size(), 1u) << c.text;
        EXPECT_EQ(run.errors[0].code, c.error) << c.text;
        EXPECT_TRUE(run.records.empty()) << c.text;
    }
}

}  // namespace
}  // namespace zuzar::testing
