/*
 * Builds pseudo-random ZEMA source text from fixed statement templates, seeded so that the same
 * seed, name and options always give the same text. One Writer owns the random stream and the
 * definition list: fill replaces placeholders, statement picks a template, and body and block call
 * each other to write nested while and if blocks that draw on a shared block budget, with line
 * adding indentation and decoration to each line. generate writes the subroutine include, then the
 * I/O include, then the main file (definitions, include directives, motion programs, PLC program)
 * from that one Writer, so any extra or reordered draw changes all later output. foundation_source
 * takes a separate flat path.
 */
#include "generator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>
#include <vector>

namespace zuzar::bench {

namespace {

// Statement templates. Placeholders: $v a user variable, $c a variable by its definition name,
// $m an axis mask 1..15, $M a mask by its definition name, $a one axis (1, 2, 4 or 8), $n a
// number 0..999, $p a number 1..999, $K a number by its definition name, $x an axis number
// 1..4, $y an ADC channel 1..6, $t a table entry 0..8191, $P a motion program, $S a subroutine,
// $C a condition. Every template compiles without error or warning.
struct Template {
    // The template with placeholders, expanded by Writer::fill.
    std::string_view text;
    // When false, statement(true) rejects the template and draws again.
    bool plc;  // allowed inside the PLC program
};

// statement draws from this table uniformly; the PLC program retries until it hits an entry whose
// flag is true.
constexpr std::array<Template, 134> statements{{
    // Assignments.
    {"$v = $n", true},
    {"$c = $K", true},
    {"$v = $v + $n", true},
    {"$v = $v - $n", true},
    {"$v = $n - $v", true},
    {"$v = -$v + $n", true},
    {"$v = $v * $n", true},
    {"$v = $v / $p", true},
    {"$v = $p / $v", true},
    {"$v = $v + $v", true},
    {"$v = $v - $v", true},
    {"$v = $v * $v", true},
    {"$v = $v / $v", true},
    {"$v = -$v * -$v", true},
    {"$v = pos$x + $v", true},
    {"$v = $v - pos$x", true},
    {"$v = vel$x * $n", true},
    {"$v = err$x / $p", true},
    {"$v = cpos$x - $n", true},
    {"$v = $n + index_pos$x", true},
    {"$v = adc$y", true},
    {"$v = timer", true},
    {"$v = pos$x", true},
    {"$v = -$v", true},
    {"$v = $v", true},
    {"$v = abs($v)", true},
    {"$v = -abs($v)", true},
    {"$v = sign($v)", true},
    {"$v = frac($v)", true},
    {"$v = int($v)", true},
    {"$v = sqrt($v)", true},
    {"$v = sqrt($p)", true},
    {"$v = sin($v)", true},
    {"$v = cos(0.5)", true},
    {"$v = tan($v)", true},
    {"$v = arctan($v)", true},
    {"$v = ~$v", true},
    {"$v = $v & $v", true},
    {"$v = $v | $v", true},
    {"$v = $v ^ $v", true},
    {"$v = $n & $v", true},
    {"$v = 255 | $v", true},
    {"$v = pi", true},
    {"$v = -pi", true},
    {"$v = 3 - 2", true},
    {"$v = 0x10 * 1.5e2", true},
    {"$v = -.5", true},
    {"$v = probe_reg", true},
    {"$v = inp1_reg", true},
    {"$v = table_p($t)", true},
    {"$v = table_v($v)", true},
    {"table_p($t) = $v", true},
    {"table_v($t) = $n", true},
    {"table_p($v) = -1.25", true},
    // Control flow without blocks.
    {"wait_until ($C)", true},
    {"call($S)", false},
    {"run_m_program($P)", true},
    {"stop_m_program($P)", true},
    {"stop_all_m_program()", true},
    // Console.
    {"cprint($v, $n)", true},
    {"cprint(70000, $v)", true},
    {"cinput($v, 5)", true},
    {"print($v)", true},
    {"print(-5)", true},
    {"input($v)", true},
    {"cprintstr(\"axis ready\")", true},
    {"cprintstr(\"\")", true},
    {"prints(\"cycle done\")", true},
    {"cprintstrxy(10, $v, \"pos\")", true},
    {"cprintvarxy(1, 2, $v)", true},
    {"cprintcursor($v, 3)", true},
    {"cprintchar(65)", true},
    {"cprintcommand(12)", true},
    {"cinputkey($v)", true},
    // Single-mask commands.
    {"offset($a)", false},
    {"en_bufbrk($m)", false},
    {"en_motcp($m)", false},
    {"en_index($a)", false},
    {"start($m)", false},
    {"start($M)", false},
    {"stop($m)", false},
    {"sync(1)", false},
    {"stepper_on($m)", false},
    {"clear_pos_table($m)", false},
    {"clear_vel_table($m)", false},
    {"gear_off($m)", false},
    {"gear_off_acc($m)", false},
    {"cam_off($m)", false},
    {"cam_off_acc($m)", false},
    {"en_probe($m, 1)", false},
    {"vecchg($m, 10)", false},
    {"notch(2, $v, 1)", false},
    // Value lists.
    {"pos_shift(5, $n, $v)", false},
    {"pos_preset(1, -1)", false},
    {"en_posbrk(3, 10, 20)", false},
    {"trq_limit(3, 5, -5)", false},
    {"ddac(1, -10)", false},
    {"en_err(2, 32767)", false},
    {"disabl_int(6, 7, 8)", false},
    {"disabl2_int(1, 1)", false},
    {"table_sel(5, 2, 3)", false},
    // Outputs, interrupts, timers.
    {"outp_on(1, 2, 3, 300)", true},
    {"outp_off(0, 0, 0, $n)", true},
    {"outp_time(1, 2, 3, 70000, $v)", false},
    {"int_host($n)", true},
    {"wait_until_rtc()", false},
    {"int_reg_all_clr()", true},
    {"timer_reset()", true},
    {"pslew_reset(15)", true},
    {"sine_on(3)", true},
    {"sine_off(1)", true},
    {"table_on($m)", true},
    {"table_off(2)", true},
    {"int_reg_clr(5, 10, 20)", true},
    {"delay($n)", false},
    {"delay($v)", false},
    {"inp_state(1, 2, 3, 4)", false},
    // Cams and splines.
    {"cam(1, 6, 10, 20, 30, 40)", false},
    {"cam_point(1, 2, 3, 4, $v)", false},
    {"cubic_rate(100)", false},
    {"cubic_scale(1, 0.5, 100)", false},
    {"cubic_int(0, 2000, 32767, 255)", false},
    // Moves.
    {"linearmove(1, 0, 0, 1000, 10, 0, 1)", false},
    {"linearmove(1, 0, 10, 1000, 10, 0, 0)", false},
    {"linear_move(5, $v, 10, 2000, $v)", false},
    {"linear_move_t(1, 100, 2000)", false},
    {"axmove(1, 0.5, 1000, 10)", false},
    {"axmove_t(1, 0x4000, 1000, 200)", false},
    {"rel_axmove(3, 0.1, 10, 1, 0.2, 20, 2)", false},
    {"relmove(1, $v, $v, $v)", false},
    {"circle(3, 0, 0, 100, 2, 100, 100)", false},
    {"gear(1, 2, 1.5)", false},
}};

// Rarer statements, one of them in every fiftieth statement.
constexpr std::array<std::string_view, 41> rare{{
    "reset(739, 739)",
    "btrate(3)",
    "override(2)",
    "sighll()",
    "reset_vars()",
    "zema_autostart(on)",
    "linearmove(1, 0, 0, 10000, 20, 1000, 0.03)",
    "axmove_s(2, 0.25, -500, 5)",
    "rel_axmove_s(1, $v, 100, 1)",
    "segment(1, 0.5, 100, 2)",
    "rel_axmove_t(1, 0.5, 100, 50)",
    "rel_axmove_slave(1, 0.5, 100, 2)",
    "linear(3, 0, 0, 1000, 10, 0, 1, 0, 10, 1000, 10, 0, 0)",
    "linear_move_s(1, 0, 0, 1000, 10, 0, 1)",
    "gear_pos(1, 6, 1, 100, -1, 200)",
    "gear_probe(1, 2, 1, 0.5)",
    "cam_pos(2, 1, -1, 5, 6)",
    "cam_probe(1, 2, 1, 1, 2)",
    "cubic_rate($v)",
    "en_errhlt(1, 100)",
    "en_enchlt(1, 2, 300)",
    "motor_par(1, 100)",
    "flux_current(3, 1, $v)",
    "curr_offset(1, -5)",
    "curr_limit(1, 100)",
    "curr_pid(1, 1000, 20, 300)",
    "motor_tech(5, brushless_dc, dc)",
    "pwm_freq(2, 20000)",
    "encod_mag(1, 1000, 20, 1)",
    "outgain(1, 3.7)",
    "maxacc(1, 0.5)",
    "estop_acc(3, 1, 1.5)",
    "cscale(1, 0.25)",
    "ctrl_ka(1, 100)",
    "ctrl(1, 1, 2, 3, 4)",
    "velmode(1, 10)",
    "kilim(10, 5, 9)",
    "kilimit(1, 14)",
    "posbrk_out(1, 1, 2)",
    "viewvec(3, 7)",
    "vector4_block(15, on, 0)",
}};

// Reached through $C; fill expands them recursively, and since none holds $C the recursion stops
// after one level.
constexpr std::array<std::string_view, 12> conditions{{
    "pos$x > $n",
    "($v == $v) or (cvel$x < -5)",
    "inp1_reg & 4",
    "~$v & 8",
    "$v < pos$x",
    "$v > 1 and ($v > 2)",
    "timer >= $n",
    "$v != $v",
    "(err$x <= 50) and (vel$x => 0)",
    "probe_reg & 3",
    "adc$y < 2.5",
    "$c > $K",
}};

// Used both as trailing comments by line and as stand-alone comment lines by body.
constexpr std::array<std::string_view, 8> comments{{
    "move to the next station",
    "wait for the part sensor",
    "keep the spindle in step",
    "home position reached",
    "limits from the machine data",
    "operator display",
    "retry once",
    "ramp down before the stop",
}};

// Deterministic 64-bit generator: every draw of the benchmark text comes from one instance, so the
// whole output follows from the seed.
class Random {
  public:
    // The seed is scrambled before use; seed 0 gives a state of 1.
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next() {
        // Each call advances the state by a fixed step, then mixes it with xor-shifts and
        // multiplications.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Result in 0..n-1 by remainder, e.g. below(4) gives 0, 1, 2 or 3.
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    // Draws 0..999999 and compares against p scaled to a million: chance(0.05) is true for 50000
    // of those values; p >= 1 is always true, p <= 0 never.
    bool chance(double p) { return static_cast<double>(next() % 1000000) < p * 1000000.0; }

  private:
    uint64_t state_;
};

class Writer {
  public:
    // The definition lines are fixed and do not use the random stream; only their text order
    // depends on these loops.
    Writer(const GeneratorOptions& o, int programs) : random_(o.seed), programs_(programs) {
        // The definitions: 15 axis masks, 96 variable names, 145 constants.
        for (int i = 1; i <= 15; ++i) define("ax_" + two(i), std::to_string(i));
        // count_001..count_096 name var1..var96, while $v draws var1..var128, so some variables
        // appear only under their plain name.
        for (int i = 1; i <= 96; ++i) define("count_" + three(i), "var" + std::to_string(i));
        // k_i stands for 10*i+5, e.g. k_012 is 125 and k_144 is 1445.
        for (int i = 0; i < 145; ++i) define("k_" + three(i), std::to_string(10 * i + 5));
    }

