// The state of one compiler run. Everything a run reads or changes lives here and is handed to
// the handlers, so that several compilations can run one after the other in one process.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zuzar {

// Token codes of symbols and special tokens; keywords carry the codes of the keyword tables.
enum TokenCode : int {
    NUMBER = 2,
    STRING = 3,
    COMMA = 4,
    LPAREN = 5,
    RPAREN = 6,
    MINUS = 7,
    PLUS = 8,
    EQUAL = 9,
    SLASH = 10,
    GT = 11,
    LT = 12,
    DOUBLE_EQUAL = 13,
    GE = 14,
    LE = 15,
    NE = 16,
    END_OF_FILE = 17,
    ERROR = 18,
    AMPERSAND = 32,
    VBAR = 33,
    TILDE = 34,
    LABEL_DEF = 320,
    LABEL_REF = 321,
};

// Keyword token codes that handlers test by name.
enum KeywordCode : int {
    KW_AND = 19,
    KW_OR = 20,
    KW_IF = 21,
    KW_ELSE = 22,
    KW_ENDIF = 23,
    KW_WHILE = 24,
    KW_WEND = 25,
    KW_VAR1 = 97,
    KW_VAR128 = 224,
    KW_PLC_PROGRAM = 318,
    KW_END_PROGRAM = 319,
    KW_END = 325,
    KW_AC_IND = 326,
    KW_BRUSHLESS_DC = 327,
    KW_DC = 328,
    KW_ON = 329,
    KW_OFF = 330,
    KW_INCLUDE = 338,
    KW_DEFINE = 339,
    KW_TABLE_P = 342,
    KW_TABLE_V = 343,
    KW_PI = 380,
};

inline bool is_user_variable(int code) { return code >= KW_VAR1 && code <= KW_VAR128; }
inline int variable_index(int code) { return code - KW_VAR1; }

// Largest number of operands a record can carry: its count is one byte.
inline constexpr int max_operands = 255;

// The pending instruction: what the current statement will emit.
struct Instruction {
    int32_t hllcode = 0;
    int32_t operand_count = 0;
    std::array<int32_t, 512> operands{};

    void clear() {
        hllcode = 0;
        operand_count = 0;
    }
    void start(int32_t code) {
        hllcode = code;
        operand_count = 0;
    }
    // Appends one operand; room is kept beyond 255 so that a handler can finish reading and
    // refuse an oversized record with a message instead of overrunning the array.
    void push(int32_t v) {
        if (operand_count < static_cast<int32_t>(operands.size())) operands[operand_count] = v;
        ++operand_count;
    }
};

struct Token {
    int code = 0;
    std::string text;  // as written (string content without quotes; label definition with ":")
    std::string word;  // lower-case copy of a word
    double value = 0.0;
    bool is_hex = false;
    // Set with a LABEL_REF token: the label's address and whether it is a subroutine.
    int32_t label_address = 0;
    bool label_has_ret = false;
};

inline constexpr int end_of_text = -1;  // out-of-band end-of-text mark of the reader
inline constexpr int line_piece = 255;  // longest piece of a source line read at once

struct Reader {
    // The pass file in large blocks: input[input_start, input_end) is read but not yet taken.
    std::vector<char> input;
    std::size_t input_start = 0;
    std::size_t input_end = 0;
    bool input_done = false;  // the pass file has no more bytes

    std::array<char, line_piece + 1> line{};  // the current line (or piece) as read
    int length = 0;                           // characters in line
    int cursor = 0;
    bool at_end = false;  // no further line could be read
    int current_char = end_of_text;
    int column = 0;
    int line_number = 0;
};

struct Label {
    std::string name;  // lower case, at most 20 characters
    int32_t address = 0;
    int32_t line = 0;
    bool has_ret = false;
};

struct BlockEntry {
    int32_t ordinal = -1;
    int32_t record = 0;  // record index of the opening statement + 1
    int32_t kind = 0;    // IF: 16 without ELSE, 17 with ELSE
    int32_t skip = 0;
};

inline constexpr int max_open_blocks = 256;
inline constexpr int max_block_statements = 1024;
inline constexpr int max_labels = 99;

struct BranchTables {
    std::vector<BlockEntry> if_stack, else_stack, while_stack;
    std::vector<BlockEntry> if_table, else_table, while_table;
    BranchTables()
        : if_table(max_block_statements),
          else_table(max_block_statements),
          while_table(max_block_statements) {}
};

// Text of the run's date, "Www Mmm dd hh:mm:ss yyyy\n".
using Clock = std::function<std::string()>;

struct RunOptions {
    std::filesystem::path directory = ".";  // working directory of the run
    Clock clock;                            // empty: the local date and time
};

// Thrown to end a run early (fatal errors, limits, failures of preparation); only
// run_compiler catches it.
struct RunEnd {
    int status;
};

struct Context {
    RunOptions options;

    // Run state.
    bool turbo_mode = false;
    bool reporting = false;
    bool in_plc_program = false;
    int32_t instruction_count = 0;
    int32_t plc_start = -1;
    Instruction ins;
    int turbo_select = 0;
    double position_scale = 1.0;
    double time_scale = 1.0;

    // Files.
    std::string source_name;  // as opened (".HLL" added where the name had no ".")
    std::string base_name;    // NAME: the source name cut at the first "." of its file part
    std::string lod_name, lst_name, tmp_name, tm1_name, trb_name;
    std::string date_text;
    std::FILE* report = nullptr;
    std::FILE* listing = nullptr;
    std::string listing_buffer;  // listing lines not yet handed to the listing file
    std::FILE* download = nullptr;
    std::FILE* pass = nullptr;

    // Reader and token.
    Reader reader;
    Token tok;
    bool label_reference_mode = false;

    // Diagnostics.
    int32_t error_count = 0;
    int32_t warning_count = 0;

    // Listing and download totals.
    int32_t page_number = 0;
    int32_t page_lines = 0;
    int32_t listing_address = 0;
    uint32_t program_checksum = 0;
    uint32_t header_checksum = 0;  // the checksum the download header holds now
    int32_t program_size = 0;

    // Control flow.
    int32_t if_count = 0, else_count = 0, endif_count = 0, while_count = 0, wend_count = 0;
    BranchTables branches;

    // Programs and labels.
    std::vector<Label> label_table;
    int known_labels = 0;
    int32_t label_count = 0;
    int32_t end_count = 0;
    std::vector<std::string> defined_names;

    std::filesystem::path path(const std::string& name) const { return options.directory / name; }

    // Language core state.


    // Device command state.


    // Motion state.


    // Preparation state.

};

}  // namespace zuzar
