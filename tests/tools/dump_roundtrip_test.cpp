// Round trip: statements compiled by the compiler read back through zuzar-dump name their
// statement and show the values as the source wrote them.
#include <gtest/gtest.h>

#include "dump_support.h"

namespace zuzar::testing {
namespace {

// One round-trip case. expected and name are compared as exact strings with record 1 of the dump,
// so any change in the dump's wording or in the compiler's encoding fails here.
struct Case {
    const char* source;    // one statement
    const char* expected;  // the decoded statement text
    const char* name;      // the record's name as the dump gives it
};

// Linear search returning the first field with that name, or nullptr when none matches. Callers
// below dereference the result without a check, so every name they pass must be one the dump gives
// that record.
const dump::Field* field(const dump::Decoded& d, const std::string& name) {
    for (const dump::Field& f : d.fields)
        if (f.name == name) return &f;
    return nullptr;
}

// Each statement alone in a program: record 1 must read back as expected, cleanly.
void check_statements(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Tags every failure in this iteration with the statement's source, so a failing row of a
        // long table can be found.
        SCOPED_TRACE(c.source);
        // The statement is main's only line and plc_program is empty. The file should therefore
        // hold the initial record, the statement, and one end record for each of the two programs.
        Dumped d(std::string("main:\n ") + c.source + "\nend\nplc_program:\nend\n");
        // ASSERT_ in this helper returns from check_statements, so after the first fatal failure
        // the rest of the table is not checked.
        ASSERT_EQ(d.scratch.errors(), 0) << d.report;
        // Index 0 is the initial record, 1 is the statement and 2 and 3 are the ends. A statement
        // that compiles to more or fewer than one record stops here.
        ASSERT_EQ(d.records.size(), 4u);
        EXPECT_EQ(d.records[1].text, c.expected);
        EXPECT_EQ(d.records[1].name, c.name);
        // Comparing with an empty vector prints any file-level faults on failure rather than just
        // a count.
        EXPECT_EQ(d.file.faults, std::vector<std::string>{});
    }
}

// The expected text is the dump's reading of the record, so it shows how the compiler stored each
// expression. Constants are folded (3 - 2 reads 1, the product reads 4e+18), and a plain copy
// reads "var3 + 0". Negation becomes "0 - var2" or moves onto a constant as "var2 * -3", and two
// negations in a product cancel. var2 - pos1 reads "-pos1 + var2". Writes into table_p and table_v
// share one record name.
TEST(DumpRoundTrip, Assignments) {
    check_statements({
        {"var1 = 5", "var1 = 5", "assignment"},
        {"var1 = 0.1", "var1 = 0.1", "assignment"},
        {"var1 = -2.75", "var1 = -2.75", "assignment"},
        {"var1 = 0.001", "var1 = 0.001", "assignment"},
        {"var1 = 123456789", "var1 = 123456789", "assignment"},
        {"var1 = 3 - 2", "var1 = 1", "assignment"},
        {"var128 = 2000000000", "var128 = 2000000000", "assignment"},
        {"var1 = 2000000000 * 2000000000", "var1 = 4e+18", "assignment"},
        {"var2 = var3", "var2 = var3 + 0", "assignment"},
        {"var3 = -var2", "var3 = 0 - var2", "assignment"},
        {"var3 = var2 - 5", "var3 = var2 - 5", "assignment"},
        {"var3 = 5 - var2", "var3 = 5 - var2", "assignment"},
        {"var3 = -var2 + 5", "var3 = 5 - var2", "assignment"},
        {"var1 = var2 * 3", "var1 = var2 * 3", "assignment"},
        {"var1 = -var2 * 3", "var1 = var2 * -3", "assignment"},
        {"var1 = var2 / 4", "var1 = var2 / 4", "assignment"},
        {"var1 = 10 / var2", "var1 = 10 / var2", "assignment"},
        {"var1 = pos1 + 100", "var1 = pos1 + 100", "assignment"},
        {"var1 = 100 - pos1", "var1 = 100 - pos1", "assignment"},
        {"var1 = cvel2 * 2", "var1 = cvel2 * 2", "assignment"},
        {"var1 = err3 / 2", "var1 = err3 / 2", "assignment"},
        {"var1 = var2 - var3", "var1 = var2 - var3", "assignment"},
        {"var1 = -var2 * -var3", "var1 = var2 * var3", "assignment"},
        {"var1 = -var2 / var3", "var1 = -var2 / var3", "assignment"},
        {"var1 = pos1 + var2", "var1 = pos1 + var2", "assignment"},
        {"var1 = var2 - pos1", "var1 = -pos1 + var2", "assignment"},
        {"var1 = adc6 * var2", "var1 = adc6 * var2", "assignment"},
        {"var1 = timer / var2", "var1 = timer / var2", "assignment"},
        {"var1 = abs(var2)", "var1 = abs(var2)", "assignment"},
        {"var1 = -abs(var2)", "var1 = -abs(var2)", "assignment"},
        {"var1 = sign(var2)", "var1 = sign(var2)", "assignment"},
        {"var1 = frac(var2)", "var1 = frac(var2)", "assignment"},
        {"var1 = int(var2)", "var1 = int(var2)", "assignment"},
        {"var1 = sqrt(var3)", "var1 = sqrt(var3)", "assignment"},
        {"var1 = sin(var3)", "var1 = sin(var3)", "assignment"},
        {"var1 = cos(var3)", "var1 = cos(var3)", "assignment"},
        {"var1 = tan(var3)", "var1 = tan(var3)", "assignment"},
        {"var1 = arctan(var3)", "var1 = arctan(var3)", "assignment"},
        {"var1 = probe_reg", "var1 = probe_reg", "assignment"},
        {"var1 = 6 & var2", "var1 = 6 & var2", "assignment"},
        {"var1 = 6 | var2", "var1 = 6 | var2", "assignment"},
        {"var1 = 6 ^ var2", "var1 = 6 ^ var2", "assignment"},
        {"var1 = var2 & var3", "var1 = var2 & var3", "assignment"},
        {"var1 = var2 | var3", "var1 = var2 | var3", "assignment"},
        {"var1 = var2 ^ var3", "var1 = var2 ^ var3", "assignment"},
        {"var1 = ~var2", "var1 = ~var2", "assignment"},
        {"var1 = table_v(var3)", "var1 = table_v(var3)", "assignment"},
        {"var1 = table_p(12)", "var1 = table_p(12)", "assignment"},
        {"table_p(8191) = var2", "table_p(8191) = var2", "table_p/table_v"},
        {"table_v(var4) = 0.25", "table_v(var4) = 0.25", "table_p/table_v"},
    });
}

TEST(DumpRoundTrip, ConstantsAtTheFormatsPrecision) {
    // pi and sqrt(2) come back to the twelve digits or so that 40 bits of mantissa hold.
    Dumped d("main:\n var1 = pi\n var2 = sqrt(2)\n var3 = -1e-20\nend\nplc_program:\nend\n");
    // Six records: the initial one, one per assignment, and the two program ends.
    ASSERT_EQ(d.records.size(), 6u);
    // The 18 characters are "var1 = " plus eleven, so only the leading digits are fixed and the
    // tail may vary with rounding.
    EXPECT_EQ(d.records[1].text.substr(0, 18), "var1 = 3.141592653");
    EXPECT_EQ(d.records[2].text.substr(0, 18), "var2 = 1.414213562");
    // A power-of-ten constant has to come back as its short decimal text, not a long expansion.
    EXPECT_EQ(d.records[3].text, "var3 = -1e-20");
}

// The trailing comments give the record index each source line produces. 23 is those 22 records
// plus the initial record at index 0. Both ends of sub and other, and the end_program, count as
// records.
TEST(DumpRoundTrip, ControlFlowAndPrograms) {
    Dumped d(
        "main:\n"
        " if (pos1 > 100)\n"                         // 1
        "  start(1)\n"                               // 2
        " else\n"                                    // 3
        "  stop(1)\n"                                // 4
        " endif\n"                                   // 5
        " while ((var1 == var2) or (cvel2 < -5))\n"  // 6
        " wend\n"                                    // 7
        " wait_until (~var5 & 8)\n"                  // 8
        " if (inp1_reg & 4 and (var1 | 3))\n"        // 9
        " endif\n"                                   // 10
        " if (var3 < pos2)\n"                        // 11
        " endif\n"                                   // 12
        " call(sub)\n"                               // 13
        " run_m_program(other)\n"                    // 14
        " stop_m_program(other, main)\n"             // 15
        " stop_all_m_program()\n"                    // 16
        "end\n"                                      // 17
        "sub:\n"
        " ret()\n"  // 18
        "end\n"     // 19
        "other:\n"
        "end\n"  // 20
        "plc_program:\n"
        " outp_off(1, 2, 3, 4)\n"  // 21
        "end_program\n");          // 22
    // Stops at the first fatal check, since later indexing into records assumes all 23 exist.
    ASSERT_EQ(d.scratch.errors(), 0) << d.report;
    ASSERT_EQ(d.records.size(), 23u);
    EXPECT_EQ(d.file.faults, std::vector<std::string>{});
    // The expected texts show the dump's normal form. Conditions lose their grouping parentheses,
    // and "var3 < pos2" reads mirrored as "pos2 > var3". Program targets read as record numbers:
    // sub as #18 (its ret), other as #20 (its end) and main as #1. The initial record names #21,
    // plc_program's outp_off, as plc_start. Every end and end_program reads as "end" under one
    // shared name.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"initial record", "initial record (plc_start #21)"},
        {"if", "if (pos1 > 100)"},
        {"start", "start(1)"},
        {"else", "else"},
        {"stop", "stop(1)"},
        {"endif", "endif"},
        {"while", "while (var1 == var2 or cvel2 < -5)"},
        {"wend", "wend"},
        {"wait_until", "wait_until (~var5 & 8)"},
        {"if", "if (inp1_reg & 4 and var1 | 3)"},
        {"endif", "endif"},
        {"if", "if (pos2 > var3)"},
        {"endif", "endif"},
        {"call", "call(#18)"},
        {"run_m_program", "run_m_program(#20)"},
        {"stop_m_program", "stop_m_program(#1, #20)"},
        {"stop_all_m_program", "stop_all_m_program()"},
        {"end/end_program", "end"},
        {"ret", "ret()"},
        {"end/end_program", "end"},
        {"end/end_program", "end"},
        {"outp_off", "outp_off(1, 2, 3, 4)"},
        {"end/end_program", "end"},
    };
    // Name and text are compared pairwise by index, with the index traced so a failure names its
    // record.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.records[i].name, expected[i].first);
        EXPECT_EQ(d.records[i].text, expected[i].second);
    }
    // Skips and addresses read as the records they reach.
    EXPECT_EQ(field(d.records[1], "skip")->detail, "to record #4");  // past the else
    EXPECT_EQ(field(d.records[3], "skip")->detail, "to record #6");  // past the endif
    // The while at #6 skips past its wend at #7, to #8.
    EXPECT_EQ(field(d.records[6], "skip")->detail, "to record #8");  // past the wend
    // wait_until links to the record right after it.
    EXPECT_EQ(field(d.records[8], "next")->value, "#9");
    // The second test of a compound condition records how it joins the first, for or and for and
    // alike.
    EXPECT_EQ(field(d.records[6], "test 2")->detail, "joined by or");
    EXPECT_EQ(field(d.records[9], "test 2")->detail, "joined by and");
    // The call's target is checked as its first field by position, not by name.
    EXPECT_EQ(d.records[13].fields[0].detail, "record #18");
}

