// Line-level helpers shared by the preparation rewrites.
#include "prep/lines.h"

#include <algorithm>
#include <array>

namespace zuzar {

LineReader::LineReader(std::istream& in, bool drop_cr) : in_(in), drop_cr_(drop_cr) {
    std::streampos start = in_.tellg();
    base_ = start == std::streampos(-1) ? 0 : static_cast<std::streamoff>(start);
}

bool LineReader::next(std::string& line) {
    if (!std::getline(in_, line)) return false;
    bool had_newline = !in_.eof();
    offset_ += line.size() + (had_newline ? 1 : 0);
    if (drop_cr_ && !line.empty() && line.back() == '\r') line.pop_back();
    if (had_newline) line.push_back('\n');
    return true;
}

void LineReader::seek(std::uint64_t offset) {
    in_.clear();
    in_.seekg(base_ + static_cast<std::streamoff>(offset));
    offset_ = offset;
}

void LineReader::copy_back(std::uint64_t from, std::ostream& out) {
    std::uint64_t end = offset_;
    seek(from);
    std::array<char, 65536> chunk;
    while (offset_ < end) {
        std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), end - offset_));
        in_.read(chunk.data(), static_cast<std::streamsize>(want));
        std::size_t got = static_cast<std::size_t>(in_.gcount());
        if (got == 0) break;
        for (std::size_t i = 0; i < got; ++i) chunk[i] = ascii_lower(chunk[i]);
        out.write(chunk.data(), static_cast<std::streamsize>(got));
        offset_ += got;
    }
    offset_ = end;
}

void lower_in_place(std::string& text) {
    for (char& c : text) c = ascii_lower(c);
}

std::string ascii_lower_copy(std::string_view text) {
    std::string copy(text);
    lower_in_place(copy);
    return copy;
}

std::size_t find_ignoring_case(std::string_view text, std::string_view word) {
    if (word.empty()) return 0;
    const char lower = word[0];
    const char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - 32) : lower;
    // Candidates by the first character (a plain byte search when it has no case).
    auto next = [&](std::size_t from) {
        std::size_t a = text.find(lower, from);
        if (upper == lower) return a;
        return std::min(a, text.find(upper, from));
    };
    auto same = [](char w, char t) { return ascii_lower(t) == w; };
    for (std::size_t at = next(0); at != std::string_view::npos; at = next(at + 1)) {
        if (text.size() - at < word.size()) break;
        if (std::equal(word.begin(), word.end(), text.begin() + at, same)) return at;
    }
    return std::string_view::npos;
}

bool is_blank_line(std::string_view text) {
    return text.find_first_not_of(" \t\n") == std::string_view::npos;
}

}  // namespace zuzar
