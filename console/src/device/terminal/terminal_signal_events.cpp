// The terminal device on the watcher thread: an ending signal gives the terminal back before
// the process ends, a stop gives it back and takes it again after, a resize redraws it. (A
// Ctrl-C is placed in the keys: terminal_input.cpp.) A frame being written to a terminal that
// stopped reading holds the lock: an end or a stop asks the writer to hurry, which then gives
// up the rest, and the events that can wait give way to them.
#include <termios.h>

#include <chrono>

#include "device/terminal/terminal.hpp"
#include "device/terminal/terminal_modes.hpp"
#include "posix/signal_actions.hpp"

namespace console::detail {

namespace {

// How long an ending signal waits for a frame being written before it restores anyway (a
// hurried frame gives up sooner).
constexpr auto end_wait = std::chrono::milliseconds(700);
// How often an event that can wait looks for an urgent signal while it waits for the lock.
constexpr auto urgent_look = std::chrono::milliseconds(20);

}  // namespace

std::optional<terminal_device::locked_state> terminal_device::lock_unless_urgent_signal() {
  // An ending, a stop or a Ctrl-C goes first; each of them redraws everything or ends.
  for (;;) {
    if (auto state = shared_.try_lock_for(urgent_look)) {
      return state;
    }
    if (urgent_signal_waiting()) {
      return std::nullopt;
    }
  }
}

void terminal_device::ending(int signal) {
  asks_.note_end();
  // Held until the process ends: nothing is drawn after the terminal is given back.
  const auto state = shared_.try_lock_for(end_wait);
  if (state) {
    if (!(*state)->given_back) {
      end_on_terminal(**state);
    }
  } else {
    // A terminal that takes a frame too slowly: what it has not read is given up.
    const background_access access;
    tcflush(output_fd_, TCOFLUSH);
    tcflush(input_fd_, TCIFLUSH);
    restore_in_emergency();
  }
  end_process_by(signal);
}

void terminal_device::suspending() {
  asks_.note_stop();
  const locked_state state = shared_.lock();
  if (state->given_back) {
    asks_.forget_stop();
    return;
  }
  // Given back before the stop, so that the shell finds the terminal as it left it.
  restore_terminal(*state);
  stop_process();
  if (ending_signal_waiting()) {
    // Ended while stopped (a shell's kill continues the job): the terminal stays given back,
    // for the shell holds it now.
    state->given_back = true;
    return;
  }
  take_again(*state);
}

void terminal_device::continued() {
  const auto state = lock_unless_urgent_signal();
  if (state && !(*state)->given_back) {
    take_again(**state);
  }
}

void terminal_device::resized() {
  const auto state = lock_unless_urgent_signal();
  if (state && !(*state)->given_back) {
    redraw(**state);
  }
}

}  // namespace console::detail