// Axis mask 5 selects axes 1 and 3. The expected variable_mask is 9, and its detail pairs var1
// with axis 1 position and var2 with axis 3 velocity, in the order the operands appear.
TEST(DumpRoundTrip, VariableMasksNameTheirVariables) {
    Dumped d(
        "main:\n linear_move(5, var1, 10, 2000, var2)\n pos_shift(3, 5, 6)\nend\n"
        "plc_program:\nend\n");
    ASSERT_EQ(d.records.size(), 5u);
    EXPECT_EQ(field(d.records[1], "variable_mask")->value, "9");
    EXPECT_EQ(field(d.records[1], "variable_mask")->detail,
              "var1 as axis 1 position, var2 as axis 3 velocity");
    // With only literal operands the field is still present, and its detail says no variables are
    // used.
    EXPECT_EQ(field(d.records[2], "variable_mask")->detail, "no variables");
}

// Console statements read back as written, each named after its own keyword. String operands, the
// empty string included, come back quoted, and a literal above 65535 (70000) survives.
TEST(DumpRoundTrip, ConsoleStatements) {
    check_statements({
        {"cprint(var1, 5)", "cprint(var1, 5)", "cprint"},
        {"cprint(70000, var2)", "cprint(70000, var2)", "cprint"},
        {"cinput(-5, 9999)", "cinput(-5, 9999)", "cinput"},
        {"print(12)", "print(12)", "print"},
        {"input(var3)", "input(var3)", "input"},
        {"cprintstr(\"ab\")", "cprintstr(\"ab\")", "cprintstr"},
        {"prints(\"\")", "prints(\"\")", "prints"},
        {"cprintstrxy(30, var2, \"hi\")", "cprintstrxy(30, var2, \"hi\")", "cprintstrxy"},
        {"cprintvarxy(1, 2, var5)", "cprintvarxy(1, 2, var5)", "cprintvarxy"},
        {"cprintcursor(3, var4)", "cprintcursor(3, var4)", "cprintcursor"},
        {"cprintchar(65)", "cprintchar(65)", "cprintchar"},
        {"cprintchar(var2)", "cprintchar(var2)", "cprintchar"},
        {"cprintcommand(12)", "cprintcommand(12)", "cprintcommand"},
        {"cinputkey(var9)", "cinputkey(var9)", "cinputkey"},
    });
}

