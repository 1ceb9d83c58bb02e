// Another executable run in this program's place: where this one lies, and starting one there.
#pragma once

#include <signal.h>

#include <optional>
#include <string>

namespace console::detail {

// The folder of the running executable, from the system rather than argv[0] or PATH, so that
// neither the caller's way of starting it nor its environment can point elsewhere; empty when
// the system will not say.
std::string executable_folder();

// True when `path` names a file this process may execute.
bool can_execute(const std::string& path);

// Ctrl-C and Ctrl-\ ignored while it lives, as a shell's parent does while its command runs:
// they are meant for the program started. Made before the terminal is handed over, so that
// none that comes meanwhile ends this process.
class keyboard_signals_left_to_child {
 public:
  keyboard_signals_left_to_child();
  ~keyboard_signals_left_to_child();
  keyboard_signals_left_to_child(const keyboard_signals_left_to_child&) = delete;
  keyboard_signals_left_to_child& operator=(const keyboard_signals_left_to_child&) = delete;

 private:
  // Ignores the signal; its action before.
  static struct sigaction ignored(int signal);

  struct sigaction interrupt_;
  struct sigaction quit_;
};

// Starts the executable at `path` with no arguments (no shell, no search of PATH), with this
// process's standard input and output and environment and every signal at its default, and
// waits for it. Its exit code (exit_signal_base + the signal when a signal ended it), or nothing
// when it could not be started. A Ctrl-Z, or a stop sent to either, stops the two together,
// and SIGTERM or SIGHUP ends them both (program_watch.hpp). Should this process die without
// ending it (SIGKILL), the program gets a SIGHUP and ends as on a hang-up.
std::optional<int> run_and_wait(const std::string& path);

}  // namespace console::detail
