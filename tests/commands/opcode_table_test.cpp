// Every keyword of the opcode table compiles: one valid statement of each gives exactly one
// record with the keyword's instruction code and, for command records, its command code.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "commands/command_run.h"
#include "commands/opcodes.h"

namespace zuzar::testing {
namespace {

// One valid statement per keyword, synonyms included.
constexpr std::string_view samples[] = {
    "en_enchlt(1, 2, 300)",
    "ctrl_ka(1, 100)",
    "disabl2_int(6, 7, 8)",
    "trq_limit(3, 5, -5)",
    "pos_shift(5, 1000, var3)",
    "offset(4)",
    "axmove(1, 0.5, 1000, 10)",
    "en_bufbrk(1)",
    "ctrl(1, 1, 2, 3, 4)",
    "ddac(1, 5)",
    "disabl_int(6, 7, 8)",
    "en_motcp(1)",
    "en_errhlt(1, 100)",
    "en_err(1, 100)",
    "pos_preset(1, 0)",
    "en_index(1)",
    "en_posbrk(1, 1000)",
    "en_probe(1, 2)",
    "start(3)",
    "stop(3)",
    "vecchg(3, 10)",
    "velmode(1, 2)",
    "maxacc(1, 0.5)",
    "reset(739, 739)",
    "btrate(3)",
    "kilim(10, 5, 9)",
    "kilimit(1, 5)",
    "rel_axmove_s(1, 0.5, 1000, 10)",
    "motor_par(1, 100)",
    "curr_limit(1, 100)",
    "rel_axmove_t(1, 0.5, 1000, 10)",
    "flux_current(1, 100)",
    "curr_pid(1, 1000, 20, 300)",
    "motor_tech(5, brushless_dc, dc)",
    "posbrk_out(1, 1, 2)",
    "pwm_freq(2, 20000)",
    "encod_mag(1, 1000, 20, 1)",
    "outgain(1, 3)",
    "axmove_s(1, 0.5, 1000, 10)",
    "viewvec(3, 7)",
    "vector4_block(15, on, 0)",
    "curr_offset(1, 100)",
    "estop_acc(1, 0.5)",
    "sync(1)",
    "outp_time(1, 2, 3, 70000, var2)",
    "segment(1, 0.5, 1000, 10)",
    "cscale(1, 0.5)",
    "override(2)",
    "notch(2, var5, 1)",
    "stepper_on(1)",
    "axmove_t(1, 0.5, 1000, 10)",
    "sighll()",
    "clear_pos_table(1)",
    "clear_vel_table(1)",
    "gear(1, 2, 1.5)",
    "gear_pos(1, 2, 1, 5)",
    "gear_probe(1, 2, 1, 1)",
    "cubic_rate(5)",
    "table_sel(5, 2, 3)",
    "zema_autostart(on)",
    "cam(1, 6, 10, 20, 30, 40)",
    "cam_pos(2, 1, -1, 5, 6)",
    "cam_probe(1, 2, 2, 3, 4)",
    "gear_off(1)",
    "cam_off(1)",
    "gear_off_acc(1)",
    "cam_off_acc(1)",
    "reset_vars()",
    "relmove(1, 0.5, 1000, 10)",
    "rel_axmove_slave(1, 0.5, 1000, 10)",
    "cubic_scale(1, 0.5, 100)",
    "cubic_int(0, 2000, 32767, 255)",
    "cam_point(1, 2, 3, 4, var1)",
    "inp_state(1, 2, 3)",
    "rel_axmove(1, 0.5, 1000, 10)",
    "circle(3, 100, 200, -300, 5, 400, 500)",
    "linear_move(1, 100, 30)",
    "linearmove(1, 0, 0, 1000, 10, 0, 1)",
    "linear_move_s(1, 0, 0, 1000, 10, 0, 1)",
    "linear(1, 0, 0, 1000, 10, 0, 1)",
    "linear_move_t(1, -5000, 8388607)",
    "delay(100)",
    "int_host(3)",
    "wait_until_rtc()",
    "int_reg_all_clr()",
    "sine_on(1)",
    "sine_off(1)",
    "table_on(1)",
    "table_off(1)",
    "int_reg_clr(5, 10, 20)",
    "timer_reset()",
    "outp_on(1, 2, 3, 300)",
    "outp_off(1, 2, 3, 300)",
    "cprint(var1, 5)",
    "cinput(var1, 5)",
    "cprintstrxy(300, var2, \"hi\")",
    "cprintstr(\"ab\")",
    "cprintvarxy(1, 2, var5)",
    "cprintcursor(1, 2)",
    "cprintcommand(12)",
    "cprintchar(321)",
    "cinputkey(var1)",
    "prints(\"ab\")",
    "print(var1)",
    "input(var1)",
    "pslew_reset(1)",
};

// Returns the text before the first '('. A statement without one comes back whole, since find then
// yields npos and substr keeps everything.
std::string_view keyword_of(std::string_view statement) {
    return statement.substr(0, statement.find('('));
}

// Splits each row's keywords field at blanks so that synonyms sharing a row each count. The set
// drops repeats across rows.
std::set<std::string_view> table_keywords() {
    std::set<std::string_view> out;
    for (const Opcode& op : opcode_table) {
        std::string_view rest = op.keywords;
        while (!rest.empty()) {
            std::size_t blank = rest.find(' ');
            out.insert(rest.substr(0, blank));
            // When no blank is left, the last keyword has just been taken, so rest is emptied to
            // end the loop. Otherwise scanning resumes after the blank.
            rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
        }
    }
    return out;
}

TEST(OpcodeTable, OneSampleForEveryKeyword) {
    std::set<std::string_view> sampled;
    // insert reports false for a keyword already sampled, so a duplicated sample fails here with
    // its statement printed.
    for (std::string_view s : samples) EXPECT_TRUE(sampled.insert(keyword_of(s)).second) << s;
    // Set equality checks both directions: every table keyword has a sample, and no sample names a
    // keyword the table lacks.
    EXPECT_EQ(sampled, table_keywords());
}

TEST(OpcodeTable, EveryKeywordCompilesToItsRecord) {
    for (std::string_view s : samples) {
        SCOPED_TRACE(s);
        const Opcode* op = find_opcode(keyword_of(s));
        // ASSERT stops this test on an unknown keyword, because the record checks below
        // dereference op.
        ASSERT_NE(op, nullptr);
        CommandRun run = run_commands(std::string(s));
        std::vector<int> errors;
        // Codes are gathered into a vector so that a failure prints every reported code rather
        // than a bare count.
        for (const Reported& r : run.errors) errors.push_back(r.code);
        EXPECT_EQ(errors, std::vector<int>{});
        // The label pass must count as many records as the code pass emits, here exactly one.
        EXPECT_EQ(run.label_records, 1);
        EXPECT_EQ(run.records.size(), 1u);
        // Skips the field checks when the count is wrong, so an empty records vector is never
        // indexed.
        if (run.records.size() != 1) continue;
        EXPECT_EQ(run.records[0].hllcode, op->hllcode);
        // For a command record the first operand must be the row's command code. The emptiness
        // test guards the read.
        if (op->hllcode == command_record && !run.records[0].operands.empty()) {
            EXPECT_EQ(run.records[0].operands[0], op->command_code);
        }
    }
}

// All of them in one run: the label pass counts as many records as the code pass emits.
TEST(OpcodeTable, BothPassesCountEveryRecord) {
    std::string source;
    // Puts one statement per line, so all samples compile as a single source and a miscount by any
    // keyword shows in the totals.
    for (std::string_view s : samples) source.append(s).append("\n");
    CommandRun run = run_commands(source);
    EXPECT_EQ(run.errors.size(), 0u);
    EXPECT_EQ(run.records.size(), std::size(samples));
    EXPECT_EQ(run.label_records, static_cast<int>(std::size(samples)));
}

}  // namespace
}  // namespace zuzar::testing
