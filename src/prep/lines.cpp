// Line-level helpers shared by the preparation rewrites.
#include "prep/lines.h"

#include <algorithm>
#include <cstring>

namespace zuzar {

namespace {
constexpr std::size_t block_size = 1 << 16;
}

LineReader::LineReader(std::istream& in, bool drop_cr)
    : in_(*in.rdbuf()), drop_cr_(drop_cr), block_(block_size) {
    // Offsets are counted from where the stream stood at construction; a stream that cannot report
    // its position (-1) is taken as starting at 0.
    std::streampos start = in_.pubseekoff(0, std::ios::cur, std::ios::in);
    base_ = start == std::streampos(-1) ? 0 : static_cast<std::streamoff>(start);
}

bool LineReader::fill() {
    std::streamsize n = in_.sgetn(block_.data(), static_cast<std::streamsize>(block_.size()));
    start_ = 0;
    end_ = n > 0 ? static_cast<std::size_t>(n) : 0;
    return end_ > 0;
}

bool LineReader::next(std::string& line) {
    line.clear();
    for (;;) {
        if (start_ == end_ && !fill()) break;
        const char* from = block_.data() + start_;
        std::size_t available = end_ - start_;
        const char* newline = static_cast<const char*>(std::memchr(from, '\n', available));
        // A line may span block refills: each piece up to and including a newline is appended, and
        // offset_ counts every byte taken, before any carriage return is dropped.
        std::size_t take = newline != nullptr ? static_cast<std::size_t>(newline - from) + 1
                                              : available;
        line.append(from, take);
        start_ += take;
        offset_ += take;
        if (newline != nullptr) break;
    }
    // Only the end of the text yields an empty line, since any other line holds at least one byte.
    if (line.empty()) return false;
    if (drop_cr_) {
        bool had_newline = line.back() == '\n';
        std::size_t cr = line.size() - (had_newline ? 2 : 1);
        // The size test comes first, so a lone "\n" never indexes before the start. Example:
        // "ab\r\n" has size 4, cr is 2, and becomes "ab\n".
        if (line.size() >= (had_newline ? 2u : 1u) && line[cr] == '\r') line.erase(cr, 1);
    }
    return true;
}

void LineReader::seek(std::uint64_t offset) {
    in_.pubseekpos(base_ + static_cast<std::streamoff>(offset), std::ios::in);
    start_ = end_ = 0;
    offset_ = offset;
}

void LineReader::copy_back(std::uint64_t from, std::ostream& out) {
    std::uint64_t end = offset_;
    // Raw bytes are copied, so carriage returns that next drops stay here; take is capped by end,
    // so the copy stops at the saved position, and offset_ is put back to it.
    seek(from);
    while (offset_ < end) {
        if (start_ == end_ && !fill()) break;
        std::size_t take = static_cast<std::size_t>(
            std::min<std::uint64_t>(end_ - start_, end - offset_));
        char* chunk = block_.data() + start_;
        for (std::size_t i = 0; i < take; ++i) chunk[i] = ascii_lower(chunk[i]);
        out.write(chunk, static_cast<std::streamsize>(take));
        start_ += take;
        offset_ += take;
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
        // npos is the largest size_t, so min yields the nearer of the two case forms, or npos when
        // neither occurs.
        return std::min(a, text.find(upper, from));
    };
    auto same = [](char w, char t) { return ascii_lower(t) == w; };
    for (std::size_t at = next(0); at != std::string_view::npos; at = next(at + 1)) {
        // Example: text "X #Include" and word "#include": '#' has no case, the search finds 2, and
        // the lower-cased comparison matches there.
        if (text.size() - at < word.size()) break;
        if (std::equal(word.begin(), word.end(), text.begin() + at, same)) return at;
    }
    return std::string_view::npos;
}

bool is_blank_line(std::string_view text) {
    return text.find_first_not_of(" \t\n") == std::string_view::npos;
}

}  // namespace zuzar
