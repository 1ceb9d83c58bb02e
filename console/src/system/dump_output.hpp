// Writing the final output where it goes, and saying so when that fails.
#pragma once

#include <csignal>
#include <string>
#include <string_view>

namespace console::detail {

// SIGPIPE ignored while it lives, so that a write to a closed pipe fails with EPIPE and the run
// can say so, instead of ending the process by the signal. Windows has no such signal.
class broken_pipe_ignored {
 public:
  broken_pipe_ignored();
  ~broken_pipe_ignored();
  broken_pipe_ignored(const broken_pipe_ignored&) = delete;
  broken_pipe_ignored& operator=(const broken_pipe_ignored&) = delete;

 private:
#ifndef _WIN32
  struct sigaction saved_ {};
#endif
};

// Writes the bytes whole to standard output, a closed pipe failing like a full disk; false when
// it cannot (errno says why).
bool write_to_standard_output(std::string_view bytes);

// The message after a failed write ("the final screen", "standard output"), with the reason
// errno gives.
std::string write_failure_message(std::string_view what, std::string_view where, int error);

}  // namespace console::detail
