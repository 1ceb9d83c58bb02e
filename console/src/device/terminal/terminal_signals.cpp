#include "device/terminal/terminal_signals.hpp"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <cstddef>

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
// Signals whose default is to be ignored: a handler that does nothing keeps them pending while
// blocked, for the watcher to take.
constexpr std::array ignored_by_default = {SIGWINCH, SIGCONT};
constexpr std::array crash_signals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

emergency_restore emergency = nullptr;

// The crash handler's own stack, for when the stack itself is what overflowed.
alignas(16) char alternate_stack[1 << 16];

struct saved_state {
  sigset_t mask{};
  stack_t stack{};
  std::array<struct sigaction, ignored_by_default.size()> ignored{};
  std::array<struct sigaction, crash_signals.size()> crashes{};
};
saved_state saved;

template <std::size_t count>
sigset_t set_of(const std::array<int, count>& signals) {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : signals) {
    sigaddset(&set, signal);
  }
  return set;
}

void note(int /*signal*/) {}

void on_crash(int signal) {
  if (emergency != nullptr) {
    emergency();
  }
  // SA_RESETHAND has put the default action back: the process ends as the signal would.
  raise(signal);
}

// Throws away signals that came after the watcher stopped and need nothing more.
template <std::size_t count>
void discard_pending(const std::array<int, count>& signals) {
  const sigset_t set = set_of(signals);
  const timespec no_wait{};
  while (sigtimedwait(&set, nullptr, &no_wait) > 0) {
  }
}

// The handlers, stack and mask as they were before the watcher.
void put_signals_back() {
  discard_pending(std::array{SIGINT, SIGTSTP, SIGWINCH, SIGCONT});
  for (std::size_t i = 0; i < crash_signals.size(); ++i) {
    sigaction(crash_signals[i], &saved.crashes[i], nullptr);
  }
  sigaltstack(&saved.stack, nullptr);
  for (std::size_t i = 0; i < ignored_by_default.size(); ++i) {
    sigaction(ignored_by_default[i], &saved.ignored[i], nullptr);
  }
  emergency = nullptr;
  // An ending signal still pending acts now, by its default action.
  pthread_sigmask(SIG_SETMASK, &saved.mask, nullptr);
}

}  // namespace

signal_watcher::signal_watcher(signal_events& events, emergency_restore restore) : events_(events) {
  emergency = restore;
  const sigset_t watched = set_of(watched_signals);
  pthread_sigmask(SIG_BLOCK, &watched, &saved.mask);
  for (std::size_t i = 0; i < ignored_by_default.size(); ++i) {
    install_handler(ignored_by_default[i], note, 0, &saved.ignored[i]);
  }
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
    put_signals_back();
    throw;
  }
}

signal_watcher::~signal_watcher() {
  quitting_ = true;
  pthread_kill(thread_.native_handle(), SIGWINCH);
  thread_.join();
  put_signals_back();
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
  // stops asked for meanwhile are one. The one left pending stops the process as the mask
  // opens; a continue throws away those that come while it is stopped.
  discard_pending(std::array{SIGTSTP});
  raise(SIGTSTP);
  const sigset_t stop = set_of(std::array{SIGTSTP});
  pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);  // default action: stopped until continued
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  discard_pending(std::array{SIGCONT});  // the caller takes the terminal back itself
}

namespace {

template <std::size_t count>
bool any_pending(const std::array<int, count>& signals) {
  sigset_t pending;
  sigpending(&pending);
  return std::any_of(signals.begin(), signals.end(),
                     [&](int signal) { return sigismember(&pending, signal) == 1; });
}

}  // namespace

bool ending_signal_waiting() {
  return any_pending(ending_signals);
}

bool urgent_signal_waiting() {
  return any_pending(urgent_signals);
}

}  // namespace console::detail
