// TURBO-mode rewriting.
#include "prep/turbo.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "prep/lines.h"

namespace zuzar {

namespace {

constexpr int unknown_register = -1;
constexpr int no_numbered_name = 128;

// The register code of a _reg line, by mask: the codes for the masks 1, 2, 4, 8, then the code
// for any other mask (and for a line too short to hold one).
struct MaskedRegister {
    std::string_view name;
    std::array<int, 4> by_mask;
    int other;
};
constexpr std::array<MaskedRegister, 2> masked_registers = {{
    {"posbrk", {0, 1, 2, 3}, 127},
    {"ferr", {4, 5, 6, 7}, 131},
}};

// A register read by a numbered name: name1 .. name4 give first .. first + 3, tested in order.
int numbered_code(std::string_view line, std::string_view stem, int first) {
    std::string name(stem);
    name.push_back('1');
    for (int n = 0; n < 4; ++n) {
        name.back() = static_cast<char>('1' + n);
        if (contains(line, name)) return first + n;
    }
    return no_numbered_name;
}

int masked_code(std::string_view line, const MaskedRegister& reg) {
    std::optional<unsigned> mask = read_register_mask(line);
    if (mask) {
        for (int bit = 0; bit < 4; ++bit)
            if (*mask == (1u << bit)) return reg.by_mask[bit];
    }
    return reg.other;
}

int position_code(std::string_view line) {
    int code = numbered_code(line, "pos", 0);
    if (code == no_numbered_name) return code;
    if (contains(line, "index_")) return code + 8;
    if (contains(line, "probe_")) return code + 12;
    return code;
}

struct Block {
    int saved_state;
    bool register_flag;  // the line that opened the block announced or read a register
};

// The register state of the program being rewritten.
struct TurboState {
    int kind = 1;  // 1 in a motion program, 0 in the PLC program
    int state = unknown_register;
    int depth = 0;
    std::array<Block, turbo_block_capacity> blocks{};

    // The entry of the block at `level`, or nullptr when it stood beyond the capacity.
    const Block* block(int level) const {
        return level >= 0 && level < turbo_block_capacity ? &blocks[level] : nullptr;
    }
    void push(bool register_flag) {
        if (depth < turbo_block_capacity) blocks[depth] = {state, register_flag};
        if (depth < INT_MAX) ++depth;
    }
    // Closes the innermost block; nullptr when none is open or its entry was not kept. Either
    // way the register state is no longer known.
    const Block* pop() {
        if (depth == 0) {
            state = unknown_register;
            return nullptr;
        }
        --depth;
        const Block* b = block(depth);
        if (b == nullptr) state = unknown_register;
        return b;
    }
};

struct Examined {
    bool handled = false;
    bool ends_program = false;
};

class TurboRewriter {
  public:
    explicit TurboRewriter(std::ostream& out) : out_(out) {}

    void start_program(const std::string& label_line) {
        st_.kind = 1;
        st_.state = unknown_register;
        st_.depth = 0;
        out_ << label_line;
        if (contains(label_line, "plc_program:")) {
            st_.kind = 0;
            out_ << "\nturbo_on()\n";
        }
    }