// Mostly identity cases. Where keywords share a record, the name lists them joined by "/" and the
// text uses one spelling: cam_off_acc reads as gear_off_acc and kilimit as kilim. The word on
// reads as 1 in vector4_block. en_posbrk and en_errhlt carry the extreme values their operands are
// checked with.
TEST(DumpRoundTrip, AxisAndDeviceCommands) {
    check_statements({
        {"start(3)", "start(3)", "start"},
        {"stop(1)", "stop(1)", "stop"},
        {"offset(4)", "offset(4)", "offset"},
        {"en_bufbrk(200)", "en_bufbrk(200)", "en_bufbrk"},
        {"en_motcp(15)", "en_motcp(15)", "en_motcp"},
        {"en_index(17)", "en_index(17)", "en_index"},
        {"sync(1)", "sync(1)", "sync"},
        {"stepper_on(2)", "stepper_on(2)", "stepper_on"},
        {"clear_pos_table(3)", "clear_pos_table(3)", "clear_pos_table"},
        {"clear_vel_table(3)", "clear_vel_table(3)", "clear_vel_table"},
        {"gear_off(1)", "gear_off(1)", "gear_off/cam_off"},
        {"cam_off_acc(2)", "gear_off_acc(2)", "gear_off_acc/cam_off_acc"},
        {"btrate(3)", "btrate(3)", "btrate"},
        {"en_probe(3, 2)", "en_probe(3, 2)", "en_probe"},
        {"vecchg(5, 200)", "vecchg(5, 200)", "vecchg"},
        {"notch(2, var5, 1)", "notch(2, var5, 1)", "notch"},
        {"notch(4, 1000, 0)", "notch(4, 1000, 0)", "notch"},
        {"pos_shift(5, 1000, var3)", "pos_shift(5, 1000, var3)", "pos_shift"},
        {"pos_preset(1, -1)", "pos_preset(1, -1)", "pos_preset"},
        {"en_posbrk(3, 2147483647, -2147483647)", "en_posbrk(3, 2147483647, -2147483647)",
         "en_posbrk"},
        {"trq_limit(3, 5, -5)", "trq_limit(3, 5, -5)", "trq_limit"},
        {"ddac(3, 9.9997, -10)", "ddac(3, 9.9997, -10)", "ddac"},
        {"ddac(1, 1.2345)", "ddac(1, 1.2345)", "ddac"},
        {"en_errhlt(1, -32768)", "en_errhlt(1, -32768)", "en_errhlt"},
        {"en_err(3, 100, var7)", "en_err(3, 100, var7)", "en_err"},
        {"disabl_int(6, 7, 8)", "disabl_int(6, 7, 8)", "disabl_int"},
        {"disabl2_int(1, 5)", "disabl2_int(1, 5)", "disabl2_int"},
        {"en_enchlt(1, 2, 300)", "en_enchlt(1, 2, 300)", "en_enchlt"},
        {"table_sel(5, 2, 3)", "table_sel(5, 2, 3)", "table_sel"},
        {"outp_on(1, 2, 3, 300)", "outp_on(1, 2, 3, 300)", "outp_on"},
        {"outp_time(1, 2, 3, 70000, var2)", "outp_time(1, 2, 3, 70000, var2)", "outp_time"},
        {"int_host(30)", "int_host(30)", "int_host"},
        {"wait_until_rtc()", "wait_until_rtc()", "wait_until_rtc"},
        {"int_reg_all_clr()", "int_reg_all_clr()", "int_reg_all_clr"},
        {"timer_reset()", "timer_reset()", "timer_reset"},
        {"pslew_reset(15)", "pslew_reset(15)", "pslew_reset"},
        {"sine_on(3)", "sine_on(3)", "sine_on"},
        {"sine_off(3)", "sine_off(3)", "sine_off"},
        {"table_on(1)", "table_on(1)", "table_on"},
        {"table_off(1)", "table_off(1)", "table_off"},
        {"int_reg_clr(5, 10, -20)", "int_reg_clr(5, 10, -20)", "int_reg_clr"},
        {"delay(100)", "delay(100)", "delay"},
        {"delay(var3)", "delay(var3)", "delay"},
        {"zema_autostart(on)", "zema_autostart(on)", "zema_autostart"},
        {"zema_autostart(off)", "zema_autostart(off)", "zema_autostart"},
        {"inp_state(1, 2, 3, 65535)", "inp_state(1, 2, 3, 65535)", "inp_state"},
        {"reset(739, 739)", "reset(739, 739)", "reset"},
        {"reset_vars()", "reset_vars()", "reset_vars"},
        {"sighll()", "sighll()", "sighll"},
        {"kilim(10, 5, 9)", "kilim(10, 5, 9)", "kilim/kilimit"},
        {"kilimit(1, 3)", "kilim(1, 3)", "kilim/kilimit"},
        {"ctrl(1, 1, 2, 3, var4)", "ctrl(1, 1, 2, 3, var4)", "ctrl"},
        {"ctrl_ka(3, 100, var1)", "ctrl_ka(3, 100, var1)", "ctrl_ka"},
        {"velmode(3, 2.5, -0.1)", "velmode(3, 2.5, -0.1)", "velmode"},
        {"override(2)", "override(2)", "override"},
        {"override(var4)", "override(var4)", "override"},
        {"maxacc(1, 0.5)", "maxacc(1, 0.5)", "maxacc"},
        {"estop_acc(2, 1.25)", "estop_acc(2, 1.25)", "estop_acc"},
        {"cscale(1, 0.001)", "cscale(1, 0.001)", "cscale"},
        {"posbrk_out(1, 100, 200)", "posbrk_out(1, 100, 200)", "posbrk_out"},
        {"viewvec(15, 7)", "viewvec(15, 7)", "viewvec"},
        {"vector4_block(15, on, 0)", "vector4_block(15, 1, 0)", "vector4_block"},
        {"motor_par(1, 1000)", "motor_par(1, 1000)", "motor_par"},
        {"flux_current(3, -5, 300)", "flux_current(3, -5, 300)", "flux_current"},
        {"curr_offset(1, var2)", "curr_offset(1, var2)", "curr_offset"},
    });
}

