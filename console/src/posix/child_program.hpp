// Another executable run in this program's place: where this one lies, and starting one there.
#pragma once

#include <optional>
#include <string>

#include "console/device.hpp"

namespace console::detail {

// The folder of the running executable, from the system rather than argv[0] or PATH, so that
// neither the caller's way of starting it nor its environment can point elsewhere; empty when
// the system will not say.
std::string executable_folder();

// True when `path` names a file this process may execute.
bool can_execute(const std::string& path);

// Hands the device over, starts the executable at `path` with no arguments (no shell, no search
// of PATH), with this process's standard input and output and environment and every signal at
// its default, waits for it and takes the device back, showing the screen anew. Its exit code
// (exit_signal_base + the signal when a signal ended it), or nothing when it could not be
// started. Ctrl-C and Ctrl-\ are meant for the program started: this one ignores them until it
// has ended. A Ctrl-Z stops the two together, and SIGTERM or SIGHUP ends them both
// (program_watch.hpp).
std::optional<int> run_and_wait(const std::string& path, device& platform,
                                const screen_model& screen);

}  // namespace console::detail
