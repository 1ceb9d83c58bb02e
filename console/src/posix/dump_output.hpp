// Writing the final screen where it goes, and saying so when that fails.
#pragma once

#include <csignal>
#include <string>
#include <string_view>

namespace console::detail {

// Exit code of a run whose final screen could not be written (a full disk, a closed pipe).
inline constexpr int exit_dump_failed = 74;

// SIGPIPE ignored while it lives, so that a write to a closed pipe fails with EPIPE and the run
// can say so, instead of ending the process by the signal.
class broken_pipe_ignored {
 public:
  broken_pipe_ignored();
  ~broken_pipe_ignored();
  broken_pipe_ignored(const broken_pipe_ignored&) = delete;
  broken_pipe_ignored& operator=(const broken_pipe_ignored&) = delete;

 private:
  struct sigaction saved_ {};
};

// Writes the bytes whole to the descriptor; false when it cannot.
bool write_dump(int fd, std::string_view dump);

// The line for standard error after a failed dump ("the final screen", "the answer"), with the
// reason errno gives.
std::string dump_failure_message(std::string_view program_name, std::string_view what, int error);

}  // namespace console::detail
