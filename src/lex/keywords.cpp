// The keyword tables, sorted by text so that a word is found by binary search.
#include "lex/keywords.h"

#include <cstdint>

namespace zuzar {
namespace {

// Entries are in byte order, so "#define" and "#include" come before the letters, and "var10" and
// "var100" come before "var2". Codes need not be unique: "linear_move_s" and "linearmove" both
// carry 226. The var words follow one rule, varN maps to 96 + N, so var1 is 97 and var128 is 224.
constexpr std::array<Keyword, 253> first_words{{
    {"#define", 339},
    {"#include", 338},
    {"abs", 371},
    {"ac_ind", 326},
    {"adc1", 78},
    {"adc2", 79},
    {"adc3", 80},
    {"adc4", 81},
    {"adc5", 82},
    {"adc6", 83},
    {"and", 19},
    {"arctan", 379},
    {"brushless_dc", 327},
    {"call", 28},
    {"camcount1", 67},
    {"camcount2", 68},
    {"camcount3", 69},
    {"camcount4", 70},
    {"cinput", 360},
    {"cinputkey", 367},
    {"circle", 225},
    {"cos", 377},
    {"cpos1", 35},
    {"cpos2", 36},
    {"cpos3", 37},
    {"cpos4", 38},
    {"cprint", 359},
    {"cprintchar", 366},
    {"cprintcommand", 365},
    {"cprintcursor", 364},
    {"cprintstr", 362},
    {"cprintstrxy", 361},
    {"cprintvarxy", 363},
    {"cvel1", 43},
    {"cvel2", 44},
    {"cvel3", 45},
    {"cvel4", 46},
    {"dc", 328},
    {"delay", 26},
    {"else", 22},
    {"enchlt_reg", 96},
    {"end", 325},
    {"end_program", 319},
    {"endif", 23},
    {"err1", 51},
    {"err2", 52},
    {"err3", 53},
    {"err4", 54},
    {"estop_reg", 93},
    {"ferr_reg", 94},
    {"ferrh_reg", 95},
    {"frac", 373},
    {"i_linear_move", 229},
    {"i_linearmove", 227},
    {"icubcount", 71},
    {"if", 21},
    {"index_pos1", 55},
    {"index_pos2", 56},
    {"index_pos3", 57},
    {"index_pos4", 58},
    {"index_reg", 84},
    {"inp1_reg", 88},
    {"inp2_reg", 89},
    {"input", 370},
    {"int", 374},
    {"int_host", 30},
    {"int_reg_all_clr", 331},
    {"int_reg_clr", 340},
    {"linear_move", 228},
    {"linear_move_s", 226},
    {"linear_move_t", 230},
    {"linearmove", 226},
    {"motcp_reg", 86},
    {"off", 330},
    {"offset_reg", 92},
    {"on", 329},
    {"or", 20},
    {"pi", 380},
    {"plc_program", 318},
    {"pos1", 39},
    {"pos2", 40},
    {"pos3", 41},
    {"pos4", 42},
    {"posbrk_reg", 85},
    {"print", 369},
    {"prints", 368},
    {"probe_pos1", 59},
    {"probe_pos2", 60},
    {"probe_pos3", 61},
    {"probe_pos4", 62},
    {"probe_reg", 87},
    {"pslew1_flag", 72},
    {"pslew2_flag", 73},
    {"pslew3_flag", 74},
    {"pslew4_flag", 75},
    {"pslew_reset", 333},
    {"ret", 29},
    {"run_m_program", 322},
    {"sign", 372},
    {"sin", 376},
    {"sine_off", 335},
    {"sine_on", 334},
    {"sqrt", 375},
    {"stop_all_m_program", 324},
    {"stop_m_program", 323},
    {"table_off", 337},
    {"table_on", 336},
    {"table_p", 342},
    {"table_v", 343},
    {"tan", 378},
    {"time_out_flag", 77},
    {"timer", 76},
    {"timer_reset", 332},
    {"var1", 97},
    {"var10", 106},
    {"var100", 196},
    {"var101", 197},
    {"var102", 198},
    {"var103", 199},
    {"var104", 200},
    {"var105", 201},
    {"var106", 202},
    {"var107", 203},
    {"var108", 204},
    {"var109", 205},
    {"var11", 107},
    {"var110", 206},
    {"var111", 207},
    {"var112", 208},
    {"var113", 209},
    {"var114", 210},
    {"var115", 211},
    {"var116", 212},
    {"var117", 213},
    {"var118", 214},
    {"var119", 215},
    {"var12", 108},
    {"var120", 216},
    {"var121", 217},
    {"var122", 218},
    {"var123", 219},
    {"var124", 220},
    {"var125", 221},
    {"var126", 222},
    {"var127", 223},
    {"var128", 224},
    {"var13", 109},
    {"var14", 110},
    {"var15", 111},
    {"var16", 112},
    {"var17", 113},
    {"var18", 114},
    {"var19", 115},
    {"var2", 98},
    {"var20", 116},
    {"var21", 117},
    {"var22", 118},
    {"var23", 119},
    {"var24", 120},
    {"var25", 121},
    {"var26", 122},
    {"var27", 123},
    {"var28", 124},
    {"var29", 125},
    {"var3", 99},
    {"var30", 126},
    {"var31", 127},
    {"var32", 128},
    {"var33", 129},
    {"var34", 130},
    {"var35", 131},
    {"var36", 132},
    {"var37", 133},
    {"var38", 134},
    {"var39", 135},
    {"var4", 100},
    {"var40", 136},
    {"var41", 137},
    {"var42", 138},
    {"var43", 139},
    {"var44", 140},
    {"var45", 141},
    {"var46", 142},
    {"var47", 143},
    {"var48", 144},
    {"var49", 145},
    {"var5", 101},
    {"var50", 146},
    {"var51", 147},
    {"var52", 148},
    {"var53", 149},
    {"var54", 150},
    {"var55", 151},
    {"var56", 152},
    {"var57", 153},
    {"var58", 154},
    {"var59", 155},
    {"var6", 102},
    {"var60", 156},
    {"var61", 157},
    {"var62", 158},
    {"var63", 159},
    {"var64", 160},
    {"var65", 161},
    {"var66", 162},
    {"var67", 163},
    {"var68", 164},
    {"var69", 165},
    {"var7", 103},
    {"var70", 166},
    {"var71", 167},
    {"var72", 168},
    {"var73", 169},
    {"var74", 170},
    {"var75", 171},
    {"var76", 172},
    {"var77", 173},
    {"var78", 174},
    {"var79", 175},
    {"var8", 104},
    {"var80", 176},
    {"var81", 177},
    {"var82", 178},
    {"var83", 179},
    {"var84", 180},
    {"var85", 181},
    {"var86", 182},
    {"var87", 183},
    {"var88", 184},
    {"var89", 185},
    {"var9", 105},
    {"var90", 186},
    {"var91", 187},
    {"var92", 188},
    {"var93", 189},
    {"var94", 190},
    {"var95", 191},
    {"var96", 192},
    {"var97", 193},
    {"var98", 194},
    {"var99", 195},
    {"vect4_par1", 63},
    {"vect4_par2", 64},
    {"vect4_par3", 65},
    {"vect4_par4", 66},
    {"vel1", 47},
    {"vel2", 48},
    {"vel3", 49},
    {"vel4", 50},
    {"wait_until", 27},
    {"wait_until_rtc", 31},
    {"wend", 25},
    {"while", 24},
}};

// This table is searched only after the first table misses, so a word in both tables would get its
// first-table code. "kilim" and "kilimit" share 263, and "rel_axmove_slave" and "relmove" share
// 304. "linear" and "i_linear" reuse the first table's codes 226 and 227.
constexpr std::array<Keyword, 82> command_words{{
    {"axmove", 243},
    {"axmove_s", 275},
    {"axmove_t", 286},
    {"btrate", 262},
    {"cam", 298},
    {"cam_off", 301},
    {"cam_off_acc", 302},
    {"cam_point", 308},
    {"cam_pos", 299},
    {"cam_probe", 300},
    {"clear_pos_table", 288},
    {"clear_vel_table", 289},
    {"clr_cam_table", 310},
    {"clr_spl_table", 311},
    {"cscale", 282},
    {"ctrl", 245},
    {"ctrl_ka", 237},
    {"cubic_int", 306},
    {"cubic_rate", 295},
    {"cubic_scale", 305},
    {"curr_limit", 266},
    {"curr_offset", 278},
    {"curr_pid", 269},
    {"ddac", 246},
    {"disabl2_int", 238},
    {"disabl_int", 247},
    {"en_bufbrk", 244},
    {"en_enchlt", 236},
    {"en_err", 250},
    {"en_errhlt", 249},
    {"en_index", 252},
    {"en_motcp", 248},
    {"en_posbrk", 254},
    {"en_probe", 255},
    {"encod_mag", 273},
    {"estop_acc", 279},
    {"flux_current", 268},
    {"gear", 290},
    {"gear_off", 293},
    {"gear_off_acc", 294},
    {"gear_pos", 291},
    {"gear_probe", 292},
    {"i_linear", 227},
    {"inp_state", 309},
    {"kilim", 263},
    {"kilimit", 263},
    {"linear", 226},
    {"maxacc", 260},
    {"motor_par", 265},
    {"motor_tech", 270},
    {"notch", 284},
    {"offset", 242},
    {"outgain", 274},
    {"outp_off", 233},
    {"outp_on", 234},
    {"outp_time", 235},
    {"override", 283},
    {"parread", 241},
    {"pos_preset", 251},
    {"pos_shift", 240},
    {"posbrk_out", 271},
    {"pwm_freq", 272},
    {"rel_axmove", 312},
    {"rel_axmove_s", 264},
    {"rel_axmove_slave", 304},
    {"rel_axmove_t", 267},
    {"relmove", 304},
    {"reset", 261},
    {"reset_vars", 303},
    {"segment", 281},
    {"sighll", 287},
    {"start", 256},
    {"stepper_on", 285},
    {"stop", 257},
    {"sync", 280},
    {"table_sel", 296},
    {"trq_limit", 239},
    {"vecchg", 258},
    {"vector4_block", 277},
    {"velmode", 259},
    {"viewvec", 276},
    {"zema_autostart", 297},
}};

// The counts appear twice, in the array types and here, so adding or removing an entry means
// changing both.
static_assert(first_words.size() == 253);
static_assert(command_words.size() == 82);

// Sorted without repeats: a word stands once in its table.
constexpr bool sorted(const auto& table) {
    // The check uses strict less-than on each neighbouring pair, so a repeated word fails as well
    // as a misplaced one. find relies on this, since it returns the first slot whose text matches.
    for (std::size_t i = 1; i < table.size(); ++i)
        if (!(table[i - 1].text < table[i].text)) return false;
    return true;
}
// A table edited out of order, or with a repeated word, stops the build here.
static_assert(sorted(first_words) && sorted(command_words));

// Each table is found through an open-addressing hash index built at compile time, so that a
// word costs one hash and usually one comparison.
constexpr std::size_t index_size = 1024;  // a power of two, four times the larger table
// 253 words in 1024 slots leave at least 771 slots empty, so every probe chain in find reaches an
// empty slot and ends.
static_assert(index_size >= 4 * first_words.size());

// This is 32-bit FNV-1a: each byte is xored into the state, which is then multiplied by the FNV
// prime, wrapping modulo 2^32. Bytes are read as unsigned, so characters above 127 hash the same
// whatever the sign of char. The mask keeps the low 10 bits, a slot from 0 to 1023.
constexpr std::size_t hash_word(std::string_view word) {
    uint32_t h = 2166136261u;
    for (char c : word) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h & (index_size - 1);
}

using KeywordIndex = std::array<int16_t, index_size>;

// Linear probing puts each word in its hash slot or in the next free slot after it, wrapping from
// 1023 to 0. A slot holds a table position, and -1 marks it empty; int16_t is wide enough for
// positions below 253.
constexpr KeywordIndex build_index(const auto& table) {
    KeywordIndex slots{};
    for (int16_t& slot : slots) slot = -1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::size_t h = hash_word(table[i].text);
        while (slots[h] != -1) h = (h + 1) & (index_size - 1);
        slots[h] = static_cast<int16_t>(i);
    }
    return slots;
}

// Both indexes are computed by the compiler, so no start-up work is needed and any table edit
// rebuilds them.
constexpr KeywordIndex first_index = build_index(first_words);
constexpr KeywordIndex command_index = build_index(command_words);

// Walks the same probe chain that build_index filled. Full texts are compared because different
// words can share a start slot. Reaching an empty slot means the word is absent, and 0 then means
// not found, since no entry carries code 0.
int find(const auto& table, const KeywordIndex& index, std::string_view word) {
    for (std::size_t h = hash_word(word); index[h] != -1; h = (h + 1) & (index_size - 1)) {
        const Keyword& k = table[static_cast<std::size_t>(index[h])];
        if (k.text == word) return k.code;
    }
    return 0;
}

}  // namespace