    const std::vector<std::string>& definition_lines() const { return definitions_; }

    // A statement of the given kind filled in.
    std::string fill(std::string_view text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A '$' as the last character is copied unchanged.
            if (text[i] != '$' || i + 1 == text.size()) {
                out.push_back(text[i]);
                continue;
            }
            // An unknown placeholder letter is copied without its '$', so "$z" becomes "z".
            switch (text[++i]) {
                case 'v':
                    out += "var" + std::to_string(1 + random_.below(128));
                    break;
                case 'c':
                    out += "count_" + three(1 + random_.below(96));
                    break;
                case 'm':
                    out += std::to_string(1 + random_.below(15));
                    break;
                case 'M':
                    out += "ax_" + two(1 + random_.below(15));
                    break;
                case 'a':
                    // Shifts 1 by 0..3, giving a single-axis mask 1, 2, 4 or 8.
                    out += std::to_string(1 << random_.below(4));
                    break;
                case 'n':
                    out += std::to_string(random_.below(1000));
                    break;
                case 'p':
                    out += std::to_string(1 + random_.below(999));
                    break;
                case 'K':
                    out += "k_" + three(random_.below(145));
                    break;
                case 'x':
                    out += std::to_string(1 + random_.below(4));
                    break;
                case 'y':
                    out += std::to_string(1 + random_.below(6));
                    break;
                case 't':
                    out += std::to_string(random_.below(8192));
                    break;
                case 'P':
                    // Only programs that generate writes are named: prog_01 up to prog_NN with NN
                    // = programs_.
                    out += program_name(1 + random_.below(programs_));
                    break;
                case 'S':
                    out += random_.chance(0.5) ? "sub_a" : "sub_b";
                    break;
                case 'C':
                    // The condition's own placeholders are filled by this nested call.
                    out += fill(conditions[random_.below(conditions.size())]);
                    break;
                default:
                    out.push_back(text[i]);
            }
        }
        return out;
    }

