// The decoder: names a record from the compiler's keyword and opcode tables and reads its
// operands through the record's row of the layout table.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "commands/opcodes.h"
#include "dump.h"
#include "layouts.h"
#include "lex/keywords.h"
#include "motion.h"
#include "numbers.h"

namespace zuzar::dump {

namespace {

// Eight-axis masks belong to command codes 185 to 187 and to the mask8 repetition; other masks
// read four axes. Segment axes run from 1 to this value.
constexpr int max_axes = 8;

// Output longer than 255 characters is cut; snprintf still ends the buffer with a NUL.
std::string format(const char* f, auto... args) {
    char text[256];
    std::snprintf(text, sizeof text, f, args...);
    return text;
}

std::string join(const std::vector<std::string>& parts, std::string_view glue) {
    // Glue goes before a part only once text has gathered, so leading empty parts add no glue.
    std::string s;
    for (const std::string& p : parts) {
        if (!s.empty()) s += glue;
        s += p;
    }
    return s;
}

// "axes 1, 3" for the set bits among the first `bits` bits of a mask.
std::string axes_text(uint32_t mask, int bits) {
    // Bit b names axis b + 1. Mask 5 with 4 bits gives "axes 1, 3", mask 4 gives "axis 3", and
    // bits at or above `bits` are ignored.
    std::vector<std::string> axes;
    for (int b = 0; b < bits; ++b)
        if (mask >> b & 1) axes.push_back(std::to_string(b + 1));
    if (axes.empty()) return "no axis";
    return (axes.size() == 1 ? "axis " : "axes ") + join(axes, ", ");
}

std::string variable_name(uint32_t index) {
    // Indices are zero-based and names one-based: index 0 is var1.
    return "var" + std::to_string(index + 1);
}

// The keywords of a record: the opcode table for device statements, the keyword table for the
// language's own statements.
std::vector<std::string> record_names(const RawRecord& r, const Layout* layout) {
    std::vector<std::string> names;
    // Command records are told apart by their first operand, so an opcode row must match it too;
    // without operands the command is taken as 0. Every matching row adds its keywords.
    int command = r.hllcode == command_record && !r.operands.empty() ? r.operands[0] : 0;
    for (const Opcode& op : opcode_table) {
        if (op.hllcode != r.hllcode || (r.hllcode == command_record && op.command_code != command))
            continue;
        // Synonyms stand in one text, separated by blanks.
        std::string_view k = op.keywords;
        while (!k.empty()) {
            // The last word has no blank after it, so blank becomes k.size(). Doubled blanks give
            // empty words, which are skipped.
            std::size_t blank = std::min(k.find(' '), k.size());
            if (blank > 0) names.emplace_back(k.substr(0, blank));
            // Capping at k.size() lets the last word empty k without stepping past its end.
            k.remove_prefix(std::min(blank + 1, k.size()));
        }
    }
    if (layout != nullptr) {
        for (int token : layout->name_tokens)
            if (token != 0) names.emplace_back(keyword_text(token));
        // The layout's label is only a fallback when neither table named the record.
        if (names.empty() && !layout->label.empty()) names.emplace_back(layout->label);
    }
    return names;
}

// Reads the operands of one record through its layout.
class Reader {
  public:
    // words_ views r.operands without copying them, so the record must outlive the reader.
    // Decoding is run() over the layout, then finish().
    Reader(const RawRecord& r, Decoded& out, AxisChain& chain)
        : words_(r.operands), out_(out), chain_(chain) {}

    void run(std::string_view layout) {
        std::size_t i = 0;
        // A layout is a list of blank-separated items. "*source(fields)" repeats the items inside
        // the parentheses for each member of source, and repeat() calls run() again on them.
        // stopped_ ends the walk once operands run short or a kind is unknown.
        while (i < layout.size() && !stopped_) {
            if (layout[i] == ' ') {
                ++i;
                continue;
            }
            if (layout[i] == '*') {
                std::size_t open = layout.find('(', i);
                // The first ')' after the '(' closes the group.
                std::size_t close = layout.find(')', open);
                repeat(layout.substr(i + 1, open - i - 1),
                       layout.substr(open + 1, close - open - 1));
                i = close + 1;
                continue;
            }
            std::size_t end = layout.find(' ', i);
            if (end == std::string_view::npos) end = layout.size();
            item(layout.substr(i, end - i));
            i = end;
        }
    }

    void finish() {
        // The mask's detail waits until here because the variables it names are read in the fields
        // after it. Leftover words are reported only when no earlier shortage stopped the reader:
        // 5 words with 3 read gives "2 operands left over".
        if (mask_field_ < out_.fields.size() && !named_.empty())
            out_.fields[mask_field_].detail = join(named_, ", ");
        if (!stopped_ && pos_ < words_.size())
            problem(format("%zu operand%s left over after the layout", words_.size() - pos_,
                           words_.size() - pos_ == 1 ? "" : "s"));
    }

