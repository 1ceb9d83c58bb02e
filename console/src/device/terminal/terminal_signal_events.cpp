// The terminal device on the watcher thread: an ending signal gives the terminal back before
// the process ends, a stop gives it back and takes it again after, a resize redraws it. (A
// Ctrl-C is placed in the keys: terminal_input.cpp.) A frame being written to a terminal that
// stopped reading holds the lock: an end or a stop asks the writer to hurry, which then gives
// up the rest, and the events that can wait give way to them.
#include <termios.h>

#include <chrono>
#include <mutex>

#include "device/terminal/terminal.hpp"
#include "device/terminal/terminal_modes.hpp"
#include "posix/signal_actions.hpp"

namespace console::detail {

namespace {

using std::chrono::steady_clock;

// How long an ending signal waits for a frame being written before it restores anyway (a
// hurried frame gives up sooner).
constexpr auto end_wait = std::chrono::milliseconds(700);
// How often an event that can wait looks for an urgent signal while it waits for the lock.
constexpr auto urgent_look = std::chrono::milliseconds(20);

}  // namespace

void terminal_device::ask_to_hurry(std::atomic<steady_clock::rep>& ask) {
  steady_clock::rep not_asked = 0;
  ask.compare_exchange_strong(not_asked, steady_clock::now().time_since_epoch().count());
}

std::optional<steady_clock::time_point> terminal_device::hurry_asked() const {
  std::optional<steady_clock::time_point> earliest;
  for (const auto ask : {end_asked_.load(), stop_asked_.load()}) {
    const steady_clock::time_point at{steady_clock::duration(ask)};
    if (ask != 0 && (!earliest || at < *earliest)) {
      earliest = at;
    }
  }
  return earliest;
}

bool terminal_device::lock_unless_urgent() {
  // An ending, a stop or a Ctrl-C goes first; each of them redraws everything or ends.
  while (!lock_.try_lock_for(urgent_look)) {
    if (urgent_signal_waiting()) {
      return false;
    }
  }
  return true;
}

void terminal_device::ending(int signal) {
  ask_to_hurry(end_asked_);
  // The lock stays held: nothing is drawn after the terminal is given back.
  if (lock_.try_lock_for(end_wait)) {
    if (!given_back_) {
      end_locked();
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
  ask_to_hurry(stop_asked_);
  const std::lock_guard hold(lock_);
  if (given_back_) {
    stop_asked_ = 0;
    return;
  }
  // Given back before the stop, so that the shell finds the terminal as it left it.
  release_locked();
  stop_process();
  if (ending_signal_waiting()) {
    // Ended while stopped (a shell's kill continues the job): the terminal stays given back,
    // for the shell holds it now.
    given_back_ = true;
    return;
  }
  retake_locked();
}

void terminal_device::continued() {
  if (!lock_unless_urgent()) {
    return;
  }
  const std::lock_guard hold(lock_, std::adopt_lock);
  if (!given_back_) {
    retake_locked();
  }
}

void terminal_device::resized() {
  if (!lock_unless_urgent()) {
    return;
  }
  const std::lock_guard hold(lock_, std::adopt_lock);
  if (!given_back_) {
    redraw_locked();
  }
}

}  // namespace console::detail
