// The opcode table: every device statement keyword with its token code, its instruction code
// (hllcode) and, for command records (hllcode 5), its command code.
#pragma once

#include <array>
#include <string_view>

namespace zuzar {

inline constexpr int command_record = 5;  // hllcode of every command record

struct Opcode {
    std::string_view keywords;  // synonyms of one token code, separated by blanks
    int token;
    int hllcode;
    int command_code;  // 0 for statements with an hllcode of their own
};

// clang-format off
inline constexpr std::array<Opcode, 102> opcode_table{{
    // Command records, by command code.
    {"en_enchlt", 236, 5, 88},
    {"ctrl_ka", 237, 5, 89},
    {"disabl2_int", 238, 5, 90},
    {"trq_limit", 239, 5, 91},
    {"pos_shift", 240, 5, 93},
    {"offset", 242, 5, 95},
    {"axmove", 243, 5, 96},
    {"en_bufbrk", 244, 5, 97},
    {"ctrl", 245, 5, 98},
    {"ddac", 246, 5, 99},
    {"disabl_int", 247, 5, 100},
    {"en_motcp", 248, 5, 101},
    {"en_errhlt", 249, 5, 102},
    {"en_err", 250, 5, 103},
    {"pos_preset", 251, 5, 104},
    {"en_index", 252, 5, 105},
    {"en_posbrk", 254, 5, 107},
    {"en_probe", 255, 5, 108},
    {"start", 256, 5, 109},
    {"stop", 257, 5, 110},
    {"vecchg", 258, 5, 111},
    {"velmode", 259, 5, 112},
    {"maxacc", 260, 5, 113},
    {"reset", 261, 5, 114},
    {"btrate", 262, 5, 115},
    {"kilim kilimit", 263, 5, 116},
    {"rel_axmove_s", 264, 5, 117},
    {"motor_par", 265, 5, 118},
    {"curr_limit", 266, 5, 119},
    {"rel_axmove_t", 267, 5, 120},
    {"flux_current", 268, 5, 121},
    {"curr_pid", 269, 5, 123},
    {"motor_tech", 270, 5, 124},
    {"posbrk_out", 271, 5, 125},
    {"pwm_freq", 272, 5, 127},
    {"encod_mag", 273, 5, 128},
    {"outgain", 274, 5, 129},
    {"axmove_s", 275, 5, 130},
    {"viewvec", 276, 5, 131},
    {"vector4_block", 277, 5, 132},
    {"curr_offset", 278, 5, 133},
    {"estop_acc", 279, 5, 134},
    {"sync", 280, 5, 135},
    {"outp_time", 235, 5, 136},
    {"segment", 281, 5, 137},
    {"cscale", 282, 5, 138},
    {"override", 283, 5, 139},
    {"notch", 284, 5, 140},
    {"stepper_on", 285, 5, 141},
    {"axmove_t", 286, 5, 143},
    {"sighll", 287, 5, 148},
    {"clear_pos_table", 288, 5, 152},
    {"clear_vel_table", 289, 5, 153},
    {"gear", 290, 5, 156},
    {"gear_pos", 291, 5, 157},
    {"gear_probe", 292, 5, 158},
    {"cubic_rate", 295, 5, 161},
    {"table_sel", 296, 5, 162},
    {"zema_autostart", 297, 5, 163},
    {"cam", 298, 5, 164},
    {"cam_pos", 299, 5, 165},
    {"cam_probe", 300, 5, 166},
    {"gear_off", 293, 5, 167},
    {"cam_off", 301, 5, 167},
    {"gear_off_acc", 294, 5, 168},
    {"cam_off_acc", 302, 5, 168},
    {"reset_vars", 303, 5, 169},
    {"relmove rel_axmove_slave", 304, 5, 174},
    {"cubic_scale", 305, 5, 176},
    {"cubic_int", 306, 5, 177},
    {"cam_point", 308, 5, 179},
    {"inp_state", 309, 5, 180},
    {"rel_axmove", 312, 5, 183},
    {"circle", 225, 5, 184},
    {"linear_move", 228, 5, 185},
    {"linearmove linear_move_s linear", 226, 5, 186},
    {"linear_move_t", 230, 5, 187},
    // Statements with an hllcode of their own.
    {"delay", 26, 25, 0},
    {"int_host", 30, 26, 0},
    {"wait_until_rtc", 31, 27, 0},
    {"int_reg_all_clr", 331, 36, 0},
    {"sine_on", 334, 37, 0},
    {"sine_off", 335, 38, 0},
    {"table_on", 336, 39, 0},
    {"table_off", 337, 40, 0},
    {"int_reg_clr", 340, 41, 0},
    {"timer_reset", 332, 48, 0},
    {"outp_on", 234, 49, 0},
    {"outp_off", 233, 50, 0},
    {"cprint", 359, 70, 0},
    {"cinput", 360, 71, 0},
    {"cprintstrxy", 361, 81, 0},
    {"cprintstr", 362, 82, 0},
    {"cprintvarxy", 363, 83, 0},
    {"cprintcursor", 364, 84, 0},
    {"cprintcommand", 365, 85, 0},
    {"cprintchar", 366, 86, 0},
    {"cinputkey", 367, 87, 0},
    {"prints", 368, 89, 0},
    {"print", 369, 90, 0},
    {"input", 370, 91, 0},
    {"pslew_reset", 333, 103, 0},
}};
// clang-format on

// Index of the row that names `keyword`, or -1.
constexpr int opcode_index(std::string_view keyword) {
    for (std::size_t i = 0; i < opcode_table.size(); ++i) {
        std::string_view rest = opcode_table[i].keywords;
        while (!rest.empty()) {
            std::size_t blank = rest.find(' ');
            if (rest.substr(0, blank) == keyword) return static_cast<int>(i);
            rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
        }
    }
    return -1;
}

// The command code of a command keyword; a name that is not a command keyword does not
// compile where a constant is required.
consteval int command_code(std::string_view keyword) {
    const int i = opcode_index(keyword);
    if (i < 0 || opcode_table[i].hllcode != command_record) throw "not a command keyword";
    return opcode_table[i].command_code;
}

// The instruction code of a statement with an hllcode of its own.
consteval int statement_hllcode(std::string_view keyword) {
    const int i = opcode_index(keyword);
    if (i < 0 || opcode_table[i].hllcode == command_record) throw "not a statement keyword";
    return opcode_table[i].hllcode;
}

// The row that names `keyword`, or nullptr.
const Opcode* find_opcode(std::string_view keyword);
// The row of a token code, or nullptr.
const Opcode* opcode_of_token(int token);

}  // namespace zuzar
