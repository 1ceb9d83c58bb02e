// The suite's programs in the menu's order, and the suite's version.
#pragma once

#include <span>
#include <string_view>

namespace console {

struct catalogue_entry {
  std::string_view name;       // the executable's name
  std::string_view menu_line;  // German, UTF-8, for the menu
  std::string_view summary;    // English, for --help
};

// Every program of programs/catalogue.tsv, in its order.
[[nodiscard]] std::span<const catalogue_entry> suite_catalogue();
// The suite's one version, as "major.minor.patch".
[[nodiscard]] std::string_view suite_version();

}  // namespace console
