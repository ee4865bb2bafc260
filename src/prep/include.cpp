// Include expansion.
#include "prep/include.h"

#include <cstdio>

#include "prep/lines.h"

namespace zuzar {

namespace {

constexpr std::string_view include_keyword = "#include";

std::string format_line_number(int line_number) {
    char text[32];
    std::snprintf(text, sizeof text, "%03d", line_number);
    return text;
}

// Where a file's lines come from decides how a malformed directive is reported: by line number
// in the source, by name in an include file.
struct CopySource {
    const std::string* include_name;  // nullptr for the source itself
    int depth;
};

PrepFailure malformed_directive(const CopySource& from, const std::string& line, int line_number) {
    std::string message = " \n " + line + "\n";
    if (from.include_name == nullptr)
        message += " ERROR: Fatal Error line " + format_line_number(line_number) +
                   ".  Unable to do #include\n\n";
    else
        message += " ERROR: Fatal Error in " + *from.include_name + ". Unable to do #include \n\n";
    return {message};
}

// Names the file that would open one level too many and the file that names it: for a file
// that includes itself, directly or through others, the two ends of the loop.
PrepFailure nested_too_deep(const std::string& name, const CopySource& from) {
    std::string by = from.include_name != nullptr ? *from.include_name : "the source";
    return {"\n ERROR: INCLUDE FILE " + name + ", included by " + by + ", is nested more than " +
            std::to_string(max_include_depth) +
            " levels deep! \n        Does it include itself?\n\n"};
}

// Copies every line of `in`, expanding the directives it holds. A line may hold text before a
// directive (written on its own line), several directives, and text after the last one.
PrepResult copy_with_includes(std::istream& in, std::ostream& out, const IncludeOpener& open,
                              const CopySource& from) {
    LineReader reader(in);
    std::string line;
    int line_number = 0;
    while (reader.next(line)) {
        ++line_number;
        std::string_view rest = line;
        while (!rest.empty()) {
            std::size_t at = find_ignoring_case(rest, include_keyword);
            if (at == std::string_view::npos || contains(rest.substr(0, at), ";")) {
                out << rest;  // no directive, or one that a comment holds
                break;
            }
            if (at > 0) {
                out << rest.substr(0, at) << '\n';
                rest.remove_prefix(at);
            }
            IncludeName inc = read_include_name(rest);
            if (!inc.ok) return malformed_directive(from, line, line_number);
            out << inc.directive << '\n';
            if (from.depth >= max_include_depth) return nested_too_deep(inc.name, from);
            if (PrepResult failed = expand_include_file(inc.name, out, open, from.depth + 1))
                return failed;
            rest.remove_prefix(inc.end);
        }
    }
    return std::nullopt;
}

}  // namespace

IncludeName read_include_name(std::string_view rest) {
    IncludeName found;
    std::size_t open_quote = rest.find('"', std::min(rest.size(), include_keyword.size()));
    if (open_quote == std::string_view::npos) return found;
    std::size_t close_quote = rest.find('"', open_quote + 1);
    if (close_quote == std::string_view::npos) return found;
    found.ok = true;
    found.name = rest.substr(open_quote + 1, close_quote - open_quote - 1);
    found.directive = rest.substr(0, close_quote + 1);
    found.end = close_quote + 1;
    return found;
}

PrepResult expand_includes(std::istream& source, std::ostream& out, const IncludeOpener& open) {
    return copy_with_includes(source, out, open, CopySource{nullptr, 0});
}

PrepResult expand_include_file(const std::string& name, std::ostream& out,
                               const IncludeOpener& open, int depth) {
    std::unique_ptr<std::istream> in = open(name);
    if (in == nullptr)
        return PrepFailure{"\n ERROR: Unable to open INCLUDE FILE " + name + "! \n\n"};
    return copy_with_includes(*in, out, open, CopySource{&name, depth});
}

}  // namespace zuzar
