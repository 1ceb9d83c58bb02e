/*
 * Writes a dump with SIGPIPE ignored just for the length of the write, and words the message for a
 * write that failed. The guard's destructor puts back the action its constructor saved.
 */
#include "posix/dump_output.hpp"

#include <cstring>

#include "posix/file_descriptor.hpp"

namespace console::detail {

broken_pipe_ignored::broken_pipe_ignored() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &saved_);
}

broken_pipe_ignored::~broken_pipe_ignored() {
  sigaction(SIGPIPE, &saved_, nullptr);
}

bool write_dump(int fd, std::string_view dump) {
  const broken_pipe_ignored quiet;
  return write_fully(fd, dump);
}

std::string dump_failure_message(std::string_view program_name, std::string_view what, int error) {
  std::string message(program_name);
  message += ": ";
  message += what;
  message += " could not be written to standard output";
  // With an error of 0 no reason is added, and the line ends after "standard output".
  if (error != 0) {
    message += ": ";
    message += std::strerror(error);
  }
  message += '\n';
  return message;
}

}  // namespace console::detail
