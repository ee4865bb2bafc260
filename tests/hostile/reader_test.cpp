// The line reader on its own, where the preparation does not shield it: a CR LF pair split by
// the 255-character piece boundary is still one line end, and the blocks in which the reader
// takes the file change nothing in the pieces it gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "driver/context.h"
#include "lex/tokenizer.h"

namespace zuzar::testing {
namespace {

TEST(HostileReader, CrLfAcrossThePieceBoundary) {
    std::string text = "stop(1)" + std::string(247, ' ') + "\r\nstop(2)\r\n";
    std::FILE* f = fmemopen(text.data(), text.size(), "rb");
    ASSERT_NE(f, nullptr);
    Context ctx;
    ctx.pass = f;
    reset_reader(ctx);
    read_char(ctx);
    std::string words;
    for (next_token(ctx); ctx.tok.code != END_OF_FILE; next_token(ctx)) {
        ASSERT_NE(ctx.tok.code, ERROR) << "after " << words;
        words += ctx.tok.text + " ";
    }
    EXPECT_EQ(words, "stop ( 1 ) stop ( 2 ) ");
    EXPECT_EQ(ctx.reader.line_number, 2);
    ctx.pass = nullptr;
    std::fclose(f);
}

// The pieces a text reads as, taken one byte at a time: up to 255 characters or through the
// newline, with a CR before the newline dropped (also where the CR fills the piece).
std::vector<std::string> pieces_byte_by_byte(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (at < text.size()) {
        std::string piece;
        while (piece.size() < 255 && at < text.size()) {
            piece += text[at++];
            if (piece.back() == '\n') break;
        }
        if (piece.size() == 255 && piece.back() == '\r' && at < text.size() && text[at] == '\n') {
            piece.back() = '\n';
            ++at;
        }
        if (piece.size() >= 2 && piece.ends_with("\r\n")) piece.erase(piece.size() - 2, 1);
        pieces.push_back(piece);
    }
    return pieces;
}

std::vector<std::string> pieces_read(std::string text) {
    std::FILE* f = fmemopen(text.data(), text.size(), "rb");
    if (f == nullptr) return {"fmemopen failed"};
    Context ctx;
    ctx.pass = f;
    reset_reader(ctx);
    std::vector<std::string> pieces;
    for (read_char(ctx); ctx.reader.current_char != end_of_text; read_char(ctx)) {
        if (static_cast<std::size_t>(ctx.reader.line_number) > pieces.size()) pieces.emplace_back();
        pieces.back() += static_cast<char>(ctx.reader.current_char);
    }
    ctx.pass = nullptr;
    std::fclose(f);
    return pieces;
}

// Texts of several blocks, so that pieces, CR LF pairs and block ends meet at many offsets:
// random lines of every length around the piece size with line ends of both kinds, and lines
// whose CR fills the piece, shifted by a first line of every length.
TEST(HostileReader, PiecesDoNotDependOnTheBlocks) {
    std::vector<std::string> texts;
    std::mt19937 random(7);
    for (int round = 0; round < 4; ++round) {
        std::string text;
        while (text.size() < 3 * 65536 + 1000) {
            std::size_t length = random() % 600;
            for (std::size_t i = 0; i < length; ++i)
                text += static_cast<char>(random() % 4 == 0 ? '\r' : 'a' + random() % 26);
            text += random() % 2 == 0 ? "\r\n" : "\n";
        }
        if (round % 2 == 1) text.pop_back();  // a last line without its newline
        texts.push_back(text);
    }
    for (std::size_t shift = 0; shift < 256; ++shift) {
        std::string text = shift > 0 ? std::string(shift - 1, 'a') + "\n" : "";
        for (int line = 0; line < 300; ++line) text += std::string(254, 'b') + "\r\n";
        texts.push_back(text);
    }
    for (const std::string& text : texts)
        ASSERT_EQ(pieces_read(text), pieces_byte_by_byte(text)) << text.substr(0, 300);
}

}  // namespace
}  // namespace zuzar::testing