// Here the text is the record's reading, not the source's: rel_axmove_slave reads as relmove, and
// linear and linear_move_s read as linearmove. "?" stands where the dump does not give an operand
// back: the last one in each linearmove case, and the second too when the time is 0. pwm_freq's
// first operand and outgain's gain read as values that differ from what the source wrote.
TEST(DumpRoundTrip, MotionCamsGearingAndMotors) {
    check_statements({
        {"axmove(1, 0.5, 1000, 10)", "axmove(1, 0.5, 1000, 10)", "axmove"},
        {"rel_axmove_s(1, var1, 1000, 10)", "rel_axmove_s(1, var1, 1000, 10)", "rel_axmove_s"},
        {"axmove_s(2, 0.25, -500, 2.5)", "axmove_s(2, 0.25, -500, 2.5)", "axmove_s"},
        {"segment(1, 0.5, 1000, -0.75)", "segment(1, 0.5, 1000, -0.75)", "segment"},
        {"rel_axmove_slave(1, 1.5, 1, 1)", "relmove(1, 1.5, 1, 1)", "relmove/rel_axmove_slave"},
        {"rel_axmove(3, 0.5, 100, 1, 0.001, 200, var2)",
         "rel_axmove(3, 0.5, 100, 1, 0.001, 200, var2)", "rel_axmove"},
        {"rel_axmove_t(1, 0.5, 1000, 500)", "rel_axmove_t(1, 0.5, 1000, 500)", "rel_axmove_t"},
        {"axmove_t(1, 0.5, 1000, var3)", "axmove_t(1, 0.5, 1000, var3)", "axmove_t"},
        {"circle(3, 100, 200, -300, 5.5, 400, var9)", "circle(3, 100, 200, -300, 5.5, 400, var9)",
         "circle"},
        {"linear_move(5, var1, 10, 2000, var2)", "linear_move(5, var1, 10, 2000, var2)",
         "linear_move"},
        {"linear_move_t(1, 1000, 500)", "linear_move_t(1, 1000, 500)", "linear_move_t"},
        {"linearmove(1, 0, 0, 1000, 10, 0, 1)", "linearmove(1, ?, 0, 1000, 10, 0, ?)",
         "linearmove/linear_move_s/linear"},
        {"linear(1, 0, 0, 10000, 20, 1000, 0.03)", "linearmove(1, 0, 0, 10000, 20, 1000, ?)",
         "linearmove/linear_move_s/linear"},
        {"linear_move_s(2, 500, 2.5, 9000, 20, 750, 0.05)",
         "linearmove(2, 500, 2.5, 9000, 20, 750, ?)", "linearmove/linear_move_s/linear"},
        {"cam(1, 6, 10, 20, 30, 40)", "cam(1, 6, 10, 20, 30, 40)", "cam"},
        {"cam_pos(2, 1, -1, 5, 6)", "cam_pos(2, 1, -1, 5, 6)", "cam_pos"},
        {"cam_probe(1, 2, 1, 3, var4)", "cam_probe(1, 2, 1, 3, var4)", "cam_probe"},
        {"cam_point(1, 2, 3, 4, var1)", "cam_point(1, 2, 3, 4, var1)", "cam_point"},
        {"cubic_rate(10)", "cubic_rate(10)", "cubic_rate"},
        {"cubic_rate(var2)", "cubic_rate(var2)", "cubic_rate"},
        {"cubic_scale(1, 0.5, 100)", "cubic_scale(1, 0.5, 100)", "cubic_scale"},
        {"cubic_scale(3, -2, -1, var1, 70000)", "cubic_scale(3, -2, -1, var1, 70000)",
         "cubic_scale"},
        {"cubic_int(0, 2000, 32767, 255)", "cubic_int(0, 2000, 32767, 255)", "cubic_int"},
        {"gear(1, 2, 1.5)", "gear(1, 2, 1.5)", "gear"},
        {"gear(1, 6, -1, var3)", "gear(1, 6, -1, var3)", "gear"},
        {"gear_pos(1, 6, 1.5, 1000, 0.25, var2)", "gear_pos(1, 6, 1.5, 1000, 0.25, var2)",
         "gear_pos"},
        {"gear_probe(1, 2, 2, 0.5)", "gear_probe(1, 2, 2, 0.5)", "gear_probe"},
        {"curr_limit(1, 100)", "curr_limit(1, 100)", "curr_limit"},
        // 12.4 and 12.5 both give the byte 63: the shorter-or-equal text found first stands.
        {"curr_limit(3, 12.4, 0)", "curr_limit(3, 12.4, 0)", "curr_limit"},
        {"curr_pid(1, 1000, 20, 300)", "curr_pid(1, 1000, 20, 300)", "curr_pid"},
        {"motor_tech(5, brushless_dc, dc)", "motor_tech(5, brushless_dc, dc)", "motor_tech"},
        {"motor_tech(1, ac_ind)", "motor_tech(1, ac_ind)", "motor_tech"},
        {"pwm_freq(2, 20000)", "pwm_freq(3, 20000)", "pwm_freq"},
        {"pwm_freq(5, 1000, 31000)", "pwm_freq(15, 1000, 31000)", "pwm_freq"},
        {"encod_mag(1, 1000, 20, 1)", "encod_mag(1, 1000, 20, 1)", "encod_mag"},
        {"outgain(1, 3.7)", "outgain(1, 3)", "outgain"},
    });
}

}  // namespace
}  // namespace zuzar::testing