    // Applies the first rule that matches the line, then opens a block at while and if.
    Examined examine(std::string_view line) {
        Examined e;
        bool register_flag = false;
        if (contains(line, "call")) {
            st_.state = unknown_register;
            e.handled = true;
        } else if (contains(line, "_reg")) {
            for (const MaskedRegister& reg : masked_registers) {
                if (!contains(line, reg.name)) continue;
                int code = masked_code(line, reg);
                e.handled = register_flag = true;
                if (code != st_.state) announce(code);
                break;
            }
        } else if (contains(line, "pos") && !contains(line, "cpos")) {
            int code = position_code(line);
            if (code != st_.state && code <= turbo_code_limit) {
                announce(code);
                e.handled = register_flag = true;
            }
        } else if (contains(line, "err")) {
            e.handled = true;
            register_flag = announce_read(numbered_code(line, "err", 4));
        } else if (contains(line, "vel") && !contains(line, "cvel")) {
            e.handled = true;
            register_flag = announce_read(numbered_code(line, "vel", 14));
        } else if (contains(line, "wend")) {
            e.handled = true;
            if (const Block* b = st_.pop();
                b != nullptr && b->register_flag && b->saved_state != st_.state)
                announce(b->saved_state);
        } else if (contains(line, "else")) {
            e.handled = true;
            const Block* b = st_.depth > 0 ? st_.block(st_.depth - 1) : nullptr;
            st_.state = b != nullptr ? b->saved_state : unknown_register;
        } else if (contains(line, "endif")) {
            e.handled = true;
            if (const Block* b = st_.pop(); b != nullptr && b->register_flag)
                st_.state = b->saved_state;
        } else if (contains(line, "end")) {
            e.handled = e.ends_program = true;
        }
        if ((contains(line, "while") || contains(line, "if")) && !contains(line, "endif")) {
            st_.push(register_flag);
            e.handled = true;
        }
        return e;
    }

  private:
    // Announces a register that a line reads when it differs from the last one and lies within
    // the limit; true when it did.
    bool announce_read(int code) {
        if (code == st_.state || code > turbo_code_limit) return false;
        announce(code);
        return true;
    }
    void announce(int code) {
        char text[48];
        std::snprintf(text, sizeof text, "\nturbo(%d, 0x%x)\n", st_.kind,
                      static_cast<unsigned>(code));
        out_ << text;
        st_.state = code;
    }

    std::ostream& out_;
    TurboState st_;
};

}  // namespace

std::optional<unsigned> read_register_mask(std::string_view line) {
    constexpr std::string_view blanks = " \t\n";
    std::size_t at = line.find("_reg");
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view word;
    std::size_t p = at;
    for (int n = 0; n < 3; ++n) {
        p = line.find_first_not_of(blanks, p);
        if (p == std::string_view::npos) return std::nullopt;
        std::size_t end = std::min(line.find_first_of(blanks, p), line.size());
        word = line.substr(p, end - p);
        p = end;
    }
    // Digits in the current base; "x" starts over in base 16, where a-f are digits too.
    constexpr std::uint64_t saturated = 1u << 24;  // beyond any mask: stays "other"
    std::uint64_t value = 0, base = 10;
    for (char c : word) {
        std::uint64_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c == 'x') {
            value = 0;
            base = 16;
            continue;
        } else if (c >= 'a' && c <= 'f' && base == 16) {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else {
            break;
        }
        value = std::min(value * base + digit, saturated);
    }
    return static_cast<unsigned>(value);
}

void turbo_rewrite(std::istream& in, std::ostream& out, std::size_t pending_limit) {
    LineReader reader(in, false);
    TurboRewriter rewriter(out);
    std::string line, pending;
    bool in_program = false;
    bool spilled = false;  // the pending lines outgrew the buffer: read them again from `mark`
    std::uint64_t mark = 0;
    while (reader.next(line)) {
        lower_in_place(line);  // every test is on the lower-case line, and copies are lower case
        if (!in_program) {
            if (!contains(line, ":")) continue;  // outside the programs
            rewriter.start_program(line);
            in_program = true;
        } else {
            Examined e = rewriter.examine(line);
            if (!e.handled) {
                if (!spilled && pending.size() + line.size() > pending_limit) {
                    spilled = true;
                    pending.clear();
                }
                if (!spilled) pending += line;
                continue;
            }
            // Copy everything read since the last copied line, through this one.
            if (spilled) {
                reader.copy_back(mark, out);
            } else {
                out << pending << line;
            }
            if (e.ends_program) in_program = false;
        }
        pending.clear();
        spilled = false;
        mark = reader.offset();
    }
}

}  // namespace zuzar
