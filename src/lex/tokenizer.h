// The character reader, the token reader and the number services that handlers use.
#pragma once

#include "driver/context.h"

namespace zuzar {

// Number kinds of convert_number.
enum NumberKind : int {
    KIND_WIDE_ACCEL = 2,      // -65536 .. 65536
    KIND_POSITION_3 = 3,      // -536870911 .. 536870911
    KIND_POSITIVE_32768 = 4,  // 0 .. 32768
    KIND_TIME = 5,            // 0 .. 536870911.75
    KIND_DELAY = 6,           // 0 .. 65536
    KIND_UNCHECKED = 7,
    KIND_SHORT = 8,    // -32768 .. 32767
    KIND_WORD = 9,     // -32768 .. 65535
    KIND_VOLTS = 10,   // a voltage as its 16-bit output code
    KIND_LONG = 211,   // -2147483647 .. 2147483647
    KIND_VELOCITY = 227,  // -16777216 .. 16777216
};

// Empties the line buffer so that the next read takes a new line.
void reset_reader(Context& ctx);
// Takes the next line (or piece) of the pass file and its first character.
void read_char_from_next_line(Context& ctx);

// Advances current_char by one character of the pass file. A tab reads as a blank and moves
// the column to the next multiple of 8.
inline void read_char(Context& ctx) {
    Reader& r = ctx.reader;
    if (r.cursor >= r.length) {
        read_char_from_next_line(ctx);
        return;
    }
    int c = static_cast<unsigned char>(r.line[r.cursor++]);
    if (c == '\t') {
        c = ' ';
        r.column = (r.column / 8 + 1) * 8;
    } else {
        ++r.column;
    }
    r.current_char = c;
}
// Discards the rest of the current line and reads the first character of the next one.
void skip_line(Context& ctx);
// Skips blanks, line ends and comments.
void skip_blanks(Context& ctx);
// Reads the next token into ctx.tok.
void next_token(Context& ctx);
// Checks the current NUMBER token against the range of `kind` and returns its value (for kind
// 10 the output code of the voltage). Outside the range: error 9 and the token becomes ERROR.
double convert_number(Context& ctx, int kind);

// Character classes of word scanning.
enum CharClass : int {
    CLASS_WORD = 0,
    CLASS_DIGIT = 1,
    CLASS_COMMENT = 2,
    CLASS_OTHER = 3,
    CLASS_HEX = 4,
    CLASS_END = 5
};
int word_class(int c);
bool is_hex_digit(int c);

}  // namespace zuzar