    // Two digits at least, e.g. 7 gives prog_07.
    static std::string program_name(int i) { return "prog_" + two(i); }

    // One line at `depth`, decorated the way people write: indentation by blanks or a tab,
    // now and then a trailing comment or an upper-case line.
    void line(std::string& out, int depth, const std::string& text) {
        // Eight percent of lines indent with one tab per level, the rest with four spaces per
        // level.
        if (random_.chance(0.08))
            out += std::string(depth, '\t');
        else
            out += std::string(4 * depth, ' ');
        // The whole line is upper-cased, string literals included.
        if (random_.chance(0.03)) {
            std::string upper = text;
            for (char& ch : upper)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            out += upper;
        } else {
            out += text;
        }
        // Every call makes at least three draws whatever the outcome, so the draw count per line
        // stays stable.
        if (random_.chance(0.1))
            out += "  ; " + std::string(comments[random_.below(comments.size())]);
        out += "\n";
    }

    // Only outside the PLC program, and on average every fiftieth statement, one of the rare forms
    // is used.
    std::string statement(bool plc) {
        if (!plc && random_.chance(0.02)) return fill(rare[random_.below(rare.size())]);
        // Rejection loop: it ends because the table holds templates allowed in the PLC.
        for (;;) {
            const Template& t = statements[random_.below(statements.size())];
            if (!plc || t.plc) return fill(t.text);
        }
    }

