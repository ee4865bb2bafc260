// Define substitution.
#include "prep/define.h"

#include <algorithm>
#include <array>

namespace zuzar {

namespace {

// Filled at compile time with one flag per byte value; is_word_delimiter indexes it by the byte as
// unsigned char, so bytes above 127 stay in range and count as word bytes.
constexpr std::array<bool, 256> delimiter_table = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view(" =~-+*/&()<>,!\n\t")) table[c] = true;
    return table;
}();

// parse_define_line needs it as the exact first word, but lower_and_cut and collect_definitions
// test it as a substring, so a line holding it anywhere counts as a define line there.
constexpr std::string_view define_keyword = "#define";

// A line as a message shows it: with its newline, so that the next message line starts apart.
std::string with_newline(std::string_view line) {
    std::string text(line);
    if (text.empty() || text.back() != '\n') text.push_back('\n');
    return text;
}

PrepFailure misplaced_define(const std::string& line, const std::string& source_name) {
    return {line + "\n" + "ERROR: All #define statements must be together at the top of the\n" +
            "       .HLL file (" + source_name + ") specified on the command line.\n"};
}

PrepFailure illegal_define(std::string_view line) {
    return {"\n" + with_newline(line) +
            "ERROR: Illegal #define statement\n"
            "       All #define statements should have the\n"
            "         following format:\n\n"
            "       #define STRING1 STRING2\n\n"
            "       where STRING2 will replace all instances of\n"
            "       STRING1 in the ZEMA file before it is compiled\n"};
}

PrepFailure define_too_long(std::string_view line) {
    return {"\n" + with_newline(line) + "ERROR: Too many characters in #define string.\n"};
}

PrepFailure too_many_defines() {
    return {
        "ERROR: Too many #define statements.\n"
        "       Only 256 #define statements are allowed.\n"};
}

PrepFailure expansion_too_long(std::string_view line) {
    return {"\n" + with_newline(line) +
            "ERROR: #define substitution makes this line too long.\n"
            "       A defined name may expand to at most 4096 characters.\n"};
}

// Calls `word` for each maximal run of non-delimiters and `gap` for each run of delimiters,
// left to right, so that together they cover the text.
template <typename Word, typename Gap>
void split_words(std::string_view text, Word&& word, Gap&& gap) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = i;
        // Each pass takes one run of bytes that share the first byte's class; that byte always
        // matches itself, so no run is empty and the loop always advances. Example: "x+(y)" gives
        // word "x", gap "+(", word "y", gap ")".
        bool delimiter = is_word_delimiter(text[i]);
        while (i < text.size() && is_word_delimiter(text[i]) == delimiter) ++i;
        if (delimiter)
            gap(text.substr(start, i - start));
        else
            word(text.substr(start, i - start));
    }
}

}  // namespace

bool is_word_delimiter(char c) {
    return delimiter_table[static_cast<unsigned char>(c)];
}

// #define NAME VALUE
DefineLine parse_define_line(std::string_view line) {
    // The name stops at more characters than the value. Example: "#define size 10\n" gives name
    // "size", value "10" and rest "\n".
    constexpr std::string_view name_ends = " -+(),\n\t";
    constexpr std::string_view value_ends = " \n\t";
    DefineLine result;
    auto after = [&](std::size_t end) {
        return end == std::string_view::npos ? line.size() : end + 1;
    };

    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return result;
    std::size_t end = line.find_first_of(" \t\n", start);
    if (line.substr(start, end - start) != define_keyword) return result;

    // after(end) steps over the one character that ended the keyword, and find_first_not_of skips
    // any further name delimiters, so "#define (x) y\n" defines x as y.
    start = line.find_first_not_of(name_ends, after(end));
    if (start == std::string_view::npos) return result;
    end = line.find_first_of(name_ends, start);
    std::string_view name = line.substr(start, end - start);

    start = line.find_first_not_of(value_ends, after(end));
    if (start == std::string_view::npos) return result;
    end = line.find_first_of(value_ends, start);
    std::string_view value = line.substr(start, end - start);
    std::string_view rest = end == std::string_view::npos ? "" : line.substr(end);
    // Anything after the value but the newline makes the line illegal, a trailing blank included,
    // so "#define a b c\n" fails; a last line without a newline leaves rest empty and passes.
    if (!rest.empty() && rest != "\n") return result;

    result.status = name.size() > max_define_length || value.size() > max_define_length
                        ? DefineLine::too_long
                        : DefineLine::ok;
    result.definition = {std::string(name), std::string(value)};
    return result;
}

bool DefinitionTable::add(Definition definition) {
    if (definitions_.size() >= max_definitions) return false;
    definitions_.push_back(std::move(definition));
    return true;
}

int DefinitionTable::find(std::string_view word, int after) const {
    auto found = positions_.find(word);
    if (found == positions_.end()) return -1;
    const std::vector<int>& at = found->second;
    // finish pushes each name's indexes in rising order, so upper_bound gives the first one
    // strictly after `after`. Example: positions {2, 5}: after -1 gives 2, after 2 gives 5, after
    // 5 gives -1.
    auto next = std::upper_bound(at.begin(), at.end(), after);
    return next == at.end() ? -1 : *next;
}

