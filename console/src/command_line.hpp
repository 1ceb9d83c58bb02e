// The command line's two questions, --help and --version, answered before a program starts.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace console::detail {

// From the catalogue: the menu's name and line, and the text every --help ends with.
extern const std::string_view menu_name;
extern const std::string_view menu_summary;
extern const std::string_view menu_help_text;
extern const std::string_view shared_help_text;

// The answer to the first --help or --version among the arguments (after the program's own
// name); nothing when there is none. Any other argument is ignored, as it always was.
std::optional<std::string> answer_command_line(std::string_view program_name,
                                               std::span<const char* const> arguments);

}  // namespace console::detail
