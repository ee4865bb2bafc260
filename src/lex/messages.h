// The message table: errors 0 to 85, then warnings 0 to 10 as entries 86 to 96.
#pragma once

#include <array>
#include <string_view>

namespace zuzar {

// Warning w is entry warning_base + w, as report_warning uses it. Warning 0 is entry 86 "Same
// Label Detected", warning 5 is entry 91 "Jerk value too large", and warning 10 is entry 96.
inline constexpr int warning_base = 86;

// report_error, report_warning and fatal_error index this table directly with no bounds check, so
// every code passed must stay below 97. A text is printed between " ***ERROR: " or " ***WARNING: "
// and a full stop, so a trailing space shows before the stop: entry 10 prints as " ***ERROR:
// Syntax Error: missing ( ." Entries 88 and 89 have the same text, and entry 96 is a single blank.
inline constexpr std::array<std::string_view, 97> messages{{
    "No error",  // 0
    "Syntax error",  // 1
    "Too many errors",  // 2
    "Could not open source file",  // 3
    "Unexpected end of file",  // 4
    "Invalid number",  // 5
    "Invalid fraction",  // 6
    "Invalid exponent",  // 7
    "Too many digits",  // 8
    "Number out of range",  // 9
    "Syntax Error: missing ( ",  // 10
    "Syntax Error: missing ) ",  // 11
    "Invalid expression",  // 12
    "Invalid assignment statement",  // 13
    "Missing identifier",  // 14
    "Undefined identifier",  // 15
    "Invalid identifier",  // 16
    "Stack overflow",  // 17
    "Invalid Statement",  // 18
    "Missing WHILE",  // 19
    "Missing WEND",  // 20
    "Missing IF",  // 21
    "Missing ENDIF",  // 22
    "Missing constant",  // 23
    "Invalid constant",  // 24
    "Syntax Error missing = ",  // 25
    "Nesting too deep",  // 26
    "Too Few Arguments",  // 27
    "Too Many Arguments",  // 28
    "Number is Expected",  // 29
    " ',' Expected",  // 30
    "Invalid axes code",  // 31
    "Invalid position",  // 32
    "Invalid velocity",  // 33
    "Invalid acceleration",  // 34
    "Invalid index axis code",  // 35
    "Invalid m",  // 36
    "Wrong reset signature",  // 37
    "Invalid Ki value",  // 38
    "Invalid Hex value",  // 39
    "VAR# Expected",  // 40
    "User mask Expected",  // 41
    "IF stack overflow",  // 42
    "IF array overflow",  // 43
    "WHILE stack overflow",  // 44
    "WHILE array overflow",  // 45
    "ELSE stack overflow",  // 46
    "ELSE array overflow",  // 47
    "Program label too long",  // 48
    "Too many programs",  // 49
    "Program label without an END",  // 50
    "END without a program label",  // 51
    "Program label duplicated",  // 52
    "Invalid Program label",  // 53
    "Missing ':'",  // 54
    "END expected",  // 55
    "Illegal Instruction in PLC",  // 56
    "Negative Time (IMPOSSIBLE MOVE)",  // 57
    "Bad Positions",  // 58
    "Two axes must be selected",  // 59
    "Axis conflict",  // 60
    "Time is truncated to zero",  // 61
    "New Acceleration is zero",  // 62
    "Velocity difference is zero",  // 63
    "TL exceeds 26 bit number",  // 64
    "TS exceeds 15 bit number",  // 65
    "Cannot run a subroutine",  // 66
    "Cannot call a routine without RET()",  // 67
    "Ts is zero",  // 68
    "Invalid N for master ",  // 69
    "Invalid M for slave ",  // 70
    "Invalid ratio ",  // 71
    "Ratio too small",  // 72
    "Ratio too large",  // 73
    "Wrong CAM table number 0 or 1",  // 74
    "Invalid block transfer rate",  // 75
    "Wrong number of points",  // 76
    "Invalid operator",  // 77
    "Cannot divide by zero",  // 78
    "Function cannot be negated",  // 79
    "Invalid *EXT probe input value",  // 80
    "Both operands cannot be state variables",  // 81
    "Command not allowed in TURBO mode",  // 82
    "Cannot find the square root of a negative number",  // 83
    "Cannot divide by a state variable",  // 84
    "Cannot negate a state variable",  // 85
    "Same Label Detected",  // 86
    "Position rescaling",  // 87
    "Acceleration exceeds numerical range",  // 88
    "Acceleration exceeds numerical range",  // 89
    "Acceleration rescale",  // 90
    "Jerk value too large",  // 91
    "Rate of circle is too High",  // 92
    "T is truncated. T is not a multiple of 5ms",  // 93
    "T is adjusted. S curve P-V-T requirement is not met",  // 94
    "T is too small",  // 95
    " ",  // 96
}};

// Error codes that handlers name.
enum ErrorCode : int {
    // Each value is the index of its text in messages. The names are not dense: codes such as 0,
    // 2, 3, 14, 15 and 17 have no name here.
    ERR_SYNTAX = 1,
    ERR_UNEXPECTED_EOF = 4,
    // scan_number raises this for "0x" with no hex digit after it, and for an "e" followed by
    // neither a digit, a sign, '-' nor '.'.
    ERR_INVALID_NUMBER = 5,
    ERR_INVALID_FRACTION = 6,
    // scan_number raises this whenever the decimal magnitude falls outside -37 to 37, as in
    // "1e40", and not only for a malformed exponent.
    ERR_INVALID_EXPONENT = 7,
    // Exponent digits count toward the 20-digit limit as well.
    ERR_TOO_MANY_DIGITS = 8,
    // Raised both by scan_number beyond ±2147483647 and by convert_number outside the range of a
    // kind.
    ERR_OUT_OF_RANGE = 9,
    ERR_MISSING_OPEN = 10,
    ERR_MISSING_CLOSE = 11,
    // next_token also raises this for a '-' followed by a blank.
    ERR_INVALID_EXPRESSION = 12,
    ERR_INVALID_ASSIGNMENT = 13,
    // next_token and lookup_word raise this for unknown words, stray characters and a lone '!'.
    ERR_INVALID_IDENTIFIER = 16,
    ERR_INVALID_STATEMENT = 18,
    ERR_INVALID_CONSTANT = 24,
    ERR_TOO_FEW_ARGUMENTS = 27,
    ERR_TOO_MANY_ARGUMENTS = 28,
    ERR_NUMBER_EXPECTED = 29,
    ERR_COMMA_EXPECTED = 30,
    ERR_INVALID_AXES = 31,
    ERR_INVALID_POSITION = 32,
    ERR_INVALID_VELOCITY = 33,
    ERR_INVALID_ACCELERATION = 34,
    ERR_INVALID_INDEX_AXIS = 35,
    ERR_INVALID_M = 36,
    ERR_WRONG_RESET_SIGNATURE = 37,
    // Raised for a hex literal directly after '-', as in "-0x10".
    ERR_INVALID_HEX = 39,
    ERR_VAR_EXPECTED = 40,
    ERR_ILLEGAL_IN_PLC = 56,
    ERR_NEGATIVE_TIME = 57,
    ERR_BAD_POSITIONS = 58,
    ERR_TIME_TRUNCATED_TO_ZERO = 61,
    ERR_NEW_ACCELERATION_ZERO = 62,
    ERR_VELOCITY_DIFFERENCE_ZERO = 63,
    ERR_TL_EXCEEDS_26_BITS = 64,
    ERR_TS_EXCEEDS_15_BITS = 65,
    ERR_TS_ZERO = 68,
    ERR_INVALID_MASTER = 69,
    ERR_INVALID_SLAVE = 70,
    ERR_RATIO_TOO_SMALL = 72,
    ERR_RATIO_TOO_LARGE = 73,
    ERR_INVALID_RATE = 75,
    ERR_WRONG_POINTS = 76,
    ERR_INVALID_PROBE = 80,
    ERR_NOT_IN_TURBO = 82,
    // Language core.
    ERR_USER_MASK_EXPECTED = 41,
    ERR_IF_STACK_OVERFLOW = 42,
    ERR_IF_ARRAY_OVERFLOW = 43,
    ERR_WHILE_STACK_OVERFLOW = 44,
    ERR_WHILE_ARRAY_OVERFLOW = 45,
    ERR_ELSE_STACK_OVERFLOW = 46,
    ERR_ELSE_ARRAY_OVERFLOW = 47,
    ERR_LABEL_TOO_LONG = 48,
    ERR_TOO_MANY_PROGRAMS = 49,
    ERR_LABEL_WITHOUT_END = 50,
    ERR_END_WITHOUT_LABEL = 51,
    ERR_LABEL_DUPLICATED = 52,
    ERR_INVALID_LABEL = 53,
    ERR_MISSING_COLON = 54,
    ERR_END_EXPECTED = 55,
    ERR_CANNOT_RUN_SUBROUTINE = 66,
    ERR_CALL_WITHOUT_RET = 67,
    ERR_INVALID_OPERATOR = 77,
    ERR_DIVIDE_BY_ZERO = 78,
    ERR_FUNCTION_NEGATED = 79,
    ERR_BOTH_STATE_VARIABLES = 81,
    ERR_NEGATIVE_SQRT = 83,
    ERR_DIVIDE_BY_STATE = 84,
};

}  // namespace zuzar