void DefinitionTable::finish() {
    positions_.clear();
    first_bytes_.fill(false);
    lengths_.fill(false);
    for (std::size_t i = 0; i < definitions_.size(); ++i) {
        const std::string& name = definitions_[i].name;
        positions_[name].push_back(static_cast<int>(i));
        if (name.empty() || name.size() > max_define_length) continue;  // matches no word
        first_bytes_[static_cast<unsigned char>(name[0])] = true;
        lengths_[name.size()] = true;
    }
    std::size_t n = definitions_.size();
    expansions_.assign(n, {});
    too_long_.assign(n, false);
    // A replacement is only searched by the definitions after its own, so each expansion needs
    // only the expansions of later definitions: work from the last one back.
    for (std::size_t k = n; k-- > 0;) {
        std::string& text = expansions_[k];
        bool overflow = false;
        split_words(
            definitions_[k].replacement,
            [&](std::string_view word) {
                // find(word, k) looks only at definitions after k, whose expansions the backward
                // loop has already built; a word naming a too-long expansion makes this one too
                // long as well.
                if (!append_expansion(word, find(word, static_cast<int>(k)), text)) overflow = true;
            },
            [&](std::string_view gap) { text += gap; });
        // Example: a replacement naming two later definitions that expand to 2100 characters each
        // grows to over 4200 and is marked too long; its text is cleared, so only the flag
        // remains.
        if (overflow || text.size() > max_expansion) {
            too_long_[k] = true;
            text.clear();
        }
    }
}

bool DefinitionTable::append_expansion(std::string_view word, int k, std::string& out) const {
    if (k < 0) {
        out += word;
        return true;
    }
    if (too_long_[k]) return false;
    out += expansions_[k];
    return true;
}

bool DefinitionTable::substitute(std::string_view line, std::string& out) const {
    if (definitions_.empty()) {
        out += line;
        return true;
    }
    bool fits = true;
    split_words(
        line,
        [&](std::string_view word) {
            // split_words never hands over an empty word, so may_be_name can read word[0]; words
            // it rejects skip the hash lookup, and find(word, -1) gives the first definition of
            // the name.
            if (!append_expansion(word, may_be_name(word) ? find(word, -1) : -1, out))
                fits = false;
        },
        [&](std::string_view gap) { out += gap; });
    return fits;
}

PrepResult lower_and_cut(std::istream& in, std::ostream& out, const std::string& source_name) {
    LineReader reader(in);
    std::string line, text;
    bool at_top = true;
    while (reader.next(line)) {
        text = line;
        lower_in_place(text);
        // Only the first ';' counts: it and all after it become one newline, even on a last line
        // that had none. Example: "MOVE X ; go\n" becomes "move x \n".
        std::size_t comment = text.find(';');
        if (comment != std::string::npos) {
            text.resize(comment);
            text.push_back('\n');
        }
        out << text;
        // The test runs on the cut text, so a #define after ';' is ignored; blank and comment-only
        // lines keep at_top, the first other line ends it, and the offending line is already
        // written when the failure returns.
        if (contains(text, define_keyword)) {
            if (!at_top) return misplaced_define(line, source_name);
        } else if (!is_blank_line(text)) {
            at_top = false;
        }
    }
    return std::nullopt;
}

PrepResult collect_definitions(LineReader& in, std::ostream& out, DefinitionTable& table) {
    std::uint64_t resume = in.offset();
    std::string line;
    while (in.next(line)) {
        if (!contains(line, define_keyword)) {
            if (is_blank_line(line)) continue;
            break;  // the first statement line: no definition stands below it
        }
        DefineLine parsed = parse_define_line(line);
        if (parsed.status == DefineLine::illegal) return illegal_define(line);
        if (parsed.status == DefineLine::too_long) return define_too_long(line);
        if (!table.add(std::move(parsed.definition))) return too_many_defines();
        out << line;
        resume = in.offset();
    }
    // Blanks after the last definition and the first statement line were read past; going back to
    // resume lets stage 3 write them, so only blanks before or between definitions are dropped.
    in.seek(resume);
    return std::nullopt;
}

PrepResult substitute_defines(LineReader& in, std::ostream& out, const DefinitionTable& table) {
    std::string line, text;
    while (in.next(line)) {
        text.clear();
        if (!table.substitute(line, text)) return expansion_too_long(line);
        out << text;
    }
    return std::nullopt;
}

PrepResult define_and_substitute(std::istream& work, std::ostream& out) {
    LineReader reader(work);
    DefinitionTable table;
    // The same reader carries on into stage 3 where collect_definitions left it; finish must run
    // between the last add and the first substitute.
    if (PrepResult failed = collect_definitions(reader, out, table)) return failed;
    table.finish();
    return substitute_defines(reader, out, table);
}

}  // namespace zuzar
