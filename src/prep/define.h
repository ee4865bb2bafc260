// Define substitution: the included text is turned to lower case, cut at ";" comments, its
// #define lines (all at the top) are collected, and every whole-word occurrence of a defined
// name in the lines after them is replaced by its replacement text.
//
// Three stages: lower_and_cut (lower case, comments, the top-region rule) writes the work
// text; collect_definitions reads its #define lines; substitute_defines rewrites the rest.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "prep/include.h"
#include "prep/lines.h"

namespace zuzar {

inline constexpr std::size_t max_definitions = 256;
inline constexpr std::size_t max_define_length = 30;  // of a name and of a replacement
// Longest text that one word may become through a chain of definitions (a replacement holding
// names of later definitions, whose replacements hold further names, ...). It keeps a chain
// that multiplies its text at every step from eating the machine.
inline constexpr std::size_t max_expansion = 4096;

// Blank, = ~ - + * / & ( ) < > , ! newline and tab end a word; every other byte belongs to it.
bool is_word_delimiter(char c);

struct Definition {
    std::string name;
    std::string replacement;
};

// A #define line: the first word exactly "#define"; the name, ended by a blank, "-", "+",
// "(", ")", ",", a newline or a tab; the replacement, ended by a blank, a newline or a tab;
// and nothing after it but the line's newline.
struct DefineLine {
    enum Status { ok, illegal, too_long } status = illegal;
    Definition definition;
};
DefineLine parse_define_line(std::string_view line);

// The definitions in the order of the file, with each name's expansion worked out once: the
// replacement with the words that name later definitions replaced in turn. A word of a line
// then becomes the expansion of the first definition of its name, which is exactly what
// applying the definitions one after the other to the line gives (a replacement is only ever
// searched by the definitions that follow it), at the cost of one lookup per word.
class DefinitionTable {
  public:
    // Appends a definition (name and replacement of 1 to max_define_length characters, as
    // parse_define_line gives them); false when the table already holds max_definitions.
    bool add(Definition definition);
    std::size_t size() const { return definitions_.size(); }
    // Works out the expansions; call once, after the last add.
    void finish();
    // Appends `line` with every defined word replaced to `out`; false when a word's expansion
    // exceeds max_expansion.
    bool substitute(std::string_view line, std::string& out) const;

  private:
    // The table position of the first definition after `after` that defines `word`, or -1.
    int find(std::string_view word, int after) const;
    // Appends the expansion of definition `k` to `out` (`word` itself when k < 0); false when
    // that expansion is too long.
    bool append_expansion(std::string_view word, int k, std::string& out) const;
    bool may_be_name(std::string_view word) const {
        return word.size() <= max_define_length && lengths_[word.size()] &&
               first_bytes_[static_cast<unsigned char>(word[0])];
    }

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    std::vector<Definition> definitions_;
    // Each name's table positions, in table order.
    std::unordered_map<std::string, std::vector<int>, NameHash, std::equal_to<>> positions_;
    std::vector<std::string> expansions_;
    std::vector<bool> too_long_;
    // Quick rejection of the words that cannot be names: by first byte and by length.
    std::array<bool, 256> first_bytes_{};
    std::array<bool, max_define_length + 1> lengths_{};
};

// Stage 1: writes every line lower-cased and cut at its first ";" (the ";" becomes the newline).
// A #define line below the first line that holds anything but blanks is refused.
PrepResult lower_and_cut(std::istream& in, std::ostream& out, const std::string& source_name);

// Stage 2: collects the #define lines of the top region of the text that `in` reads (as
// lower_and_cut wrote it), writes them to `out` unchanged and leaves `in` right after the last
// one, so that the blank lines before and between them are dropped.
PrepResult collect_definitions(LineReader& in, std::ostream& out, DefinitionTable& table);

// Stage 3: writes the remaining lines of `in` with the defined words replaced.
PrepResult substitute_defines(LineReader& in, std::ostream& out, const DefinitionTable& table);

// Stages 2 and 3 over the work text.
PrepResult define_and_substitute(std::istream& work, std::ostream& out);

}  // namespace zuzar