  private:
    std::span<const uint16_t> words_;
    Decoded& out_;
    AxisChain& chain_;
    std::size_t pos_ = 0;
    bool stopped_ = false;
    uint32_t vmask_ = 0;
    int vbit_ = -1;  // the next variable-mask bit, -1 before any mask or flag
    // The last mask, slave mask, m8, count and ntests values read. repeat() draws its members from
    // the first four, and condition() checks its test count against tests_.
    uint32_t mask_ = 0, slaves_ = 0, m8_ = 0, count_ = 0, tests_ = 0;
    std::string prefix_;
    // The axis of the current repetition member, which segment() uses to pick its chain slot.
    int member_ = 0;
    std::size_t mask_field_ = SIZE_MAX;  // the variable mask among the fields
    std::vector<std::string> named_;  // "var3 as axis 2 position", in order  // the axis (1 ..) of
                                      // the current repetition

    void problem(const std::string& text) { out_.problems.push_back(text); }

    bool take(std::size_t n, const std::string& name) {
        // Only checks and never consumes. On a shortage it names the 1-based operand it stopped at
        // (pos_ 2 of 3 words needing 2 gives "operand 3 of 3") and stops the reader for the rest
        // of the record.
        if (pos_ + n <= words_.size()) return true;
        problem(format("the operands end inside %s (operand %zu of %zu)", name.c_str(), pos_ + 1,
                       words_.size()));
        stopped_ = true;
        return false;
    }
    // Unchecked: callers run take() first.
    uint16_t next() { return words_[pos_++]; }

    void repeat(std::string_view source, std::string_view fields) {
        // Members come from the value last read for the source; an unknown source gives no
        // members, and the group's items are skipped. mask_ 5 under "mask" yields axes 1 and 3, so
        // an item pos becomes the fields "axis 1 pos" and "axis 3 pos".
        std::vector<std::pair<int, std::string>> members;  // (axis, label)
        auto bits = [&](uint32_t mask, int n, const char* label) {
            for (int b = 0; b < n; ++b)
                if (mask >> b & 1) members.emplace_back(b + 1, format("%s %d ", label, b + 1));
        };
        if (source == "mask") bits(mask_, 4, "axis");
        if (source == "mask8") bits(mask_, max_axes, "axis");
        if (source == "slaves") bits(slaves_, 4, "slave axis");
        if (source == "m8") bits(m8_, 8, "bit");
        if (source == "pairs") {
            // Either of bits 0 and 1 gives member axis 1 for axes 1+2; either of bits 2 and 3
            // gives axis 3.
            if (mask_ & 3) members.emplace_back(1, "axes 1+2 ");
            if (mask_ & 12) members.emplace_back(3, "axes 3+4 ");
        }
        if (source == "count")
            for (uint32_t k = 1; k <= count_; ++k) members.emplace_back(k, format("%u ", k));
        for (const auto& [axis, label] : members) {
            if (stopped_) break;
            // count members get no prefix, so each repetition's fields keep the plain item names.
            prefix_ = source == "count" ? "" : label;
            member_ = axis;
            run(fields);
        }
        prefix_.clear();
    }

    void item(std::string_view form) {
        // An item is [-]name[:kind][?|!]. A leading '-' keeps it out of the call text's arguments,
        // a missing kind repeats the name, and ? or ! takes the next bit of the variable mask.
        Field f;
        if (form.front() == '-') {
            f.argument = false;
            form.remove_prefix(1);
        }
        char flag = form.back() == '?' || form.back() == '!' ? form.back() : 0;
        if (flag != 0) form.remove_suffix(1);
        std::size_t colon = form.find(':');
        std::string_view name = colon == std::string_view::npos ? form : form.substr(0, colon);
        f.kind = colon == std::string_view::npos ? form : form.substr(colon + 1);
        f.name = prefix_ + std::string(name);
        if (f.name == "rsv") f.name = "reserved";
        if (f.name == "turbo") f.name = "turbo_select";
        if (f.name == "ntests") f.name = "tests";
        if (f.name == "code") f.name = "command_code";
        // Bookkeeping kinds never appear as call arguments.
        if (f.kind == "code" || f.kind == "rsv" || f.kind == "turbo" || f.kind == "vmask" ||
            f.kind == "vflag" || f.kind == "count" || f.kind == "ntests" || f.kind == "next" ||
            f.kind == "zero")
            f.argument = false;
        if (f.kind == "segment") {
            segment(f);
            return;
        }
        bool variable = false;
        // Mask bits count only after a vmask or vflag field has set vbit_ to 0. Both ? and !
        // consume a bit, and bits past 31 read as clear. With mask 2, the first flagged item is a
        // number and the second a variable.
        if (flag != 0 && vbit_ >= 0) {
            variable = vbit_ < 32 && (vmask_ >> vbit_ & 1);
            ++vbit_;
        }
        // Only ? swaps the field for one operand read as a user-variable index; a set bit on !
        // still decodes the field's own kind.
        if (variable && flag == '?') {
            if (!take(1, f.name)) return;
            f.kind = "var";
        }
        decode(f);
        // These entries become the mask field's detail in finish().
        if (variable && flag == '?' && !stopped_) named_.push_back(f.value + " as " + f.name);
        if (!stopped_) out_.fields.push_back(std::move(f));
    }

