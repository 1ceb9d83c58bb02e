/*
 * Writes final output with SIGPIPE ignored for just that write, and words the message for a failed
 * one.
 */
#include "system/dump_output.hpp"

#include <unistd.h>

#include <cstring>

#include "system/file_descriptor.hpp"

namespace console::detail {

bool write_to_standard_output(std::string_view bytes) {
  const broken_pipe_ignored quiet;
  return write_fully(STDOUT_FILENO, bytes);
}

std::string write_failure_message(std::string_view what, std::string_view where, int error) {
  std::string message(what);
  message += " could not be written to ";
  message += where;
  // Zero means no known reason, so the message ends after the destination.
  if (error != 0) {
    message += ": ";
    message += std::strerror(error);
  }
  return message;
}

}  // namespace console::detail
