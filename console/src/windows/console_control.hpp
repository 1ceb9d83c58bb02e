// The console's control events (Ctrl-C, Ctrl-Break, the window closed) for this process.
#pragma once

namespace console::detail {

// Ctrl-C and Ctrl-Break ignored by this process while it lives, as a shell ignores them while
// its command runs: the console sends them to every process in it, and they are meant for the
// program started. Closing the window still ends this process, and with it the program (its
// job, child_program.hpp).
class console_keys_left_to_child {
 public:
  console_keys_left_to_child();
  ~console_keys_left_to_child();
  console_keys_left_to_child(const console_keys_left_to_child&) = delete;
  console_keys_left_to_child& operator=(const console_keys_left_to_child&) = delete;
};

}  // namespace console::detail