    // Takes the field's operands and fills its value and detail.
    void decode(Field& f) {
        const std::string& k = f.kind;
        // Operand words per kind. str and cond count their own words, and unknown kinds take one
        // word before they are reported.
        std::size_t n = k == "pair" || k == "bp" || k == "bps" || k == "vel" || k == "time" ||
                                k == "factor" || k == "climit" || k == "pwm"
                            ? 2
                        : k == "quad"               ? 4
                        : k == "real"               ? 3
                        : k == "cond" || k == "str" ? 0
                                                    : 1;
        if (!take(n, f.name)) return;
        // f.words keeps exactly this field's raw operands.
        for (std::size_t i = 0; i < n; ++i) f.words.push_back(words_[pos_ + i]);
        pos_ += n;
        uint16_t w = n > 0 ? f.words[0] : 0;
        int32_t pair = n >= 2 ? pair32(f.words[0], f.words[1]) : 0;
        auto byte_pair = [&] {
            // Each word carries one byte, low byte first: words 0x34, 0x12 give 0x1234. Bits above
            // a byte are reported and dropped.
            if (f.words[0] > 255 || f.words[1] > 255)
                problem(f.name + ": a byte pair holds an operand above 255");
            return static_cast<uint16_t>((f.words[0] & 0xFF) | (f.words[1] & 0xFF) << 8);
        };
        if (k == "code") {
            f.value = std::to_string(w);
        } else if (k == "rsv" || k == "zero") {
            f.value = std::to_string(w);
            if (w != 0) problem(f.name + format(" is %u, expected 0", w));
        } else if (k == "turbo") {
            f.value = std::to_string(w);
        } else if (k == "mask") {
            mask_ = w;
            f.value = std::to_string(w);
            // Command codes 185, 186 and 187 carry eight-axis masks.
            f.detail = axes_text(
                w, out_.command_code == 186 || out_.command_code == 185 || out_.command_code == 187
                       ? max_axes
                       : 4);
            // linearmove_text finds the mask by the name axis_mask.
            if (f.name == "mask") f.name = "axis_mask";
        } else if (k == "axis") {
            f.value = std::to_string(w);
            // Exactly one of the low four bits must be set: 4 gives "axis 3", while 5 gives "not a
            // single axis".
            f.detail = std::popcount(static_cast<unsigned>(w & 15)) == 1 ? axes_text(w, 4)
                                                                         : "not a single axis";
        } else if (k == "slaves") {
            slaves_ = w;
            f.value = std::to_string(w);
            f.detail = "slave " + axes_text(w, 4);
            f.name = "slave_mask";
        } else if (k == "m8") {
            m8_ = w;
            f.value = std::to_string(w);
            f.detail = format("%d values", std::popcount(static_cast<unsigned>(w & 0xFF)));
        } else if (k == "vmask" || k == "vflag") {
            // A flag keeps only bit 0 as its mask, so it governs one flagged item; each new mask
            // or flag restarts at bit 0.
            vmask_ = k == "vflag" ? (w & 1) : w;
            vbit_ = 0;
            f.value = std::to_string(w);
            f.name = k == "vmask" ? "variable_mask" : "variable_flag";
            if (k == "vflag") {
                f.detail = w == 0 ? "a number follows" : "a variable follows";
                if (w > 1) problem(format("variable flag %u, expected 0 or 1", w));
            } else {
                // The detail names the variables once the fields after the mask are read.
                mask_field_ = out_.fields.size();
                f.detail = w == 0 ? "no variables" : "";
            }
        } else if (k == "count") {
            count_ = w;
            f.value = std::to_string(w);
            f.detail = format("%u programs", w);
        } else if (k == "ntests") {
            tests_ = w;
            f.value = std::to_string(w);
            f.detail = format("%u test%s", w, w == 1 ? "" : "s");
        } else if (k == "int") {
            f.value = std::to_string(signed16(w));
        } else if (k == "uint") {
            f.value = std::to_string(w);
        } else if (k == "u8") {
            // The low byte is shown even when the word is out of range.
            f.value = std::to_string(w & 0xFF);
            if (w > 255) problem(f.name + format(" is %u, above 255", w));
        } else if (k == "pair") {
            f.value = std::to_string(pair);
            f.detail = "32-bit pair";
        } else if (k == "bp") {
            f.value = std::to_string(byte_pair());
            f.detail = "byte pair";
        } else if (k == "bps") {
            uint16_t v = byte_pair();
            f.value = std::to_string(v);
            f.detail = format("byte pair, hex %04X", v);
        } else if (k == "quad") {
            for (uint16_t b : f.words)
                if (b > 255) problem(f.name + ": a byte quad holds an operand above 255");
            uint32_t v = 0;
            // The first word is the lowest byte: 1, 0, 0, 0 gives 1, and four 0xFF words give -1
            // after the signed cast.
            for (int i = 3; i >= 0; --i) v = v << 8 | (f.words[i] & 0xFF);
            f.value = std::to_string(static_cast<int32_t>(v));
            f.detail = "byte quad";
        } else if (k == "volts") {
            // The word is read as signed 16-bit over 3276.8: 3276 is about 0.99976 V and 32768 is
            // -10 V. The predicate accepts x only within -10 to 9.9997, and only when x·3276.8
            // (plus 65536 if negative), truncated, gives w back; so 1 passes for 3276.
            double exact = (w < 32768 ? w : w - 65536.0) / 3276.8;
            f.value = shortest_decimal(exact, [&](double x) {
                if (x > 9.9997 || x < -10) return false;
                double scaled = x * 32768 * 0.1;
                if (x < 0) scaled += 65536;
                return static_cast<uint16_t>(static_cast<int64_t>(scaled)) == w;
            });
            f.detail = format("%u = %s V", w, number_text(exact, 8).c_str());
        } else if (k == "vel") {
            // Velocity in 1/65536 counts per sample: 65536 is 1 and -32768 is -0.5.
            f.value = scaled_text(pair, 65536);
            f.detail = format("%d = %s counts/sample", pair, number_text(pair / 65536.0).c_str());
        } else if (k == "acc") {
            // Acceleration in 1/32768 counts per sample²: 16384 is 0.5.
            f.value = scaled_text(w, 32768);
            f.detail = format("%u = %s counts/sample²", w, number_text(w / 32768.0).c_str());
        } else if (k == "time" || k == "ticks") {
            // One sample is 0.2 ms, so 500 samples are 100 ms.
            int64_t t = k == "time" ? pair : w;
            f.value = std::to_string(t);
            f.detail = format("%lld samples = %s ms", static_cast<long long>(t),
                              number_text(t * 0.2).c_str());
        } else if (k == "var" || k == "vn") {
            // vn keeps a sign in bit 15 and the index in the rest, so 0x8002 is -var3; var uses
            // the whole word. Indices from 128 up get a placeholder name and a problem.
            uint32_t index = k == "vn" ? w & 0x7FFF : w;
            f.sign = k == "vn" && (w & 0x8000) ? "-" : "";
            f.bare = index < 128 ? variable_name(index) : format("var?%u", index);
            if (index >= 128) problem(f.name + format(": variable index %u is above 127", index));
            f.value = f.sign + f.bare;
            f.detail = f.sign.empty() ? "user variable" : "user variable, negated";
        } else if (k == "sv") {
            uint32_t index = w & 0x7FFF;
            // State variables are keyword tokens counted from first_state_variable_token; bit 15
            // negates.
            int token = first_state_variable_token + static_cast<int>(index);
            f.sign = w & 0x8000 ? "-" : "";
            if (token <= last_state_variable_token) {
                f.bare = std::string(keyword_text(token));
            } else {
                f.bare = format("state?%u", index);
                problem(f.name + format(": state variable index %u is unknown", index));
            }
            f.value = f.sign + f.bare;
            f.detail = f.sign.empty() ? "state variable" : "state variable, negated";
        } else if (k == "reg") {
            int token = first_register_token + w;
            std::string_view text = token <= last_register_token ? keyword_text(token) : "";
            f.value = text.empty() ? format("register?%u", w) : std::string(text);
            if (text.empty()) problem(f.name + format(": register index %u is unknown", w));
            f.detail = "register";
        } else if (k == "tab") {
            // 0 and 1 select the two table keywords counted from first_table_token.
            f.value =
                w <= 1 ? std::string(keyword_text(first_table_token + w)) : format("table?%u", w);
            if (w > 1) problem(format("table %u, expected 0 or 1", w));
        } else if (k == "tix") {
            // With bit 15 set, the low bits are a variable index, so 0x8004 names var5; otherwise
            // the word is an entry number up to 8191.
            f.value = w & 0x8000 ? variable_name(w & 0x7FFF) : std::to_string(w);
            f.detail = w & 0x8000 ? "entry number from a variable" : "entry number";
            if (!(w & 0x8000) && w > 8191) problem(format("table entry %u is above 8191", w));
        } else if (k == "real") {
            f.value = real48_text(f.words[0], f.words[1], f.words[2]);
            f.detail =
                "real48 = " + number_text(from_real48(f.words[0], f.words[1], f.words[2]), 17);
        } else if (k == "addr") {
            // In the initial record (hllcode 35), 0xFFFF marks the absence of a PLC program;
            // decode_all skips its range check too.
            if (w == 0xFFFF && out_.hllcode == 35) {
                f.value = "none";
                f.detail = "no PLC program";
            } else {
                f.value = format("#%u", w);
                f.detail = format("record #%u", w);
            }
        } else if (k == "next") {
            f.value = format("#%u", w);
            f.detail = "the next record";
            // The operand must be the index of the following record.
            if (w != static_cast<uint32_t>(out_.index + 1))
                problem(format("operand 3 is %u, expected the next record's index %d", w,
                               out_.index + 1));
        } else if (k == "skip") {
            f.value = format("+%u", w);
            // Relative to this record: +3 on record #10 leads to #13.
            f.detail = format("to record #%d", out_.index + w);
            if (w == 0) problem("a skip of 0 records");
        } else if (k == "chr") {
            f.value = std::to_string(w);
            f.detail = w >= 32 && w < 127 ? format("'%c'", w) : "character";
        } else if (k == "ratio") {
            // Signed, in 1/128: 64 is 0.5 and -128 is -1.
            f.value = scaled_text(signed16(w), 128);
            f.detail = format("%d / 128", signed16(w));
        } else if (k == "factor") {
            // The byte pair is read as signed 16-bit, in 1/16384: 0x4000 is 1.
            int32_t v = static_cast<int16_t>(byte_pair());
            f.value = scaled_text(v, 16384);
            f.detail = format("%d / 16384", v);
        } else if (k == "climit") {
            uint16_t b = byte_pair();
            // The factor is the float 5.11 widened to double, slightly above 5.11. The predicate
            // accepts x only when x times the factor truncates back to b, so b = 511 lets 100
            // pass.
            constexpr double factor = static_cast<double>(5.11f);
            f.value = shortest_decimal(
                b / factor, [&](double x) { return static_cast<int64_t>(x * factor) == b; });
            f.detail = format("byte pair %u = value × 5.11", b);
        } else if (k == "pwm") {
            uint16_t d = byte_pair();
            // The frequency is 6400000 divided by d + 1, so d = 63 is 100000 Hz; the predicate
            // checks x by dividing back.
            double exact = 6400000.0 / (d + 1.0);
            f.value = shortest_decimal(exact, [&](double x) {
                return x > 0 && static_cast<int64_t>(6400000.0 / x - 1) == d;
            });
            f.detail = format("byte pair %u = 6400000 / Hz - 1", d);
        } else if (k == "mtype") {
            // Only the operand values 1, 49 and 0 have a motor-type keyword token; any other value
            // is reported.
            int token = w == 1 ? 326 : w == 49 ? 327 : w == 0 ? 328 : 0;
            f.value = token != 0 ? std::string(keyword_text(token)) : format("motor?%u", w);
            if (token == 0) problem(format("motor type %u is unknown", w));
        } else if (k == "onoff") {
            // 85 means on and 0 means off; anything else is reported.
            f.value = w == 85  ? std::string(keyword_text(on_token))
                      : w == 0 ? std::string(keyword_text(off_token))
                               : format("switch?%u", w);
            if (w != 85 && w != 0) problem(format("switch %u, expected 85 or 0", w));
        } else if (k == "switch") {
            f.value = std::to_string(w);
            f.detail = w == 1 ? "on" : w == 0 ? "off" : "?";
            if (w > 1) problem(format("switch %u, expected 0 or 1", w));
        } else if (k == "str") {
            string(f);
        } else if (k == "cond") {
            condition(f);
        } else {
            // Stopping here keeps an unknown kind from shifting every later field onto the wrong
            // words.
            problem("layout kind " + k + " unknown");
            stopped_ = true;
        }
    }

