// The two keyword tables of the language: words with their token codes.
#pragma once

#include <array>
#include <string_view>

namespace zuzar {

struct Keyword {
    std::string_view text;
    int code;
};

// Token code of a lower-case word, or 0 when neither table holds it. The first table is
// searched first (words of 2 to 20 characters), then the command table (3 to 16).
int lookup_keyword(std::string_view word);

// Text of a token code (the first keyword that carries it), or "" when none does.
std::string_view keyword_text(int code);

// The tables themselves, for tools and tests.
std::size_t first_table_size();
std::size_t command_table_size();
const Keyword* first_table();
const Keyword* command_table();

}  // namespace zuzar
