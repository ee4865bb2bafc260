// Include expansion: the source is copied line by line with every #include directive followed
// by the text of the file it names, recursively. The directive line itself stays in front of
// the included text; the passes skip it as a statement.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace zuzar {

// The report text of a failed rewrite, exactly as it goes to the report file.
struct PrepFailure {
    std::string message;
};
using PrepResult = std::optional<PrepFailure>;

// Include files may nest this deep below the source; one more level is refused, so that a file
// that includes itself ends with a message instead of recursing without end.
inline constexpr int max_include_depth = 32;

// What read_include_name finds in the rest of a line that starts at "#include".
struct IncludeName {
    bool ok = false;
    std::string name;       // the file name between the quotes
    std::string directive;  // from the keyword through the closing quote, as written
    std::size_t end = 0;    // position right after the closing quote
};

// Opens an include file by the name written in the directive; nullptr when it cannot be opened.
using IncludeOpener = std::function<std::unique_ptr<std::istream>(const std::string& name)>;

// The keyword (8 characters), anything up to the opening double quote, then the file name up
// to the closing one. A line that ends before either quote is a malformed directive.
IncludeName read_include_name(std::string_view rest);

// Copies `source` to `out` with every directive expanded. Failures come back as their report
// text; `out` then holds a partial copy.
PrepResult expand_includes(std::istream& source, std::ostream& out, const IncludeOpener& open);

// Copies the include file `name` to `out` with expansion; `depth` is its nesting level (1 for
// a file that the source names).
PrepResult expand_include_file(const std::string& name, std::ostream& out,
                               const IncludeOpener& open, int depth = 1);

}  // namespace zuzar
