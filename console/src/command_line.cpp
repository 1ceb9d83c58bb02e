/*
 * Builds the text that answers --help or --version and hands it back as a string, leaving the
 * output to the caller. The arguments are scanned in order and the first match returns at once, so
 * "--version --help" gives the version line alone. The help text is put together from the menu's
 * constants or from the program's catalogue entry.
 */
#include "command_line.hpp"

#include <algorithm>
#include <sstream>

#include "console/catalogue.hpp"

namespace console::detail {

namespace {

std::string_view summary_of(std::string_view program_name) {
  if (program_name == menu_name) {
    return menu_summary;
  }
  const auto programs = suite_catalogue();
  // A name missing from the catalogue gives an empty summary, so the help's first line then ends
  // after the dash.
  const auto entry = std::find_if(programs.begin(), programs.end(),
                                  [&](const auto& e) { return e.name == program_name; });
  return entry == programs.end() ? std::string_view{} : entry->summary;
}

void write_help(std::string_view program_name, std::ostream& out) {
  out << program_name << " - " << summary_of(program_name) << "\n";
  if (program_name == menu_name) {
    out << "The menu of the school mathematics suite " << suite_version() << ".\n";
  } else {
    out << "Part of the school mathematics suite " << suite_version() << " (menu: " << menu_name
        << ").\n";
  }
  out << "\nUsage: " << program_name << " [--help | --version]\n\n";
  if (program_name == menu_name) {
    out << menu_help_text << "\n";
  }
  out << shared_help_text;
}

}  // namespace

std::optional<std::string> answer_command_line(std::string_view program_name,
                                               std::span<const char* const> arguments) {
  for (const std::string_view argument : arguments) {
    std::ostringstream out;
    if (argument == "--help") {
      write_help(program_name, out);
      return out.str();
    }
    if (argument == "--version") {
      out << program_name << " (" << menu_name << ") " << suite_version() << "\n";
      return out.str();
    }
  }
  return std::nullopt;
}

}  // namespace console::detail