    // A body of about `target` lines at `depth`, with nested blocks while the block budget lasts.
    std::size_t body(std::string& out, std::size_t target, int depth, bool plc) {
        // Blank, comment and statement lines count one each, a nested block counts all its lines,
        // so the result can exceed `target` by up to one block's length.
        std::size_t written = 0;
        while (written < target) {
            if (random_.chance(0.02)) {
                out += "\n";
                ++written;
                continue;
            }
            if (random_.chance(0.01)) {
                out += std::string(4 * depth, ' ') + "; " +
                       std::string(comments[random_.below(comments.size())]) + "\n";
                ++written;
                continue;
            }
            // Blocks open only at depths 1 to 4, so bodies go no deeper than 5; the budget check
            // comes after the draw, so an empty budget still consumes a random number.
            if (depth < 5 && random_.chance(block_chance_) && blocks_left_ > 0) {
                written += block(out, depth, plc);
                continue;
            }
            line(out, depth, statement(plc));
            ++written;
        }
        return written;
    }

    // The budget is taken before the inner bodies run, so nested blocks spend the same budget.
    std::size_t block(std::string& out, int depth, bool plc) {
        --blocks_left_;
        // Two for the opening and closing lines.
        std::size_t written = 2;
        // Inner bodies hold 1 to 12 lines at depth 1 and 1 to 5 deeper down.
        std::size_t inner = 1 + random_.below(depth == 1 ? 12 : 5);
        if (random_.chance(0.4)) {
            line(out, depth, "while (" + fill("$C") + ")");
            written += body(out, inner, depth + 1, plc);
            line(out, depth, "wend");
            return written;
        }
        line(out, depth, "if (" + fill("$C") + ")");
        written += body(out, inner, depth + 1, plc);
        if (random_.chance(0.5)) {
            line(out, depth, "else");
            // One for the else line: an if with three inner lines and a two-line else, without
            // nested blocks, returns 2 + 3 + 1 + 2 = 8.
            written += 1 + body(out, 1 + random_.below(4), depth + 1, plc);
        }
        line(out, depth, "endif");
        return written;
    }

    // Replaces the budget rather than adding to it; it must be set before a body is to contain
    // blocks, since a Writer starts with none.
    void set_block_budget(int blocks, double chance) {
        blocks_left_ = blocks;
        block_chance_ = chance;
    }
    // Lets foundation_source draw from the same stream as fill and line.
    Random& random() { return random_; }

    // Zero-padded to the width; larger numbers simply take more digits.
    static std::string two(int i) {
        char b[16];
        std::snprintf(b, sizeof b, "%02d", i);
        return b;
    }
    static std::string three(int i) {
        char b[16];
        std::snprintf(b, sizeof b, "%03d", i);
        return b;
    }

  private:
    void define(const std::string& name, const std::string& value) {
        definitions_.push_back("#define " + name + " " + value);
    }