    void string(Field& f) {
        // A length word comes first, then one word per character, each shown by its low byte.
        // Quote and backslash are escaped, printable ASCII stays as is, and the rest become \xHH.
        // Words from 0xFF80 up pass without a problem.
        if (!take(1, f.name)) return;
        uint16_t length = next();
        f.words.push_back(length);
        if (!take(length, f.name)) return;
        std::string text = "\"";
        for (uint16_t i = 0; i < length; ++i) {
            uint16_t c = next();
            f.words.push_back(c);
            if (c > 0xFF && c < 0xFF80) problem(format("character operand %04X is no byte", c));
            unsigned char b = static_cast<unsigned char>(c & 0xFF);
            if (b == '"' || b == '\\')
                text += format("\\%c", b);
            else if (b >= 32 && b < 127)
                text += static_cast<char>(b);
            else
                text += format("\\x%02X", b);
        }
        f.value = text + "\"";
        f.detail = format("%u characters", length);
    }

    // The left operand of a comparison: a state variable or user variable of a test group.
    std::string left_operand(int code, uint16_t index) {
        // Each group owns six consecutive codes from its base, one per relation, and numbers its
        // operands as tokens from g.first. An index past g.last, or a code in no group, gives a
        // placeholder.
        for (const TestGroup& g : test_groups) {
            if (code < g.base || code > g.base + 5) continue;
            int token = g.first + index;
            if (token > g.last) return format("?%u", index);
            return std::string(keyword_text(token));
        }
        return "?";
    }

