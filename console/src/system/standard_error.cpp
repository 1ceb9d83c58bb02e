#include "system/standard_error.hpp"

#include <unistd.h>

#include "system/file_descriptor.hpp"

namespace console::detail {

void message_sink::report(std::string_view program_name, std::string_view message) const {
  std::string line(program_name);
  line += ": ";
  line += message;
  line += '\n';
  if (captured_ != nullptr) {
    *captured_ += line;
  } else {
    // Standard error gone, the message has nowhere else to go.
    static_cast<void>(write_fully(STDERR_FILENO, line));
  }
}

}  // namespace console::detail
