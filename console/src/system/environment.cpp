/*
 * Collects the raw environment strings unparsed. The pointers refer to the environment's own
 * storage, so a later setenv or putenv can invalidate them.
 */
#include "system/environment.hpp"

#include <cstdlib>

namespace console::detail {

environment_values read_environment() {
  environment_values values;
  // data() works as a C string here because the view covers a whole literal, null included.
  values.clock = std::getenv(clock_variable.data());
  values.attribute = std::getenv(attribute_variable.data());
  values.dump = std::getenv(dump_variable.data());
  values.scrolled_rows_file = std::getenv("CONSOLE_SCROLLED_ROWS");
  values.terminal.term = std::getenv("TERM");
  values.terminal.colorterm = std::getenv("COLORTERM");
  values.terminal.no_color = std::getenv("NO_COLOR");
  values.terminal.sty = std::getenv("STY");
  values.terminal.lc_all = std::getenv("LC_ALL");
  values.terminal.lc_ctype = std::getenv("LC_CTYPE");
  values.terminal.lang = std::getenv("LANG");
  return values;
}

}  // namespace console::detail