    void condition(Field& f) {
        // Indexed by the code's offset within its block of seven.
        static constexpr const char* relations[] = {">", "<", "==", ">=", "<=", "!="};
        std::vector<std::string> tests;
        std::string text;
        auto need = [&](std::size_t n) {
            if (pos_ + n <= words_.size()) return true;
            problem(format("the condition ends inside test %zu", tests.size() + 1));
            stopped_ = true;
            return false;
        };
        // A condition takes every remaining operand. Each test ends with a connective word (0 for
        // and, 1 for or) and also becomes a field "test N" of its own.
        while (pos_ < words_.size()) {
            std::size_t start = pos_;
            uint16_t code = words_[pos_];
            std::string test;
            // Codes 0 and 1 test a register against a mask, with 1 negated; with the connective
            // this takes four words.
            if (code <= 1) {
                if (!need(4)) return;
                uint16_t reg = words_[pos_ + 1], mask = words_[pos_ + 2];
                std::string_view name = first_register_token + reg <= last_register_token
                                            ? keyword_text(first_register_token + reg)
                                            : "";
                if (name.empty()) problem(format("register index %u is unknown", reg));
                test = format("%s%s & %u", code == 1 ? "~" : "",
                              name.empty() ? "register?" : std::string(name).c_str(), mask);
                pos_ += 3;
            } else if (code >= bit_test_code && code <= bit_test_code + 3) {
                if (!need(4)) return;
                uint16_t var = words_[pos_ + 1], k = words_[pos_ + 2];
                test = format("%s%s %s %u", code >= bit_test_code + 2 ? "~" : "",
                              variable_name(var).c_str(), code % 2 == 0 ? "&" : "|", k);
                pos_ += 3;
            } else {
                // Adding test_against_variable to a code makes it compare with a user variable.
                // Base codes 2 to 84 fall in blocks of seven whose first six offsets pick the
                // relation: 9 gives >, 14 gives !=, and 8 (offset 6) is unknown. A test takes six
                // words against a real48 constant and four against a variable, connective
                // included.
                bool against_variable = code >= test_against_variable + 2;
                int base_code = against_variable ? code - test_against_variable : code;
                int offset = (base_code - 2) % 7;
                if (base_code < 2 || base_code > 84 || offset > 5) {
                    problem(format("test code %u is unknown", code));
                    stopped_ = true;
                    return;
                }
                if (!need(against_variable ? 4 : 6)) return;
                std::string left = left_operand(base_code, words_[pos_ + 1]);
                std::string right =
                    against_variable
                        ? variable_name(words_[pos_ + 2])
                        : real48_text(words_[pos_ + 2], words_[pos_ + 3], words_[pos_ + 4]);
                test = left + " " + relations[offset] + " " + right;
                pos_ += against_variable ? 3 : 5;
            }
            // The need() counts above include this word, so the read stays in range.
            uint16_t connective = words_[pos_++];
            if (connective > 1) problem(format("connective word %u, expected 0 or 1", connective));
            // The first test's connective must be 0, since it joins nothing.
            if (tests.empty() && connective != 0) problem("the first test is joined by \"or\"");
            if (!tests.empty()) text += connective == 1 ? " or " : " and ";
            text += test;
            tests.push_back(test);
            Field t;
            t.name = format("test %zu", tests.size());
            t.kind = "test";
            t.argument = false;
            // The test field's words run from its code through its connective.
            for (std::size_t i = start; i < pos_; ++i) t.words.push_back(words_[i]);
            t.value = test;
            t.detail = tests.size() == 1 ? "first test"
                       : connective == 1 ? "joined by or"
                                         : "joined by and";
            out_.fields.push_back(std::move(t));
        }
        // tests_ is the ntests value read earlier, or 0 if the layout had none.
        if (tests.size() != tests_)
            problem(
                format("the condition holds %zu tests, the record says %u", tests.size(), tests_));
        f.value = "(" + text + ")";
        f.detail = format("%zu test%s", tests.size(), tests.size() == 1 ? "" : "s");
    }