// The length windows only skip searches that cannot succeed: the first table's words run from 2 to
// 18 characters, the command table's from 3 to 16. For example, "cam" misses the first table and
// returns 298, "dc" returns 328, and a 25-character word returns 0 without being hashed.
int lookup_keyword(std::string_view word) {
    int code = 0;
    if (word.size() >= 2 && word.size() <= 20) code = find(first_words, first_index, word);
    if (code == 0 && word.size() >= 3 && word.size() <= 16) code = find(command_words, command_index, word);
    return code;
}

// Scans linearly in table order, first table first, so a shared code gives its earliest word. 226
// gives "linear_move_s", 227 gives "i_linearmove" rather than the command word "i_linear", 263
// gives "kilim" and 304 gives "rel_axmove_slave".
std::string_view keyword_text(int code) {
    for (const auto& k : first_words)
        if (k.code == code) return k.text;
    for (const auto& k : command_words)
        if (k.code == code) return k.text;
    return {};
}

// These point into the constexpr arrays, which last for the whole program; each pointer pairs with
// its size function.
std::size_t first_table_size() { return first_words.size(); }
std::size_t command_table_size() { return command_words.size(); }
const Keyword* first_table() { return first_words.data(); }
const Keyword* command_table() { return command_words.data(); }

}  // namespace zuzar
