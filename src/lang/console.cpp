// Console statements: printing numbers, strings and characters on the operator terminal,
// placing its cursor, sending it command codes, and reading numbers and keys into variables.
// Every statement is one record of its own instruction code; a table gives each its arguments.
#include <array>
#include <cstdint>

#include "commands/args.h"
#include "lang/lang.h"
#include "lex/diagnostics.h"
#include "lex/messages.h"
#include "lex/tokenizer.h"

namespace zuzar {

namespace {

enum class Arg {
    None,
    Value,     // a number as a 32-bit pair, or a variable
    Count,     // a number 0 .. 9999, or a variable
    Byte,      // a number as its low 8 bits, or a variable
    String,    // a string literal: its length, then one operand per character
    Variable,  // a variable only
    Command,   // a number as its low 8 bits
};

struct ConsoleForm {
    std::array<Arg, 3> args;
    // A list: the count is checked at ")" (too few: error 27, one more: error 28); otherwise
    // "," after every argument but the last and ")" after it.
    bool list;
    // The first operand marks which of the first two arguments are variables.
    bool variable_mask;

    int arity() const {
        int n = 0;
        while (n < static_cast<int>(args.size()) && args[n] != Arg::None) ++n;
        return n;
    }
};

constexpr ConsoleForm cprint_form{{Arg::Value, Arg::Count, Arg::None}, true, true};
constexpr ConsoleForm print_form{{Arg::Value, Arg::None, Arg::None}, true, true};
constexpr ConsoleForm cprintstr_form{{Arg::String, Arg::None, Arg::None}, false, false};
constexpr ConsoleForm cprintstrxy_form{{Arg::Byte, Arg::Byte, Arg::String}, false, true};
constexpr ConsoleForm cprintvarxy_form{{Arg::Byte, Arg::Byte, Arg::Variable}, false, true};
constexpr ConsoleForm cprintcursor_form{{Arg::Byte, Arg::Byte, Arg::None}, false, true};
constexpr ConsoleForm cprintchar_form{{Arg::Byte, Arg::None, Arg::None}, false, true};
constexpr ConsoleForm cprintcommand_form{{Arg::Command, Arg::None, Arg::None}, false, false};
constexpr ConsoleForm cinputkey_form{{Arg::Variable, Arg::None, Arg::None}, false, false};

enum ConsoleCode : int {
    CPRINTSTRXY = 81,
    CPRINTVARXY = 83,
    CPRINTCURSOR = 84,
    CPRINTCOMMAND = 85,
    CPRINTCHAR = 86,
    CINPUTKEY = 87,
};

constexpr double largest_value = 2147483647.0;
constexpr double largest_count = 9999.0;
// The controller builds the text, a line end and a terminator in 100 bytes.
constexpr std::size_t longest_string = 98;

bool fail(Context& ctx, int error) {
    if (ctx.tok.code != ERROR) error_at_token(ctx, error);
    return false;
}

// The string operand: the length, then each character as its signed byte widened to 16 bits.
bool push_string(Context& ctx) {
    const std::string& text = ctx.tok.text;
    if (text.size() > longest_string) return fail(ctx, ERR_TOO_MANY_ARGUMENTS);
    ctx.ins.push(static_cast<int32_t>(text.size()));
    for (char c : text) ctx.ins.push(static_cast<int16_t>(static_cast<signed char>(c)) & 0xFFFF);
    return true;
}

// One argument, its token current; `position` is its place in the list.
bool read_argument(Context& ctx, Arg arg, int position) {
    int code = ctx.tok.code;
    if (arg == Arg::String) return code == STRING ? push_string(ctx) : fail(ctx, ERR_SYNTAX);
    if (arg == Arg::Command) {
        if (code != NUMBER) return fail(ctx, ERR_INVALID_NUMBER);
        ctx.ins.push(truncate_value(ctx.tok.value) & 0xFF);
        return true;
    }
    if (is_user_variable(code)) {
        ctx.ins.push(variable_index(code));
        if (arg != Arg::Variable && position < 2) ctx.ins.operands[0] |= 1 << position;
        return true;
    }
    if (code != NUMBER) return fail(ctx, ERR_NUMBER_EXPECTED);
    switch (arg) {
        case Arg::Value:
            if (!check_range(ctx, -largest_value, largest_value)) return false;
            push_pair32(ctx.ins, truncate_value(ctx.tok.value));
            return true;
        case Arg::Count:
            if (!check_range(ctx, 0, largest_count)) return false;
            ctx.ins.push(truncate_value(ctx.tok.value));
            return true;
        case Arg::Byte:
            ctx.ins.push(truncate_value(ctx.tok.value) & 0xFF);
            return true;
        default:
            return fail(ctx, ERR_VAR_EXPECTED);  // a number where only a variable will do
    }
}

// "(" arguments ")" by the form; the mask, when the form has one, is operand 0.
void compile_console(Context& ctx, int hllcode, const ConsoleForm& form) {
    ctx.ins.start(hllcode);
    if (form.variable_mask) ctx.ins.push(0);
    if (!expect_open(ctx)) return;
    int arity = form.arity();
    if (!form.list) {
        for (int i = 0; i < arity; ++i) {
            next_token(ctx);
            if (!read_argument(ctx, form.args[i], i)) return;
            if (i + 1 < arity ? !expect_comma(ctx) : !expect_close(ctx)) return;
        }
        return;
    }
    int count = 0;
    next_token(ctx);
    if (ctx.tok.code != RPAREN) {
        for (;;) {
            if (count == arity) {
                fail(ctx, ERR_TOO_MANY_ARGUMENTS);
                return;
            }
            if (!read_argument(ctx, form.args[count], count)) return;
            ++count;
            Separator s = read_separator(ctx);
            if (s == Separator::Error) return;
            if (s == Separator::Close) break;
            next_token(ctx);
        }
    }
    if (count < arity) {
        report_error(ctx, ERR_TOO_FEW_ARGUMENTS);
        ctx.tok.code = ERROR;
    }
}

}  // namespace

// cprint(value, n), cinput(value, n)
void compile_cprint(Context& ctx, int hllcode) {
    compile_console(ctx, hllcode, cprint_form);
}
// print(value), input(value)
void compile_print(Context& ctx, int hllcode) {
    compile_console(ctx, hllcode, print_form);
}
// cprintstr("text"), prints("text")
void compile_cprintstr(Context& ctx, int hllcode) {
    compile_console(ctx, hllcode, cprintstr_form);
}
// cprintstrxy(x, y, "text")
void compile_cprintstrxy(Context& ctx, int) {
    compile_console(ctx, CPRINTSTRXY, cprintstrxy_form);
}
// cprintvarxy(x, y, var)
void compile_cprintvarxy(Context& ctx, int) {
    compile_console(ctx, CPRINTVARXY, cprintvarxy_form);
}
// cprintcursor(x, y)
void compile_cprintcursor(Context& ctx, int) {
    compile_console(ctx, CPRINTCURSOR, cprintcursor_form);
}
// cprintcommand(n): n's low 8 bits
void compile_cprintcommand(Context& ctx, int) {
    compile_console(ctx, CPRINTCOMMAND, cprintcommand_form);
}
// cprintchar(c): 1 when c is a variable, then c
void compile_cprintchar(Context& ctx, int) {
    compile_console(ctx, CPRINTCHAR, cprintchar_form);
}
// cinputkey(var)
void compile_cinputkey(Context& ctx, int) {
    compile_console(ctx, CINPUTKEY, cinputkey_form);
}

}  // namespace zuzar
