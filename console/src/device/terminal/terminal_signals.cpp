#include "device/terminal/terminal_signals.hpp"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include "posix/blocked_signals.hpp"
#include "posix/signal_actions.hpp"

namespace console::detail {

namespace {

template <std::size_t first_count, std::size_t second_count>
constexpr std::array<int, first_count + second_count> joined(
    const std::array<int, first_count>& first, const std::array<int, second_count>& second) {
  std::array<int, first_count + second_count> both{};
  std::copy(first.begin(), first.end(), both.begin());
  std::copy(second.begin(), second.end(), both.begin() + first_count);
  return both;
}

// The signals that end the process, once the terminal is given back.
constexpr std::array ending_signals = {SIGTERM, SIGHUP, SIGQUIT};
// The ending ones and those that cannot wait for a frame being written either.
constexpr auto urgent_signals = joined(ending_signals, std::array{SIGINT, SIGTSTP});
constexpr auto watched_signals = joined(urgent_signals, std::array{SIGWINCH, SIGCONT});
// Blocked besides, though not watched: the threads the device starts inherit the mask, so that
// a program watch waiting in the program thread takes its SIGCHLD (posix/program_watch.hpp).
constexpr auto blocked = joined(watched_signals, std::array{SIGCHLD});
// Those that need nothing more once the watcher has stopped.
constexpr std::array served_alone = {SIGINT, SIGTSTP, SIGWINCH, SIGCONT, SIGCHLD};
constexpr std::array crash_signals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

emergency_restore emergency = nullptr;

// The crash handler's own stack, for when the stack itself is what overflowed.
alignas(16) char alternate_stack[1 << 16];

struct saved_state {
  stack_t stack{};
  std::array<struct sigaction, crash_signals.size()> crashes{};
};
saved_state saved;

void on_crash(int signal) {
  if (emergency != nullptr) {
    emergency();
  }
  // SA_RESETHAND has put the default action back: the process ends as the signal would.
  raise(signal);
}

// The crash handlers and stack as they were before the watcher.
void put_crash_handling_back() {
  for (std::size_t i = 0; i < crash_signals.size(); ++i) {
    sigaction(crash_signals[i], &saved.crashes[i], nullptr);
  }
  sigaltstack(&saved.stack, nullptr);
  emergency = nullptr;
}

}  // namespace

signal_watcher::signal_watcher(signal_events& events, emergency_restore restore)
    : events_(events), blocked_(blocked, served_alone) {
  emergency = restore;
  stack_t stack{};
  stack.ss_sp = alternate_stack;
  stack.ss_size = sizeof alternate_stack;
  sigaltstack(&stack, &saved.stack);
  for (std::size_t i = 0; i < crash_signals.size(); ++i) {
    install_handler(crash_signals[i], on_crash, SA_ONSTACK | SA_RESETHAND, &saved.crashes[i]);
  }
  try {
    thread_ = std::thread(&signal_watcher::watch, this);  // inherits the blocked signals
  } catch (...) {
    put_crash_handling_back();
    throw;
  }
}

signal_watcher::~signal_watcher() {
  quitting_ = true;
  pthread_kill(thread_.native_handle(), SIGWINCH);
  thread_.join();
  put_crash_handling_back();
  // Then blocked_ puts the mask back: an ending signal still pending acts, by its action.
}

void signal_watcher::watch() {
  const sigset_t watched = set_of(watched_signals);
  for (;;) {
    int signal = 0;
    if (sigwait(&watched, &signal) != 0) {
      continue;
    }
    if (quitting_) {
      return;
    }
    if (std::ranges::find(ending_signals, signal) != ending_signals.end()) {
      events_.ending(signal);  // does not return
    }
    switch (signal) {
      case SIGINT:
        events_.interrupted();
        break;
      case SIGTSTP:
        events_.suspending();
        break;
      case SIGCONT:
        events_.continued();
        break;
      case SIGWINCH:
        events_.resized();
        break;
      default:
        break;
    }
  }
}

void stop_process() {
  // A Ctrl-Z comes to the menu and to its program, and the menu passes its own on as well: the
  // stops asked for meanwhile are one. A continue throws away those that come while it is
  // stopped.
  stop_until_continued();
  discard_pending(std::array{SIGCONT});  // the caller takes the terminal back itself
}

bool ending_signal_waiting() {
  return any_pending(ending_signals);
}

bool urgent_signal_waiting() {
  return any_pending(urgent_signals);
}

}  // namespace console::detail