    Random random_;
    int programs_;
    std::vector<std::string> definitions_;
    // With no budget and zero chance, body writes flat statements only.
    int blocks_left_ = 0;
    double block_chance_ = 0;
};

// Counts newline characters; every line the generator writes ends with one.
std::size_t count_lines(const std::string& s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
}

// A flat list of single-mask commands with no blocks, labels or includes.
Source foundation_source(const GeneratorOptions& options) {
    static constexpr std::array<std::string_view, 7> kinds{{"start($m)", "stop($m)", "offset($a)",
                                                            "sync(1)", "en_motcp($m)",
                                                            "clear_pos_table($m)", "gear_off($m)"}};
    // One program is enough: none of these kinds refers to a program.
    Writer w(options, 1);
    Source s;
    s.main = "; Benchmark source: single-mask commands only.\n";
    // Starting at 1 leaves room for the header line, so the text has options.lines lines; 0 or 1
    // gives the header alone.
    for (std::size_t n = 1; n < options.lines; ++n) {
        if (w.random().chance(0.05))
            s.main += "\n";
        else
            w.line(s.main, 1, w.fill(kinds[w.random().below(kinds.size())]));
    }
    s.lines = count_lines(s.main);
    return s;
}

}  // namespace

// Returns all three texts; the caller decides which files to write.
Source generate(const std::string& name, const GeneratorOptions& options) {
    if (options.foundation) return foundation_source(options);

    // 99 labels at most: the motion programs, two subroutines, the I/O program and the PLC.
    const int programs = static_cast<int>(std::clamp<std::size_t>(options.lines / 800, 1, 90));
    Writer w(options, programs);
    Source s;

    s.sub_inc = "; Subroutines shared by the motion programs.\nsub_a:\n";
    // Four blocks shared by sub_a, sub_b and io_prog, in that order.
    w.set_block_budget(4, 0.05);
    w.body(s.sub_inc, 12, 1, false);
    s.sub_inc += "    ret()\nend\n\nsub_b:\n";
    w.body(s.sub_inc, 8, 1, false);
    s.sub_inc += "    ret()\nend\n";

    s.defs_inc = "; Operator display.\nio_prog:\n";
    w.body(s.defs_inc, 20, 1, false);
    s.defs_inc += "end\n";

    std::string& m = s.main;
    m = "; Benchmark source: " + std::to_string(options.lines) +
        " lines of generated ZEMA.\n;\n; Definitions first, then the includes and the programs.\n";
    // 15 + 96 + 145 = 256 lines.
    for (const std::string& d : w.definition_lines()) m += d + "\n";
    // The two directives are spelled in different case.
    m += "\n#include \"" + name + "_sub.inc\"\n#INCLUDE \"" + name + "_io.inc\"\n\n";

    const std::size_t plc_lines = 40;
    // Lines already in the main text: header, definitions and include directives.
    const std::size_t head = count_lines(m);
    // Lines left for the motion programs; when the request is too small, each program gets 4,
    // which makes per_program at least 1.
    const std::size_t rest = options.lines > head + plc_lines + 4 * programs
                                 ? options.lines - head - plc_lines
                                 : 4 * programs;
    // Three lines per program go to its label, end and the blank line after it: rest 9600 over 12
    // programs gives 797 body lines each.
    const std::size_t per_program = rest / programs - 3;
    // The block tables hold 1024 statements of each kind: keep well below, spread evenly.
    const int budget = static_cast<int>(std::min<std::size_t>(900, rest / 12));
    // Below the 900 cap, 1.3*budget/rest is 1.3/12, about 0.108, so the chance is 0.08; with rest
    // 50000 the budget is 900 and the chance about 0.023.
    w.set_block_budget(budget, std::min(0.08, 1.3 * budget / static_cast<double>(rest)));
    for (int p = 1; p <= programs; ++p) {
        m += Writer::program_name(p) + ":\n";
        w.body(m, per_program, 1, false);
        m += "end\n\n";
    }
    m += "plc_program:\n";
    // A fresh budget, since the motion programs may have used theirs up.
    w.set_block_budget(10, 0.1);
    // The PLC body targets 37 lines, using only PLC-allowed templates and no rare forms.
    w.body(m, plc_lines - 3, 1, true);
    m += "end_program\n";
    // Bodies may overshoot their targets, so this count can differ from options.lines.
    s.lines = count_lines(s.main) + count_lines(s.sub_inc) + count_lines(s.defs_inc);
    return s;
}

}  // namespace zuzar::bench
