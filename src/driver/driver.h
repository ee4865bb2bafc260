// run_compiler: the whole life of one compiler run.
#pragma once

#include <string>

#include "driver/context.h"

namespace zuzar {

inline constexpr int max_file_name = 251;
inline constexpr const char* report_file_name = "WINDOWS.TXT";

// Compiles the file named on `command_line` (the text after the program's name) and returns
// the exit status: 0 for every ordinary end, compile errors included; -1 for the limits and
// fatal errors; 2 when not even the report file can be created.
int run_compiler(const std::string& command_line, const RunOptions& options = {});

// The local date and time as "Www Mmm dd hh:mm:ss yyyy\n".
std::string local_date_text();

}  // namespace zuzar
