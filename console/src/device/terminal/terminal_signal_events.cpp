// The terminal device on the watcher thread: an ending signal gives the terminal back before
// the process ends, a stop gives it back and takes it again after, a resize redraws it. (A
// Ctrl-C is placed in the keys: terminal_input.cpp.)
#include <chrono>

#include "device/terminal/terminal.hpp"
#include "device/terminal/terminal_modes.hpp"

namespace console::detail {

namespace {

// How long an ending signal waits for a frame being written before it restores anyway.
constexpr auto end_wait = std::chrono::seconds(1);

}  // namespace

void terminal_device::ending(int signal) {
  // The lock stays held: nothing is drawn after the terminal is given back.
  if (lock_.try_lock_for(end_wait) && !given_back_) {
    give_back_locked();
  } else {
    restore_in_emergency();
  }
  end_process_by(signal);
}

void terminal_device::suspending() {
  const std::lock_guard hold(lock_);
  if (given_back_) {
    return;
  }
  release_locked();
  stop_process();
  retake_locked();
}

void terminal_device::continued() {
  const std::lock_guard hold(lock_);
  if (!given_back_) {
    retake_locked();
  }
}

void terminal_device::resized() {
  const std::lock_guard hold(lock_);
  if (!given_back_) {
    redraw_locked();
  }
}

}  // namespace console::detail
