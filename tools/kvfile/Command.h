#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::kvfile {

inline constexpr int ExitOk = 0;
// The file could not be opened or written, or the arguments are wrong.
inline constexpr int ExitFailure = 2;

// The arguments after the command's name.
using Arguments = std::vector<std::string>;

// One subcommand: main.cpp keeps the table, each group of commands lives in its own file.
struct Command {
    std::string_view name;
    std::string_view usage;
    int (*run)(const Arguments& arguments, std::ostream& out, std::ostream& err);
};

} // namespace kelvora::kvfile