    void segment(Field& group) {
        // A segment is segment_words words for the axis of the current repetition member.
        // analyse_segment receives the end position the axis's previous segment wrote and that
        // segment's record index (NaN and -1 before any). The chain then holds this segment's
        // written end for the next segment on the same axis, across records.
        if (!take(segment_words, prefix_ + "segment")) return;
        const uint16_t* w = &words_[pos_];
        pos_ += segment_words;
        SegmentWords s = read_segment_words(w);
        int axis = member_;  // 1 .. 8
        Segment g = analyse_segment(axis, s, chain_.end[axis - 1], chain_.record[axis - 1]);
        chain_.end[axis - 1] = g.written_end_position;
        chain_.record[axis - 1] = out_.index;
        // A non-zero jerk time selects the S-curve table; otherwise the ramp table applies, whose
        // last eight words must be zero. The ten parts of either table cover 19 words.
        bool scurve = s.jerk_time != 0;
        struct Part {
            const char* name;
            int words;
            const char* kind;
        };
        static constexpr Part scurve_parts[] = {{"jerk_time", 1, "ticks"},
                                                {"plateau_time", 2, "time"},
                                                {"acceleration", 2, "acc30"},
                                                {"jerk", 2, "jerk32"},
                                                {"va", 2, "vel"},
                                                {"pa", 2, "pair"},
                                                {"vb", 2, "vel"},
                                                {"pb", 2, "pair"},
                                                {"end velocity", 2, "vel"},
                                                {"end position", 2, "pair"}};
        static constexpr Part ramp_parts[] = {
            {"jerk_time", 1, "ticks"},    {"move time", 2, "time"},
            {"acceleration", 2, "acc30"}, {"end velocity used", 2, "vel"},
            {"end velocity", 2, "vel"},   {"end position", 2, "pair"},
            {"unused", 2, "zero"},        {"unused", 2, "zero"},
            {"unused", 2, "zero"},        {"unused", 2, "zero"}};
        const Part* parts = scurve ? scurve_parts : ramp_parts;
        std::size_t at = 0;
        for (int i = 0; i < 10; ++i) {
            Field f;
            f.name = prefix_ + parts[i].name;
            f.kind = parts[i].kind;
            f.argument = false;
            for (int k = 0; k < parts[i].words; ++k) f.words.push_back(w[at + k]);
            // One-word parts are read unsigned; two-word parts go through pair32.
            int32_t v = parts[i].words == 1 ? w[at] : pair32(w[at], w[at + 1]);
            at += parts[i].words;
            f.value = std::to_string(v);
            // acc30 is in 1/2^30 counts per sample², jerk32 in 1/2^32 counts per sample³, and
            // velocity in 1/65536 counts per sample.
            if (f.kind == "ticks" || f.kind == "time")
                f.detail = format("%d samples = %s ms", v, number_text(v * 0.2).c_str());
            else if (f.kind == "acc30")
                f.detail = format("%s counts/sample²", number_text(v / 1073741824.0).c_str());
            else if (f.kind == "jerk32")
                f.detail = format("%s counts/sample³", number_text(v / 4294967296.0).c_str());
            else if (f.kind == "vel")
                f.detail = format("%s counts/sample", number_text(v / 65536.0).c_str());
            else if (f.kind == "pair")
                f.detail = "counts";
            else if (v != 0)
                problem(f.name + " is not 0");
            out_.fields.push_back(std::move(f));
        }
        (void)group;
        out_.segments.push_back(std::move(g));
    }
};

// Replaces "{name}", "{name.sign}" and "{name.bare}" by the field's texts and folds the signs
// that a negative value brings next to "+" or "-".
std::string fill_form(std::string_view form, const std::vector<Field>& fields) {
    // Each {key} takes the first field of that name, and a key matching no field prints ?. With b
    // = -var2, "{a} + {b}" first becomes "var1 + -var2", and the folding below makes it "var1 -
    // var2"; "- -" likewise turns into "+ ".
    std::string s;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] != '{') {
            s += form[i];
            continue;
        }
        std::size_t close = form.find('}', i);
        std::string_view key = form.substr(i + 1, close - i - 1);
        std::string_view part;
        std::size_t dot = key.find('.');
        if (dot != std::string_view::npos) {
            part = key.substr(dot + 1);
            key = key.substr(0, dot);
        }
        std::string text = "?";
        for (const Field& f : fields) {
            if (f.name != key) continue;
            text = part == "sign" ? f.sign : part == "bare" ? f.bare : f.value;
            break;
        }
        s += text;
        i = close;
    }
    for (std::size_t at; (at = s.find("+ -")) != std::string::npos;) s.replace(at, 3, "- ");
    for (std::size_t at; (at = s.find("- -")) != std::string::npos;) s.replace(at, 3, "+ ");
    return s;
}

