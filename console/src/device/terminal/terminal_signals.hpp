// The signals of an interactive run. No handler acts: the signals are blocked in the program's
// thread and a watcher thread takes them, so an end, a stop or a resize is served at once, even
// during a long computation. Only a crash runs a handler, on an alternate stack, and that one
// calls the emergency restore before the signal ends the process as usual.
#pragma once

#include <atomic>
#include <thread>

#include "posix/blocked_signals.hpp"

namespace console::detail {

// What the device does for each signal; called on the watcher thread.
class signal_events {
 public:
  virtual ~signal_events() = default;
  // Ctrl-C.
  virtual void interrupted() = 0;
  // SIGTERM, SIGHUP, SIGQUIT: restore the terminal, then call end_process_by
  // (posix/signal_actions.hpp).
  [[noreturn]] virtual void ending(int signal) = 0;
  // Ctrl-Z: give the terminal back, call stop_process, take the terminal again.
  virtual void suspending() = 0;
  // Continued after a stop that did not come through suspending.
  virtual void continued() = 0;
  // The terminal's size changed.
  virtual void resized() = 0;
};

// Only async-signal-safe calls: it runs in a crash handler.
using emergency_restore = void (*)();

class signal_watcher {
 public:
  signal_watcher(signal_events& events, emergency_restore restore);
  ~signal_watcher();
  signal_watcher(const signal_watcher&) = delete;
  signal_watcher& operator=(const signal_watcher&) = delete;

 private:
  void watch();

  signal_events& events_;
  blocked_signals blocked_;  // before the thread, which inherits the mask
  std::atomic<bool> quitting_{false};
  std::thread thread_;
};

// On the watcher thread: stops the process as Ctrl-Z would, once however many stops were asked
// for meanwhile, and returns once it is continued.
void stop_process();
// On the watcher thread: true when an ending signal waits to be served.
bool ending_signal_waiting();
// On the watcher thread: true when a signal that cannot wait for a frame being written (an
// ending, a stop, a Ctrl-C) waits to be served.
bool urgent_signal_waiting();

}  // namespace console::detail
