// The opcode table against the keyword tables and the dispatch table, and the PLC and TURBO
// refusals of the device statements.
#include "commands/opcodes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "commands/command_run.h"
#include "driver/dispatch.h"
#include "lex/keywords.h"

namespace zuzar::testing {
namespace {

// Splits the keywords field at blanks like the table scan, but keeps table order and repeats in a
// vector.
std::vector<std::string_view> keywords_of(const Opcode& op) {
    std::vector<std::string_view> out;
    std::string_view rest = op.keywords;
    while (!rest.empty()) {
        std::size_t blank = rest.find(' ');
        out.push_back(rest.substr(0, blank));
        rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    }
    return out;
}

TEST(OpcodeTable, EveryKeywordMapsToItsToken) {
    for (const Opcode& op : opcode_table) {
        ASSERT_FALSE(keywords_of(op).empty());
        for (std::string_view k : keywords_of(op)) {
            // Each keyword must lex to its row's token, and find_opcode must return this very
            // row's address, so two rows sharing a keyword fail here.
            EXPECT_EQ(lookup_keyword(k), op.token) << k;
            EXPECT_EQ(find_opcode(k), &op) << k;
        }
        // The lookup from token back to row must also land on the same row.
        EXPECT_EQ(opcode_of_token(op.token), &op) << op.keywords;
    }
}

TEST(OpcodeTable, CodesAreUniqueWhereTheyMustBe) {
    std::map<int, std::vector<std::string_view>> by_command;
    std::set<int> tokens, own_hllcodes;
    for (const Opcode& op : opcode_table) {
        // Tokens must be unique across all rows. Command records need a positive command code and
        // are grouped by it. Every other row needs command code 0 and an hllcode no other such row
        // has.
        EXPECT_TRUE(tokens.insert(op.token).second) << op.keywords;
        if (op.hllcode == command_record) {
            EXPECT_GT(op.command_code, 0) << op.keywords;
            by_command[op.command_code].push_back(op.keywords);
        } else {
            EXPECT_EQ(op.command_code, 0) << op.keywords;
            EXPECT_TRUE(own_hllcodes.insert(op.hllcode).second) << op.keywords;
        }
    }
    EXPECT_EQ(by_command.size(), 75u);
    // Only gear_off/cam_off and gear_off_acc/cam_off_acc share a command code.
    for (const auto& [code, names] : by_command) {
        // The shared codes list their keywords in table order, so reordering those rows changes
        // the expected vectors.
        if (code == 167) {
            EXPECT_EQ(names, (std::vector<std::string_view>{"gear_off", "cam_off"}));
        } else if (code == 168) {
            EXPECT_EQ(names, (std::vector<std::string_view>{"gear_off_acc", "cam_off_acc"}));
        } else {
            EXPECT_EQ(names.size(), 1u) << code;
        }
    }
    // Exactly 25 rows outside command records exist, each with its own hllcode.
    EXPECT_EQ(own_hllcodes.size(), 25u);
}

// Each statement's dispatch row has a handler, and where it passes a code it is the table's.
TEST(OpcodeTable, AgreesWithTheDispatchTable) {
    for (const Opcode& op : opcode_table) {
        const DispatchRow& row = dispatch_row(op.token);
        // Every token, whatever its family, must reach a code-pass handler.
        EXPECT_NE(row.code_pass, nullptr) << op.keywords;
        int code = op.hllcode == command_record ? op.command_code : op.hllcode;
        // An arg of 0 means the row passes no code. A nonzero arg must equal the command code for
        // command records and the hllcode otherwise.
        if (row.arg != 0) {
            EXPECT_EQ(row.arg, code) << op.keywords;
        }
    }
}

// One well-formed statement for every keyword of the single-mask, per-axis list, output and
// settings families.
const char* const samples[] = {
    "offset(1)",
    "en_bufbrk(1)",
    "en_motcp(1)",
    "en_index(1)",
    "start(1)",
    "stop(1)",
    "sync(1)",
    "stepper_on(1)",
    "clear_pos_table(1)",
    "clear_vel_table(1)",
    "gear_off(1)",
    "cam_off(1)",
    "gear_off_acc(1)",
    "cam_off_acc(1)",
    "en_probe(1, 1)",
    "vecchg(1, 1)",
    "notch(1, 1, 1)",
    "pos_shift(1, 1)",
    "pos_preset(1, 1)",
    "en_posbrk(1, 1)",
    "trq_limit(1, 1)",
    "ddac(1, 1)",
    "en_errhlt(1, 1)",
    "en_err(1, 1)",
    "motor_par(1, 1)",
    "flux_current(1, 1)",
    "curr_offset(1, 1)",
    "disabl_int(1, 1)",
    "disabl2_int(1, 1)",
    "en_enchlt(1, 1, 1)",
    "table_sel(1, 1)",
    "outp_on(1, 1, 1, 1)",
    "outp_off(1, 1, 1, 1)",
    "outp_time(1, 1, 1, 1, 1)",
    "int_host(1)",
    "wait_until_rtc()",
    "int_reg_all_clr()",
    "timer_reset()",
    "pslew_reset(1)",
    "sine_on(1)",
    "sine_off(1)",
    "table_on(1)",
    "table_off(1)",
    "int_reg_clr(1, 1)",
    "delay(1)",
    "zema_autostart(on)",
    "inp_state(1, 1, 1)",
    "reset(739, 739)",
    "reset_vars()",
    "sighll()",
    "btrate(1)",
    "kilim(1, 1)",
    "kilimit(1, 1)",
    "ctrl(1, 1, 1, 1, 1)",
    "ctrl_ka(1, 1)",
    "velmode(1, 1)",
    "override(1)",
    "maxacc(1, 1)",
    "estop_acc(1, 1)",
    "cscale(1, 1)",
    "posbrk_out(1, 1, 1)",
    "viewvec(1, 1)",
    "vector4_block(3, 1)",
};

const Opcode& opcode_of_sample(const std::string& sample) {
    // The keyword is the sample's text before '('.
    const Opcode* op = find_opcode(sample.substr(0, sample.find('(')));
    EXPECT_NE(op, nullptr) << sample;
    return *op;
}

TEST(OpcodeTable, EachStatementCompilesToItsCodes) {
    // Each C string is copied into a std::string so opcode_of_sample can slice it and run_commands
    // can take it.
    for (const std::string sample : samples) {
        const Opcode& op = opcode_of_sample(sample);
        CommandRun run = run_commands(sample);
        // ASSERT stops before indexing when a statement yields no record or several.
        ASSERT_EQ(run.records.size(), 1u) << sample;
        EXPECT_EQ(run.records[0].hllcode, op.hllcode) << sample;
        if (op.hllcode == command_record) {
            EXPECT_EQ(run.records[0].operands.at(0), op.command_code) << sample;
        }
    }
}

// Inside the PLC program every command record, delay and wait_until_rtc is refused with
// error 56; the outputs and the interrupt and timer statements compile.
TEST(PlcProgram, RefusesCommandRecordsDelaysAndClockWaits) {
    for (const std::string sample : samples) {
        const Opcode& op = opcode_of_sample(sample);
        // Refusal is predicted from the row alone: any command record, or a row whose hllcode is
        // 25 or 27.
        bool refused = op.hllcode == command_record || op.hllcode == 25 || op.hllcode == 27;
        // The designated initializer sets only plc; the other run options keep their defaults.
        CommandRun run = run_commands(sample, {.plc = true});
        if (refused) {
            // A refused statement reports exactly one error, code 56, and emits no record.
            ASSERT_EQ(run.errors.size(), 1u) << sample;
            EXPECT_EQ(run.errors[0].code, 56) << sample;
            EXPECT_TRUE(run.records.empty()) << sample;
        } else {
            EXPECT_TRUE(run.errors.empty()) << sample;
            EXPECT_EQ(run.records.size(), 1u) << sample;
        }
    }
}

TEST(TurboMode, RefusesEncoderAndErrorHalts) {
    // The malformed en_errhlt(x) also gives just this one error, placed at caret 0. The refusal is
    // therefore reported at the statement start, and no argument error follows it.
    for (const char* text : {"en_enchlt(1, 2, 300)", "en_errhlt(1, 5)", "en_errhlt(x)"}) {
        CommandRun run = run_commands(text, {.turbo = true});
        ASSERT_EQ(run.errors.size(), 1u) << text;
        EXPECT_EQ(run.errors[0].code, 82) << text;
        EXPECT_EQ(run.errors[0].caret, 0) << text;
        EXPECT_TRUE(run.records.empty()) << text;
    }
    // en_err is not refused in TURBO mode and still compiles to its single record.
    CommandRun allowed = run_commands("en_err(1, 5)", {.turbo = true});
    EXPECT_EQ(allowed.records, (std::vector<Record>{{5, {103, 1, 0, 5}}}));
}

}  // namespace
}  // namespace zuzar::testing