// linearmove(mask, P1, V1, P2, V2, T, A, ...): the values the record can tell, "?" for the
// rest (the given acceleration is never emitted).
std::string linearmove_text(const std::string& keyword, const Decoded& d) {
    // Each segment gives six values: the start position (the written one for an S-curve, the
    // rounded analysed one for a ramp when known), start velocity, end position, end velocity, the
    // duration (0 for a ramp), then ?. Velocities are rounded to 1/65536 steps before scaled_text
    // prints them.
    std::vector<std::string> args;
    for (const Field& f : d.fields)
        if (f.name == "axis_mask") args.push_back(f.value);
    for (const Segment& g : d.segments) {
        bool scurve = g.kind == "S-curve";
        args.push_back(scurve          ? number_text(g.written_start_position)
                       : g.start_known ? number_text(std::round(g.start_position))
                                       : "?");
        args.push_back(scaled_text(scurve ? static_cast<int64_t>(g.written_start_velocity)
                                          : std::llround(g.start_velocity * 65536),
                                   65536));
        args.push_back(number_text(g.written_end_position));
        args.push_back(scaled_text(std::llround(g.written_end_velocity * 65536), 65536));
        args.push_back(scurve ? number_text(g.duration) : "0");
        args.push_back("?");
    }
    return keyword + "(" + join(args, ", ") + ")";
}

}  // namespace

