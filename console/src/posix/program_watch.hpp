// Waits for a program started in this process's place, and serves meanwhile the signals meant
// for the two together: a Ctrl-Z, or a stop sent to either of them, stops both, the program
// first, so that it has given the terminal back before the shell sees the job stopped and takes
// the terminal; fg continues both; SIGTERM or SIGHUP ends the program (within a bounded time,
// else by SIGKILL), then this process by the same signal, so that no program is left behind.
#pragma once

#include <sys/types.h>

#include <optional>

#include "posix/blocked_signals.hpp"

namespace console::detail {

class program_watch {
 public:
  // Blocks the signals from now on, so that none is lost that comes as the program starts;
  // while it lives they do not act on this process by themselves. Every other thread must block
  // them too (the terminal device's do).
  program_watch();

  // The program's exit code (exit_signal_base + the signal when a signal ended it), or nothing
  // when it cannot be waited for.
  std::optional<int> until_end(pid_t program);

 private:
  blocked_signals blocked_;
};

}  // namespace console::detail
