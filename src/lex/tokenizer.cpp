// The tokenizer: a line reader with tab expansion, a blank and comment skipper, and the token
// reader for words, numbers, strings and operators.
#include "lex/tokenizer.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "driver/outputs.h"
#include "lex/diagnostics.h"
#include "lex/keywords.h"
#include "lex/messages.h"

namespace zuzar {

// '#' and '_' count as letters, so "#define" and "#include" scan as single words. Digits continue
// a word but cannot start one, because next_token sends CLASS_DIGIT to the number scanner.
int word_class(int c) {
    if (c == end_of_text) return CLASS_END;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '#' || c == '_') return CLASS_WORD;
    if (c >= '0' && c <= '9') return CLASS_DIGIT;
    if (c == ';') return CLASS_COMMENT;
    return CLASS_OTHER;
}

bool is_hex_digit(int c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The result is only meaningful after is_hex_digit has accepted c; any other character falls into
// the last branch.
static int hex_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// line_number is left as it was. current_char becomes end_of_text, so until a character is read,
// next_token returns END_OF_FILE at once.
void reset_reader(Context& ctx) {
    Reader& r = ctx.reader;
    r.input_start = r.input_end = 0;
    r.input_done = false;
    r.length = 0;
    r.cursor = 0;
    r.at_end = false;
    r.current_char = end_of_text;
    r.column = 0;
}

namespace {

constexpr std::size_t input_block = 1 << 16;

// Makes at least `wanted` bytes ready in the reader's block, unless the pass file ends first.
void fill_input(Context& ctx, std::size_t wanted) {
    Reader& r = ctx.reader;
    if (r.input_end - r.input_start >= wanted || r.input_done) return;
    if (r.input.size() < input_block) r.input.resize(input_block);
    // Moving the unread bytes to the front lets the read at input_end use the rest of the block;
    // afterwards input_start is 0.
    std::memmove(r.input.data(), r.input.data() + r.input_start, r.input_end - r.input_start);
    r.input_end -= r.input_start;
    r.input_start = 0;
    while (r.input_end < wanted && !r.input_done) {
        std::size_t n = ctx.pass == nullptr ? 0
                                             : std::fread(r.input.data() + r.input_end, 1,
                                                          r.input.size() - r.input_end, ctx.pass);
        // A read of 0 bytes, whether at end of file, on a read error or with no pass file, sets
        // input_done, and fill_input then returns at once on every later call.
        if (n == 0) r.input_done = true;
        r.input_end += n;
    }
}

// Reads the next piece of a line: up to 255 characters, or up to and including the newline.
// A carriage return before the newline is dropped. Returns false at the end of the file.
bool read_piece(Context& ctx) {
    Reader& r = ctx.reader;
    // One byte beyond a full piece shows whether a carriage return that fills it ends the line.
    fill_input(ctx, line_piece + 1);
    const char* from = r.input.data() + r.input_start;
    std::size_t available = r.input_end - r.input_start;
    if (available == 0) return false;
    // Takes at most line_piece bytes, cut short just after the first newline among them. For
    // "ab\r\n" n is 4 here; the check below turns the piece into "ab\n" with n 3.
    std::size_t n = std::min<std::size_t>(available, line_piece);
    if (const void* newline = std::memchr(from, '\n', n))
        n = static_cast<std::size_t>(static_cast<const char*>(newline) - from) + 1;
    std::memcpy(r.line.data(), from, n);
    r.input_start += n;
    // A carriage return that fills the piece keeps its newline: the pair is one line end.
    if (n == line_piece && r.line[n - 1] == '\r' && r.input_start < r.input_end &&
        r.input[r.input_start] == '\n') {
        r.line[n - 1] = '\n';
        ++r.input_start;
    }
    if (n >= 2 && r.line[n - 1] == '\n' && r.line[n - 2] == '\r') {
        r.line[n - 2] = '\n';
        --n;
    }
    // The terminator goes at line[n], so line needs room for line_piece + 1 bytes. length counts
    // the newline but not the terminator.
    r.line[n] = '\0';
    r.length = static_cast<int>(n);
    return true;
}

}  // namespace

void read_char_from_next_line(Context& ctx) {
    Reader& r = ctx.reader;
    // at_end stays set: once it is true, later calls return end_of_text without reading.
    if (r.at_end || !read_piece(ctx)) {
        // The last line stays in the buffer, so that a message about the end of the text
        // still shows the line it ends on.
        r.at_end = true;
        r.cursor = r.length;
        r.current_char = end_of_text;
        return;
    }
    // The number advances once per piece, so a line longer than line_piece takes two numbers and
    // two listing lines.
    ++r.line_number;
    if (ctx.reporting)
        listing_source_line(ctx, r.line_number, ctx.listing_address,
                            {r.line.data(), static_cast<std::size_t>(r.length)});
    r.cursor = 0;
    r.column = 0;
    read_char(ctx);
}

void skip_line(Context& ctx) {
    ctx.reader.cursor = ctx.reader.length;
    read_char(ctx);
}

// Only ' ' and '\n' count as blanks. A ';' starts a comment that runs to the newline. Any other
// character, or the end of the text, ends the skip with current_char on it.
void skip_blanks(Context& ctx) {
    bool comment = false;
    for (;;) {
        int c = ctx.reader.current_char;
        if (c == end_of_text) return;
        if (comment) {
            if (c == '\n') comment = false;
        } else if (c == ';') {
            comment = true;
        } else if (c != ' ' && c != '\n') {
            return;
        }
        read_char(ctx);
    }
}

namespace {

// Number scanning: the state of one literal while its digits are taken.
struct NumberScan {
    // value takes the digits as one integer with the point ignored. For "12.5" it holds 125 with
    // fraction_digits 1, and the scan scales it at the end.
    double value = 0.0;
    int digits = 0;
    int integer_digits = 0;
    int fraction_digits = 0;
    int exponent = 0;
    bool hex = false;
};

void take_char(Context& ctx) {
    ctx.tok.text.push_back(static_cast<char>(ctx.reader.current_char));
    read_char(ctx);
}

// Past 20 digits the value stops growing, but the count goes on, so the literal can still be
// rejected.
void take_digit(NumberScan& n, int digit, int base) {
    ++n.digits;
    if (n.digits <= 20) n.value = n.value * base + digit;
}

bool number_error(Context& ctx, int code) {
    report_error(ctx, code);
    ctx.tok.code = ERROR;
    return false;
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Scans a number at current_char; `from_fraction` when the literal starts with its ".".
bool scan_number(Context& ctx, bool from_fraction, bool* hex_out) {
    NumberScan n;
    Reader& r = ctx.reader;
    if (!from_fraction) {
        // This case is reached from the '-' path for "-.5". The point counts as one integer digit,
        // so the magnitude check treats the literal like "-0.5".
        if (r.current_char == '.') {
            n.digits = 1;
            n.integer_digits = 1;
        }
        while (is_digit(r.current_char)) {
            take_digit(n, r.current_char - '0', 10);
            ++n.integer_digits;
            take_char(ctx);
        }
    }
    if (r.current_char == '.') {
        take_char(ctx);
        if (is_digit(r.current_char)) {
            while (is_digit(r.current_char)) {
                take_digit(n, r.current_char - '0', 10);
                ++n.fraction_digits;
                take_char(ctx);
            }
        } else if (r.current_char == '.') {
            // A second '.' right after the first sets the value to 0 and is left unread for the
            // next token.
            n.value = 0.0;
        } else if (r.current_char != '-') {
            // After the point, a '-' ends the literal with no fraction; any other non-digit is an
            // error.
            return number_error(ctx, ERR_INVALID_FRACTION);
        }
    } else if (r.current_char == 'x' || r.current_char == 'X') {
        // Digits before the 'x' are already in value. "0x1F" takes '0' as an integer digit, then 1
        // and F in base 16, giving 31 with digits 3.
        n.hex = true;
        take_char(ctx);
        if (!is_hex_digit(r.current_char)) return number_error(ctx, ERR_INVALID_NUMBER);
        while (is_hex_digit(r.current_char)) {
            take_digit(n, hex_value(r.current_char), 16);
            take_char(ctx);
        }
    }
    if (!n.hex && (r.current_char == 'e' || r.current_char == 'E')) {
        take_char(ctx);
        bool negative = false;
        if (r.current_char == '+' || r.current_char == '-') {
            negative = r.current_char == '-';
            take_char(ctx);
        }
        if (is_digit(r.current_char)) {
            int e = 0;
            while (is_digit(r.current_char)) {
                ++n.digits;
                // e stops growing at 100000, which is enough for the magnitude check to reject it
                // without overflowing int.
                if (e < 100000) e = e * 10 + (r.current_char - '0');
                take_char(ctx);
            }
            n.exponent = negative ? -e : e;
        } else if (r.current_char != '-' && r.current_char != '.') {
            return number_error(ctx, ERR_INVALID_NUMBER);
        }
    }
    // A literal over 20 digits is rejected, exponent digits included.
    if (n.digits > 20) return number_error(ctx, ERR_TOO_MANY_DIGITS);
    if (n.hex) {
        // Values in the upper half of the 32-bit range become negative two's complement.
        // 0xFFFFFFFF gives -1, and 0x80000000 gives -2147483648, which the range check below still
        // rejects.
        if (n.value >= 2147483648.0 && n.value <= 4294967295.0) n.value -= 4294967296.0;
    } else {
        // For "1.25e2", value is 125, fraction_digits 2 and exponent 2, so power is 0 and
        // magnitude is 1 + 0 = 1. "1e40" has magnitude 41 and fails.
        int power = n.exponent - n.fraction_digits;
        int magnitude = n.integer_digits + power;
        if (magnitude < -37 || magnitude > 37) return number_error(ctx, ERR_INVALID_EXPONENT);
        if (power != 0) n.value *= std::pow(10.0, power);
    }
    if (n.value < -2147483647.0 || n.value > 2147483647.0)
        return number_error(ctx, ERR_OUT_OF_RANGE);
    ctx.tok.code = NUMBER;
    ctx.tok.value = n.value;
    ctx.tok.is_hex = n.hex;
    if (hex_out != nullptr) *hex_out = n.hex;
    return true;
}

void lookup_word(Context& ctx) {
    Token& t = ctx.tok;
    // Keywords are tried first, so a word spelled like a keyword never becomes a label.
    int code = lookup_keyword(t.word);
    if (code != 0) {
        t.code = code;
        return;
    }
    // In label_reference_mode, only the first known_labels entries are searched, capped at the
    // table size, and a following ':' is not taken. Otherwise a word directly followed by ':' is a
    // definition, with ':' added to text but not to word.
    if (ctx.label_reference_mode) {
        for (int i = 0; i < ctx.known_labels && i < static_cast<int>(ctx.label_table.size()); ++i) {
            const Label& l = ctx.label_table[i];
            if (l.name == t.word) {
                t.code = LABEL_REF;
                t.label_address = l.address;
                t.label_has_ret = l.has_ret;
                return;
            }
        }
    } else if (ctx.reader.current_char == ':') {
        t.text.push_back(':');
        read_char(ctx);
        t.code = LABEL_DEF;
        return;
    }
    error_at_token(ctx, ERR_INVALID_IDENTIFIER);
}

}  // namespace

void next_token(Context& ctx) {
    skip_blanks(ctx);
    Token& t = ctx.tok;
    Reader& r = ctx.reader;
    t.text.clear();
    t.word.clear();
    t.is_hex = false;
    int c = r.current_char;
    switch (word_class(c)) {
        case CLASS_END:
            t.code = END_OF_FILE;
            return;
        case CLASS_DIGIT:
            scan_number(ctx, false, nullptr);
            return;
        case CLASS_WORD:
            while (word_class(r.current_char) == CLASS_WORD ||
                   word_class(r.current_char) == CLASS_DIGIT) {
                int ch = r.current_char;
                t.text.push_back(static_cast<char>(ch));
                // word is the lower-cased form used for lookup; text keeps the spelling as
                // written.
                t.word.push_back(static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch));
                read_char(ctx);
            }
            lookup_word(ctx);
            return;
        default:
            break;
    }
    t.text.push_back(static_cast<char>(c));
    auto single = [&](int code) {
        t.code = code;
        read_char(ctx);
    };
    switch (c) {
        case '(': return single(LPAREN);
        case ')': return single(RPAREN);
        case ',': return single(COMMA);
        case '+': return single(PLUS);
        case '/': return single(SLASH);
        case '&': return single(AMPERSAND);
        case '|': return single(VBAR);
        case '~': return single(TILDE);
        // A lone '!' is an error; only "!=" is an operator.
        case '!':
            read_char(ctx);
            if (r.current_char == '=') {
                t.text.push_back('=');
                single(NE);
            } else {
                report_error(ctx, ERR_INVALID_IDENTIFIER);
                t.code = ERROR;
            }
            return;
        case '<':
        case '>': {
            read_char(ctx);
            if (r.current_char == '=') {
                t.text.push_back('=');
                single(c == '<' ? LE : GE);
            } else {
                t.code = c == '<' ? LT : GT;
            }
            return;
        }
        case '=':
            read_char(ctx);
            // "=>" and "=<" are read as GE and LE, the same as ">=" and "<=".
            if (r.current_char == '=' || r.current_char == '>' || r.current_char == '<') {
                int second = r.current_char;
                t.text.push_back(static_cast<char>(second));
                single(second == '=' ? DOUBLE_EQUAL : second == '>' ? GE : LE);
            } else {
                t.code = EQUAL;
            }
            return;
        case '-': {
            read_char(ctx);
            // A '-' directly before a digit or '.' makes a negative literal, so "x -1" yields
            // NUMBER -1 rather than MINUS. A '-' followed by a blank is an error. Only a '-'
            // joined to something else, as in "-x", is MINUS.
            if (is_digit(r.current_char) || r.current_char == '.') {
                t.text.clear();
                bool hex = false;
                if (!scan_number(ctx, false, &hex)) return;
                t.text.insert(t.text.begin(), '-');
                if (hex) {
                    // Hex literals cannot be negated: "-0x10" is scanned and then rejected.
                    report_error(ctx, ERR_INVALID_HEX);
                    t.code = ERROR;
                    return;
                }
                // Negating after the range check is exact, because the accepted range is
                // symmetric.
                t.value = -t.value;
            } else if (r.current_char == ' ') {
                report_error(ctx, ERR_INVALID_EXPRESSION);
                t.code = ERROR;
            } else {
                t.code = MINUS;
            }
            return;
        }
        // ".5" starts in the fraction. integer_digits stays 0, so value 5 with power -1 gives 0.5,
        // with magnitude -1.
        case '.':
            t.text.clear();
            scan_number(ctx, true, nullptr);
            return;
        // The quotes are not kept in text. A string still open at the newline or at the end of the
        // text is a syntax error.
        case '"': {
            t.text.clear();
            read_char(ctx);
            while (r.current_char != '"' && r.current_char != '\n' &&
                   r.current_char != end_of_text) {
                t.text.push_back(static_cast<char>(r.current_char));
                read_char(ctx);
            }
            if (r.current_char == '"') {
                single(STRING);
            } else {
                report_error(ctx, ERR_SYNTAX);
                t.code = ERROR;
            }
            return;
        }
        default:
            // The stray character is consumed first, so the next call does not stop on it again.
            read_char(ctx);
            report_error(ctx, ERR_INVALID_IDENTIFIER);
            t.code = ERROR;
            return;
    }
}

// Checks the current token's value against the range of `kind` and returns it unrounded. A value
// out of range is reported as ERR_OUT_OF_RANGE and marks the token ERROR, but the value is still
// returned.
double convert_number(Context& ctx, int kind) {
    double v = ctx.tok.value;
    double low = 0, high = 0;
    switch (kind) {
        case KIND_WIDE_ACCEL: low = -65536, high = 65536; break;
        case KIND_POSITION_3: low = -536870911, high = 536870911; break;
        case KIND_POSITIVE_32768: low = 0, high = 32768; break;
        case KIND_TIME: low = 0, high = 536870911.75; break;
        case KIND_DELAY: low = 0, high = 65536; break;
        case KIND_UNCHECKED: return v;
        case KIND_SHORT: low = -32768, high = 32767; break;
        case KIND_WORD: low = -32768, high = 65535; break;
        case KIND_VOLTS:
            // Volts map to 3276.8 per volt, with negatives wrapped by 65536: 5 gives 16384, -5
            // gives 49152 and -10 gives 32768. Above 9.9997 or below -10, the value is set outside
            // 0 to 65535, so the range check reports it.
            if (v > 9.9997) v = 66000;
            else if (v < -10) v = -1;
            else {
                v = v * 32768 * 0.1;
                if (ctx.tok.value < 0) v += 65536;
            }
            low = 0, high = 65535;
            break;
        case KIND_LONG: low = -2147483647, high = 2147483647; break;
        case KIND_VELOCITY: low = -16777216, high = 16777216; break;
        // An unknown kind prints its message only while reporting. The token becomes ERROR and 0
        // is returned.
        default:
            if (ctx.reporting) report_print(ctx, "ERROR: ZEMA Compiler Error 1!\n");
            ctx.tok.code = ERROR;
            return 0;
    }
    if (v < low || v > high) {
        report_error(ctx, ERR_OUT_OF_RANGE);
        ctx.tok.code = ERROR;
    }
    return v;
}

}  // namespace zuzar
