// The tokenizer on its own: numbers in every form, words and labels, operators, strings, the
// reader's columns, and convert_number's kinds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "lex/keywords.h"
#include "lex/tokenizer.h"

namespace zuzar {
namespace {

// A context that reads `text` as its pass file, with reporting on and no output files.
struct Lexer {
    Context ctx;
    std::string text;
    explicit Lexer(std::string source) : text(std::move(source)) {
        ctx.pass = fmemopen(text.data(), text.size(), "r");
        ctx.reporting = true;
        reset_reader(ctx);
        read_char(ctx);
    }
    ~Lexer() {
        if (ctx.pass) std::fclose(ctx.pass);
    }
    const Token& next() {
        next_token(ctx);
        return ctx.tok;
    }
};

struct NumberCase {
    const char* text;
    int code;      // NUMBER or ERROR
    double value;  // for NUMBER
    int errors;    // errors reported
};

TEST(Tokenizer, Numbers) {
    const NumberCase cases[] = {
        {"0x10", NUMBER, 16, 0},
        {"0xFFFFFFFF", NUMBER, -1, 0},
        {"0x7fffffff", NUMBER, 2147483647, 0},
        {"0x80000000", ERROR, 0, 1},  // two's complement -2147483648, out of range
        {"-0x10", ERROR, 0, 1},
        {"1.5e2", NUMBER, 150, 0},
        {"1e38", ERROR, 0, 1},
        {"1e37", ERROR, 0, 1},  // in the exponent range but not in the number range
        {"12345678901234567890123", ERROR, 0, 1},
        {"5. ", ERROR, 0, 1},
        {".5", NUMBER, 0.5, 0},
        {"-.5", NUMBER, -0.5, 0},
        {"-5", NUMBER, -5, 0},
        {"2147483647", NUMBER, 2147483647, 0},
        {"2147483648", ERROR, 0, 1},
        {"-2147483647", NUMBER, -2147483647, 0},
        {"0x", ERROR, 0, 1},
        {"1e", ERROR, 0, 1},
        {"1e-", ERROR, 0, 1},
        {"1e--", NUMBER, 1, 0},
        {"2.5e-1", NUMBER, 0.25, 0},
        {"5.-", NUMBER, 5, 0},
    };
    for (const auto& c : cases) {
        Lexer lx(c.text);
        const Token& t = lx.next();
        EXPECT_EQ(t.code, c.code) << c.text;
        if (c.code == NUMBER) {
            EXPECT_DOUBLE_EQ(t.value, c.value) << c.text;
        }
        EXPECT_EQ(lx.ctx.error_count, c.errors) << c.text;
    }
}

TEST(Tokenizer, HexFlagAndText) {
    Lexer lx("0x1F 31");
    EXPECT_TRUE(lx.next().is_hex);
    EXPECT_EQ(lx.ctx.tok.text, "0x1F");
    EXPECT_FALSE(lx.next().is_hex);
}

TEST(Tokenizer, WordsAndLabels) {
    Lexer lx("IF if Var7 main: stop : linear LINEARMOVE unknown");
    EXPECT_EQ(lx.next().code, 21);
    EXPECT_EQ(lx.next().code, 21);
    EXPECT_EQ(lx.next().code, 103);
    const Token& label = lx.next();
    EXPECT_EQ(label.code, LABEL_DEF);
    EXPECT_EQ(label.text, "main:");
    EXPECT_EQ(label.word, "main");
    EXPECT_EQ(lx.next().code, 257);  // a keyword before ":" stays the keyword
    EXPECT_EQ(lx.next().code, ERROR);  // ":" alone is an unknown character
    EXPECT_EQ(lx.next().code, 226);
    EXPECT_EQ(lx.next().code, 226);
    EXPECT_EQ(lx.next().code, ERROR);
    EXPECT_EQ(lx.next().code, END_OF_FILE);
    EXPECT_EQ(lx.next().code, END_OF_FILE);
}

TEST(Tokenizer, LabelReferencesResolveOnlyInReferenceMode) {
    Lexer lx("sub sub");
    lx.ctx.label_table.push_back({"sub", 7, 1, true});
    lx.ctx.known_labels = 1;
    lx.ctx.label_reference_mode = true;
    const Token& t = lx.next();
    EXPECT_EQ(t.code, LABEL_REF);
    EXPECT_EQ(t.label_address, 7);
    EXPECT_TRUE(t.label_has_ret);
    lx.ctx.label_reference_mode = false;
    EXPECT_EQ(lx.next().code, ERROR);
}

TEST(Tokenizer, Operators) {
    Lexer lx("( ) , + / & | ~ != < <= > >= = == => =< - x");
    const int expected[] = {LPAREN, RPAREN, COMMA, PLUS, SLASH, AMPERSAND, VBAR, TILDE, NE, LT,
                            LE,     GT,     GE,    EQUAL, DOUBLE_EQUAL, GE, LE};
    for (int code : expected) EXPECT_EQ(lx.next().code, code);
    EXPECT_EQ(lx.next().code, ERROR);  // "-" followed by a blank
    EXPECT_EQ(lx.ctx.error_count, 1);
}

TEST(Tokenizer, MinusBeforeWordIsAnOperator) {
    Lexer lx("-var2");
    EXPECT_EQ(lx.next().code, MINUS);
    EXPECT_EQ(lx.next().code, 98);
}

TEST(Tokenizer, Strings) {
    Lexer lx("\"a;b\tc\" \"\" \"open\nnext");
    const Token& s = lx.next();
    EXPECT_EQ(s.code, STRING);
    EXPECT_EQ(s.text, "a;b c");
    EXPECT_EQ(lx.next().text, "");
    EXPECT_EQ(lx.next().code, ERROR);
}

TEST(Tokenizer, OutOfBandEndOfText) {
    // A DEL byte is an unknown character, not the end of the text; a NUL does not cut the line.
    Lexer lx(std::string("start \x7f stop\nx\0y", 16));
    EXPECT_EQ(lx.next().code, 256);
    EXPECT_EQ(lx.next().code, ERROR);
    EXPECT_EQ(lx.next().code, 257);
    EXPECT_EQ(lx.next().code, ERROR);  // x
    EXPECT_EQ(lx.next().code, ERROR);  // NUL
    EXPECT_EQ(lx.next().code, ERROR);  // y
    EXPECT_EQ(lx.next().code, END_OF_FILE);
}

TEST(Tokenizer, TabsAndColumns) {
    Lexer lx("ab\tc");
    lx.next();
    EXPECT_EQ(lx.ctx.reader.column, 8);  // the tab after "ab" is current and counts to 8
    lx.next();
    EXPECT_EQ(lx.ctx.reader.column, 9);
}

TEST(Tokenizer, LongLinesAreReadInPieces) {
    std::string line(300, 'a');
    Lexer lx(line + "\n");
    // The word runs on into the second piece, which counts as a line of its own.
    EXPECT_EQ(lx.next().code, ERROR);
    EXPECT_EQ(lx.ctx.tok.text.size(), 300u);
    EXPECT_EQ(lx.ctx.reader.line_number, 2);
}

TEST(Tokenizer, CarriageReturnBeforeNewlineIsDropped) {
    Lexer lx("start\r\nstop\r\n");
    EXPECT_EQ(lx.next().code, 256);
    EXPECT_EQ(lx.next().code, 257);
    EXPECT_EQ(lx.next().code, END_OF_FILE);
    EXPECT_EQ(lx.ctx.error_count, 0);
}

TEST(ConvertNumber, Kinds) {
    struct Case {
        const char* text;
        int kind;
        double result;
        bool ok;
    };
    const Case cases[] = {
        {"65536", KIND_WIDE_ACCEL, 65536, true},
        {"65537", KIND_WIDE_ACCEL, 65537, false},
        {"-1", KIND_POSITIVE_32768, -1, false},
        {"536870911", KIND_TIME, 536870911, true},
        {"65535", KIND_DELAY, 65535, true},
        {"32768", KIND_SHORT, 32768, false},
        {"-32768", KIND_WORD, -32768, true},
        {"-10", KIND_VOLTS, 32768, true},
        {"5", KIND_VOLTS, 16384, true},
        {"-5", KIND_VOLTS, 49152, true},
        {"10", KIND_VOLTS, 66000, false},
        {"-10.5", KIND_VOLTS, -1, false},
        {"-0.0001", KIND_VOLTS, 65535.67232, false},
        {"16777216", KIND_VELOCITY, 16777216, true},
        {"16777217", KIND_VELOCITY, 16777217, false},
        {"2147483647", KIND_LONG, 2147483647, true},
        {"123", KIND_UNCHECKED, 123, true},
    };
    for (const auto& c : cases) {
        Lexer lx(c.text);
        lx.next();
        double v = convert_number(lx.ctx, c.kind);
        EXPECT_NEAR(v, c.result, 1e-6) << c.text;
        EXPECT_EQ(lx.ctx.tok.code == NUMBER, c.ok) << c.text << " kind " << c.kind;
    }
    Lexer lx("1");
    lx.next();
    EXPECT_EQ(convert_number(lx.ctx, 99), 0);
    EXPECT_EQ(lx.ctx.tok.code, ERROR);
}

TEST(Keywords, Tables) {
    EXPECT_EQ(first_table_size(), 253u);
    EXPECT_EQ(command_table_size(), 82u);
    EXPECT_EQ(lookup_keyword("var128"), 224);
    EXPECT_EQ(lookup_keyword("kilimit"), 263);
    EXPECT_EQ(lookup_keyword("relmove"), 304);
    EXPECT_EQ(lookup_keyword("turbo"), 0);
    // Every word is found with its own code (the first table wins for a word in both), and a
    // word one letter longer or shorter only where that too is a keyword.
    auto in_table = [](const Keyword* table, std::size_t size, std::string_view word) {
        for (std::size_t i = 0; i < size; ++i)
            if (table[i].text == word) return table[i].code;
        return 0;
    };
    auto expected_code = [&](std::string_view word) {
        int code = word.size() <= 20 ? in_table(first_table(), first_table_size(), word) : 0;
        if (code == 0 && word.size() >= 3 && word.size() <= 16)
            code = in_table(command_table(), command_table_size(), word);
        return code;
    };
    for (const auto& [table, size] : {std::pair{first_table(), first_table_size()},
                                      std::pair{command_table(), command_table_size()}}) {
        for (std::size_t i = 0; i < size; ++i) {
            std::string word(table[i].text);
            EXPECT_EQ(lookup_keyword(word), expected_code(word)) << word;
            EXPECT_NE(lookup_keyword(word), 0) << word;
            EXPECT_EQ(lookup_keyword(word + "x"), expected_code(word + "x")) << word;
            EXPECT_EQ(lookup_keyword(word.substr(1)), expected_code(word.substr(1))) << word;
        }
    }
    // Codes that belong to no text.
    for (int code : {90, 91, 231, 232, 253, 307, 313, 317, 341, 344, 358})
        EXPECT_TRUE(keyword_text(code).empty()) << code;
}

}  // namespace
}  // namespace zuzar
