// Line-level helpers shared by the preparation rewrites: a line reader that keeps track of its
// byte position, ASCII lower-casing and substring tests.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zuzar {

// Reads whole lines, each with its newline (the last line of a text may lack one). With
// `drop_cr` a carriage return that ends a line (before its newline or at the end of the text)
// is dropped, so that text written with CR LF line ends reads like text with LF alone.
// `offset` counts the bytes taken from the stream, carriage returns included, so that a
// rewrite can go back to the start of a line it has read.
class LineReader {
  public:
    explicit LineReader(std::istream& in, bool drop_cr = true);

    // The next line into `line`; false at the end of the text.
    bool next(std::string& line);
    // Bytes read so far: the position right after the last line returned.
    std::uint64_t offset() const { return offset_; }
    // Goes back (or on) to `offset`, a position that this reader reported.
    void seek(std::uint64_t offset);
    // Copies the bytes from `from` up to the current position to `out`, lower-cased, and leaves
    // the reader where it was.
    void copy_back(std::uint64_t from, std::ostream& out);

  private:
    // Refills the empty block from the stream; false when the stream has no more bytes.
    bool fill();

    std::streambuf& in_;
    std::streamoff base_;
    std::uint64_t offset_ = 0;
    bool drop_cr_;
    // Bytes taken from the stream but not yet read: block_[start_, end_) starts at offset_.
    std::vector<char> block_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
};

inline char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}
// Lower-cases A-Z in place; every other byte is kept.
void lower_in_place(std::string& text);
std::string ascii_lower_copy(std::string_view text);

inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Position of `word` (given in lower case) in `text` compared without regard to case of A-Z.
std::size_t find_ignoring_case(std::string_view text, std::string_view word);

// True when the text holds nothing but blanks, tabs and newlines.
bool is_blank_line(std::string_view text);

}  // namespace zuzar
