// TURBO-mode rewriting: a text-level pass over the prepared text that follows, program by
// program, which controller register the statements read, and announces every change with a
// register line "turbo(kind, 0xcode)". The label plc_program: gets a "turbo_on()" line, and
// lines outside the programs are dropped.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

namespace zuzar {

// Open blocks whose register state is remembered; deeper blocks are counted but their state
// is taken as unknown when they close.
inline constexpr int turbo_block_capacity = 80;
// Register codes above this limit are not announced (except those of the _reg lines).
inline constexpr int turbo_code_limit = 64;
// Lines read since the last copied line are kept in memory up to this many bytes; beyond it
// they are read again from the input when they are copied.
inline constexpr std::size_t turbo_pending_limit = 65536;

// The mask of a _reg line: the third blank-separated word from "_reg" on, read as a decimal
// number in which "x" starts over in hexadecimal. Nothing when the line has no third word.
std::optional<unsigned> read_register_mask(std::string_view line);

// Writes the TURBO form of `in` (lower case, no comments) to `out`. `in` must be able to
// seek back: lines are copied only at the lines that the rewriting handles, and a long run of
// other lines is read again rather than held in memory.
void turbo_rewrite(std::istream& in, std::ostream& out,
                   std::size_t pending_limit = turbo_pending_limit);

}  // namespace zuzar