AxisChain::AxisChain() {
    // NaN and -1 mean that no segment has yet been seen on that axis.
    end.fill(std::numeric_limits<double>::quiet_NaN());
    record.fill(-1);
}

Decoded decode_record(const RawRecord& r, AxisChain& chain) {
    // Identity fields are copied first, so even a record without a layout reports its index,
    // offset, codes and name.
    Decoded d;
    d.index = r.index;
    d.offset = r.offset;
    d.hllcode = r.hllcode;
    d.operands = r.operands;
    if (r.hllcode == command_record && !r.operands.empty()) d.command_code = r.operands[0];
    const Layout* layout = find_layout(r.hllcode, d.command_code);
    std::vector<std::string> names = record_names(r, layout);
    d.name = names.empty() ? "?" : join(names, "/");
    // Without a layout the record keeps its one problem and gets no fields or text.
    if (layout == nullptr) {
        d.problems.push_back(r.hllcode == command_record
                                 ? (r.operands.empty()
                                        ? std::string("command record without a "
                                                      "command code")
                                        : format("unknown command code %d", d.command_code))
                                 : format("unknown instruction code %d", r.hllcode));
        return d;
    }
    Reader reader(r, d, chain);
    reader.run(layout->fields);
    reader.finish();
    std::string keyword = names.empty() ? "?" : names.front();
    // linearmove (command code 186) builds its text from the analysed segments. Other layouts use
    // their form, or else the first keyword with every argument field's value.
    if (d.command_code == 186) {
        d.text = linearmove_text(keyword, d);
    } else if (!layout->form.empty()) {
        d.text = fill_form(layout->form, d.fields);
    } else {
        std::vector<std::string> args;
        for (const Field& f : d.fields)
            if (f.argument) args.push_back(f.value);
        d.text = keyword + "(" + join(args, ", ") + ")";
    }
    return d;
}

std::vector<Decoded> decode_all(DownloadFile& file) {
    std::vector<Decoded> out;
    // One chain spans the whole file, so segment continuity is followed from record to record in
    // file order.
    AxisChain chain;
    out.reserve(file.records.size());
    for (const RawRecord& r : file.records) {
        Decoded d = decode_record(r, chain);
        // Targets beyond the file.
        for (const Field& f : d.fields) {
            long target = -1;
            // A skip may land one past the last record, but an address may not: with 6 records, a
            // skip to #6 passes, while #6 as an address is reported.
            if (f.kind == "skip") target = d.index + static_cast<long>(f.words[0]);
            if (f.kind == "addr" && !(d.hllcode == 35 && f.words[0] == 0xFFFF)) target = f.words[0];
            if (target >= static_cast<long>(file.records.size()) + (f.kind == "skip" ? 1 : 0))
                d.problems.push_back(f.name + format(" points to record #%ld, past the last "
                                                     "record #%zu",
                                                     target, file.records.size() - 1));
        }
        // Record problems become file faults here, prefixed with the record's index and name,
        // which is why file is taken by non-const reference.
        for (const std::string& p : d.problems)
            file.faults.push_back(format("record #%d (%s): ", d.index, d.name.c_str()) + p);
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace zuzar::dump
